// The periodic output calls the sediment component's output after each
// snapshot listing that is due: two water bodies due in one step give two
// record groups of the same day, and an inactive component gets no call.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/units.hpp"
#include "output/output_fixture.hpp"
#include "output/outputa.hpp"
#include "sediment/tesk_arrays.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Both water bodies list their first segment in a snapshot due at 123.75.
void make_two_snapshots(Model& model, bool active) {
  testing::make_output_model(model);
  auto& main = model.main;
  auto& logicc = model.logicc;
  for (Int jw = 1; jw <= 2; ++jw) {
    logicc.SNAPSHOT_OUTPUT_ON(jw) = true;
    logicc.SNAPSHOT_SEGMENT_COUNT(jw) = 1;
    main.SNAPSHOT_SEGMENTS(1, jw) = jw == 1 ? 2 : 12;
    main.SNAPSHOT_MAX_BOTTOM_LAYER(jw) = 5;
    main.SNAPSHOT_OUTPUT_UNIT(jw) = 69 + jw;
    model.units.open_text(69 + jw, "snapshot_" + std::to_string(jw) + ".opt", io::Status::Replace);
    main.SNAPSHOT_OUTPUT_DATE_INDEX(jw) = 1;
    main.NEXT_SNAPSHOT_OUTPUT_DAY(jw) = 123.75;
    for (Int j = 1; j <= main.SNAPSHOT_OUTPUT_DATES.extent(1); ++j) {
      main.SNAPSHOT_OUTPUT_DATES(j, jw) = j == 1 ? 123.75 : 1000.0;
      main.SNAPSHOT_OUTPUT_FREQUENCY(j, jw) = 1.0;
    }
  }
  auto& t = model.teskvars;
  t.TESK_ACTIVE = active;
  t.TESK_INPUT_PRESENT = true;
  t.INITIAL_SEDIMENT_LAYER_THICKNESS = 0.5;
  create_bed_model_state(model);
  create_diagenesis_state(model);
}

TEST(TeskSnapshotCall, TwoWaterBodiesDueInOneStepGiveTwoRecordGroups) {
  testing::TempDir dir;
  Model model;
  make_two_snapshots(model, true);
  OUTPUTA(model);
  EXPECT_EQ(model.teskvars.BOTTOM_LAYER_OUTPUT_COUNTER, 2);
  model.units.close_all();
  std::string row;
  for (int i = 1; i <= 15; ++i) row += "    5";
  std::string segments;
  for (int i = 1; i <= 15; ++i) segments += (i < 10 ? "    " : "   ") + std::to_string(i);
  const std::string group = "Bottom Layer (KB)\nJDAY =   123.75\n" + row + "\n";
  EXPECT_EQ(testing::read_text_file("TESKBottomLayer.opt"), segments + "\n" + group + group);
  const std::string bubbles = testing::read_text_file("TESKBubbles.opt");
  EXPECT_EQ(bubbles, "TESK Sediment Bubbles Output\n");  // the diagenesis output is off
}

TEST(TeskSnapshotCall, AnInactiveComponentGetsNoCall) {
  testing::TempDir dir;
  Model model;
  make_two_snapshots(model, false);
  OUTPUTA(model);
  model.units.close_all();
  EXPECT_FALSE(std::filesystem::exists("TESKBottomLayer.opt"));
  EXPECT_EQ(model.teskvars.BOTTOM_LAYER_OUTPUT_COUNTER, 0);
}

}  // namespace
}  // namespace q5
