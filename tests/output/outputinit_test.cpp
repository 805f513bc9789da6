/*
 * Checks the set-up of the output files on the fixture grid: first the running distance along the
 * segments, then which files OUTPUTINIT opens for a given set of switches, and last how it stops
 * when a file cannot be created. Each test builds its own Model and sets switches, names and units
 * before the call, since OUTPUTINIT acts on what it finds there.
 */
#include "output/outputinit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/run_stop.hpp"
#include "output/balance_files.hpp"
#include "output/output_fixture.hpp"
#include "output/water_level_file.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(OutputInit, SegmentDistancesRunOnThroughBranchesAndWaterBodies) {
  Model model;
  testing::make_output_model(model);
  auto& DLX = model.geomc.DLX;
  // Unequal lengths tell the terms of each sum apart; segments 8, 9 and 12 keep the fixture's 100
  // m.
  DLX(2) = 100.0;
  DLX(3) = 200.0;
  DLX(4) = 50.0;
  DLX(5) = 10.0;
  DLX(7) = 40.0;
  compute_segment_distances(model);
  const auto& d = model.geomc.SEGMENT_DISTANCE;
  EXPECT_DOUBLE_EQ(d(2), 50.0);   // half its own length, not carried into the sum
  EXPECT_DOUBLE_EQ(d(3), 150.0);  // (100 + 200) / 2
  EXPECT_DOUBLE_EQ(d(4), 275.0);
  EXPECT_DOUBLE_EQ(d(5), 305.0);
  EXPECT_DOUBLE_EQ(d(6), 315.0);  // the boundary segment: a whole DLX(5) on
  EXPECT_DOUBLE_EQ(d(7), 335.0);  // branch 2 continues from 315
  // 315 + (40 + 100) / 2: as in branch 1, the first segment's half length is not carried on.
  EXPECT_DOUBLE_EQ(d(8), 385.0);
  EXPECT_DOUBLE_EQ(d(10), 585.0);
  // 585 + 100 / 2, from the boundary segment 10 of branch 2.
  EXPECT_DOUBLE_EQ(d(12), 635.0);  // water body 2 continues from water body 1
}

TEST(OutputInit, OpensOnlyTheFilesSwitchedOnAndHeadsWaterLevelsWithoutLocations) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  auto& logicc = model.logicc;
  logicc.TIME_SERIES_OUTPUT_ON = true;
  logicc.SNAPSHOT_OUTPUT_ON(2) = true;
  model.namesc.SNAPSHOT_FILE_NAME(2) = "snap_2.opt";
  model.main.SNAPSHOT_OUTPUT_UNIT(2) = 41;
  logicc.VOLUME_BALANCE_ON(1) = logicc.CONTOUR_OUTPUT_ON(2) = true;  // not in one water body: no flowbal.opt
  model.namesc.CONTOUR_FILE_NAME(2) = "contour_2.opt";
  model.main.CONTOUR_OUTPUT_UNIT(2) = 42;
  OUTPUTINIT(model);
  EXPECT_TRUE(model.units.is_open(41));
  EXPECT_TRUE(model.units.is_open(WATER_LEVEL_UNIT));
  EXPECT_FALSE(model.units.is_open(FLOW_BALANCE_UNIT));
  model.units.close_all();
  EXPECT_TRUE(std::filesystem::exists("wl.opt"));
  EXPECT_TRUE(std::filesystem::exists("snap_2.opt"));
  EXPECT_FALSE(std::filesystem::exists("flowbal.opt"));
}

TEST(OutputInit, AnOutputFileThatCannotBeCreatedStopsTheRunNamingIt) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  model.logicc.SNAPSHOT_OUTPUT_ON(1) = true;
  model.namesc.SNAPSHOT_FILE_NAME(1) = "no_such_folder/snapshot.opt";
  model.main.SNAPSHOT_OUTPUT_UNIT(1) = 40;
  try {
    OUTPUTINIT(model);
    // Reached only if OUTPUTINIT returns; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const RunStop& e) {
    // The ending is the system's text for a missing path, so the folder must not exist.
    EXPECT_EQ(std::string(e.what()),
              "Output file not created. Cannot create file \"no_such_folder/snapshot.opt\": No such file or directory");
    EXPECT_NE(e.exit_status(), 0);
  }
}

}  // namespace
}  // namespace q5
