#include "state/density.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

// Two water bodies: 1 fresh, 2 salt (a third with neither flag when asked).
struct DensityModel {
  Model m;
  explicit DensityModel(bool suspended_solids_density = false, int bodies = 2) {
    m.logicc.FRESH_WATER.create(bodies);
    m.logicc.SALT_WATER.create(bodies);
    m.logicc.FRESH_WATER(1) = true;
    m.logicc.SALT_WATER(2) = true;
    m.logicc.SUSPENDED_SOLIDS_DENSITY_ON = suspended_solids_density;
  }
  Real at(int jw, Real t, Real s, Real ss) {
    m.global.JW = jw;
    return DENSITY(m, t, s, ss);
  }
};

TEST(Density, PureWaterMatchesTheInternationalEquationOfState) {
  DensityModel d;
  // Fresh water without dissolved solids is pure water: 999.842594 at 0 C,
  // the maximum near 4 C, and the tabulated values at 5 and 20 C.
  EXPECT_NEAR(d.at(1, 0.0, 0.0, 0.0), 999.842594, 1e-9);
  EXPECT_NEAR(d.at(1, 4.0, 0.0, 0.0), 999.975, 5e-4);
  EXPECT_NEAR(d.at(1, 5.0, 0.0, 0.0), 999.96675, 1e-5);
  EXPECT_NEAR(d.at(1, 20.0, 0.0, 0.0), 998.206, 5e-4);
  EXPECT_GT(d.at(1, 4.0, 0.0, 0.0), d.at(1, 3.0, 0.0, 0.0));
  EXPECT_GT(d.at(1, 4.0, 0.0, 0.0), d.at(1, 5.0, 0.0, 0.0));
}

TEST(Density, SeawaterMatchesTheCheckValuesOfTheEquationOfState) {
  DensityModel d;
  struct Case {
    Real t, s, rho;
  };
  // UNESCO (1981) one-atmosphere check values.
  const Case cases[] = {{5.0, 35.0, 1027.67547}, {25.0, 35.0, 1023.34306}, {0.0, 35.0, 1028.10633}};
  for (const auto& c : cases) EXPECT_NEAR(d.at(2, c.t, c.s, 0.0), c.rho, 1e-5) << "t " << c.t;
  EXPECT_NEAR(d.at(2, 10.0, 35.0, 0.0), 1026.952, 5e-4);
}

TEST(Density, DissolvedSolidsOfFreshWater) {
  DensityModel d;
  // At 0 C one g/m3 of dissolved solids adds 8.221e-4 kg/m3.
  EXPECT_NEAR(d.at(1, 0.0, 1000.0, 0.0), 999.842594 + 0.8221, 1e-9);
}

TEST(Density, WaterTypeOfTheCurrentWaterBodyChoosesTheForm) {
  DensityModel d(false, 3);
  const Real fresh = d.at(1, 10.0, 35.0, 0.0);
  const Real salt = d.at(2, 10.0, 35.0, 0.0);
  const Real neither = d.at(3, 10.0, 35.0, 0.0);
  EXPECT_NEAR(salt, 1026.952, 5e-4);
  EXPECT_NEAR(fresh - neither, 35.0 * ((4.99e-8 * 10.0 - 3.87e-6) * 10.0 + 8.221e-4), 1e-9);
  EXPECT_DOUBLE_EQ(neither, d.at(3, 10.0, 0.0, 0.0));  // no water type: the second argument is unused
  EXPECT_NEAR(neither, 999.702, 5e-4);                  // pure water at 10 C
}

TEST(Density, SuspendedSolidsAddOnlyWhenSwitchedOn) {
  DensityModel off(false);
  EXPECT_DOUBLE_EQ(off.at(1, 15.0, 0.0, 500.0), off.at(1, 15.0, 0.0, 0.0));
  DensityModel on(true, 3);
  for (int jw = 1; jw <= 3; ++jw) {
    EXPECT_NEAR(on.at(jw, 15.0, 0.0, 100.0) - on.at(jw, 15.0, 0.0, 0.0), 0.062, 1e-9) << "water body " << jw;
  }
}

}  // namespace
}  // namespace q5
