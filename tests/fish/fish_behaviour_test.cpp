// A swimming fish over one sub-step, from the fields sensed at its five
// points: which factor leads and how it is counted, the rule switches, the
// temperature and oxygen limits of its speed, the urgency message, the four
// draws of the random terms, and schooling by day and by night.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "fish/fish_behaviour.hpp"
#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::ParticleCase;
using testing::ReferenceGenerator;

constexpr Real STEP = 600.0;  // (s)
constexpr Real SENSE = 0.1;   // every sensing distance (m)

FishInput swimming_input() {
  FishInput in;
  in.plot_intervals.fill(99.0);
  in.rule_switches = {true, true, true, true, true, true, false};  // every rule, carried by the water
  return in;
}

// A fish of 0.2 m in segment 3, layer 3, facing downstream, with reaction
// scales of 0.1, no temperature or oxygen multipliers, an optimum of 20 C,
// an oxygen threshold of 5 g/m3 and top speeds of 0.4 and 0.2 m/s.
struct SwimCase : ParticleCase {
  explicit SwimCase(const FishInput& in = swimming_input()) : ParticleCase(in) {
    f.NFSFREQ = STEP / 86400.0;
    f.TEMPOPT = 20.0;
    f.TEMPTHRES = 100.0, f.TSTEP1 = f.TSTEP2 = 0.0;
    f.DOTHRES2 = 100.0, f.DOSTEP1MULT = 1.0;
    place(3, 3, 50.0, 5.0, 0.5);
    f.FSIZE = 0.2;
    f.FRONT_SENSE_DISTANCE = f.BACK_SENSE_DISTANCE = f.UP_SENSE_DISTANCE = f.DOWN_SENSE_DISTANCE = SENSE;
    f.FISH_DIRECTION = 1;
    f.FISH_SWIM_VELOCITY_X = f.FISH_SWIM_VELOCITY_Y = f.FISH_SWIM_VELOCITY_Z = 0.0;
    still_water(20.0, 5.0);
  }
  // The same temperature and oxygen at all five points, no velocity.
  void still_water(Real t, Real o) {
    for (Int p = 1; p <= 5; ++p) f.FISHHV(p) = f.FISHVV(p) = 0.0, f.FISHTP(p) = t, f.FISHDO(p) = o;
  }
  void weights(Real hv, Real vv, Real dox, Real tp, Real rd) {
    f.HVXWEIGT = hv, f.VVXWEIGT = vv, f.DOXWEIGT = dox, f.TPXWEIGT = tp, f.RDXWEIGT = rd;
    f.HVZWEIGT = f.VVZWEIGT = f.DOZWEIGT = f.TPZWEIGT = f.RDZWEIGT = f.RDYWEIGT = 0.0;
  }
};

// Every x response pulls downstream in full: faster, rising and better
// oxygenated water ahead, and warmer water ahead of a fish 1 C too cold.
void everything_ahead(SwimCase& c) {
  auto& f = c.f;
  c.still_water(19.0, 5.0);
  f.FISHHV(1) = 0.5, f.FISHVV(1) = 0.05, f.FISHDO(1) = 5.1, f.FISHTP(1) = 19.1;
}

TEST(FishBehaviour, TheLargestWeightedTermLeadsTheEarliestOfEqualOnesAndNoneWhenAllAreZero) {
  struct Case {
    std::array<Real, 5> w;  // horizontal velocity, vertical velocity, oxygen, temperature, random
    Int leader;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5, 0.5, 0.5}, 1}, {{0.3, 0.5, 0.5, 0.5, 0.5}, 2}, {{0.3, 0.3, 0.5, 0.5, 0.5}, 3},
      {{0.3, 0.3, 0.3, 0.5, 0.5}, 4}, {{0.3, 0.3, 0.3, 0.3, 0.5}, 5}, {{0.0, 0.0, 0.0, 0.0, 0.0}, 0},
  };
  SwimCase c;
  auto& f = c.f;
  Real runs[7] = {};
  for (const auto& k : cases) {
    everything_ahead(c);
    c.place(3, 3, 50.0, 5.0, 0.5);
    c.weights(k.w[0], k.w[1], k.w[2], k.w[3], k.w[4]);
    f.CALL_DOMINANCE_X.fill(0.0);
    behaviour_step(c.model);
    EXPECT_EQ(f.DOMINANT_FACTOR_X, k.leader) << k.leader;
    const Real expected = k.leader == 0 ? 0.0 : (k.leader == 5 ? f.FRDX * 0.5 : 0.5);
    EXPECT_DOUBLE_EQ(f.XURGENCY, expected) << k.leader;
    EXPECT_EQ(f.DOMINANT_FACTOR_Z, 0);  // nothing differs up or down
    // the per-call counts hold the leaders only, the evaluations every time
    for (Int slot = FISH_FACTOR_NONE; slot < FISH_FACTOR_EVALUATIONS; ++slot)
      EXPECT_EQ(f.CALL_DOMINANCE_X(slot), slot == FISH_FACTOR_NONE + k.leader && k.leader > 0 ? 1.0 : 0.0);
    EXPECT_EQ(f.CALL_DOMINANCE_X(FISH_FACTOR_EVALUATIONS), 1.0);
    ++runs[k.leader];
    // the swim: downstream at the urgency times the top speed, less by 1 C off the optimum
    const Real top = 2.0 * 0.2 * (1.0 - 1.0 / 20.0);
    EXPECT_NEAR(f.MAX_SWIM_SPEED_X, top, 1e-12);
    EXPECT_NEAR(f.FXLOC, 50.0 + top * expected * STEP, 1e-9);
    EXPECT_DOUBLE_EQ(f.PREVIOUS_FXLOC, 50.0);
  }
  for (Int n = 0; n <= 5; ++n) EXPECT_EQ(f.DOMINANCE_COUNT_X(FISH_FACTOR_NONE + n), runs[n]) << n;
  EXPECT_EQ(f.DOMINANCE_COUNT_X(FISH_FACTOR_EVALUATIONS), 6.0);
  EXPECT_EQ(f.DOMINANCE_COUNT_Z(FISH_FACTOR_NONE), 6.0);
  // each evaluation cut the four x responses (all far beyond 1) and counted their size
  EXPECT_EQ(f.GRADIENT_EVALUATIONS, 6.0);
  EXPECT_EQ(f.TRUNCATION_COUNT(FISH_RESPONSE_X_HORIZONTAL_VELOCITY, 1), 6.0);
  EXPECT_NEAR(f.TRUNCATION_COUNT(FISH_RESPONSE_X_HORIZONTAL_VELOCITY, 2), 6 * 0.5 / 0.1, 1e-9);
  EXPECT_NEAR(f.TRUNCATION_COUNT(FISH_RESPONSE_X_DISSOLVED_OXYGEN, 2), 6 * (0.1 / SENSE) / 0.1, 1e-6);
  EXPECT_EQ(f.TRUNCATION_COUNT(FISH_RESPONSE_Z_TEMPERATURE, 1), 0.0);
}

TEST(FishBehaviour, TheRawResponsesPointTowardFasterWaterMoreOxygenAndTheOptimumTemperature) {
  struct Case {
    const char* what;
    Int field;  // 1 u, 2 w, 3 temperature, 4 oxygen
    Int point;  // the sensing point that differs: 1 front, 2 below, 3 behind, 4 above
    Real centre, there;
    Int direction;
    Real x, z;  // scaled responses expected
  };
  const Case cases[] = {
      {"faster water ahead", 1, 1, 0.0, -0.005, 1, 0.05, 0.0},
      {"faster water upstream, ahead of a fish facing upstream", 1, 1, 0.0, 0.005, -1, -0.05, 0.0},
      {"slower water ahead", 1, 1, 0.01, 0.005, 1, 0.0, 0.0},
      {"faster water below", 1, 2, 0.0, 0.005, 1, 0.0, 0.5},
      {"more oxygen above", 4, 4, 5.0, 5.004, 1, 0.0, -0.4},
      {"more oxygen behind", 4, 3, 5.0, 5.004, 1, -0.4, 0.0},
      {"rising water behind", 2, 3, 0.0, 0.001, 1, -0.1, 0.0},
      {"too warm, cooler below", 3, 2, 22.0, 21.996, 1, 0.0, 0.4},
      {"too warm, cooler ahead", 3, 1, 22.0, 21.996, 1, 0.4, 0.0},
      {"too warm, warmer ahead", 3, 1, 22.0, 22.004, 1, 0.0, 0.0},
      {"too cold, warmer above", 3, 4, 18.0, 18.004, 1, 0.0, -0.4},
      {"at the optimum, cooler below", 3, 2, 20.0, 19.996, 1, 0.0, 0.0},
  };
  for (const auto& k : cases) {
    SwimCase c;
    auto& f = c.f;
    f.FISH_DIRECTION = k.direction;
    Array<Real, 1>* fields[] = {&f.FISHHV, &f.FISHVV, &f.FISHTP, &f.FISHDO};
    auto& v = *fields[k.field - 1];
    for (Int p = 1; p <= 5; ++p) v(p) = k.centre;
    v(k.point) = k.there;
    behaviour_step(c.model);
    const Real x[] = {f.FXGRADHV, f.FXGRADVV, f.FXGRADTP, f.FXGRADDO};
    const Real z[] = {f.FZGRADHV, f.FZGRADVV, f.FZGRADTP, f.FZGRADDO};
    for (Int n = 1; n <= 4; ++n) {
      EXPECT_NEAR(x[n - 1], n == k.field ? k.x : 0.0, 1e-9) << k.what << ", x of field " << n;
      EXPECT_NEAR(z[n - 1], n == k.field ? k.z : 0.0, 1e-9) << k.what << ", z of field " << n;
    }
  }
}

TEST(FishBehaviour, WithEveryRuleSwitchedOffTheFishOnlyDrifts) {
  FishInput in = swimming_input();
  in.rule_switches = {true, false, false, false, false, true, false};
  SwimCase c(in);
  auto& f = c.f;
  EXPECT_FALSE(f.STIMULI_RESPONSE_RULES);  // forced off by the first call
  everything_ahead(c);
  c.weights(0.5, 0.5, 0.5, 0.5, 0.5);
  f.HVZWEIGT = f.RDZWEIGT = f.RDYWEIGT = 0.5;
  f.FISHHV(5) = 0.02, f.FISHVV(5) = 0.0001;
  behaviour_step(c.model);
  for (Real w : {f.HVXWEIGT, f.VVXWEIGT, f.DOXWEIGT, f.TPXWEIGT, f.RDXWEIGT, f.HVZWEIGT, f.RDZWEIGT, f.RDYWEIGT})
    EXPECT_EQ(w, 0.0);
  EXPECT_EQ(f.XURGENCY, 0.0);
  EXPECT_EQ(f.ZURGENCY, 0.0);
  EXPECT_EQ(f.DOMINANT_FACTOR_X, 0);
  EXPECT_EQ(f.FISH_SWIM_VELOCITY_X, 0.0);
  EXPECT_EQ(f.FISH_SWIM_VELOCITY_Y, 0.0);
  EXPECT_EQ(f.FISH_SWIM_VELOCITY_Z, 0.0);
  EXPECT_NEAR(f.FXLOC, 50.0 + 0.02 * STEP, 1e-12);
  EXPECT_NEAR(f.FZLOC, 0.5 + 0.0001 * STEP, 1e-12);
  EXPECT_EQ(f.FYLOC, 5.0);
}

TEST(FishBehaviour, AFishNotCarriedByTheWaterSwimsAsInStillWater) {
  FishInput in = swimming_input();
  in.rule_switches = {true, true, true, true, true, false, false};
  SwimCase c(in);
  auto& f = c.f;
  c.weights(0.0, 0.0, 0.0, 0.0, 0.0);
  for (Int p = 1; p <= 5; ++p) f.FISHHV(p) = 0.3, f.FISHVV(p) = 0.001;
  f.LATERAL_FLOW_VELOCITY = 0.01;
  behaviour_step(c.model);
  EXPECT_EQ(f.FXLOC, 50.0);
  EXPECT_EQ(f.FYLOC, 5.0);
  EXPECT_EQ(f.FZLOC, 0.5);
}

TEST(FishBehaviour, TemperatureAndOxygenSetTheTopSpeedsAndTheTemperatureResponse) {
  // at the optimum: no temperature response, full speed
  {
    SwimCase c;
    auto& f = c.f;
    f.FISHTP(1) = 21.0;  // warmer ahead does not matter at the optimum
    behaviour_step(c.model);
    EXPECT_EQ(f.FXGRADTP, 0.0);
    EXPECT_EQ(f.FZGRADTP, 0.0);
    EXPECT_DOUBLE_EQ(f.MAX_SWIM_SPEED_X, 2.0 * 0.2);
    EXPECT_DOUBLE_EQ(f.MAX_SWIM_SPEED_Z, 1.0 * 0.2);
  }
  // too warm with slightly cooler water ahead: a small response, in full above the threshold
  for (Real threshold : {24.0, 30.0}) {
    SwimCase c;
    auto& f = c.f;
    f.TEMPTHRES = threshold;
    c.still_water(25.0, 5.0);
    f.FISHTP(1) = 24.999;
    behaviour_step(c.model);
    EXPECT_NEAR(f.FXGRADTP, threshold < 25.0 ? 1.0 : 0.1, 1e-9) << threshold;
    EXPECT_DOUBLE_EQ(f.MAX_SWIM_SPEED_X, 2.0 * 0.2 * (1.0 - 5.0 / 20.0));
  }
  // half the oxygen threshold halves both speeds; no oxygen or less stops the fish
  for (Real oxygen : {2.5, 0.0, -1.0}) {
    SwimCase c;
    auto& f = c.f;
    c.still_water(20.0, oxygen);
    behaviour_step(c.model);
    const Real share = oxygen > 0.0 ? 0.5 : 0.0;
    EXPECT_DOUBLE_EQ(f.MAX_SWIM_SPEED_X, 2.0 * 0.2 * share) << oxygen;
    EXPECT_DOUBLE_EQ(f.MAX_SWIM_SPEED_Z, 1.0 * 0.2 * share) << oxygen;
    c.close_and_check_debug_file(oxygen < 0.0 ? "ERROR: Dissolved Oxygen (FISHDO(5)) LT 0.0\n" : "");
  }
}

TEST(FishBehaviour, TheTemperatureAndOxygenMultipliersScaleTheirResponses) {
  struct Case {
    Real deviation;  // from the optimum, with cooler water below
    Real factor;
  };
  // below TSTEP1 = 1 C times 0.25, up to TSTEP2 = 3 C times 0.5, beyond unchanged
  for (const Case k : {Case{0.5, 0.25}, Case{1.0, 0.5}, Case{2.9, 0.5}, Case{3.0, 1.0}}) {
    SwimCase c;
    auto& f = c.f;
    f.TSTEP1 = 1.0, f.TSTEP1MULT = 0.25, f.TSTEP2 = 3.0, f.TSTEP2MULT = 0.5;
    c.still_water(20.0 + k.deviation, 5.0);
    f.FISHTP(2) = f.FISHTP(5) - 0.001;
    behaviour_step(c.model);
    EXPECT_NEAR(f.FZGRADTP, 0.1 * k.factor, 1e-9) << k.deviation;
  }
  // in water above DOTHRES2 the oxygen pull is multiplied
  SwimCase c;
  auto& f = c.f;
  f.DOTHRES2 = 4.0, f.DOSTEP1MULT = 0.5;
  f.FISHDO(1) = 5.001;
  behaviour_step(c.model);
  EXPECT_NEAR(f.FXGRADDO, 0.05, 1e-9);
}

TEST(FishBehaviour, AnUrgencyBeyondOneIsReportedWithItsTermsAndKept) {
  SwimCase c;
  auto& f = c.f;
  everything_ahead(c);
  c.weights(1.5, 0.25, 0.0, -0.125, 0.0);
  f.RANDOM_SEED = 1000;  // its next draw is above one half: FRDX = +1
  behaviour_step(c.model);
  EXPECT_EQ(f.XURGENCY, 1.5);
  c.close_and_check_debug_file(
      "ERROR: XURGENCY GT 1; XURGENCY=   1.5000 FXGRADHV=   1.5000 FXGRADVV=   0.2500 FXGRADDO=   0.0000 FXGRADTP=  "
      "-0.1250 FRDX=   0.0000\n");
}

TEST(FishBehaviour, ASubStepDrawsOnceToSenseAndFourTimesForTheRandomTerms) {
  SwimCase c;
  auto& f = c.f;
  f.NODE_VELOCITY.fill(0.0);
  f.NODE_WQ.fill(0.0);
  for (Int k = 1; k <= c.model.global.LAYER_COUNT; ++k)
    for (Int i = 1; i <= c.model.global.SEGMENT_COUNT; ++i) f.NODE_WQ(k, i, 1) = 20.0, f.NODE_WQ(k, i, 2) = 8.0;
  const auto before = static_cast<std::int64_t>(f.RANDOM_SEED);
  move_fish(c.model, 1);
  EXPECT_EQ(ReferenceGenerator::draws_between(before, f.RANDOM_SEED), 5);
  // the first draw scales the senses, the next three the random terms
  ReferenceGenerator g{before};
  const Real r = g.next(), r1 = g.next(), r2 = g.next();
  EXPECT_DOUBLE_EQ(f.SENSE_RANDOM_FACTOR, r);
  EXPECT_EQ(f.FRDX, 2 * r1 - 1 >= 0.0 ? 1.0 : -1.0);
  const Real e = f.EPSILONRD;
  EXPECT_DOUBLE_EQ(f.FRDY, (2 * r2 - 1) * std::sqrt(e) / std::sqrt(1 + e));
  EXPECT_DOUBLE_EQ(f.FISHES(1, FISH_VELOCITY_Y), f.FRDY * f.RDYWEIGT);  // stored for the next sub-step
}

// Two fish of 0.2 m in segment 3: fish 1 has moved already, fish 2 is moved
// now, still where it started.
struct SchoolCase : SwimCase {
  static FishInput two_fish() {
    FishInput in = swimming_input();
    in.fish_per_cell = 2;
    in.rule_switches[6] = true;
    return in;
  }
  SchoolCase() : SwimCase(two_fish()) {
    f.XINZONE = 1, f.XMDZONE = 2, f.XOTZONE = 4;
    f.ZINZONE = 1, f.ZMDZONE = 2, f.ZOTZONE = 4;
    f.XDISPCOEFF = 0.5, f.ZDISPCOEFF = 0.25;
    for (Int fn = 1; fn <= 2; ++fn) {
      f.FISHES(fn, FISH_SEGMENT) = 3, f.FISHES(fn, FISH_LAYER) = 3;
      f.FISHES(fn, FISH_X) = 50.0, f.FISHES(fn, FISH_Z) = 0.3;
    }
    place(3, 3, 50.0, 5.0, 0.3, 1, 2);
  }
  // fish 1 at dx lengths downstream and dz lengths deeper
  void neighbour(Real dx, Real dz) {
    f.FISHES(1, FISH_X) = 50.0 + dx * 0.2;
    f.FISHES(1, FISH_Z) = 0.3 + dz * 0.2;
  }
};

TEST(FishSchooling, ByDayAFishClosesOnANeighbourInTheOuterZoneAndBacksAwayFromOneTooClose) {
  struct Case {
    Real dx, dz;            // of the neighbour (body lengths)
    Real move_x, move_z;    // of the fish (body lengths)
  };
  const Case cases[] = {
      {2.5, 3.0, 1.5, 2.0},     {-2.5, 3.0, -1.5, 2.0}, {2.5, -1.25, 0.0, 0.0},  // outer in x, inner in z: no zone
      {0.5, -0.5, -0.25, 0.25}, {1.5, 1.5, 0.0, 0.0},   {5.0, 3.0, 0.0, 0.0},
  };
  for (const auto& k : cases) {
    SchoolCase c;
    c.f.MILTIME = 12.0;
    c.neighbour(k.dx, k.dz);
    school_fish(c.model);
    EXPECT_NEAR(c.f.FXLOC, 50.0 + k.move_x * 0.2, 1e-12) << k.dx << ", " << k.dz;
    EXPECT_NEAR(c.f.FZLOC, 0.3 + k.move_z * 0.2, 1e-12) << k.dx << ", " << k.dz;
  }
}

TEST(FishSchooling, ByNightNeighboursPushTheFishAwayAndAtDawnNothingMoves) {
  SchoolCase c;
  auto& f = c.f;
  f.MILTIME = 23.0;
  c.neighbour(1.0, -2.0);
  school_fish(c.model);
  // the outer zone is 0.8 m: 0.6 m of it beyond the neighbour in x, 0.4 m in z; the fish
  // itself, where it started, pushes it on by the whole zone (x downstream, z down)
  const auto push = [](Real coefficient, Real overlap) { return std::exp(coefficient * overlap) * overlap / 2; };
  EXPECT_NEAR(f.FXLOC, 50.0 - push(0.5, 0.6) + push(0.5, 0.8), 1e-12);
  EXPECT_NEAR(f.FZLOC, 0.3 + push(0.25, 0.4) + push(0.25, 0.8), 1e-12);
  EXPECT_DOUBLE_EQ(f.SCHOOL_NEIGHBOUR_DX, 0.0);

  SchoolCase dawn;
  dawn.f.MILTIME = 7.0;
  dawn.neighbour(1.0, -2.0);
  school_fish(dawn.model);
  EXPECT_EQ(dawn.f.FXLOC, 50.0);
  EXPECT_EQ(dawn.f.FZLOC, 0.3);
}

TEST(FishSchooling, OnlyFishOfTheSameBranchAndBeforeItInTheTableCount) {
  SchoolCase c;
  c.f.MILTIME = 12.0;
  c.neighbour(2.5, 3.0);
  c.f.FISHES(1, FISH_BRANCH) = 2;
  school_fish(c.model);
  EXPECT_EQ(c.f.FXLOC, 50.0);
  // the fish after it in the table are not yet moved and do not count
  SchoolCase first;
  first.f.MILTIME = 12.0;
  first.place(3, 3, 50.0, 5.0, 0.3, 1, 1);
  first.f.FISHES(2, FISH_X) = 50.5, first.f.FISHES(2, FISH_Z) = 0.9;  // in its outer zone
  school_fish(first.model);
  EXPECT_EQ(first.f.FXLOC, 50.0);
  EXPECT_EQ(first.f.FZLOC, 0.3);
}

}  // namespace
}  // namespace q5
