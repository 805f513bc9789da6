// Evaporation and precipitation of the surface cells of a branch.
#include <gtest/gtest.h>

#include <cmath>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/evaporation_precipitation.hpp"

namespace q5 {
namespace {

// Saturation vapour pressure (mm Hg) written out: over water, and over ice below 0 C.
double vapour_pressure_water(double t) { return std::exp(2.3026 * (7.5 * t / (t + 237.3) + 0.6609)); }
double vapour_pressure_ice(double t) { return std::exp(2.3026 * (9.5 * t / (t + 265.5) + 0.6609)); }

class Evaporation : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& l = m.logicc;
    auto& s = m.surfhe;
    l.EVAPORATION_ON(1) = true;
    s.WIND_FUNCTION_CONSTANT(1) = 9.2;
    s.WIND_FUNCTION_COEFFICIENT(1) = 0.46;
    s.WIND_FUNCTION_EXPONENT(1) = 2.0;
    s.TDEW(1) = 10.0;
    s.TAIR(1) = 15.0;
    s.WIND_SPEED_2M.fill(3.0);
    m.main.T2.fill(20.0);
    column.at_branch(1);
  }
  testing::ColumnModel column;
  Model& m = column.model;
};

// Ts 20 C, Td 10 C, wind 3 m/s: f = 9.2 + 0.46 x 9 = 13.34 W/m2/mm Hg; Tm = 15 C,
// slope 0.35 + 0.225 + 0.27 = 0.845 mm Hg/C; surface 10 m x 100 m.
TEST_F(Evaporation, DaltonFormByHandAndTheBranchSum) {
  const double expected = 10.0 * 0.845 * 13.34 * 1000.0 / 2.45e9;
  m.main.CELL_SOURCE_FLOW(2, 3) = 1.0;
  branch_evaporation(m);
  for (int i = 2; i <= 5; ++i) EXPECT_NEAR(m.tvdc.SEGMENT_EVAPORATION_FLOW(i), expected, 1e-15) << i;
  EXPECT_NEAR(m.tvdc.EV(1), 4.0 * expected, 1e-15);
  EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(2, 3), 1.0 - expected, 1e-15);
  EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(2, 4), -expected, 1e-15);
  EXPECT_EQ(m.main.CELL_SOURCE_FLOW(3, 4), 0.0);
}

TEST_F(Evaporation, DewPointAtOrAboveTheSurfaceAndIceGiveNone) {
  m.main.T2(2, 2) = 10.0;  // equal to the dew point
  m.main.T2(2, 3) = 6.0;   // condensation
  m.surfhe.ICE_COVERED(4) = true;
  m.tvdc.PR(1) = 1.0e-7;
  m.logicc.PRECIPITATION_ON(1) = true;
  branch_evaporation(m);
  branch_precipitation(m);
  for (int i : {2, 3, 4}) EXPECT_EQ(m.tvdc.SEGMENT_EVAPORATION_FLOW(i), 0.0) << i;
  EXPECT_GT(m.tvdc.SEGMENT_EVAPORATION_FLOW(5), 0.0);
  EXPECT_EQ(m.tvdc.EV(1), m.tvdc.SEGMENT_EVAPORATION_FLOW(5));
  // precipitation falls on the ice as anywhere: 1e-7 m/s over 1000 m2
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(2, i), 1.0e-4, 1e-18) << i;
  EXPECT_NEAR(m.tvdc.BRANCH_PRECIPITATION_FLOW(1), 4.0e-4, 1e-18);
}

TEST_F(Evaporation, FreeConvectionFormWrittenOut) {
  m.logicc.EVAPORATION_FREE_CONVECTION(1) = true;
  const double w = 2.0;
  // water at 20 C under air at 15 C with dew point 10 C
  const double air = (15.0 + 273.0) / (1.0 - 0.378 * vapour_pressure_water(10.0) / 760.0);
  const double water = (20.0 + 273.0) / (1.0 - 0.378 * vapour_pressure_water(20.0) / 760.0);
  EXPECT_NEAR(evaporation_wind_function(m, 1, w, 20.0), 3.59 * std::pow(water - air, 0.3333333) + 4.26 * w, 1e-12);
  // calm wind over water colder than the air: no free convection, no wind term
  m.surfhe.TAIR(1) = 30.0;
  EXPECT_EQ(evaporation_wind_function(m, 1, 0.0, 20.0), 0.0);
  // below 0 C the vapour pressures are those over ice, each chosen for itself
  m.surfhe.TAIR(1) = -10.0;
  m.surfhe.TDEW(1) = -5.0;
  const double cold_air = (-10.0 + 273.0) / (1.0 - 0.378 * vapour_pressure_ice(-5.0) / 760.0);
  const double cold_water = (-0.5 + 273.0) / (1.0 - 0.378 * vapour_pressure_ice(-0.5) / 760.0);
  EXPECT_NEAR(evaporation_wind_function(m, 1, 0.0, -0.5), 3.59 * std::pow(cold_water - cold_air, 0.3333333), 1e-12);
  const double mixed_water = (1.0 + 273.0) / (1.0 - 0.378 * vapour_pressure_water(1.0) / 760.0);
  EXPECT_NEAR(evaporation_wind_function(m, 1, 0.0, 1.0), 3.59 * std::pow(mixed_water - cold_air, 0.3333333), 1e-12);
}

TEST_F(Evaporation, WindExponentZeroMakesTheFunctionConstant) {
  m.surfhe.WIND_FUNCTION_EXPONENT(1) = 0.0;
  EXPECT_DOUBLE_EQ(evaporation_wind_function(m, 1, 0.0, 20.0), 9.2 + 0.46);
  EXPECT_DOUBLE_EQ(evaporation_wind_function(m, 1, 7.0, 20.0), 9.2 + 0.46);
}

TEST_F(Evaporation, OptionsOffLeaveTheBranchResultsAsTheyWere) {
  m.logicc.EVAPORATION_ON(1) = false;
  m.tvdc.EV(1) = 0.123;
  m.tvdc.SEGMENT_EVAPORATION_FLOW(3) = 0.5;
  m.tvdc.BRANCH_PRECIPITATION_FLOW(1) = 0.7;
  m.tvdc.PR(1) = 1.0;
  branch_evaporation(m);
  branch_precipitation(m);
  EXPECT_EQ(m.tvdc.EV(1), 0.123);
  EXPECT_EQ(m.tvdc.SEGMENT_EVAPORATION_FLOW(3), 0.5);
  EXPECT_EQ(m.tvdc.BRANCH_PRECIPITATION_FLOW(1), 0.7);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(m.main.CELL_SOURCE_FLOW(2, i), 0.0);
}

}  // namespace
}  // namespace q5
