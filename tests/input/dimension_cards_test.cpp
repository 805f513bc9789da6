/*
 * Checks how the title and the dimension cards of a control file become model fields, and how file
 * units are numbered per water body. Most tests fill in a ControlFile, have it turned into text
 * and read back from disk, then look at the model's globals or at the details of the InputError.
 * The malformed-count test edits the text itself, because a ControlFile holds its counts as
 * integers. The unit test reads no file: it sets the count and the unit arrays on the model
 * directly.
 */
#include "input/dimension_cards.hpp"

#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "input/file_units.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::ControlFile;

void read_cards(Model& m, const ControlFile& control) {
  // The fixed relative name is why each caller holds a TempDir first. The file has to be written
  // before it is opened, since Old asks for one that already exists.
  testing::write_text_file("q5_con.npt", testing::control_file_text(control));
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  read_title_and_dimension_cards(m);
}

TEST(DimensionCards, CountsAndSwitchesLandInTheirFields) {
  testing::TempDir dir;
  ControlFile control;
  auto& d = control.dims;
  // The second title is 72 characters plus a tail, so it shows where a title line is cut.
  d.title = {"Lake test", std::string(72, 'x') + "DROPPED", ""};
  d.water_bodies = 2, d.branches = 3, d.segments = 17, d.layers = 12;
  d.tributaries = 4, d.structures = 2, d.internal_weirs = 1, d.withdrawals = 3;
  d.gates = 5, d.spillways = 6, d.pipes = 7, d.pumps = 8;
  d.generics = 2, d.suspended_solids = 1, d.algae = 3, d.epiphyton = 4, d.cbod = 2, d.macrophytes = 5;
  d.zooplankton = 6, d.date_capacity = 11;
  d.selective_withdrawal = "    MERO", d.fish_habitat = "      ON", d.environmental_performance = "     OFF";
  d.aeration = "ON      ", d.initial_level_velocity = "      ON";
  Model m;
  read_cards(m, control);
  const auto& g = m.global;
  EXPECT_EQ(g.TITLE_LINES(1).trimmed(), "Lake test");
  EXPECT_EQ(g.TITLE_LINES(2).view(), std::string(72, 'x'));  // columns 81 on are dropped
  EXPECT_TRUE(g.TITLE_LINES(3).blank());
  EXPECT_TRUE(g.TITLE_LINES(11).blank());
  // The two arrays pair up by position: a new count goes at the same place in both, and the loop
  // bound of 20 grows with them.
  const int counts[] = {g.WATER_BODY_COUNT, g.BRANCH_COUNT, g.SEGMENT_COUNT, g.LAYER_COUNT,
                        g.TRIBUTARY_COUNT, g.STRUCTURE_COUNT, g.INTERNAL_WEIR_COUNT, g.WITHDRAWAL_COUNT,
                        g.GATE_COUNT, g.SPILLWAY_COUNT, g.PIPE_COUNT, g.PUMP_COUNT,
                        g.GENERIC_CONSTITUENT_COUNT, g.SUSPENDED_SOLIDS_COUNT, g.ALGAL_GROUP_COUNT,
                        g.EPIPHYTON_GROUP_COUNT, g.CBOD_GROUP_COUNT, g.MACROPHYTE_GROUP_COUNT,
                        g.ZOOPLANKTON_GROUP_COUNT, g.DATE_LIST_CAPACITY};
  const int expected[] = {2, 3, 17, 12, 4, 2, 1, 3, 5, 6, 7, 8, 2, 1, 3, 4, 2, 5, 6, 11};
  for (int n = 0; n < 20; ++n) EXPECT_EQ(counts[n], expected[n]) << "count " << n;
  // Switch words are compared with their padding, all eight characters, so the side a word is
  // typed on matters.
  EXPECT_TRUE(g.SELECTIVE_WITHDRAWAL_MODE == "    MERO");
  EXPECT_TRUE(g.FISH_HABITAT_SWITCH == "      ON");
  EXPECT_TRUE(g.ENVIRONMENTAL_PERFORMANCE_SWITCH == "     OFF");
  EXPECT_TRUE(g.AERATION_SWITCH == "ON      ");  // typed at the left: stays as read
  EXPECT_FALSE(g.AERATION_SWITCH == "      ON");
  EXPECT_TRUE(g.INITIAL_LEVEL_VELOCITY_OPTION == "      ON");
  // Card #5 was the last line read.
  EXPECT_EQ(m.units.text(g.CONTROL_FILE_UNIT).line_number(), 3 + 10 + 4 * 3);
}

TEST(DimensionCards, BlankSelectiveWithdrawalWordBecomesOff) {
  testing::TempDir dir;
  ControlFile control;
  // Eight blanks fill the whole field. The result is right-aligned to the same width, five blanks
  // and then OFF.
  control.dims.selective_withdrawal = "        ";
  Model m;
  read_cards(m, control);
  EXPECT_EQ(m.global.SELECTIVE_WITHDRAWAL_MODE.view(), "     OFF");
}

TEST(DimensionCards, NegativeCountIsAnInputErrorNamingCardAndField) {
  testing::TempDir dir;
  ControlFile control;
  control.dims.algae = -1;
  Model m;
  try {
    read_cards(m, control);
    FAIL() << "a negative count was accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "card #4");
    EXPECT_EQ(e.info().line, 3 + 10 + 2 + 1 + 2 + 1 + 2 + 1);
    EXPECT_NE(std::string(e.what()).find("ALGAL_GROUP_COUNT"), std::string::npos) << e.what();
  }
}

// A grid below the least one the set-up can build is refused on card #2,
// naming the field; the least grid itself is read.
TEST(DimensionCards, GridBelowTheLeastOneIsAnInputErrorNamingTheField) {
  struct Case {
    int water_bodies, branches, segments, layers;
    const char* field;  // empty: accepted
  };
  // Each refused row breaks one limit only, so the field named is unambiguous. The limits are one
  // water body, a branch per water body, three segments per branch and three layers: 3 branches
  // with 8 segments fail, 3 with 9 pass.
  const Case cases[] = {
      {1, 1, 3, 3, ""},
      {2, 3, 9, 3, ""},
      {0, 1, 3, 3, "field 1 (WATER_BODY_COUNT)"},
      {2, 1, 6, 3, "field 2 (BRANCH_COUNT)"},
      {1, 0, 3, 3, "field 2 (BRANCH_COUNT)"},
      {1, 1, 2, 3, "field 3 (SEGMENT_COUNT)"},
      {1, 3, 8, 3, "field 3 (SEGMENT_COUNT)"},
      {1, 1, 3, 2, "field 4 (LAYER_COUNT)"},
      {1, 1, 16, 0, "field 4 (LAYER_COUNT)"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    ControlFile control;
    control.dims.water_bodies = c.water_bodies, control.dims.branches = c.branches;
    control.dims.segments = c.segments, control.dims.layers = c.layers;
    Model m;
    const std::string grid = std::to_string(c.water_bodies) + " " + std::to_string(c.branches) + " " +
                             std::to_string(c.segments) + " " + std::to_string(c.layers);
    if (std::string(c.field).empty()) {
      EXPECT_NO_THROW(read_cards(m, control)) << grid;
      continue;
    }
    try {
      read_cards(m, control);
      // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test.
      ADD_FAILURE() << "grid " << grid << " was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_con.npt");
      EXPECT_EQ(e.info().line, 16) << grid;
      EXPECT_EQ(e.info().place, "card #2");
      EXPECT_EQ(e.info().field, c.field) << grid;
      EXPECT_EQ(e.info().expected.substr(0, 9), "at least ") << e.what();
    }
  }
}

TEST(DimensionCards, MalformedCountNamesFileLineAndColumns) {
  testing::TempDir dir;
  ControlFile control;
  std::string text = testing::control_file_text(control);
  // Put a decimal point into the segment count of card #2 (line 16, columns 25-32).
  const std::size_t line16 = [&] {
    std::size_t pos = 0;
    for (int n = 1; n < 16; ++n) pos = text.find('\n', pos) + 1;
    return pos;
  }();
  // Offset 24 is column 25. Eight characters replace eight, so the fields after it keep their
  // columns.
  text.replace(line16 + 24, 8, "     5.5");
  testing::write_text_file("q5_con.npt", text);
  Model m;
  m.units.open_text(10, "q5_con.npt", io::Status::Old);
  try {
    read_title_and_dimension_cards(m);
    FAIL() << "a malformed integer was accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "q5_con.npt");
    EXPECT_EQ(e.info().line, 16);
    EXPECT_EQ(e.info().place, "card #2");
    EXPECT_NE(e.info().field.find("25-32"), std::string::npos) << e.info().field;
  }
}

TEST(FileUnits, ThreePerWaterBodyThenTheOutputDescription) {
  struct Case {
    int water_bodies, graph_unit, next_unit;
  };
  for (const Case c : {Case{0, 40, 41}, Case{1, 43, 44}, Case{2, 46, 47}}) {
    Model m;
    // The count and the three arrays must be in place before the call, which fills one entry of
    // each per water body.
    m.global.WATER_BODY_COUNT = c.water_bodies;
    m.main.BATHYMETRY_FILE_UNIT.create(c.water_bodies);
    m.main.VERTICAL_PROFILE_UNIT.create(c.water_bodies);
    m.main.LONGITUDINAL_PROFILE_UNIT.create(c.water_bodies);
    hand_out_water_body_units(m);
    EXPECT_EQ(m.global.GRAPH_FILE_UNIT, c.graph_unit);
    EXPECT_EQ(m.global.NEXT_FILE_UNIT, c.next_unit);
    for (int jw = 1; jw <= c.water_bodies; ++jw) {
      // Units run from 40 in threes: with two water bodies, 40 to 42 and 43 to 45, which leaves 46
      // for the graph file and 47 as the next free one.
      EXPECT_EQ(m.main.BATHYMETRY_FILE_UNIT(jw), 40 + 3 * (jw - 1));
      EXPECT_EQ(m.main.VERTICAL_PROFILE_UNIT(jw), 41 + 3 * (jw - 1));
      EXPECT_EQ(m.main.LONGITUDINAL_PROFILE_UNIT(jw), 42 + 3 * (jw - 1));
    }
  }
}

}  // namespace
}  // namespace q5
