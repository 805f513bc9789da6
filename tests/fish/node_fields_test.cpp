// The fields at the nodes: distance-weighted means of the cell values, the
// null profiles, the cubic through the faces that is exact for a linear
// profile, the averaging alternative, the rates between calls, and the stop
// when the nodes are not those of the plot grid.
#include <gtest/gtest.h>

#include "core/run_stop.hpp"
#include "fish/fish.hpp"
#include "fish/fish_fixture.hpp"
#include "fish/node_fields.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;

// The first call of the fish model (it builds the plot grid), then later calls.
void first_call(FishGrid& grid, const FishInput& in = FishInput{}) {
  write_fish_input(in);
  FISH(grid.model);
  grid.model.fishy.FIRST_CALL = false;
}

TEST(NodeFields, ASurfaceNodeBetweenTwoCellsWeighsThemByTheDistanceToTheirCentres) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  first_call(grid);
  auto& m = grid.model;
  m.geomc.DLX(2) = 100.0, m.geomc.DLX(3) = 300.0;
  m.main.T2(2, 2) = 10.0, m.main.T2(2, 3) = 14.0;
  ASSERT_GT(m.kinetic.DO_CONCENTRATION.size(), 0);
  m.kinetic.DO_CONCENTRATION(2, 2) = 8.0, m.kinetic.DO_CONCENTRATION(2, 3) = 12.0;
  INTERCONST(m);
  EXPECT_DOUBLE_EQ(m.fishy.NODE_WQ(2, 3, 1), 11.0);  // 50 m from the upstream centre, 150 m from the other
  EXPECT_DOUBLE_EQ(m.fishy.NODE_WQ(2, 3, 2), 9.0);
  EXPECT_DOUBLE_EQ(m.fishy.NODE_WQ(2, 2, 1), 10.0);  // the branch's upstream end takes its cell
}

TEST(NodeFields, ALinearLongitudinalNullTemperatureRunsFromUpstreamToDownstream) {
  testing::TempDir dir;
  FishGrid grid(1, 10, 3);  // node columns 2 .. 12
  FishInput in;
  in.null_wq = true, in.null_temperature_mode = 2;
  in.null_t_longitudinal = {20.0, 0.0, 0.0, 10.0};
  first_call(grid, in);
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(grid.model.fishy.NODE_WQ(k, 7, 1), k >= 2 ? 15.0 : 0.0) << k;
  EXPECT_DOUBLE_EQ(grid.model.fishy.NODE_WQ(3, 2, 1), 20.0);
  EXPECT_DOUBLE_EQ(grid.model.fishy.NODE_WQ(3, 12, 1), 10.0);
}

TEST(NodeFields, TheCubicIsExactForVelocitiesLinearInDepthAndAlongTheBranch) {
  testing::TempDir dir;
  FishGrid grid(1, 6, 6);  // segments 2..7, layers 2..7 of 1 m, 100 m long
  first_call(grid);
  auto& m = grid.model;
  const auto u_at = [](Real depth) { return 0.1 + 0.05 * depth; };
  const auto w_at = [](Real distance) { return 0.001 + 1e-5 * distance; };
  for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i)
    for (int k = 1; k <= m.global.LAYER_COUNT; ++k) {
      m.main.U(k, i) = u_at(k - 2 + 0.5);                      // at the face, level with the cell centre
      m.main.VERTICAL_VELOCITY(k, i) = w_at((i - 2) * 100.0 + 50.0);  // at the cell bottom, under its centre
    }
  INTERFLOWF(m);
  const auto& NV = m.fishy.NODE_VELOCITY;
  for (int k = 4; k <= 6; ++k)    // two faces above and below the node in the water
    for (int i = 3; i <= 7; ++i)  // every column: the horizontal profile is along the column
      EXPECT_NEAR(NV(k, i, 1), u_at(k - 2), 1e-12) << k << " " << i;
  for (int k = 3; k <= 7; ++k)
    for (int i = 4; i <= 6; ++i)  // two cells upstream and downstream of the node
      EXPECT_NEAR(NV(k, i, 2), w_at((i - 2) * 100.0), 1e-15) << k << " " << i;
  // at the bed the velocity goes to 0 at the bottom: no longer the straight line
  EXPECT_GT(std::abs(NV(7, 4, 1) - u_at(5)), 1e-3);
}

TEST(NodeFields, TheAveragingAlternativeTakesTheFacesNextToTheNode) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  FishInput in;
  in.node_velocity_alternative = true;
  first_call(grid, in);
  auto& m = grid.model;
  m.main.U(2, 2) = 0.4, m.main.U(3, 2) = 0.2;
  m.main.VERTICAL_VELOCITY(2, 2) = 0.01, m.main.VERTICAL_VELOCITY(2, 3) = 0.03;
  INTERFLOWF(m);
  const auto& NV = m.fishy.NODE_VELOCITY;
  EXPECT_DOUBLE_EQ(NV(2, 3, 1), 0.4);  // the surface node: the surface face
  EXPECT_DOUBLE_EQ(NV(2, 3, 2), 0.0);
  EXPECT_DOUBLE_EQ(NV(3, 3, 1), 0.3);   // between the two faces
  EXPECT_DOUBLE_EQ(NV(3, 3, 2), 0.02);  // between the two cell bottoms
}

TEST(NodeFields, RatesAreZeroOnTheFirstCallAndForARepeatedDay) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  FishInput in;
  in.node_velocity_alternative = true;
  auto& m = grid.model;
  m.main.U(2, 2) = 0.4;
  first_call(grid, in);
  const auto& NV = m.fishy.NODE_VELOCITY;
  EXPECT_EQ(NV(2, 3, 3), 0.0);
  m.main.U(2, 2) = 0.7;
  INTERFLOWF(m);  // the same day
  EXPECT_DOUBLE_EQ(NV(2, 3, 1), 0.7);
  EXPECT_EQ(NV(2, 3, 3), 0.0);
  m.main.U(2, 2) = 1.0;
  m.global.JDAY += 600.0 / 86400.0;
  INTERFLOWF(m);
  EXPECT_NEAR(NV(2, 3, 3), 0.3 / 600.0, 1e-15);  // (m/s) per second since the last call
  EXPECT_EQ(NV(2, 3, 4), 0.0);
}

TEST(NodeFields, NodesNotInTheOrderOfThePlotGridStopTheRun) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  first_call(grid);
  grid.model.fishy.PLOT_NODE_LIST(3, 4) = 9;
  try {
    INTERCONST(grid.model);
    ADD_FAILURE();
  } catch (const RunStop& e) {
    EXPECT_EQ(std::string(e.what()),
              "ERROR: Nodes not matching up for Constituent Interpolation\n JDAY= 121.25\n WB= 1 JR= 1\n"
              " NN= 3 kk= 2 ii= 9 k= 2 i= 4");
  }
}

}  // namespace
}  // namespace q5
