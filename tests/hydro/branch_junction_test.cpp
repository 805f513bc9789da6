// Two branches of one water body joined end to end (branch 1 = segments 2..4
// flowing into branch 2 = segments 7..9): the downstream ghost of branch 1
// follows the surface of branch 2's first segment, or the branch's own
// surface when that lies too low, and branch 2 takes branch 1's last face
// flows layer by layer.
#include <gtest/gtest.h>

#include <memory>

#include "hydro/branch_inflow_placement.hpp"
#include "hydro/surface_geometry.hpp"
#include "hydro/water_surface.hpp"
#include "init/heat_constants.hpp"
#include "init/support/grid_fixture.hpp"
#include "state/views/named_views.hpp"

namespace q5 {
namespace {

using testing::GridBranch;
using testing::GridFixture;
using testing::GridWaterBody;

std::unique_ptr<GridFixture> joined_branches() {
  auto f = std::make_unique<GridFixture>(10, 6, std::vector<GridWaterBody>{{1, 2, 100.0, 1, false}},
                                         std::vector<GridBranch>{{2, 4, 0, 7}, {7, 9, 4, 0}});
  associate_named_views(f->model);
  f->widths(1, 10, {0, 10, 10, 10, 10, 0});
  f->level(103.5);
  f->build();
  set_density_gradient_factors(f->model);
  f->model.main.WATER_DENSITY.fill(1000.0);
  f->model.global.DLT = 10.0;
  return f;
}

void select_branch(Model& m, int jb) {
  auto& g = m.global;
  g.JW = 1;
  g.KT = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  g.BRANCH_INDEX = jb;
  g.UPSTREAM_SEGMENT = m.geomc.CUS(jb);
  g.DOWNSTREAM_SEGMENT = m.geomc.DS(jb);
}

TEST(BranchJunction, TheFlagsOfTheFixtureAreThoseOfAJoinedPair) {
  auto f = joined_branches();
  EXPECT_TRUE(f->model.logicc.DOWNSTREAM_INTERNAL_HEAD(1));
  EXPECT_TRUE(f->model.logicc.UPSTREAM_JOINS_BRANCH_END(2));
  EXPECT_TRUE(f->model.logicc.UPSTREAM_INFLOW(2));
}

TEST(BranchJunction, TheDownstreamGhostTakesTheConnectedSurfaceOrExtrapolatesWhenItIsTooLow) {
  auto f = joined_branches();
  Model& m = f->model;
  auto& geomc = m.geomc;
  select_branch(m, 1);
  geomc.Z(7) = geomc.Z(7) + 0.2;  // branch 2 starts 0.2 m lower
  solve_water_surface(m);
  EXPECT_NEAR(geomc.ELWS(5), geomc.LAYER_TOP_ELEVATION(m.global.KT, 7) - geomc.Z(7), 1e-12);
  EXPECT_EQ(geomc.KTI(5), ghost_surface_layer(m, 5, geomc.ELWS(5)));

  geomc.Z(7) = 4.0;  // a surface below the bed of segment 4
  m.main.SURFACE_SYSTEM_RHS.fill(0.0);  // what a first pass of still water leaves
  const double z4 = geomc.Z(4);        // the branch's own surface before the solve
  solve_water_surface(m);
  EXPECT_DOUBLE_EQ(geomc.Z(5), z4);  // horizontal branch: no slope term
  EXPECT_NEAR(geomc.ELWS(5), geomc.LAYER_TOP_ELEVATION(m.global.KT, 5) - z4, 1e-12);
}

TEST(BranchJunction, TheContinuingBranchTakesTheFeedingFaceFlowsLayerByLayer) {
  auto f = joined_branches();
  Model& m = f->model;
  const int kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
  const double profile[] = {0.3, 0.2, 0.1};
  for (int k = kt; k <= m.geomc.KB(4); ++k) m.main.U(k, 4) = profile[k - kt];
  double feeding = 0.0;
  for (int k = kt; k <= m.geomc.KB(4); ++k) feeding += m.main.U(k, 4) * m.geomc.BHR2(k, 4);

  select_branch(m, 2);
  solve_water_surface(m);
  EXPECT_NEAR(m.tvdc.QIN(2), feeding, 1e-12);
  update_surface_geometry(m);
  place_branch_inflow(m);
  for (int k = kt; k <= m.geomc.KB(7); ++k)
    EXPECT_NEAR(m.main.U(k, 6) * m.geomc.BHR1(k, 6), m.main.U(k, 4) * m.geomc.BHR1(k, 4), 1e-12) << "layer " << k;
}

}  // namespace
}  // namespace q5
