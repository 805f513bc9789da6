#include <gtest/gtest.h>

#include "hydro/first_pass_fixture.hpp"
#include "mixing/turbulence_state.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

TEST(TurbulenceState, RejectedAttemptStartsAgainFromTheAcceptedTurbulenceAndFriction) {
  auto f = testing::closed_basin();
  Model& m = f->model;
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

}  // namespace
}  // namespace q5
