#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hydro/first_pass_fixture.hpp"
#include "mixing/calculate_az.hpp"
#include "mixing/turbulence_state.hpp"
#include "mixing/wall_column.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

TEST(TurbulenceState, RejectedAttemptStartsAgainFromTheAcceptedTurbulenceAndFriction) {
  auto f = testing::closed_basin();
  Model& m = f->model;
  m.eddy.EDDY_VISCOSITY_OPTION(1) = "    TKE1";
  m.eddy.TURBULENCE_K_EPSILON(3, 3, 1) = 2.0e-4;
  m.geomc.BOTTOM_FRICTION(3) = 55.0;
  m.eddy.WALL_ROUGHNESS_PARAMETER(3) = 9.535;
  set_up_turbulence_state(m);
  // an attempt rewrites all three
  m.eddy.TURBULENCE_K_EPSILON(3, 3, 1) = 9.0;
  m.eddy.TURBULENCE_K_EPSILON(4, 2, 2) = 9.0;
  m.geomc.BOTTOM_FRICTION(3) = 1.0;
  m.eddy.WALL_ROUGHNESS_PARAMETER(3) = 1.0;
  restore_turbulence_state(m);
  EXPECT_EQ(m.eddy.TURBULENCE_K_EPSILON(3, 3, 1), 2.0e-4);
  EXPECT_EQ(m.eddy.TURBULENCE_K_EPSILON(4, 2, 2), 1.0e-6);
  EXPECT_EQ(m.geomc.BOTTOM_FRICTION(3), 55.0);
  EXPECT_EQ(m.eddy.WALL_ROUGHNESS_PARAMETER(3), 9.535);
  // an accepted step becomes the new start
  m.eddy.TURBULENCE_K_EPSILON(3, 3, 1) = 3.0e-4;
  save_turbulence_state(m);
  m.eddy.TURBULENCE_K_EPSILON(3, 3, 1) = 9.0;
  restore_turbulence_state(m);
  EXPECT_EQ(m.eddy.TURBULENCE_K_EPSILON(3, 3, 1), 3.0e-4);
  release_turbulence_state(m);
  EXPECT_FALSE(m.turbulence_state.SAVED_BOTTOM_FRICTION.created());
}

// The saved copy of the turbulence is skipped when no water body uses a
// two-equation closure: that holds only while every other closure leaves
// the turbulence alone, which an attempt of each of them shows here.
TEST(TurbulenceState, AlgebraicClosuresLeaveTheTurbulenceUntouched) {
  for (const char* closure : {"        ", "    NICK", "     RNG", "   PARAB", "     Q5N"}) {
    testing::WallColumn c;
    Model& m = c.m;
    m.eddy.EDDY_VISCOSITY_OPTION(1) = closure;
    for (int i = 1; i <= 6; ++i)
      for (int k = 1; k <= 7; ++k) m.main.U(k, i) = 0.05 * k - 0.01 * i;
    m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-3);
    m.eddy.TURBULENCE_K_EPSILON.fill(3.0e-5);
    for (int i = 2; i <= 4; ++i) {
      m.global.SEGMENT_INDEX = i;
      CALCULATE_AZ(m);
    }
    EXPECT_TRUE(std::all_of(m.eddy.TURBULENCE_K_EPSILON.begin(), m.eddy.TURBULENCE_K_EPSILON.end(),
                            [](double v) { return v == 3.0e-5; })) << closure;
  }
}

// One attempt of the closure over the segments 2..4 of the range.
void closure_attempt(Model& m, double dlt) {
  m.global.DLT = dlt;
  for (int i = 2; i <= 4; ++i) {
    m.global.SEGMENT_INDEX = i;
    CALCULATE_AZ(m);
  }
}

// A rejected attempt of 20 s, its state put back (the viscosity by the
// driver's own saved copy), then 10 s: the state is bit for bit that of a
// run of 10 s straight away, for both k-epsilon closures.
TEST(TurbulenceState, RepeatedAttemptEqualsTheShorterStepTakenDirectly) {
  for (const char* closure : {"    TKE1", "     TKE"}) {
    testing::WallColumn repeated, direct;
    for (testing::WallColumn* c : {&repeated, &direct}) {
      Model& m = c->m;
      m.eddy.EDDY_VISCOSITY_OPTION(1) = closure;
      m.eddy.TKE1_COMPUTED_ROUGHNESS(1) = true;
      m.eddy.TKE1_ROUGHNESS_COEFFICIENT(1) = 40.0;  // a rough bed: E departs from the smooth 9.535
      for (int i = 1; i <= 6; ++i) {
        m.main.QC(i) = 4.0 + i;
        for (int k = 1; k <= 7; ++k) m.main.U(k, i) = 0.05 * k - 0.01 * i;
      }
      m.main.VERTICAL_EDDY_VISCOSITY.fill(1.0e-3);
      m.surfhe.WIND_SPEED_10M.fill(6.0);
      m.surfhe.WIND_DRAG_COEFFICIENT.fill(0.0013);
      set_up_turbulence_state(m);
    }
    Model& m = repeated.m;
    const std::vector<double> viscosity(m.main.VERTICAL_EDDY_VISCOSITY.begin(), m.main.VERTICAL_EDDY_VISCOSITY.end());
    closure_attempt(m, 20.0);
    if (m.eddy.EDDY_VISCOSITY_OPTION(1) == "    TKE1") {
      ASSERT_NE(m.geomc.BOTTOM_FRICTION(3), 70.0);  // rewritten by the attempt
      ASSERT_NE(m.eddy.WALL_ROUGHNESS_PARAMETER(3), 9.535);
    }
    restore_turbulence_state(m);
    std::copy(viscosity.begin(), viscosity.end(), m.main.VERTICAL_EDDY_VISCOSITY.begin());
    closure_attempt(m, 10.0);
    closure_attempt(direct.m, 10.0);
    EXPECT_TRUE(std::equal(m.eddy.TURBULENCE_K_EPSILON.begin(), m.eddy.TURBULENCE_K_EPSILON.end(),
                           direct.m.eddy.TURBULENCE_K_EPSILON.begin())) << closure;
    EXPECT_TRUE(std::equal(m.main.VERTICAL_EDDY_VISCOSITY.begin(), m.main.VERTICAL_EDDY_VISCOSITY.end(),
                           direct.m.main.VERTICAL_EDDY_VISCOSITY.begin())) << closure;
    EXPECT_TRUE(std::equal(m.geomc.BOTTOM_FRICTION.begin(), m.geomc.BOTTOM_FRICTION.end(),
                           direct.m.geomc.BOTTOM_FRICTION.begin())) << closure;
    EXPECT_TRUE(std::equal(m.eddy.WALL_ROUGHNESS_PARAMETER.begin(), m.eddy.WALL_ROUGHNESS_PARAMETER.end(),
                           direct.m.eddy.WALL_ROUGHNESS_PARAMETER.begin())) << closure;
  }
}

}  // namespace
}  // namespace q5
