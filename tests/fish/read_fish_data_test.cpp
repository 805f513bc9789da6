// The reader of "fish.npt": its fixed layout card by card, the counts read
// as one, the values moved to their slots, and the input it refuses.
#include "fish/read_fish_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fish/fish.hpp"
#include "fish/fish_fixture.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;

// The four lines are the whole input, so a reader that went on past the switch would meet the end
// of the file and throw. FISH runs twice to show that a later call stays idle too: no release
// list, no fish, no output files, and the input unit closed again.
TEST(FishInputFile, OffOnTheMasterCardEndsTheReadingAndTheModelDoesNothing) {
  testing::TempDir dir;
  FishGrid grid;
  testing::write_lines({"", "", "", "                 OFF"}, "fish.npt");
  FISH(grid.model);
  FISH(grid.model);
  const auto& f = grid.model.fishy;
  EXPECT_TRUE(f.FISH_MODEL_SWITCH == Text<3>("OFF"));
  EXPECT_EQ(f.RELEASE_SEGMENT.size(), 0);
  EXPECT_EQ(f.FISHES.size(), 0);
  EXPECT_FALSE(std::filesystem::exists("DIAGNOSTICS.OUT"));
  EXPECT_FALSE(std::filesystem::exists("Branch1.dat"));
  EXPECT_FALSE(grid.model.units.is_open(FISH_INPUT_UNIT));
}

// The fish number is the fish per cell times the layers from top to bottom, summed over the
// groups. One group over layers 3 to 5 with 3 fish a cell gives 9; nine groups of one layer and a
// tenth over layers 3 and 4, with 1 fish a cell, give 11.
TEST(FishInputFile, ReleaseListsCountsAndTheDerivedValues) {
  testing::TempDir dir;
  struct Case {
    int groups, per_cell;
    std::vector<int> segments, tops, bottoms;
    int values_read, nfish;
  };
  const Case cases[] = {
      {0, 3, {4}, {3}, {5}, 1, 9},                 // a count of 0 reads one value a list
      {2, 2, {2, 3}, {3, 4}, {5, 4}, 2, 8},        // 2 x (3 + 1)
      {10, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 3}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 4}, 10, 11},
  };
  for (const auto& c : cases) {
    FishGrid grid(1, 12, 6);
    FishInput in;
    in.release_groups = c.groups, in.fish_per_cell = c.per_cell;
    in.release_segments = c.segments, in.release_top_layers = c.tops, in.release_bottom_layers = c.bottoms;
    // The card holds the age in years and FAGE holds days, so 2.0 becomes 2 x 365 = 730.
    in.initial[3] = 2.0;  // years
    write_fish_input(in);
    READ_FISH_DATA(grid.model);
    const auto& f = grid.model.fishy;
    // An assertion rather than an expectation, because the loop below indexes the lists up to this
    // size.
    ASSERT_EQ(f.RELEASE_SEGMENT.size(), c.values_read) << c.groups;
    for (int g = 1; g <= c.values_read; ++g) {
      EXPECT_EQ(f.RELEASE_SEGMENT(g), c.segments[g - 1]);
      EXPECT_EQ(f.RELEASE_TOP_LAYER(g), c.tops[g - 1]);
      EXPECT_EQ(f.RELEASE_BOTTOM_LAYER(g), c.bottoms[g - 1]);
    }
    EXPECT_EQ(f.NFISH, c.nfish) << c.groups;
    EXPECT_EQ(f.FAGE, 730.0);
  }
}

// The values differ from their neighbours where a mix-up is likely, so a value stored one slot off
// fails a check.
TEST(FishInputFile, TheValuesOfTheCardsReachTheirSlots) {
  testing::TempDir dir;
  FishGrid grid(2, 4, 3);
  FishInput in;
  in.gillnet_count = 2;
  // The first net has number 1 and branch 2, the second number 2 and branch 1. Swapping fields 10
  // and 12 would therefore fail for both.
  in.gillnets = {{{121, 122, 6, 18, 250, -3, 3, 0, 2, 2}}, {{123, 124, 0, 24, 50, -1, 1, 1, 3, 1}}};
  in.survey_count = 1;
  in.surveys = {{{121, 125, 1, 23, 10, 60, 0.1, -4, 4, 0, 3, 2}}};
  in.null_w_vertical = {0.1, 0.2, 3, -0.4};
  // Index 4 counts from zero and is month 5 in the one-based array checked below.
  in.plot_intervals[4] = 99;
  // The card's order is end of dusk, start of dawn, end of dawn, start of dusk, not the order of
  // the day.
  in.hours = {21, 5, 7, 19};
  in.removal_switch = " ON";
  in.gillnet_depth_bin = 0.5;  // no bands are written with the nets off
  write_fish_input(in);
  READ_FISH_DATA(grid.model);
  const auto& f = grid.model.fishy;
  EXPECT_EQ(f.TSTEP2MULT, 5.0);  // the seventh value of its card
  EXPECT_EQ(f.NULL_W_BOTTOM, -0.4);
  EXPECT_EQ(f.NULL_W_MID_LAYER, 3.0);
  // nets: values 1-9 in fields 1-9, the tenth (the branch) in field 12, the number in field 10
  ASSERT_EQ(f.GILLNET_DEFINITION.extent(1), 2);
  EXPECT_EQ(f.GILLNET_DEPTH_BIN, 0.5);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 5), 250.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 9), 2.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 10), 1.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 11), 0.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(1, 12), 2.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(2, 10), 2.0);
  EXPECT_EQ(f.GILLNET_DEFINITION(2, 12), 1.0);
  // surveys: 1-11, the branch in field 14, the number in field 12
  EXPECT_EQ(f.SURVEY_DEFINITION(1, 11), 3.0);
  EXPECT_EQ(f.SURVEY_DEFINITION(1, 12), 1.0);
  EXPECT_EQ(f.SURVEY_DEFINITION(1, 14), 2.0);
  EXPECT_EQ(f.PLOT_INTERVAL_BY_MONTH(5), 99.0);
  EXPECT_EQ(f.DUSK_END_HOUR, 21.0);
  EXPECT_EQ(f.DAWN_START_HOUR, 5.0);
  EXPECT_EQ(f.DAWN_END_HOUR, 7.0);
  EXPECT_EQ(f.DUSK_START_HOUR, 19.0);
  EXPECT_TRUE(f.REMOVAL_CELLS_SWITCH == Text<3>(" ON"));
  EXPECT_EQ(f.REMOVAL_SEGMENT.size(), 1);  // a count of 0 is one cell
  // The 0.5 m depth bin above is accepted only because the nets are off; with them on, the same
  // value is an input error.
  EXPECT_FALSE(f.GILLNETS_ON);
}

// The card has fields of ten columns, and ON must end in the last column of its field. The fifth
// ON stands near the start of columns 41-50 and so leaves randomization off.
TEST(FishInputFile, ASwitchIsOnOnlyForOnRightJustifiedInItsField) {
  testing::TempDir dir;
  FishGrid grid;
  auto lines = fish_input_lines(FishInput{});
  const int rules_line = 104;  // the rule switches
  ASSERT_EQ(lines[rules_line - 3], "");
  lines[rules_line - 1] = "        ON        on    ON            ON ON        ";
  testing::write_lines(lines, "fish.npt");
  READ_FISH_DATA(grid.model);
  const auto& f = grid.model.fishy;
  EXPECT_TRUE(f.STIMULI_RESPONSE_RULES);
  EXPECT_FALSE(f.VELOCITY_RULES);     // lower case
  EXPECT_FALSE(f.TEMPERATURE_RULES);  // left-justified
  EXPECT_TRUE(f.DO_RULES);
  EXPECT_FALSE(f.RANDOMIZATION);
}

// Each bad line names the file, the line and the columns.
TEST(FishInputFile, MalformedOrShortOrInconsistentInputIsAnInputErrorNamingTheLine) {
  // A case spoils the input in one of two ways: "input" changes values before the lines are laid
  // out, "text" changes the finished lines. The line is counted from 1, and "where" is a fragment
  // the message must contain.
  struct Case {
    const char* what;
    std::function<void(FishInput&)> input;
    std::function<void(std::vector<std::string>&)> text;
    int line;
    const char* where;
  };
  // Both functions are called for every case, and an empty std::function would throw, so the
  // unused one does nothing instead.
  const auto no_input = [](FishInput&) {};
  const auto no_text = [](std::vector<std::string>&) {};
  const Case cases[] = {
      {"letters in a count", no_input, [](auto& l) { l[3].replace(20, 10, "       one"); }, 4, "columns 21-30"},
      {"an early end", no_input, [](auto& l) { l.resize(40); }, 41, "expected a further line"},
      {"no fish step", [](auto& in) { in.ndt = 0; }, no_text, 19, "columns 1-10"},
      {"a boundary segment", [](auto& in) { in.release_segments = {1}; }, no_text, 7, "value 1, columns 11-20"},
      {"a layer above the grid", [](auto& in) { in.release_top_layers = {0}; }, no_text, 10, "value 1, columns 11-20"},
      {"a layer below the grid", [](auto& in) { in.release_bottom_layers = {6}; }, no_text, 13, "value 1, columns 11-20"},
      {"a plot scale of 0", [](auto& in) { in.vertical_velocity_plot_scale = 0.0; }, no_text, 110, "columns 1-10"},
      {"no upstream boundary branch", [](auto& in) { in.upstream_branch = 0; }, no_text, 113, "columns 1-10"},
      {"a downstream branch beyond the grid", [](auto& in) { in.downstream_branch = 2; }, no_text, 113,
       "columns 11-20"},
      {"a negative dispersion multiplier", [](auto& in) { in.particle[2] = -1.0; }, no_text, 4, "columns 91-100"},
      {"gillnet depth bands under 1 m", [](auto& in) { in.gillnets_on = true, in.gillnet_depth_bin = 0.5; }, no_text,
       61, "depth bin, columns 21-30"},
      {"survey depth bands of 0 m", [](auto& in) { in.surveys_on = true, in.survey_depth_bin = 0.0; }, no_text, 66,
       "depth bin, columns 21-30"},
  };
  for (const auto& c : cases) {
    // A new directory and grid for each case keep whatever a refused reading left behind out of
    // the next one.
    testing::TempDir dir;
    FishGrid grid(1, 3, 3);
    FishInput in;
    c.input(in);
    auto text = fish_input_lines(in);
    c.text(text);
    testing::write_lines(text, "fish.npt");
    try {
      READ_FISH_DATA(grid.model);
      // Without this, a reader that accepted the bad input would pass unnoticed.
      ADD_FAILURE() << c.what;
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "fish.npt") << c.what;
      EXPECT_EQ(e.info().line, c.line) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace q5
