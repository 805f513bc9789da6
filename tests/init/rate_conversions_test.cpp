// Rate conversions to per second, the sediment oxygen demand of each water
// body with its multiplier, the epiphyton burial of every cell, and the branch
// angles.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "init/rate_conversions.hpp"
#include "init/setup_fixture.hpp"

namespace q5 {
namespace {

// SetUp loads per-day values, and each test chooses CONSTITUENTS_ON before converting because that
// switch decides whether anything is converted. Results are written back into the same arrays, so
// a test reads them where it put the inputs.
class RateConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    auto& k = model.kinetic;
    k.ALGAE_MAX_GROWTH_RATE.fill(2.0);
    k.ALGAE_SETTLING_VELOCITY.fill(0.1);
    k.CBOD_DECAY_COEFFICIENT.fill(0.25);
    // Chosen to give a round result: 0.864 / 86400 = 1.0e-5 per second.
    k.EPIPHYTON_BURIAL_COEFFICIENT.fill(0.864);
    k.SOD_RATE.fill(0.5);
    // The demand is 0.5 in every segment, so differences after conversion come from the
    // multipliers alone: 0.5 * 2.0 = 1.0 per day in water body 1 and 0.5 * 0.5 = 0.25 in water
    // body 2.
    k.SOD_MULTIPLIER(1) = 2.0;
    k.SOD_MULTIPLIER(2) = 0.5;
    model.zooplanktonc.ZOOPLANKTON_MAX_INGESTION_RATE.fill(1.5);
    model.macrophytec.MACROPHYTE_MAX_MORTALITY_RATE.fill(0.05);
  }
  Model model;
};

// Samples from the kinetic, zooplankton and macrophyte groups check the divisor of 86400 seconds
// per day with ordinary values, for rates and for velocities alike.
TEST_F(RateConversions, RatesAndVelocitiesBecomePerSecond) {
  model.global.CONSTITUENTS_ON = true;
  convert_rates_to_per_second(model);
  const auto& k = model.kinetic;
  EXPECT_DOUBLE_EQ(k.ALGAE_MAX_GROWTH_RATE(1), 2.0 / 86400.0);
  EXPECT_DOUBLE_EQ(k.ALGAE_MAX_GROWTH_RATE(2), 2.0 / 86400.0);
  EXPECT_DOUBLE_EQ(k.ALGAE_SETTLING_VELOCITY(1), 0.1 / 86400.0);
  EXPECT_DOUBLE_EQ(k.CBOD_DECAY_COEFFICIENT(2), 0.25 / 86400.0);
  EXPECT_DOUBLE_EQ(model.zooplanktonc.ZOOPLANKTON_MAX_INGESTION_RATE(2), 1.5 / 86400.0);
  EXPECT_DOUBLE_EQ(model.macrophytec.MACROPHYTE_MAX_MORTALITY_RATE(1), 0.05 / 86400.0);
}

// Every coefficient the control file gives per day, in the order of
// conversion: one day's worth of seconds becomes 1 per second.
TEST_F(RateConversions, EveryRateAndVelocityIsConvertedOnce) {
  auto& k = model.kinetic;
  auto& m = model.macrophytec;
  auto& z = model.zooplanktonc;
  // Each entry pairs a name, used only in failure messages, with a pointer to the live array, so
  // filling through the pointer changes the model. A new per-day coefficient needs an entry here
  // to be covered. SOD_RATE is left out because its multiplier would change the expected value.
  const std::pair<const char*, Span<Real, 1>*> coefficients[] = {
      {"ALGAE_MAX_EXCRETION_RATE", &k.ALGAE_MAX_EXCRETION_RATE},
      {"ALGAE_MAX_MORTALITY_RATE", &k.ALGAE_MAX_MORTALITY_RATE},
      {"ALGAE_MAX_RESPIRATION_RATE", &k.ALGAE_MAX_RESPIRATION_RATE},
      {"ALGAE_MAX_GROWTH_RATE", &k.ALGAE_MAX_GROWTH_RATE},
      {"ALGAE_SETTLING_VELOCITY", &k.ALGAE_SETTLING_VELOCITY},
      {"EPIPHYTON_MAX_EXCRETION_RATE", &k.EPIPHYTON_MAX_EXCRETION_RATE},
      {"EPIPHYTON_MAX_MORTALITY_RATE", &k.EPIPHYTON_MAX_MORTALITY_RATE},
      {"EPIPHYTON_MAX_RESPIRATION_RATE", &k.EPIPHYTON_MAX_RESPIRATION_RATE},
      {"EPIPHYTON_MAX_GROWTH_RATE", &k.EPIPHYTON_MAX_GROWTH_RATE},
      {"EPIPHYTON_BURIAL_COEFFICIENT", &k.EPIPHYTON_BURIAL_COEFFICIENT},
      {"GENERIC_SETTLING_VELOCITY", &k.GENERIC_SETTLING_VELOCITY},
      {"GENERIC_ZERO_ORDER_DECAY_RATE", &k.GENERIC_ZERO_ORDER_DECAY_RATE},
      {"GENERIC_FIRST_ORDER_DECAY_RATE", &k.GENERIC_FIRST_ORDER_DECAY_RATE},
      {"SUSPENDED_SOLIDS_SETTLING_VELOCITY", &k.SUSPENDED_SOLIDS_SETTLING_VELOCITY},
      {"FE_SETTLING_VELOCITY", &k.FE_SETTLING_VELOCITY},
      {"PBSI_SETTLING_VELOCITY", &k.PBSI_SETTLING_VELOCITY},
      {"POM_SETTLING_VELOCITY", &k.POM_SETTLING_VELOCITY},
      {"SEDIMENT_DECAY_RATE", &k.SEDIMENT_DECAY_RATE},
      {"NH4_DECAY_RATE", &k.NH4_DECAY_RATE},
      {"NO3_DECAY_RATE", &k.NO3_DECAY_RATE},
      {"NO3_SEDIMENT_UPTAKE_RATE", &k.NO3_SEDIMENT_UPTAKE_RATE},
      {"PBSI_DECAY_RATE", &k.PBSI_DECAY_RATE},
      {"LDOM_TO_RDOM_RATE", &k.LDOM_TO_RDOM_RATE},
      {"LPOM_TO_RPOM_RATE", &k.LPOM_TO_RPOM_RATE},
      {"LDOM_DECAY_RATE", &k.LDOM_DECAY_RATE},
      {"LPOM_DECAY_RATE", &k.LPOM_DECAY_RATE},
      {"RDOM_DECAY_RATE", &k.RDOM_DECAY_RATE},
      {"RPOM_DECAY_RATE", &k.RPOM_DECAY_RATE},
      {"CBOD_DECAY_COEFFICIENT", &k.CBOD_DECAY_COEFFICIENT},
      {"SEDIMENT_DOWNSLOPE_TRANSFER_RATE", &k.SEDIMENT_DOWNSLOPE_TRANSFER_RATE},
      {"LABILE_STANDING_BIOMASS_DECAY_RATE", &k.LABILE_STANDING_BIOMASS_DECAY_RATE},
      {"REFRACTORY_STANDING_BIOMASS_DECAY_RATE", &k.REFRACTORY_STANDING_BIOMASS_DECAY_RATE},
      {"SEDIMENT_BURIAL_RATE", &k.SEDIMENT_BURIAL_RATE},
      {"CBOD_SETTLING_VELOCITY", &k.CBOD_SETTLING_VELOCITY},
      {"MACROPHYTE_MAX_GROWTH_RATE", &m.MACROPHYTE_MAX_GROWTH_RATE},
      {"MACROPHYTE_MAX_RESPIRATION_RATE", &m.MACROPHYTE_MAX_RESPIRATION_RATE},
      {"MACROPHYTE_MAX_MORTALITY_RATE", &m.MACROPHYTE_MAX_MORTALITY_RATE},
      {"ZOOPLANKTON_MAX_INGESTION_RATE", &z.ZOOPLANKTON_MAX_INGESTION_RATE},
      {"ZOOPLANKTON_MAX_RESPIRATION_RATE", &z.ZOOPLANKTON_MAX_RESPIRATION_RATE},
      {"ZOOPLANKTON_MAX_MORTALITY_RATE", &z.ZOOPLANKTON_MAX_MORTALITY_RATE},
  };
  // This overrides the SetUp values. A coefficient converted once becomes 1.0; one that was
  // skipped would stay at 86400, and one divided twice would end near 1.16e-5.
  for (auto [name, values] : coefficients) values->fill(86400.0);
  model.global.CONSTITUENTS_ON = true;
  convert_rates_to_per_second(model);
  for (auto [name, values] : coefficients) {
    // An empty array would let the loop below pass without checking anything, so the size is
    // asserted first. ASSERT_GT ends the test at once, unlike the EXPECT checks.
    ASSERT_GT(values->size(), 0) << name;
    for (Real value : *values) EXPECT_DOUBLE_EQ(value, 1.0) << name;
  }
}

TEST_F(RateConversions, SedimentOxygenDemandTimesItsMultiplierOnTheBoundarySegmentsToo) {
  model.global.CONSTITUENTS_ON = true;
  convert_rates_to_per_second(model);
  const auto& SOD = model.kinetic.SOD_RATE;
  // water body 1: segments 1 (boundary) .. 10 (boundary)
  for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(SOD(i), 1.0 / 86400.0) << i;
  // water body 2: segments 11 .. 15
  for (int i = 11; i <= 15; ++i) EXPECT_DOUBLE_EQ(SOD(i), 0.25 / 86400.0) << i;
}

// The per-cell array has to receive the coefficient after its conversion: 0.864 per day arrives as
// 1.0e-5 per second. Copying before the division would leave 0.864 in the cells.
TEST_F(RateConversions, EpiphytonBurialReachesEveryCell) {
  model.global.CONSTITUENTS_ON = true;
  convert_rates_to_per_second(model);
  for (Real rate : model.kinetic.EPIPHYTON_BURIAL_RATE) EXPECT_DOUBLE_EQ(rate, 1.0e-5);
}

// With the switch off the inputs keep their per-day values. Segment 3 lies in water body 1, whose
// multiplier is 2.0, so a value still at 0.5 shows that the multiplier is skipped too. The burial
// array is expected to hold zeros.
TEST_F(RateConversions, NothingIsConvertedWithoutWaterQuality) {
  model.global.CONSTITUENTS_ON = false;
  convert_rates_to_per_second(model);
  EXPECT_DOUBLE_EQ(model.kinetic.ALGAE_MAX_GROWTH_RATE(1), 2.0);
  EXPECT_DOUBLE_EQ(model.kinetic.SOD_RATE(3), 0.5);
  for (Real rate : model.kinetic.EPIPHYTON_BURIAL_RATE) EXPECT_DOUBLE_EQ(rate, 0.0);
}

// Slopes are tangents, so the angle is the arctangent of the slope. These values do not depend on
// the water-quality switch, which this test leaves alone.
TEST_F(RateConversions, BranchAngles) {
  auto& geomc = model.geomc;
  geomc.BRANCH_SLOPE(1) = 0.0;
  geomc.BRANCH_SLOPE(2) = 1.0;  // 45 degrees
  geomc.BRANCH_SLOPE(3) = 0.75;
  // The hydraulic slope is a separate input with its own sine. It is set for branch 3 only, so
  // that branch 2 can show the two are independent.
  geomc.BRANCH_HYDRAULIC_SLOPE(3) = 0.75;
  set_branch_angles(model);
  EXPECT_DOUBLE_EQ(geomc.BRANCH_ANGLE(1), 0.0);
  EXPECT_DOUBLE_EQ(geomc.BRANCH_SLOPE_SINE(1), 0.0);
  EXPECT_DOUBLE_EQ(geomc.BRANCH_SLOPE_COSINE(1), 1.0);
  EXPECT_DOUBLE_EQ(geomc.BRANCH_ANGLE(2), PI / 4.0);
  // Taking the sine of an arctangent can round differently from the square root in the last bits,
  // hence the absolute tolerance instead of EXPECT_DOUBLE_EQ.
  EXPECT_NEAR(geomc.BRANCH_SLOPE_SINE(2), std::sqrt(0.5), 1e-15);
  // a 3-4-5 triangle
  EXPECT_NEAR(geomc.BRANCH_SLOPE_SINE(3), 0.6, 1e-15);
  // A slope of 0.75 is 3 up over 4 along with a hypotenuse of 5, so the sine is 3/5 and the cosine
  // 4/5.
  EXPECT_NEAR(geomc.BRANCH_SLOPE_COSINE(3), 0.8, 1e-15);
  EXPECT_NEAR(geomc.BRANCH_HYDRAULIC_ANGLE_SINE(3), 0.6, 1e-15);
  // Branch 2 has a slope of 1.0 but no hydraulic slope set by this test. A sine of zero shows that
  // the hydraulic angle does not fall back on the ordinary slope.
  EXPECT_DOUBLE_EQ(geomc.BRANCH_HYDRAULIC_ANGLE_SINE(2), 0.0);
}

}  // namespace
}  // namespace q5
