/*
 * Turns channel hydraulics or wind speed into a gas-transfer velocity for one water surface.
 * GAS_TRANSFER copies one segment's state into a SurfaceExchange, and surface_transfer_velocity
 * works from that record alone, so the formulas do not touch the model. The river table yields
 * rates in 1/day that must be multiplied by depth, while the lake and estuary tables yield m/day
 * directly. Inside the calculation 0 stands for "no formula applies", and the floor then replaces
 * it. The start-up warning uses the same range test as the calculation, so both agree on which
 * choices have a formula.
 */
#include "kinetics/gas_transfer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real FEET_PER_METRE = 3.2808;
constexpr Real SECONDS_PER_DAY = 86400.0;
constexpr Real FLOOR_VELOCITY = 0.6;            // m/day
constexpr Real TEMPERATURE_BASE = 1.024;        // per deg C about 20 deg C
constexpr Real SMALL_STREAM_FLOW = 0.556;       // m3/s, below which the pool-and-riffle forms apply
constexpr Real SHALLOW_DEPTH_FEET = 2.0;
constexpr Real SLOW_VELOCITY_FEET = 1.8;        // ft/s
constexpr Real LAKE_WIND_CAP = 11.0;            // m/s, above which lake equation 5 no longer grows

// The downstream face of a river or estuary segment in metres and feet.
struct Face {
  Real H, U, Q;    // mean depth (m), mean velocity (m/s), flow (m3/s)
  Real Hf, Uf;     // the same depth and velocity in ft and ft/s
};

// The river's automatic choice of formula by depth and velocity (1/day).
Real river_rate(int equation, const Face& f, const SurfaceExchange& s);

// Calls river_rate with fixed equation numbers and not with 0, so the mutual recursion with its
// case 0 ends after one step. A depth of 0.5 m is 1.64 ft and takes equation 4 at any velocity.
Real automatic_rate(const Face& f, const SurfaceExchange& s) {
  if (f.Hf <= SHALLOW_DEPTH_FEET) return river_rate(4, f, s);
  if (f.Uf <= SLOW_VELOCITY_FEET) return river_rate(1, f, s);
  if (f.Hf > 23.375 - 11.875 * f.Uf) return river_rate(2, f, s);
  return river_rate(1, f, s);
}

// River table: reaeration rate KA (1/day).
Real river_rate(int equation, const Face& f, const SurfaceExchange& s) {
  const Real S = s.slope;
  // Froude number U / sqrt(g H) in feet: 0.176 is 1 / sqrt(32.2). The division relies on the
  // caller having rejected a dry face, so Hf is above 0.
  const Real froude = 0.176 * f.Uf / std::sqrt(f.Hf);
  // A negative slope makes this NaN, which matters just to equations 5 and 10, the two that use
  // it; the final floor catches it there.
  const Real shear_velocity = std::sqrt(32.2 * S * f.Hf);  // ft/s
  switch (equation) {
    case 0: return automatic_rate(f, s);
    case 1: return 12.96 * std::sqrt(f.Uf) / (std::sqrt(f.Hf) * f.Hf);
    case 2: return 11.57 * std::pow(f.Uf, 0.969) / std::pow(f.Hf, 1.673);
    // 5280 turns the slope into feet per mile. The larger factor serves small flows: 0.28 m3/s
    // gives 35.5 x 0.28 = 9.94, below 10, so 1.8 applies.
    case 3: return (35.5 * f.Q < 10.0 ? 1.8 : 0.88) * (5280.0 * S) * f.Uf;
    case 4: return 21.64 * std::pow(f.Uf, 0.67) / std::pow(f.Hf, 1.85);
    case 5: return 24.88 * (1.0 + std::sqrt(froude)) * shear_velocity / f.Hf;
    case 6: return 7.6 * f.Uf / std::pow(f.Hf, 1.33);
    case 7:
      // With no flow the velocity term is 0 and the negative power of Q is infinite, so their
      // product would be undefined; 0 leads to the floor instead.
      if (s.face_flow == 0.0) return 0.0;
      if (f.Q < SMALL_STREAM_FLOW) return 517.0 * std::pow(f.U * S, 0.524) * std::pow(f.Q, -0.242);
      return 596.0 * std::pow(f.U * S, 0.528) * std::pow(f.Q, -0.136);
    case 8:
      if (f.Q < SMALL_STREAM_FLOW) return 88.0 * std::pow(f.U * S, 0.313) * std::pow(f.H, -0.353);
      return 142.0 * std::pow(f.U * S, 0.333) * std::pow(f.H, -0.66) * std::pow(s.surface_width, -0.243);
    case 9: return s.c1 * std::pow(f.U, s.c2) * std::pow(f.H, s.c3) * std::pow(S, s.c4);
    case 10: return 4.99 * (1.0 + 9.0 * std::pow(froude, 0.25)) * shear_velocity / f.Hf;
    default: return 0.0;
  }
}

// Lake table: transfer velocity (m/day) from the wind at 10 m.
Real lake_velocity(int equation, const SurfaceExchange& s) {
  const Real W = s.wind;
  switch (equation) {
    case 1: return 0.864 * W;
    case 2: return W <= 3.5 ? 0.2 * W : 0.057 * W * W;
    case 3: return 0.728 * std::sqrt(W) - 0.317 * W + 0.0372 * W * W;
    case 4: return 0.0986 * std::pow(W, 1.64);
    // The cap keeps the denominator positive: at 11 m/s, 200 - 60 x 3.3166 is about 1.0, but it
    // would cross zero near 11.1 m/s and turn negative beyond.
    case 5: return 0.000176256 / ((200.0 - 60.0 * std::sqrt(std::min(W, LAKE_WIND_CAP))) * 1e-06);
    case 6: return 0.5 + 0.05 * W * W;
    case 7: return W <= 5.5 ? 0.362 * std::sqrt(W) : 0.0277 * W * W;
    case 8: return 0.64 + 0.128 * W * W;
    case 9: return W <= 4.1 ? 0.156 * std::pow(W, 0.63) : 0.0269 * std::pow(W, 1.9);
    case 10: return 0.0276 * W * W;
    case 11: return 0.0432 * W * W;
    case 12: return 0.319 * W;
    // The two branches nearly meet at the limit: 0.155 x 1.6 x 1.6 = 0.397 against 0.398.
    case 13: return W <= 1.6 ? 0.398 : 0.155 * W * W;
    // Here c1 is the added constant, c2 the factor and c3 the exponent, unlike river equation 9,
    // where c1 is the factor.
    case 14: return s.c2 * std::pow(s.wind, s.c3) + s.c1;
    default: return 0.0;
  }
}

// Estuary table: transfer velocity (m/day).
Real estuary_velocity(int equation, const Face& f, const SurfaceExchange& s) {
  const Real W = s.wind;
  switch (equation) {
    case 0: return automatic_rate(f, s) * f.H;
    // The flow part is followed by the wind polynomial of lake equation 3; both are already in
    // m/day, so no depth factor is applied.
    case 1: return 3.93 * std::sqrt(f.U) / std::sqrt(f.H) + (0.728 * std::sqrt(W) - 0.317 * W + 0.0372 * W * W);
    case 2: return s.c1 * std::pow(f.U, s.c2) * std::pow(f.H, s.c3) + s.c4 * W * W + 0.5;
    default: return 0.0;
  }
}

// Steps 1-4: the velocity in m/day before the floor; 0 where no formula
// applies, which includes a dry downstream face of a river or estuary.
Real velocity_before_floor(const SurfaceExchange& s) {
  if (!reaeration_formula_exists(s.family, s.equation)) return 0.0;
  if (s.family == ReaerationFamily::lake) return lake_velocity(s.equation, s);
  // Written as a negated comparison so that NaN also counts as dry. It protects the divisions by
  // width and area below.
  const bool dry_face = !(s.face_area > 0.0) || !(s.face_width > 0.0);
  if (dry_face) return 0.0;
  Face f{};
  f.H = s.face_area / s.face_width;
  // Reversed flow exchanges gas like forward flow, and the fractional powers of Q and U need a
  // value that is not negative.
  f.Q = std::abs(s.face_flow);
  f.U = f.Q / s.face_area;
  f.Hf = FEET_PER_METRE * f.H;
  f.Uf = FEET_PER_METRE * f.U;
  if (s.family == ReaerationFamily::river) return river_rate(s.equation, f, s) * f.H;
  return estuary_velocity(s.equation, f, s);
}

}  // namespace

ReaerationFamily reaeration_family(const Word& type) {
  if (type == "   RIVER") return ReaerationFamily::river;
  if (type == "    LAKE") return ReaerationFamily::lake;
  if (type == " ESTUARY") return ReaerationFamily::estuary;
  return ReaerationFamily::unknown;
}

// These ranges must match the cases of the three tables. A case added there stays unreachable
// until its number is admitted here, because velocity_before_floor asks this first. Lakes have no
// equation 0, since they have no automatic choice.
bool reaeration_formula_exists(ReaerationFamily family, int equation) {
  switch (family) {
    case ReaerationFamily::river: return 0 <= equation && equation <= 10;
    case ReaerationFamily::lake: return 1 <= equation && equation <= 14;
    case ReaerationFamily::estuary: return 0 <= equation && equation <= 2;
    case ReaerationFamily::unknown: break;
  }
  return false;
}

Real surface_transfer_velocity(const SurfaceExchange& s) {
  Real velocity = velocity_before_floor(s);
  // A result that is undefined (a negative slope under a fractional power)
  // or infinite is no velocity either: it takes the floor.
  if (!std::isfinite(velocity) || velocity <= FLOOR_VELOCITY) velocity = FLOOR_VELOCITY;
  // The correction follows the floor, so cold water can fall below 0.6 m/day: at 10 deg C the
  // floor becomes 0.6 x 0.789 = 0.47 m/day. At 25 deg C it is 0.6 x 1.126 / 86400 = 7.8e-6 m/s.
  return velocity * std::pow(TEMPERATURE_BASE, s.temperature - 20.0) / SECONDS_PER_DAY;
}

void GAS_TRANSFER(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const int i = g.SEGMENT_INDEX;
  const auto& geomc = model.geomc;
  const auto& kn = model.kinetic;
  SurfaceExchange s;
  s.family = reaeration_family(kn.WATER_BODY_TYPE(jw));
  s.equation = kn.REAERATION_EQUATION(jw);
  s.c1 = kn.REAERATION_COEFFICIENT_1(jw);
  s.c2 = kn.REAERATION_COEFFICIENT_2(jw);
  s.c3 = kn.REAERATION_COEFFICIENT_3(jw);
  s.c4 = kn.REAERATION_COEFFICIENT_4(jw);
  s.wind = model.surfhe.WIND_SPEED_10M(i);
  s.temperature = model.trans.T1(kt, i);
  // For a lake the face fields keep their zero defaults, which its formulas do not read.
  if (s.family == ReaerationFamily::river || s.family == ReaerationFamily::estuary) {
    Real area = 0.0;
    // If the face bottom lies above layer KT the loop adds nothing, and the zero area marks the
    // face as dry.
    for (int k = kt; k <= geomc.FACE_BOTTOM_LAYER(i); ++k) area += geomc.BHR1(k, i);
    s.face_area = area;
    s.face_width = geomc.FACE_WIDTH(geomc.KTI(i), i);
    s.face_flow = model.main.QC(i);
    s.slope = geomc.BRANCH_HYDRAULIC_SLOPE(g.BRANCH_INDEX);
    s.surface_width = geomc.SURFACE_WIDTH(kt, i);
  }
  model.kinetic.REAERATION_COEFFICIENT(i) = surface_transfer_velocity(s);
}

void warn_unknown_reaeration_formulas(Model& model) {
  const auto& g = model.global;
  if (!g.CONSTITUENTS_ON) return;
  const auto& kn = model.kinetic;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Word& type = kn.WATER_BODY_TYPE(jw);
    const int equation = kn.REAERATION_EQUATION(jw);
    if (reaeration_formula_exists(reaeration_family(type), equation)) continue;
    // The 0.6 in this text is written out separately from FLOOR_VELOCITY, so a change to one needs
    // a change to the other.
    write_warning(model, "Reaeration of water body " + std::to_string(jw) + ": type \"" + type.str() +
                             "\" with equation " + std::to_string(equation) +
                             " selects no formula; its surface transfer velocity is 0.6 m/day at 20 C");
  }
}

}  // namespace q5
