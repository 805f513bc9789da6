// Heat-capacity products and density-gradient factors.
#include <gtest/gtest.h>

#include "init/branch_boundary_types.hpp"
#include "init/heat_constants.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"

namespace q5 {
namespace {

TEST(HeatConstants, Products) {
  Model model;
  set_heat_constants(model);
  // The expected value is 1000 * 4186, so water enters with a density of 1000; both ice products
  // below use 916 instead.
  EXPECT_DOUBLE_EQ(model.surfhe.WATER_DENSITY_SPECIFIC_HEAT, 4186000.0);
  EXPECT_DOUBLE_EQ(model.surfhe.ICE_DENSITY_SPECIFIC_HEAT, 916.0 * 4186.0);
  EXPECT_DOUBLE_EQ(model.surfhe.ICE_DENSITY_LATENT_HEAT, 916.0 * 333507.0);
}

TEST(DensityGradientFactors, FollowTheSpacingAndTheUpstreamHeads) {
  Model model;
  testing::make_setup_model(model);
  model.geomc.SEGMENT_CENTRE_DISTANCE.fill(200.0);
  // A spacing unlike the rest shows which segment a factor came from: 0.5 / (500 * 1000) is
  // 1.0e-6, against 2.5e-6 at a spacing of 200.
  model.geomc.SEGMENT_CENTRE_DISTANCE(12) = 500.0;
  model.geomc.UPSTREAM_HEAD_SEGMENT(3) = -1;  // external head at branch 3
  // Filled with a non-zero value so that the zeros expected below must have been written by the
  // calls that follow, not left from construction.
  model.geomc.DENSITY_GRADIENT_FACTOR.fill(9.0);
  reset_state(model);
  set_branch_boundary_types(model);
  set_density_gradient_factors(model);
  const auto& f = model.geomc.DENSITY_GRADIENT_FACTOR;
  const Real spaced_200 = 0.5 / (200.0 * 1000.0);
  EXPECT_DOUBLE_EQ(f(1), 0.0);  // no upstream head at branch 1
  for (int i : {2, 5, 7, 9, 13, 14}) EXPECT_DOUBLE_EQ(f(i), spaced_200) << i;
  EXPECT_DOUBLE_EQ(f(6), 0.0);
  EXPECT_DOUBLE_EQ(f(10), 0.0);
  EXPECT_DOUBLE_EQ(f(12), 0.5 / (500.0 * 1000.0));
  // Segment 11 has its own spacing of 200, so a factor built from that would give 2.5e-6 and fail
  // here.
  EXPECT_DOUBLE_EQ(f(11), 0.5 / (500.0 * 1000.0));  // the head boundary segment takes the first spacing
  EXPECT_DOUBLE_EQ(f(15), 0.0);
}

}  // namespace
}  // namespace q5
