// Normal depth of a segment: the depth at which Manning's equation carries the
// steady flow, found by widening a bracket and bisecting it, and the
// cross-sectional area of the bathymetry below a level.
#include <algorithm>
#include <cmath>
#include <string>

#include "init/initial_water_level.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SHALLOW_START = 0.001;     // m, first shallow trial depth
constexpr Real DEEP_START = 1.0;          // m, first deep trial depth
constexpr int BRACKET_TRIES = 40;         // widenings of the bracket
constexpr int HALVINGS = 40;              // bisection steps
constexpr Real DEPTH_TOLERANCE = 0.01;    // m, size of the last bisection step
constexpr Real WIDENING = 1.5;            // the deep end moves by 1.5 times the bracket
constexpr Real SIXTH = 0.166666667;       // exponent of R in n from a Chezy coefficient
constexpr Real TWO_THIRDS = 0.6667;       // exponent of R in Manning's equation

// The shortest text of a value, for messages.
std::string number(Real value) { return io::free_form_line({value}).substr(1); }

[[noreturn]] void no_normal_depth(const Model& model, Real flow, Real deepest, const char* why) {
  const auto& g = model.global;
  const int i = g.SEGMENT_INDEX;
  const int jb = g.BRANCH_INDEX;
  throw InputError({"q5_con.npt", 0, "initial water level of segment " + std::to_string(i) + " (branch " +
                                         std::to_string(jb) + ")",
                    "normal depth for the steady flow " + number(flow) + " m3/s",
                    "a depth at which Manning's equation carries the flow (hydraulic slope " +
                        number(model.geomc.BRANCH_HYDRAULIC_SLOPE(jb)) + ", bottom friction " +
                        number(model.geomc.BOTTOM_FRICTION(i)) + ")",
                    deepest > 0.0 ? std::string(why) + " (deepest trial " + number(deepest) + " m)" : why});
}

}  // namespace

Real XSECTIONAL_AREA(const Model& model, Real elevation) {
  const auto& g = model.global;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& B0 = model.geomc.INITIAL_LEVEL_WIDTH;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const int i = g.SEGMENT_INDEX;
  const int jw = g.JW;
  const int kmx = g.LAYER_COUNT;

  int k = kmx - 1;
  for (int kk = 2; kk <= kmx - 1; ++kk) {
    if (elevation > EL(kk, i)) {
      k = kk - 1;
      break;
    }
  }
  Real area = (elevation - EL(k + 1, i)) * B0(k, i);
  for (int kk = k + 1; kk <= model.geomc.SAVED_BOTTOM_LAYER(i); ++kk) area += B0(kk, i) * H(kk, jw);
  // below the bed of a segment whose bottom layer is the last one the partial layer would count negative
  return std::max(area, 0.0);
}

Real MANNINGS_EQN(Model& model, Real flow, Real depth) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& B = geomc.LAYER_WIDTH;
  const int i = g.SEGMENT_INDEX;
  const int jb = g.BRANCH_INDEX;

  // the depth is taken above the bathymetry's bed, not above a bed that the
  // grid lowered under a dry segment: the gap would hold no water and yet
  // count twice in the wetted perimeter
  const Real area = XSECTIONAL_AREA(model, EL(geomc.SAVED_BOTTOM_LAYER(i) + 1, i) + depth);
  if (!(area > 0.0)) return flow;
  const Real radius = area / (2.0 * depth + B(geomc.KTI(i), i));
  const Real friction = geomc.BOTTOM_FRICTION(i);
  const Real n = model.logicc.MANNING_FRICTION(g.JW) ? friction : std::pow(radius, SIXTH) / friction;
  return flow - area * std::pow(radius, TWO_THIRDS) * std::sqrt(geomc.BRANCH_HYDRAULIC_SLOPE(jb)) / n;
}

void NORMAL_DEPTH(Model& model, Real flow) {
  const int i = model.global.SEGMENT_INDEX;
  const Real bed = model.geomc.LAYER_TOP_ELEVATION(model.geomc.SAVED_BOTTOM_LAYER(i) + 1, i);
  auto f = [&](Real depth) {
    const Real residual = MANNINGS_EQN(model, flow, depth);
    if (std::isnan(residual)) no_normal_depth(model, flow, depth, "the residual is not a number");
    return residual;
  };

  // A flow of 0 or less has no normal depth: the channel carries at least
  // that at every depth. The search then halves its shallow end 40 times and
  // climbs from there by halves of the bracket towards 1 m until its step is
  // below 0.01 m, a nominal depth of 1 - 1/128 m. The climb is taken without
  // trials, since a shallow end of 1e-15 m is lost in the rounding of a bed
  // some hundred metres above the datum, where the residual would read 0.
  if (!(flow > 0.0)) {
    if (std::isnan(flow)) no_normal_depth(model, flow, 0.0, "the flow is not a number");
    Real r = SHALLOW_START * std::pow(0.5, BRACKET_TRIES);
    Real step = DEEP_START - r;
    do {
      step *= 0.5;
      r += step;
    } while (!(std::abs(step) < DEPTH_TOLERANCE));
    model.geomc.ELWS(i) = r + bed;
    return;
  }

  // Widen the bracket: shallower while the deep end is the worse one, deeper otherwise.
  Real d1 = SHALLOW_START;
  Real d2 = DEEP_START;
  Real f1 = f(d1);
  Real f2 = f(d2);
  for (int n = 1; n <= BRACKET_TRIES && f1 * f2 > 0.0; ++n) {
    if (std::abs(f2) > std::abs(f1)) {
      d1 *= 0.5;
      f1 = f(d1);
    } else {
      d2 += WIDENING * (d2 - d1);
      f2 = f(d2);
    }
  }
  // A flow that even the deepest trial cannot carry: the section, its slope
  // or its friction cannot take it.
  if (f1 * f2 > 0.0) no_normal_depth(model, flow, d2, "none");

  // Bisection from the end where the channel carries at least the flow,
  // which the search leaves within 0.01 m on the deep side of the root.
  Real r = d2;
  Real step = d1 - d2;
  if (f(d1) < 0.0) {
    r = d1;
    step = d2 - d1;
  }
  for (int n = 1; n <= HALVINGS; ++n) {
    step *= 0.5;
    const Real m = r + step;
    const Real fm = f(m);
    if (fm <= 0.0) r = m;
    if (std::abs(step) < DEPTH_TOLERANCE || fm == 0.0) {
      model.geomc.ELWS(i) = r + bed;
      return;
    }
  }
  write_warning(model, io::Format("(A,I0,A,F0.3,A)")
                           .record({"Normal depth of segment ", i, " did not settle within 40 halvings; its level ",
                                    model.geomc.ELWS(i), " m is kept"}));
}

}  // namespace q5
