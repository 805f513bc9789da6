// A restart file whose further records hold an index, a count or a flag
// that this run's grid and control file give no place stops the run before
// its first step, with a message naming the file, the further record, the
// item and the value, as an out-of-range value of the fixed records does:
// a bubble group's layer and its flag, the sediment component's window, a
// tower outlet's port and the current upstream segment of a branch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "driver/support/selective_cases.hpp"
#include "sediment/typical_sediment.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

const std::string kExample = std::string(Q5_SOURCE_DIR) + "/example";

// The generated basin on 14 layers with the sediment diagenesis and bubbles.
void diagenesis() {
  testing::write_scaled_example_case(kExample, ".",
                                     {.segments = 16, .layers = 14, .oxygen_and_algae = true, .algal_groups = 1,
                                      .suspended_solids_groups = 1, .sediment = true, .inorganic_nutrients = true,
                                      .extra_generics = 3, .carbonate_ph = true, .organic_matter = true});
  testing::typical_sediment(16).write();
}

// The generated basin with plants, whose restart files carry the grid.
void plants() {
  testing::write_scaled_example_case(kExample, ".",
                                     {.segments = 16, .layers = 6, .oxygen_and_algae = true, .algal_groups = 1,
                                      .inorganic_nutrients = true, .carbonate_ph = true, .organic_matter = true,
                                      .macrophytes = true});
}

struct Row {
  const char* name;
  std::function<void()> set_up;   // writes the case
  std::function<void(Model&)> spoil;  // the value the file holds
  const char* message;            // what follows the file's name
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const Row kRows[] = {
    {"BubbleGroupLayer", diagenesis,
     [](Model& m) {
       m.teskvars.BUBBLE_GROUP_ACTIVE(3, 1) = 1;
       m.teskvars.BUBBLE_GROUP_LAYER(3, 1) = 40;
     },
     "further record 6 (sediment beds, diagenesis and bubbles), BUBBLE_GROUP_LAYER(3, 1): expected a layer from 2 "
     "to 13 (between the boundary layers), found 40"},
    {"BubbleGroupFlag", diagenesis, [](Model& m) { m.teskvars.BUBBLE_GROUP_ACTIVE(3, 1) = 2; },
     "further record 6 (sediment beds, diagenesis and bubbles), BUBBLE_GROUP_ACTIVE(3, 1): expected 0 (a free group) "
     "or 1 (a rising group), found 2"},
    {"WindowIndex", diagenesis, [](Model& m) { m.teskvars.FFT_WINDOW_INDEX = 3; },
     "further record 6 (sediment beds, diagenesis and bubbles), FFT_WINDOW_INDEX: expected a window from 1 to "
     "FFT_WINDOW_COUNT = 1, found 3"},
    {"TowerPort", [] { testing::set_up_selective_case(); },
     [](Model& m) { m.selective1.STRUCTURE_TOWER_LEVEL(1, 1) = 99; },
     "further record 2 (selective withdrawal), STRUCTURE_TOWER_LEVEL(1, 1): expected 0 or a port of its tower"},
    {"CurrentUpstreamSegment", plants, [](Model& m) { m.geomc.CUS(1) = 40; },
     "further record 9 (grid as the last step left it), CUS(1): expected a segment of the branch from US = 2 to DS = "
     "15, found 40"},
};

class RestartFurtherChecks : public ::testing::TestWithParam<Row> {};

TEST_P(RestartFurtherChecks, AValueOutsideTheRunStopsItNamingFileRecordItemAndValue) {
  const Row& row = GetParam();
  testing::TempDir dir;
  row.set_up();
  {
    Model writer;
    testing::start_as_program(writer, false, "");
    row.spoil(writer);
    RESTART_OUTPUT(writer, "rso_bad.opt");
    writer.units.close_all();
  }
  testing::replace_once("q5_con.npt", "restart_input.npt", "rso_bad.opt");
  std::string control = testing::read_text_file("q5_con.npt");
  const auto at = control.find("\nrestart ");
  ASSERT_NE(at, std::string::npos);
  control.replace(control.find('\n', at + 1) - 8, 8, "      ON");  // the read switch
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << control;
  EXPECT_EQ(testing::run_program_process(), EXIT_INPUT_ERROR);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("\"rso_bad.opt\""), std::string::npos) << console;
  EXPECT_NE(console.find(row.message), std::string::npos) << console;
}

INSTANTIATE_TEST_SUITE_P(Rows, RestartFurtherChecks, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q5
