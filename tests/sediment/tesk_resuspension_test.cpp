// Resuspension of the bed's organic matter: the critical Shields parameter
// across its ranges, the pick-up and its bound near the bed, the wind-wave
// hindcast in calm and deep water and its fetch, and the organic matter the
// classes lose coming back whole to the bottom cell.
#include <gtest/gtest.h>

#include <cmath>

#include "diagenesis_fixture.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_resuspension.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(Resuspension, TheCriticalShieldsParameterFollowsTheGrainNumberRanges) {
  const std::pair<Real, Real> cases[] = {
      {5.999, 0.09354582810680857},   // 0.1414 R^-0.2306
      {6.0, 0.09620036372578127},     // the middle range from R = 6 on
      {282.8, 0.045097482314495285},  // ... up to 282.8
      {300.0, 0.045}};
  for (const auto& [R, theta] : cases) EXPECT_NEAR(critical_shields_parameter(R), theta, 1e-12) << R;
}

// s = 2.65, d = 0.2 mm, theta_c = 0.05 under a shear of 0.01 at 20 deg C:
// theta = 3.089, E = 38.43; 2 g/m3 settling at 1e-5 m/s through 1 m against
// 1e-4 m2/s gather to 2 e^0.1 near the bed.
TEST(Resuspension, ThePickUpIsTheNearBedConcentrationTimesAPositiveRate) {
  PickUp in{.s = 2.65, .d = 2e-4, .theta_c = 0.05, .tau_b = 0.01, .T = 20.0, .ws = 1e-5, .h = 1.0, .Kz = 1e-4,
            .pom = 2.0};
  EXPECT_NEAR(pickup_resuspension(in), 84.94763297677726, 1e-9);
  in.tau_b = 1e-4;  // below the critical shear: a negative rate picks nothing up
  EXPECT_EQ(pickup_resuspension(in), 0.0);
  in.tau_b = 0.01;
  in.pom = 0.0;
  EXPECT_EQ(pickup_resuspension(in), 0.0);
  in.pom = 2.0;
  in.Kz = 0.0;  // unmixed: the bound alone
  EXPECT_NEAR(pickup_resuspension(in), 5.0 * 84.94763297677726 / 2.2103418361512954, 1e-9);
}

// The bound on the near-bed concentration rises linearly through 1, 3 and 5
// at specific gravities 1.2, 1.8 and 2.2.
TEST(Resuspension, TheNearBedConcentrationIsBoundedBySpecificGravity) {
  const std::pair<Real, Real> cases[] = {{1.1, 1.0}, {1.5, 2.0}, {1.8, 3.0}, {2.0, 4.0}, {2.2, 5.0}, {3.0, 5.0}};
  for (const auto& [s, bound] : cases) {
    PickUp in{.s = s, .d = 2e-4, .theta_c = 0.01, .tau_b = 0.01, .T = 10.0, .ws = 0.0, .h = 1.0, .Kz = 1e-4};
    in.pom = 1e-3;
    const Real per_concentration = pickup_resuspension(in) / 1e-3;
    in.pom = 100.0;
    EXPECT_NEAR(pickup_resuspension(in) / per_concentration, bound, 1e-9) << s;
  }
}

TEST(Resuspension, CalmWaterAndDeepWaterRaiseNothing) {
  const WindWave calm{.U = 0.0, .fetch = 1000.0, .D = 5.0, .tau_c = 0.0, .dlt = 600.0, .bed_per_volume = 0.1};
  const WindWaveResult still = wind_wave_resuspension(calm);
  EXPECT_EQ(still.Rs, 0.0);
  EXPECT_EQ(still.shear, 0.0);
  WindWave deep{.U = 2.0, .fetch = 100.0, .D = 500.0, .tau_c = 0.0, .dlt = 600.0, .bed_per_volume = 0.1};
  const WindWaveResult far_above = wind_wave_resuspension(deep);
  EXPECT_EQ(far_above.kD, 710.0);  // sinh stays finite
  EXPECT_TRUE(std::isfinite(far_above.Rs));
  EXPECT_LT(far_above.Rs, 1e-300);
}

// A strong wind over a long fetch in 3 m of water stirs the bed; a critical
// shear at the wave shear keeps it in place.
TEST(Resuspension, AWaveShearAtOrBelowTheCriticalShearRaisesNothing) {
  WindWave storm{.U = 10.0, .fetch = 5000.0, .D = 3.0, .tau_c = 0.0, .dlt = 600.0, .bed_per_volume = 0.1};
  const WindWaveResult stirred = wind_wave_resuspension(storm);
  EXPECT_GT(stirred.shear, 0.0);
  EXPECT_LT(stirred.kD, 710.0);
  EXPECT_NEAR(stirred.Rs, std::pow(stirred.shear, 3) * 0.00016326530612244898 * 10000.0 / 600.0 * 0.1,
              1e-12 * stirred.Rs);
  storm.tau_c = stirred.shear;
  EXPECT_EQ(wind_wave_resuspension(storm).Rs, 0.0);
}

class ResuspensionInTheBed : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_diagenesis_model(m);
    auto& geo = m.geomc;
    for (int i = 1; i <= 15; ++i) geo.SURFACE_WIDTH(2, i) = 10.0;
  }
  testing::TempDir dir;
  Model m;
};

TEST_F(ResuspensionInTheBed, WindAgainstTheSegmentTakesTheFetchFromDownstream) {
  auto& geo = m.geomc;
  geo.SEGMENT_ORIENTATION(3) = 0.5;
  geo.DISTANCE_FROM_UPSTREAM(3, 1) = 1000.0;
  geo.DISTANCE_FROM_DOWNSTREAM(3, 1) = 3000.0;
  const auto fetch = [&](Real phi) {
    m.surfhe.PHI(1) = phi;
    return wind_wave_fetch(m, 1, 1, 3);
  };
  EXPECT_EQ(fetch(0.5), 1000.0);
  EXPECT_EQ(fetch(0.5 + PI), 3000.0);
  EXPECT_EQ(fetch(0.5 + 0.49 * PI), 1000.0);
  geo.DISTANCE_FROM_UPSTREAM(3, 1) = 20.0;  // never shorter than the segment (100 m) ...
  EXPECT_EQ(fetch(0.5), 100.0);
  geo.SURFACE_WIDTH(2, 3) = 400.0;  // ... nor the surface width
  EXPECT_EQ(fetch(0.5), 400.0);
}

// With no decay and nothing settling, what the classes lose in a step is the
// resuspension; back in the bottom cell (1 m thick) it is carbon / 2.67 as
// organic matter of carbon fraction 0.45, nitrogen and phosphorus as they
// are, class 1 labile and classes 2 and 3 refractory. An extreme pick-up
// empties the classes and no more.
TEST_F(ResuspensionInTheBed, TheOrganicMatterTheClassesLoseReturnsWholeToTheBottomCell) {
  struct Case {
    bool on;
    Real critical_shields;
  };
  for (const Case c : {Case{true, 0.05}, Case{true, 1e-9}, Case{false, 0.05}}) {
    Model model;
    testing::make_diagenesis_model(model);
    auto& t = model.teskvars;
    auto& kn = model.kinetic;
    const auto& g = model.global;
    t.INITIAL_SEDIMENT_POC(1) = 3000.0, t.INITIAL_SEDIMENT_PON(1) = 400.0, t.INITIAL_SEDIMENT_POP(1) = 60.0;
    t.PON_DIAGENESIS_RATE_1(1) = t.POC_DIAGENESIS_RATE_1(1) = t.POP_DIAGENESIS_RATE_1(1) = 0.0;
    t.PON_DIAGENESIS_RATE_2(1) = t.POC_DIAGENESIS_RATE_2(1) = t.POP_DIAGENESIS_RATE_2(1) = 0.0;
    t.SEDIMENT_RESUSPENSION_ON = c.on;
    t.RESUSPENSION_METHOD(1) = 1;
    t.PARTICLE_SPECIFIC_GRAVITY = 2.65, t.PARTICLE_DIAMETER = 2e-4;
    t.CRITICAL_SHIELDS_PARAMETER = c.critical_shields;
    model.main.BOTTOM_SHEAR_STRESS(4, 3) = -0.1;  // 0.01 per metre of width, flowing upstream
    kn.POM_SETTLING_VELOCITY(1) = 1e-5;
    kn.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    model.trans.CELL_VERTICAL_DIFFUSIVITY(3, 3) = 1e-4;
    kn.CONCENTRATION_NONNEGATIVE(4, 3, g.LPOM_CONSTITUENT_INDEX) = 1.5;
    kn.CONCENTRATION_NONNEGATIVE(4, 3, g.RPOM_CONSTITUENT_INDEX) = 0.5;
    TESK_DIAGENESIS_SET_UP(model);
    Real before[25];
    for (int slot = 16; slot <= 24; ++slot) before[slot] = t.DIAGENESIS_STATE(3, slot);
    SedimentSegment w;
    TESK_SEGMENT_DIAGENESIS_ENTRY(model, 1, 3, w);
    // Lost per area and day, over the 0.1 m bed in a step of 600 s.
    const auto lost = [&](int first, int last) {
      Real sum = 0.0;
      for (int slot = first; slot <= last; ++slot) sum += before[slot] - t.DIAGENESIS_STATE(3, slot);
      return sum * 0.1 / (600.0 / 86400.0);
    };
    const Real per_second = 1.0 / 86400.0;
    const std::pair<Real, Real> gained[] = {
        {kn.LPOM_KINETIC_SOURCE(4, 3), lost(16, 16) / 2.67 / 0.45 * per_second},
        {kn.RPOM_KINETIC_SOURCE(4, 3), lost(17, 18) / 2.67 / 0.45 * per_second},
        {kn.LPOM_N_KINETIC_SOURCE(4, 3), lost(19, 19) * per_second},
        {kn.RPOM_N_KINETIC_SOURCE(4, 3), lost(20, 21) * per_second},
        {kn.LPOM_P_KINETIC_SOURCE(4, 3), lost(22, 22) * per_second},
        {kn.RPOM_P_KINETIC_SOURCE(4, 3), lost(23, 24) * per_second}};
    for (const auto& [source, loss] : gained) {
      EXPECT_NEAR(source, loss, 1e-9 * std::abs(loss) + 1e-18) << c.on << " " << c.critical_shields;
      if (c.on) {
        EXPECT_GT(source, 0.0) << c.critical_shields;
      } else {
        EXPECT_EQ(source, 0.0);
      }
    }
    if (c.critical_shields < 1e-6) {
      for (int slot = 16; slot <= 24; ++slot) {
        EXPECT_GE(t.DIAGENESIS_STATE(3, slot), 0.0) << slot;
        EXPECT_NEAR(t.DIAGENESIS_STATE(3, slot), 0.0, 1e-12 * before[slot]) << slot;
      }
    }
    EXPECT_EQ(w.resuspension > 0.0, c.on);
  }
}

// Computed from the particles, the critical Shields parameter stays for the
// later calls.
TEST_F(ResuspensionInTheBed, AComputedCriticalShieldsParameterIsKept) {
  auto& t = m.teskvars;
  t.SEDIMENT_RESUSPENSION_ON = true;
  t.RESUSPENSION_METHOD(1) = 1;
  t.COMPUTE_CRITICAL_SHIELDS = true;
  t.PARTICLE_SPECIFIC_GRAVITY = 2.65, t.PARTICLE_DIAMETER = 0.05;
  t.CRITICAL_SHIELDS_PARAMETER = 0.2;
  SedimentSegment w;
  w.segment = 3, w.water_body = 1;
  TESK_RESUSPENSION_PICKUP_ENTRY(m, w);
  const Real R = 0.05 * std::sqrt(2.65 * 9.81 * 0.05);  // 0.0929: the lowest range
  EXPECT_DOUBLE_EQ(t.CRITICAL_SHIELDS_PARAMETER, 0.1414 * std::pow(R, -0.2306));
}

}  // namespace
}  // namespace q5
