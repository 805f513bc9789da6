// The first call's set-up: the junction table from the orientations, the
// release of the fish with its count checks, the spread of a release layer,
// the parts of "fish.npt" this program cannot run yet, and a continued run.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/run_stop.hpp"
#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "fish/fish_fixture.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;
using testing::read_text_file;

// The message of the stop of a fish call, with the files closed.
std::string stop_message(FishGrid& grid) {
  // A run stop reaches the test as a RunStop exception, and its text becomes the return value. The
  // units are closed on both ways out, so a test can read the files the call wrote as soon as this
  // returns. Any other exception passes through with the units still open.
  try {
    FISH(grid.model);
  } catch (const RunStop& e) {
    grid.model.units.close_all();
    return e.what();
  }
  grid.model.units.close_all();
  // No expected message equals this text, so a call that returns normally shows up as a plain
  // mismatch in the comparison.
  return "no stop";
}

// The side follows from the joining orientation minus the receiving one, a negative difference
// being wrapped by a turn of 6. From 0.5 to 1.0 is 0.5, which is right; from 1.0 to 0.5 is -0.5,
// wrapped to 5.5, which is left.
TEST(FishSetUp, ABranchJoinsFromTheRightWhenItsLastSegmentTurnsByLessThanThree) {
  struct Case {
    Real receiving, joining;
    bool right;
  };
  // 3.1 rad is less than pi but not less than 3; 0.1 after 3.2 is 2.9 on a turn of 6, 3.18 on 2 pi
  const Case cases[] = {{0.5, 1.0, true}, {1.0, 0.5, false}, {0.0, 3.1, false}, {3.2, 0.1, true}, {0.0, 2.9, true}};
  for (const auto& c : cases) {
    testing::TempDir dir;
    FishGrid grid(2, 3, 3);
    auto& geo = grid.model.geomc;
    geo.DOWNSTREAM_HEAD_SEGMENT(2) = 3;
    geo.SEGMENT_ORIENTATION(3) = c.receiving;
    geo.SEGMENT_ORIENTATION(geo.DS(2)) = c.joining;
    write_fish_input(FishInput{});
    FISH(grid.model);
    const auto& f = grid.model.fishy;
    // In either table column 1 holds the last segment of the joining branch and column 2 its
    // number, with 0 in column 2 where no branch joins from that side.
    const auto& side = c.right ? f.RIGHT_JOINING_BRANCH : f.LEFT_JOINING_BRANCH;
    const auto& other = c.right ? f.LEFT_JOINING_BRANCH : f.RIGHT_JOINING_BRANCH;
    EXPECT_EQ(side(3, 1), geo.DS(2)) << c.receiving << " " << c.joining;
    EXPECT_EQ(side(3, 2), 2);
    EXPECT_EQ(other(3, 2), 0);
    for (int i = 1; i <= grid.model.global.SEGMENT_COUNT; ++i)
      if (i != 3) {
        EXPECT_EQ(f.RIGHT_JOINING_BRANCH(i, 2) + f.LEFT_JOINING_BRANCH(i, 2), 0);
      }
  }
}

TEST(FishSetUp, TwoBranchesJoiningOneSegmentFromOneSideStopTheRun) {
  testing::TempDir dir;
  FishGrid grid(3, 3, 3);
  auto& geo = grid.model.geomc;
  geo.DOWNSTREAM_HEAD_SEGMENT(2) = geo.DOWNSTREAM_HEAD_SEGMENT(3) = 3;
  // Equal orientations put both branches on the same side, whatever the orientation of segment 3
  // is.
  geo.SEGMENT_ORIENTATION(geo.DS(2)) = geo.SEGMENT_ORIENTATION(geo.DS(3)) = 1.0;
  write_fish_input(FishInput{});
  EXPECT_EQ(stop_message(grid),
            "ERROR: More than 1 branch joining segment !   segment from each sidefrom the same side\n"
            "ERROR occurred at segment      3");
}

TEST(FishSetUp, ReleasedFishMustFillTheTableExactly) {
  struct Case {
    std::vector<int> tops, bottoms;
    const char* message;
  };
  // A group counts bottom - top + 1 layers, with one fish per cell here. Layers 2 to 3 give 2 and
  // layers 4 to 2 give -1, so NFISH is 1 while the first group alone releases 2. The second case
  // has only the reversed group: NFISH is -1 and no fish is released.
  const Case cases[] = {
      {{2, 4}, {3, 2}, "ERROR: Must increase NFISH in fish.npt (Overestimate if necessary)\n NGRPFH =       2     NFISH=       1"},
      {{4}, {2}, "ERROR: NGRPFH in Subroutine FISH not equal to NFISH in fish.npt\n NGRPFH =       0     NFISH=      -1"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    FishGrid grid(1, 3, 3);
    FishInput in;
    in.release_groups = static_cast<int>(c.tops.size());
    in.release_segments.assign(c.tops.size(), 3);
    in.release_top_layers = c.tops, in.release_bottom_layers = c.bottoms;
    write_fish_input(in);
    EXPECT_EQ(stop_message(grid), c.message);
    EXPECT_EQ(read_text_file("DATADEBUG.OUT"), std::string(c.message) + "\n");
  }
}

TEST(FishSetUp, ASpreadReleaseSpacesTheFishOfALayerEvenlyFromItsTop) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3, 100.0, 2.0, 12.0);
  FishInput in;
  in.fish_per_cell = 4, in.spread_release = true;
  in.release_segments = {3}, in.release_top_layers = {2}, in.release_bottom_layers = {3};
  write_fish_input(in);
  FISH(grid.model);
  const auto& F = grid.model.fishy.FISHES;
  ASSERT_EQ(grid.model.fishy.NFISH, 8);
  // Four fish in a layer 2 m thick lie 2.0 / 4 = 0.5 m apart, the first at the layer's top. Two
  // layers of four make the 8 fish, numbered layer by layer, so (fn - 1) % 4 is the place within
  // the layer.
  const Real depths[4] = {0.0, 0.5, 1.0, 1.5};
  for (int fn = 1; fn <= 8; ++fn) {
    EXPECT_EQ(F(fn, FISH_Z), depths[(fn - 1) % 4]) << fn;
    EXPECT_EQ(F(fn, FISH_LAYER), fn <= 4 ? 2.0 : 3.0);
    EXPECT_EQ(F(fn, FISH_SEGMENT), 3.0);
    EXPECT_EQ(F(fn, FISH_Y), 6.0);  // the middle of the cell
    EXPECT_EQ(F(fn, FISH_BRANCH), 1.0);
    EXPECT_EQ(F(fn, FISH_X), 1.0);
    EXPECT_EQ(F(fn, FISH_AGE), 365.0);
    EXPECT_EQ(F(fn, FISH_STATE), 0.0);
  }
}

TEST(FishSetUp, TheEchoListsTheSettingsAndTheInitialTable) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  write_fish_input(FishInput{});
  FISH(grid.model);
  // The echo is read back from disk, so its unit has to be closed first.
  grid.model.units.close_all();
  const std::string echo = read_text_file("DIAGNOSTICS.OUT");
  EXPECT_EQ(echo.substr(0, echo.find('\n')), "  Numerical Fish Surrogate Diagnostic Output");
  EXPECT_NE(echo.find("\n    Stimuli-Response Rules :  OFF\n"), std::string::npos);
  EXPECT_NE(echo.find("\n   NFSFREQ  =  0.006944444444444444\n"), std::string::npos) << echo;  // 600 s in days
  EXPECT_NE(echo.find("\n       MAXREACTXHV   =  1.0\n       MINREACTXHV   =  0.0\n       DISTREACTXHV  =  10.0\n"),
            std::string::npos);
  EXPECT_NE(echo.find("\n     TSTEP2MULT    =  5.0\n"), std::string::npos);
  // The row is the fish number followed by sixteen values, the last eight of them zero at release.
  EXPECT_NE(echo.find("\n  FISHES:FN,FISHES(FN,I)\n"
                      "      1      2.000      1.000      2.000      0.500      5.000      1.000      0.200    365.000"
                      "      0.000      0.000      0.000      0.000      0.000      0.000      0.000      0.000\n"),
            std::string::npos)
      << echo;
}

TEST(FishSetUp, ANullProfileWhoseLayersCoincideIsRefused) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  FishInput in;
  in.null_wq = true, in.null_temperature_mode = 1;
  in.null_t_vertical = {20, 0, 0, 10, 2};  // its bottom layer is the surface layer
  write_fish_input(in);
  // The test needs the error's separate fields, so it catches InputError itself; a call that
  // returns normally is recorded as a failure.
  try {
    FISH(grid.model);
    ADD_FAILURE();
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "fish.npt");
    EXPECT_EQ(e.info().line, 77);
    // The layer is the fifth value of its line, and in ten-column fields the fifth covers columns
    // 41 to 50.
    EXPECT_EQ(e.info().field, "columns 41-50");
    EXPECT_EQ(e.info().found, "2");
  }
}

TEST(FishSetUp, AContinuedRunReleasesTheFishAfreshWithAWarning) {
  testing::TempDir dir;
  FishGrid grid(1, 3, 3);
  // A step count already above zero at the first fish call is what marks the run as continued.
  grid.model.global.NIT = 250;
  grid.model.units.open_text(grid.model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  write_fish_input(FishInput{});
  FISH(grid.model);
  EXPECT_EQ(grid.model.fishy.FISHES(1, FISH_SEGMENT), 2.0);
  EXPECT_TRUE(grid.model.global.WARNING_WRITTEN);
  FISH(grid.model);  // the second call keeps the fish
  grid.model.units.close_all();
  // The whole file is compared, so this also shows that the second call did not repeat the
  // warning.
  EXPECT_EQ(read_text_file("q5.wrn"), "The fish are released afresh from fish.npt on JDAY 121.25: a restart file holds no fish\n");
  EXPECT_TRUE(std::filesystem::exists("Branch1.dat"));
}

}  // namespace
}  // namespace q5
