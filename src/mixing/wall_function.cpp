#include "mixing/wall_function.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "io/free_form.hpp"
#include "mixing/closure_words.hpp"
#include "mixing/k_epsilon_column.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using namespace mixing;

constexpr Real VON_KARMAN = 0.41;
constexpr Real STILL_WATER = 1.0e-20;       // m/s, bottom speed below which the bed is at rest
constexpr Real BRACKET_OFFSET = 1.0e-20;    // m/s, first lower bracket above the zero of the logarithm
constexpr int LAST_BRACKET_STEP = 29;       // largest multiple (upper) and power of ten (lower) tried
constexpr int MAXIMUM_HALVINGS = 70;
constexpr Real ROOT_TOLERANCE = 1.0e-15;    // m/s
constexpr Real SMOOTH_WALL = 9.535;         // E of a hydraulically smooth bed
constexpr Real SIXTH = 0.16666666667;       // exponent of the hydraulic radius
constexpr Real ROUGHNESS_POWER = 6.0;
constexpr Real FRICTION_GRAVITY = 9.81;     // m/s2 of the friction coefficient
constexpr Real COLD_WATER = 30.0;           // deg C, above it the second viscosity formula

const char* const UPPER_BOUND_FAILED = "WALLFUNCTION: UPPER BOUND NOT FOUND IN TKE1 ROUTINE ON JDAY:";
const char* const LOWER_BOUND_FAILED = "WALLFUNCTION: LOWER BOUND NOT FOUND IN TKE1 ROUTINE ON JDAY:";
const char* const NOT_BRACKETED = "RTBIS: ROOT MUST BE BRACKETED IN TKE1 ROUTINE ON JDAY:";
const char* const TOO_MANY_BISECTIONS = "RTBIS: TOO MANY BISECTIONS IN TKE1 ROUTINE ON JDAY:";

// A failed search: the reason with the day, the switch, and the water body's
// closure becomes "     TKE" for the rest of the run.
void fall_back_to_tke(Model& model, const char* reason) {
  write_warning(model, io::free_form_line({reason, model.global.JDAY}));
  write_warning(model, io::free_form_line({"Setting TKE calculation to TKE from TKE1"}));
  model.eddy.EDDY_VISCOSITY_OPTION(model.global.JW) = TKE_WORD;
}

// Cross-section of segment i down to its bottom layer kb: wet area (m2) and
// wetted perimeter (m) of the layer walls and steps, with the bottom width
// `bed_width`.
struct Section {
  Real area = 0.0;
  Real perimeter = 0.0;
};
Section section(const Model& model, int jw, int kt, int kb, int i, Real bed_width) {
  const auto& A1 = model.geomc.LAYER_AREA_NEW;
  const auto& B = model.geomc.LAYER_WIDTH;
  const auto& H = model.geomc.LAYER_HEIGHT;
  Section s;
  for (int k = kt; k <= kb; ++k) s.area += A1(k, i);
  s.perimeter = 2.0 * H(kb, jw) + bed_width;
  for (int k = kt; k <= kb - 1; ++k) s.perimeter += B(k, i) - B(k + 1, i) + 2.0 * H(k, jw);
  return s;
}

// Equivalent sand roughness of segment i (m) from its friction coefficient.
Real sand_roughness(const Model& model, int jw, int kt, int kb, int i) {
  const Real coefficient = model.eddy.TKE1_ROUGHNESS_COEFFICIENT(jw);
  const Real friction = model.geomc.BOTTOM_FRICTION(i);
  if (model.logicc.MANNING_FRICTION(jw)) return std::pow(friction * coefficient, ROUGHNESS_POWER);
  if (friction <= 0.0) return 0.0;  // a frictionless Chezy bed is smooth
  const Section s = section(model, jw, kt, kb, i, model.geomc.LAYER_WIDTH(kb, i));
  return std::pow(coefficient / friction * std::pow(s.area / s.perimeter, SIXTH), ROUGHNESS_POWER);
}

}  // namespace

Real wall_water_viscosity(Real t) {
  return t <= COLD_WATER ? std::exp(-(495.691 + t) * 0.026746764) : std::exp(-(t + 782.19) * 0.01731301939);
}

Real wall_roughness_parameter(Real ks, Real ustar, Real nu) {
  const Real reynolds = ks * ustar / nu;
  if (reynolds <= 1.0) return SMOOTH_WALL;
  const Real l = std::log(reynolds);
  const Real blend = std::exp(-(0.217 * l * l));
  return std::exp(VON_KARMAN * ((2.5 * l + 5.5) * blend + 8.5 * (1.0 - blend)) / reynolds);
}

Real SEMILOG(Real x, Real ub, Real zh, Real nu, Real roughness) {
  return VON_KARMAN * ub / std::log(roughness * zh * x / nu) - x;
}

Real RTBIS(Model& model, Real x_lo, Real x_hi, Real tolerance, Real ub, Real zh, Real nu) {
  const Real e = model.eddy.WALL_ROUGHNESS_PARAMETER(model.global.SEGMENT_INDEX);
  const Real f_lo = SEMILOG(x_lo, ub, zh, nu, e);
  const Real f_hi = SEMILOG(x_hi, ub, zh, nu, e);
  if (f_hi * f_lo >= 0.0) {
    fall_back_to_tke(model, NOT_BRACKETED);
    return x_lo;
  }
  // r keeps the end where the residual is negative; d halves towards the other
  Real r = f_lo < 0.0 ? x_lo : x_hi;
  Real d = f_lo < 0.0 ? x_hi - x_lo : x_lo - x_hi;
  for (int halving = 1; halving <= MAXIMUM_HALVINGS; ++halving) {
    d *= 0.5;
    const Real middle = r + d;
    const Real f_middle = SEMILOG(middle, ub, zh, nu, e);
    if (f_middle <= 0.0) r = middle;
    if (std::fabs(d) < tolerance || f_middle == 0.0) return r;
  }
  fall_back_to_tke(model, TOO_MANY_BISECTIONS);
  return r;
}

Real WALLFUNCTION(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int i = g.SEGMENT_INDEX;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  auto& E = model.eddy.WALL_ROUGHNESS_PARAMETER;
  auto& USTAR = model.eddy.BOTTOM_SHEAR_VELOCITY;
  const Real ub = centre_speed(model, kb, i);
  const Real zh = 0.5 * model.geomc.LAYER_HEIGHT(kb, jw);

  const auto still_bottom = [&]() {
    TKE(kb, i, K_PLANE) = KE_K_FLOOR;
    TKE(kb, i, EPSILON_PLANE) = KE_EPSILON_FLOOR;
    USTAR(i) = 0.0;
    return 0.0;
  };
  // 1: still bottom water
  if (ub <= STILL_WATER) return still_bottom();
  // a head-boundary segment outside the branch's computational segments
  // takes the water body's roughness parameter
  if (E(i) <= 0.0) E(i) = model.eddy.WALL_ROUGHNESS_INPUT(jw);

  // 2-3: viscosity and the zero of the logarithm
  const Real nu = wall_water_viscosity(model.main.T2(kb, i));
  const auto residual = [&](Real x) { return SEMILOG(x, ub, zh, nu, E(i)); };
  // A roughness parameter of 0 leaves the logarithm no argument above 0 at
  // any friction velocity: the residual is -x everywhere, so the upper
  // bracket is Ub itself, and the zero of the logarithm, above which the
  // lower bracket lies, is at infinity. The lower bracket is not found.
  const bool log_law = E(i) > 0.0;
  const Real x0 = log_law ? nu / (E(i) * zh) : 0.0;

  // 4-5: brackets
  Real ustar = 0.0;
  bool bracketed = true;
  Real x_hi = ub;
  for (int t = 2; log_law && residual(x_hi) > 0.0; ++t) {
    if (t > LAST_BRACKET_STEP) {
      fall_back_to_tke(model, UPPER_BOUND_FAILED);
      bracketed = false;
      break;
    }
    x_hi = t * ub;
  }
  if (!log_law) {
    fall_back_to_tke(model, LOWER_BOUND_FAILED);
    bracketed = false;
  }
  Real x_lo = x0 + BRACKET_OFFSET;
  if (bracketed) {
    for (int n = 1; residual(x_lo) < 0.0; ++n) {
      if (n > LAST_BRACKET_STEP) {
        fall_back_to_tke(model, LOWER_BOUND_FAILED);
        bracketed = false;
        break;
      }
      x_lo = x0 + std::pow(10.0, n) * BRACKET_OFFSET;
    }
  }

  // The log law has a friction velocity only above x0. An upper bracket at
  // or below the lower one (a bottom speed at or below x0: round-off in
  // still water) lies in the viscous layer of the bed: the bisection across
  // the zero of the logarithm would end at x0 whatever the speed, and the
  // friction coefficient of speed over u* would go to zero, the bed friction
  // without bound. Such a bed is still.
  if (bracketed && x_hi <= x_lo) return still_bottom();

  // 6-7: root and the roughness parameter it implies
  if (bracketed) {
    ustar = RTBIS(model, x_lo, x_hi, ROOT_TOLERANCE, ub, zh, nu);
    if (model.eddy.TKE1_COMPUTED_ROUGHNESS(jw)) E(i) = wall_roughness_parameter(sand_roughness(model, jw, kt, kb, i), ustar, nu);
  }

  // 8: bottom values
  TKE(kb, i, K_PLANE) = KE_K_BOUNDARY * ustar * ustar;
  TKE(kb, i, EPSILON_PLANE) = ustar * ustar * ustar / (VON_KARMAN * zh);
  USTAR(i) = ustar;
  return ustar;
}

void CALCFRIC(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int i = g.SEGMENT_INDEX;
  if (!model.eddy.TKE1_COMPUTED_ROUGHNESS(jw)) return;
  const int kb = model.geomc.KB(i);
  const auto& QC = model.main.QC;
  const Real ustar = model.eddy.BOTTOM_SHEAR_VELOCITY(i);
  const Section s = section(model, jw, g.KT, kb, i, model.geomc.FACE_WIDTH(kb, i));
  const Real mean_velocity = 0.5 * (QC(i) + QC(i > 1 ? i - 1 : i)) / s.area;
  // The coefficient carries u* over to the speed of the section. Where the
  // layers run against each other (the return flow under a wind, an exchange
  // flow) the mean speed falls towards 0 while the bed still sees the bottom
  // layer's speed Ub, and sqrt(g) |Uq| / u* would give the bed a friction
  // without bound. So the speed is never taken below Ub: the driver's
  // friction on the bed layer then never exceeds the log law's stress u*^2.
  const Real speed = std::max(std::fabs(mean_velocity), centre_speed(model, kb, i));
  // a failed search leaves u* = 0, which would make the coefficient unbounded
  const bool measurable = speed > STILL_WATER && ustar > 0.0;
  if (!measurable) return;
  const Real ratio = speed / ustar;
  const Real chezy = std::sqrt(FRICTION_GRAVITY * ratio * ratio);
  auto& friction = model.geomc.BOTTOM_FRICTION(i);
  friction = model.logicc.MANNING_FRICTION(jw) ? std::pow(s.area / s.perimeter, SIXTH) / chezy : chezy;
}

}  // namespace q5
