// The plot files: the node grid of a branch, the node records with their wet
// and sky codes and the clipped vertical velocity, the water-body selection,
// the limit of 64 branches, and whole files compared with files written by
// hand from the record layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/run_stop.hpp"
#include "fish/fish.hpp"
#include "fish/fish_fixture.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;
using testing::read_text_file;

std::vector<std::string> lines_of(const std::string& file) {
  std::vector<std::string> lines;
  std::string text = read_text_file(file), line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

TEST(PlotFiles, TheNodesOfAColumnReachTheDeeperOfItsTwoCells) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 6);  // segments 2, 3, 4; layers 2 .. 7
  grid.set_bed(1, 3), grid.set_bed(2, 3), grid.set_bed(3, 5), grid.set_bed(4, 7), grid.set_bed(5, 7);
  write_fish_input(FishInput{});
  FISH(grid.model);
  const auto& f = grid.model.fishy;
  std::map<int, std::vector<int>> rows_of_column;
  for (int n = 1; n <= f.BRANCH_NODE_COUNT(1); ++n) {
    EXPECT_EQ(f.PLOT_NODE_LIST(n, 1), n);
    EXPECT_EQ(f.PLOT_NODE_LIST(n, 2), n);
    rows_of_column[f.PLOT_NODE_LIST(n, 4)].push_back(f.PLOT_NODE_LIST(n, 3));
  }
  EXPECT_EQ(rows_of_column[3], (std::vector<int>{2, 3, 4, 5, 6}));        // KB 3 upstream, 5 here
  EXPECT_EQ(rows_of_column[4], (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));  // KB 5 upstream, 7 here
  EXPECT_EQ(f.BRANCH_ELEMENT_COUNT(1), 2 + 4 + 6);
  EXPECT_EQ(f.NODE_POSITION(8, 4, 1), 200.0);
  EXPECT_EQ(f.NODE_POSITION(8, 4, 2), -6.0);  // six layers of 1 m below the top of layer 2
}

// The first node record of the grid file after one call.
std::string first_node_record(FishGrid& grid, const FishInput& in) {
  write_fish_input(in);
  FISH(grid.model);
  grid.model.units.close_all();
  return lines_of("Branch1.dat").at(3);
}

TEST(PlotFiles, NodesAboveTheSurfaceCarryTheSkyOfTheHour) {
  struct Case {
    Real hour;
    bool sky;
    const char* water;
  };
  const Case cases[] = {{6.5, true, "    -75"}, {12.0, true, "    -50"}, {3.0, true, "   -100"},
                        {19.0, true, "    -25"}, {12.0, false, "     -1"}};
  for (const auto& c : cases) {
    testing::TempDir dir;
    FishGrid grid(1, 3, 3);
    grid.model.geomc.WATER_BODY_SURFACE_LAYER(1) = 3;
    grid.model.global.JDAY = 121.0 + c.hour / 24.0;
    FishInput in;
    in.sky_colour = c.sky;
    in.hours = {20.0, 6.0, 8.0, 18.0};
    EXPECT_EQ(first_node_record(grid, in).substr(25, 7), c.water) << c.hour;
  }
}

TEST(PlotFiles, TheVerticalVelocityIsClippedAtItsLimitAndWrittenUpwardOnItsScale) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  for (int i = 1; i <= 5; ++i) grid.model.main.VERTICAL_VELOCITY(1, i) = -0.5;  // under the boundary layer
  FishInput in;
  in.node_velocity_alternative = true;
  in.vertical_velocity_plot_limit = 0.1;
  in.vertical_velocity_plot_scale = 0.01;
  grid.model.geomc.WATER_BODY_SURFACE_LAYER(1) = 1;
  const std::string record = first_node_record(grid, in);
  EXPECT_EQ(record.substr(47, 15), "       0.10E+02") << record;  // -0.5 m/s down: 0.1 up, over 0.01
}

TEST(PlotFiles, ASixtyFifthBranchStopsTheRun) {
  testing::TempDir dir;
  FishGrid grid(65, 1, 1);
  write_fish_input(FishInput{});
  try {
    FISH(grid.model);
    ADD_FAILURE();
  } catch (const RunStop& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR: Exceeded Maximum Number of TecPlot Data Sets ==> # Data Sets = # of Branches");
  }
  grid.model.units.close_all();
  EXPECT_TRUE(std::filesystem::exists("Branch64.dat"));
  EXPECT_FALSE(std::filesystem::exists("Branch65.dat"));
}

TEST(PlotFiles, OneWaterBodyShownLeavesTheOthersHeadersZonesAndCaptions) {
  testing::TempDir dir;
  FishGrid grid(1, 2, 2);
  FishInput in;
  in.plot_one_water_body = true, in.plot_water_body = 2;
  write_fish_input(in);
  FISH(grid.model);
  grid.model.units.close_all();
  const auto grid_file = lines_of("Branch1.dat");
  ASSERT_EQ(grid_file.size(), 4u);
  EXPECT_EQ(grid_file[2], "ZONE T=\"JDAY    121.25\", N=       9, E=       4, F=FEPOINT, ET=QUADRILATERAL");
  EXPECT_EQ(grid_file[3], "");
  const auto fish_file = lines_of("Fish1.dat");
  ASSERT_EQ(fish_file.size(), 7u);
  EXPECT_EQ(fish_file[2], "ZONE T=\"JDAY    121.25\", I=      2, F=POINT");
  EXPECT_EQ(fish_file[3], "           0.01      0.01     0.00     0.00  -1");
}

// Two plot times of a branch of two segments and two layers, with the node
// temperatures and oxygen from the cells, the velocities from null profiles,
// and two fish: the files equal those written by hand from the layouts.
TEST(PlotFiles, TheFilesOfTwoPlotTimesEqualTheFilesWrittenByHand) {
  testing::TempDir dir;
  FishGrid grid(1, 2, 2);
  auto& m = grid.model;
  m.main.T2(2, 2) = 10.0, m.main.T2(2, 3) = 14.0, m.main.T2(3, 2) = 12.0, m.main.T2(3, 3) = 16.0;
  auto& DO = m.kinetic.DO_CONCENTRATION;
  DO(2, 2) = 8.0, DO(2, 3) = 9.0, DO(3, 2) = 7.0, DO(3, 3) = 6.0;
  FishInput in;
  in.release_groups = 2;
  in.release_segments = {2, 3}, in.release_top_layers = {2, 3}, in.release_bottom_layers = {2, 3};
  in.plot_intervals.fill(0.1);
  in.null_hydro = true, in.null_u_mode = 2, in.null_w_mode = 1;
  in.null_u_vertical = {0.0, 0.0, 0.0, 0.0, 4.0};
  in.null_u_longitudinal = {0.3, 0.0, 0.0, 0.1};
  in.null_w_vertical = {0.001, 0.0, 0.0, -0.002};
  write_fish_input(in);
  FISH(m);
  m.global.JDAY = 121.5;
  FISH(m);
  m.units.close_all();
  for (const char* name : {"Branch1.dat", "Fish1.dat", "BarChtX.dat"})
    EXPECT_EQ(read_text_file(name), read_text_file(std::string(Q5_TEST_DATA_DIR) + "/fish/" + name)) << name;
  const auto z = lines_of("BarChtZ.dat");
  EXPECT_EQ(z[1], R"(VARIABLES = "Infl Factor", "% Z-dir Movement")");
  EXPECT_EQ(z[3], " 1     0.0");
  EXPECT_EQ(z[15], R"(TEXT X=4, Y=105, F=HELV-BOLD, CS=GRID, HU=FRAME,AN=CENTER, C=CUSTOM7, H=10, T="  0.0", ZN=     1)");
}

}  // namespace
}  // namespace q5
