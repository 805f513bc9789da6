// The behaviour rules of a swimming fish over one sub-step (fish_behaviour.hpp).
#include "fish/fish_behaviour.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "fish/fish_files.hpp"
#include "fish/fish_random.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;

// The sensing points (FISHHV .. FISHDO) and the fields (rows of FISH_GRADIENTS).
enum : Int { POINT_FRONT = 1, POINT_BELOW = 2, POINT_BEHIND = 3, POINT_ABOVE = 4, POINT_FISH = 5 };
enum : Int { FIELD_U = 1, FIELD_W = 2, FIELD_TEMPERATURE = 3, FIELD_OXYGEN = 4 };

Real sign_of(Real v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The four gradients of one field; the velocities by their magnitudes, so a
// fish senses where the water runs faster whatever its direction.
void gradients(FISHY& f, Int field, const Array<Real, 1>& v, bool magnitudes) {
  const auto value = [&](Int p) { return magnitudes ? std::abs(v(p)) : v(p); };
  const Real centre = value(POINT_FISH);
  const Real front = (value(POINT_FRONT) - centre) / f.FRONT_SENSE_DISTANCE;
  const Real below = (value(POINT_BELOW) - centre) / f.DOWN_SENSE_DISTANCE;
  const Real behind = (value(POINT_BEHIND) - centre) / f.BACK_SENSE_DISTANCE;
  const Real above = (value(POINT_ABOVE) - centre) / f.UP_SENSE_DISTANCE;
  const bool downstream_facing = f.FISH_DIRECTION == 1;
  f.FISH_GRADIENTS(field, FISH_GRADIENT_PLUS_X) = downstream_facing ? front : behind;
  f.FISH_GRADIENTS(field, FISH_GRADIENT_MINUS_X) = downstream_facing ? behind : front;
  f.FISH_GRADIENTS(field, FISH_GRADIENT_UP) = above;
  f.FISH_GRADIENTS(field, FISH_GRADIENT_DOWN) = below;
}

// Of two opposite gradients a and b, the response toward the side that
// rises more; 0 when they are equal or neither rises.
Real toward_rise(Real a, Real b, Real if_a_larger, Real if_b_larger) {
  if ((a <= 0.0 && b <= 0.0) || a == b) return 0.0;
  return a > b ? if_a_larger : if_b_larger;
}

// The response toward the side that falls more; 0 when they are equal or
// neither falls.
Real toward_fall(Real a, Real b, Real if_a_larger, Real if_b_larger) {
  if ((a >= 0.0 && b >= 0.0) || a == b) return 0.0;
  return a > b ? if_a_larger : if_b_larger;
}

struct Raw {
  Real xhv, xvv, xdo, xtp, zhv, zvv, zdo, ztp;
};

// The raw responses: toward faster water and more oxygen, and toward warmer
// or cooler water by the side of the optimum the fish is on.
Raw raw_responses(const FISHY& f) {
  const auto& G = f.FISH_GRADIENTS;
  const auto gp = [&](Int field) { return G(field, FISH_GRADIENT_PLUS_X); };
  const auto gm = [&](Int field) { return G(field, FISH_GRADIENT_MINUS_X); };
  const auto gu = [&](Int field) { return G(field, FISH_GRADIENT_UP); };
  const auto gd = [&](Int field) { return G(field, FISH_GRADIENT_DOWN); };
  const bool downstream_facing = f.FISH_DIRECTION == 1;
  const Real u_plus = std::abs(f.FISHHV(downstream_facing ? POINT_FRONT : POINT_BEHIND));
  const Real u_minus = std::abs(f.FISHHV(downstream_facing ? POINT_BEHIND : POINT_FRONT));
  const auto x_rise = [&](Int field) { return toward_rise(gp(field), gm(field), gp(field), -gm(field)); };
  const auto z_rise = [&](Int field) { return toward_rise(gu(field), gd(field), -gu(field), gd(field)); };
  Raw r{};
  r.xhv = toward_rise(gp(FIELD_U), gm(FIELD_U), u_plus, -u_minus);
  r.xvv = x_rise(FIELD_W);
  r.xdo = x_rise(FIELD_OXYGEN);
  r.zhv = z_rise(FIELD_U);
  r.zvv = z_rise(FIELD_W);
  r.zdo = z_rise(FIELD_OXYGEN);
  const Real deviation = f.TEMPERATURE_DEVIATION;
  const Int t = FIELD_TEMPERATURE;
  if (deviation < 0.0) {  // too cold: toward warmer water
    r.xtp = x_rise(t);
    r.ztp = z_rise(t);
  } else if (deviation > 0.0) {  // too warm: toward cooler water
    r.xtp = toward_fall(gp(t), gm(t), gm(t), -gp(t));
    r.ztp = toward_fall(gu(t), gd(t), -gd(t), gu(t));
  }
  return r;
}

// A raw response over its reaction scale; beyond +-1 it is counted in row
// `slot` of TRUNCATION_COUNT and cut to +-1.
Real scaled(FISHY& f, Real raw, Real max_react, Real min_react, Real dist_react, Int slot) {
  Real s = raw / std::abs((max_react - min_react) / dist_react);
  if (std::abs(s) > 1.0) {
    f.TRUNCATION_COUNT(slot, FISH_TRUNCATIONS) += 1.0;
    f.TRUNCATION_COUNT(slot, FISH_TRUNCATED_MAGNITUDE) += std::abs(s);
    s = sign_of(s);
  }
  return s;
}

void scale_responses(FISHY& f, const Raw& r) {
  f.FXGRADHV = scaled(f, r.xhv, f.MAXREACTXHV, f.MINREACTXHV, f.DISTREACTXHV, FISH_RESPONSE_X_HORIZONTAL_VELOCITY);
  f.FXGRADVV = scaled(f, r.xvv, f.MAXREACTXVV, f.MINREACTXVV, f.DISTREACTXVV, FISH_RESPONSE_X_VERTICAL_VELOCITY);
  f.FXGRADTP = scaled(f, r.xtp, f.MAXREACTXTP, f.MINREACTXTP, f.DISTREACTXTP, FISH_RESPONSE_X_TEMPERATURE);
  f.FXGRADDO = scaled(f, r.xdo, f.MAXREACTXDO, f.MINREACTXDO, f.DISTREACTXDO, FISH_RESPONSE_X_DISSOLVED_OXYGEN);
  f.FZGRADHV = scaled(f, r.zhv, f.MAXREACTZHV, f.MINREACTZHV, f.DISTREACTZHV, FISH_RESPONSE_Z_HORIZONTAL_VELOCITY);
  f.FZGRADVV = scaled(f, r.zvv, f.MAXREACTZVV, f.MINREACTZVV, f.DISTREACTZVV, FISH_RESPONSE_Z_VERTICAL_VELOCITY);
  f.FZGRADTP = scaled(f, r.ztp, f.MAXREACTZTP, f.MINREACTZTP, f.DISTREACTZTP, FISH_RESPONSE_Z_TEMPERATURE);
  f.FZGRADDO = scaled(f, r.zdo, f.MAXREACTZDO, f.MINREACTZDO, f.DISTREACTZDO, FISH_RESPONSE_Z_DISSOLVED_OXYGEN);
  f.GRADIENT_EVALUATIONS += 1.0;
  // above the threshold any pull of temperature is felt in full; near the
  // optimum it is damped
  if (f.FISHTP(POINT_FISH) > f.TEMPTHRES) {
    f.FXGRADTP = sign_of(f.FXGRADTP);
    f.FZGRADTP = sign_of(f.FZGRADTP);
  } else {
    const Real d = std::abs(f.TEMPERATURE_DEVIATION);
    Real factor = 1.0;
    if (d < f.TSTEP1) {
      factor = f.TSTEP1MULT;
    } else if (d < f.TSTEP2) {
      factor = f.TSTEP2MULT;
    }
    f.FXGRADTP *= factor;
    f.FZGRADTP *= factor;
  }
  if (f.FISHDO(POINT_FISH) > f.DOTHRES2) {  // in well-oxygenated water oxygen matters less
    f.FXGRADDO *= f.DOSTEP1MULT;
    f.FZGRADDO *= f.DOSTEP1MULT;
  }
}

// The random terms from four draws (the fourth unused), each scaled by the
// fish's own swimming speed so a fast fish wanders more; of x only the sign
// is kept.
void random_terms(FISHY& f) {
  const Real r1 = draw_fish_random(f);
  const Real r2 = draw_fish_random(f);
  const Real r3 = draw_fish_random(f);
  (void)draw_fish_random(f);
  const Real e = f.EPSILONRD;
  const Real x = (2.0 * r1 - 1.0) * std::sqrt(std::abs(f.FISH_SWIM_VELOCITY_X) + e) / std::sqrt(f.MXXSPDL * f.FSIZE + e);
  f.FRDX = x >= 0.0 ? 1.0 : -1.0;
  f.FRDY = (2.0 * r2 - 1.0) * std::sqrt(std::abs(f.FISH_SWIM_VELOCITY_Y) + e) / std::sqrt(1.0 + e);
  f.FRDZ = (2.0 * r3 - 1.0) * std::sqrt(std::abs(f.FISH_SWIM_VELOCITY_Z) + e) / std::sqrt(f.MXZSPDL * f.FSIZE + e);
}

// A rule switched off takes its weights out for the rest of the run; a fish
// not carried by the water swims in still water.
void apply_rule_switches(FISHY& f) {
  if (!f.VELOCITY_RULES) f.HVXWEIGT = f.VVXWEIGT = f.HVZWEIGT = f.VVZWEIGT = 0.0;
  if (!f.TEMPERATURE_RULES) f.TPXWEIGT = f.TPZWEIGT = 0.0;
  if (!f.DO_RULES) f.DOXWEIGT = f.DOZWEIGT = 0.0;
  if (!f.RANDOMIZATION) f.RDXWEIGT = f.RDYWEIGT = f.RDZWEIGT = 0.0;
  if (!f.STIMULI_RESPONSE_RULES) {
    f.HVXWEIGT = f.VVXWEIGT = f.HVZWEIGT = f.VVZWEIGT = f.TPXWEIGT = f.TPZWEIGT = 0.0;
    f.DOXWEIGT = f.DOZWEIGT = f.RDXWEIGT = f.RDYWEIGT = f.RDZWEIGT = 0.0;
  }
  if (!f.PASSIVE_TRANSPORT) {
    f.FISHHV(POINT_FISH) = 0.0;
    f.FISHVV(POINT_FISH) = 0.0;
    f.LATERAL_FLOW_VELOCITY = 0.0;
  }
}

// The weighted terms of one direction in the order horizontal velocity,
// vertical velocity, oxygen, temperature, random.
struct Terms {
  Real t[5];
};

struct Leader {
  Int index;  // 0 none, 1-5 by Terms
  Real urgency;
};

// The strictly largest |term| leads; of equal ones the earliest; none when all are 0.
Leader leading_term(const Terms& w) {
  Leader lead{0, 0.0};
  Real largest = 0.0;
  for (Int n = 1; n <= 5; ++n) {
    const Real a = std::abs(w.t[n - 1]);
    if (a > largest) {
      largest = a;
      lead = {n, w.t[n - 1]};
    }
  }
  return lead;
}

void count_leader(Array<Real, 1>& run, Array<Real, 1>& call, Int index) {
  run(FISH_FACTOR_NONE + index) += 1.0;
  run(FISH_FACTOR_EVALUATIONS) += 1.0;
  if (index >= 1) call(FISH_FACTOR_NONE + index) += 1.0;
  call(FISH_FACTOR_EVALUATIONS) += 1.0;
}

// An urgency beyond +-1 (weights summing above 1) is reported with its terms.
void report_urgency(Model& model, char axis, Real urgency, const Terms& w) {
  if (urgency <= 1.0 && urgency >= -1.0) return;
  static const io::Format line("(A,F9.4,A,F9.4,A,F9.4,A,F9.4,A,F9.4,A,F9.4)");
  const std::string a(1, axis);
  const std::string head = "ERROR: " + a + "URGENCY " + (urgency > 1.0 ? "GT 1; " : "LT -1; ") + a + "URGENCY=";
  const std::string g = " F" + a + "GRAD";
  model.units.text(FISH_DEBUG_UNIT)
      .write_line(line.record({head, urgency, g + "HV=", w.t[0], g + "VV=", w.t[1], g + "DO=", w.t[2], g + "TP=", w.t[3],
                               " FRD" + a + "=", w.t[4]}));
}

void urgencies(Model& model) {
  auto& f = model.fishy;
  const Terms x{{f.FXGRADHV * f.HVXWEIGT, f.FXGRADVV * f.VVXWEIGT, f.FXGRADDO * f.DOXWEIGT, f.FXGRADTP * f.TPXWEIGT,
                 f.FRDX * f.RDXWEIGT}};
  const Terms z{{f.FZGRADHV * f.HVZWEIGT, f.FZGRADVV * f.VVZWEIGT, f.FZGRADDO * f.DOZWEIGT, f.FZGRADTP * f.TPZWEIGT,
                 f.FRDZ * f.RDZWEIGT}};
  const Leader lx = leading_term(x), lz = leading_term(z);
  f.XURGENCY = lx.urgency, f.DOMINANT_FACTOR_X = lx.index;
  f.ZURGENCY = lz.urgency, f.DOMINANT_FACTOR_Z = lz.index;
  count_leader(f.DOMINANCE_COUNT_X, f.CALL_DOMINANCE_X, lx.index);
  count_leader(f.DOMINANCE_COUNT_Z, f.CALL_DOMINANCE_Z, lz.index);
  report_urgency(model, 'X', f.XURGENCY, x);
  report_urgency(model, 'Z', f.ZURGENCY, z);
}

// Top speeds by body length, less the farther the water is from the
// optimum and the lower the oxygen below its threshold; then the swim.
void swim(Model& model) {
  auto& f = model.fishy;
  const Real ft = 1.0 - std::abs(f.TEMPERATURE_DEVIATION) / f.TEMPOPT;
  f.MAX_SWIM_SPEED_X = std::max(0.0, f.MXXSPDL * f.FSIZE * ft);
  f.MAX_SWIM_SPEED_Z = std::max(0.0, f.MXZSPDL * f.FSIZE * ft);
  const Real oxygen = f.FISHDO(POINT_FISH);
  if (oxygen < f.DOTHRES) {
    // no oxygen, no swimming: a negative value at the fish (an undershoot of
    // the node fields) does not turn the fish around
    const Real factor = std::max(0.0, 1.0 - (f.DOTHRES - oxygen) / f.DOTHRES);
    f.MAX_SWIM_SPEED_X *= factor;
    f.MAX_SWIM_SPEED_Z *= factor;
    if (oxygen < 0.0) model.units.text(FISH_DEBUG_UNIT).write_line("ERROR: Dissolved Oxygen (FISHDO(5)) LT 0.0");
  }
  f.FISH_SWIM_VELOCITY_X = f.MAX_SWIM_SPEED_X * f.XURGENCY;
  f.FISH_SWIM_VELOCITY_Z = f.MAX_SWIM_SPEED_Z * f.ZURGENCY;
  f.FISH_SWIM_VELOCITY_Y = f.FRDY * f.RDYWEIGT;
  const Real dt = f.NFSFREQ * SECONDS_PER_DAY;
  f.PREVIOUS_FXLOC = f.FXLOC, f.PREVIOUS_FYLOC = f.FYLOC, f.PREVIOUS_FZLOC = f.FZLOC;
  f.FXLOC += (f.FISHHV(POINT_FISH) + f.FISH_SWIM_VELOCITY_X) * dt;
  f.FYLOC += (f.FISH_SWIM_VELOCITY_Y + f.LATERAL_FLOW_VELOCITY) * dt;
  f.FZLOC += (f.FISHVV(POINT_FISH) + f.FISH_SWIM_VELOCITY_Z) * dt;
}

}  // namespace

void behaviour_step(Model& model) {
  auto& f = model.fishy;
  // 1. gradients of the sensed fields
  gradients(f, FIELD_U, f.FISHHV, true);
  gradients(f, FIELD_W, f.FISHVV, true);
  gradients(f, FIELD_TEMPERATURE, f.FISHTP, false);
  gradients(f, FIELD_OXYGEN, f.FISHDO, false);
  // 2. raw and 3. scaled responses
  f.TEMPERATURE_DEVIATION = f.FISHTP(POINT_FISH) - f.TEMPOPT;
  scale_responses(f, raw_responses(f));
  // 4. random terms
  random_terms(f);
  // 5. rule switches
  apply_rule_switches(f);
  // 6. urgencies
  urgencies(model);
  // 7. speeds and the swim
  swim(model);
}

}  // namespace q5
