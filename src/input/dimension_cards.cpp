#include "input/dimension_cards.hpp"

#include <string>

#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::field_column;

// A count: an integer field that must not be negative, since every count
// sizes arrays and numbers constituents.
Int read_count(io::CardReader& cards, int field, const char* name) {
  const Int value = cards.int_field(field_column(field));
  if (value < 0) {
    cards.fail("field " + std::to_string(field) + " (" + name + ")", "a count of zero or more",
               std::to_string(value));
  }
  return value;
}

// A count of card #2 below the least grid that the set-up can build.
void check_least(const io::CardReader& cards, int field, const char* name, Int value, Int least,
                 const std::string& reason) {
  if (value < least) {
    cards.fail("field " + std::to_string(field) + " (" + name + ")",
               "at least " + std::to_string(least) + " (" + reason + ")", std::to_string(value));
  }
}

// The least grid: one water body; a branch in every water body; in every
// branch one computational segment between its two boundary segments; one
// layer between the boundary layers at the top and the bottom.
void check_least_grid(const io::CardReader& cards, const GLOBAL& g) {
  check_least(cards, 1, "WATER_BODY_COUNT", g.WATER_BODY_COUNT, 1, "a grid holds a water body");
  check_least(cards, 2, "BRANCH_COUNT", g.BRANCH_COUNT, g.WATER_BODY_COUNT,
              "every water body holds a branch");
  check_least(cards, 3, "SEGMENT_COUNT", g.SEGMENT_COUNT, 3 * g.BRANCH_COUNT,
              "every branch holds a segment between its two boundary segments");
  check_least(cards, 4, "LAYER_COUNT", g.LAYER_COUNT, 3, "a layer between the boundary layers at top and bottom");
}

}  // namespace

void read_title_and_dimension_cards(Model& model) {
  auto& g = model.global;
  io::CardReader cards(model.units.text(g.CONTROL_FILE_UNIT));

  // Card #1: three heading lines, then ten title lines (columns 9-80).
  g.TITLE_LINES.create(11);
  cards::continue_card(cards, 1);
  cards.skip_lines(3);
  for (int n = 1; n <= 10; ++n) {
    cards.next_line();
    g.TITLE_LINES(n) = cards.text_field(9, 72);
  }

  // Card #2: grid. Fields 5 and 6 are read and not used.
  cards::begin_card(cards, 2);
  cards.next_line();
  g.WATER_BODY_COUNT = read_count(cards, 1, "WATER_BODY_COUNT");
  g.BRANCH_COUNT = read_count(cards, 2, "BRANCH_COUNT");
  g.SEGMENT_COUNT = read_count(cards, 3, "SEGMENT_COUNT");
  g.LAYER_COUNT = read_count(cards, 4, "LAYER_COUNT");
  (void)cards.int_field(field_column(5));
  check_least_grid(cards, g);

  // Card #3: structures.
  cards::begin_card(cards, 3);
  cards.next_line();
  g.TRIBUTARY_COUNT = read_count(cards, 1, "TRIBUTARY_COUNT");
  g.STRUCTURE_COUNT = read_count(cards, 2, "STRUCTURE_COUNT");
  g.INTERNAL_WEIR_COUNT = read_count(cards, 3, "INTERNAL_WEIR_COUNT");
  g.WITHDRAWAL_COUNT = read_count(cards, 4, "WITHDRAWAL_COUNT");
  g.GATE_COUNT = read_count(cards, 5, "GATE_COUNT");
  g.SPILLWAY_COUNT = read_count(cards, 6, "SPILLWAY_COUNT");
  g.PIPE_COUNT = read_count(cards, 7, "PIPE_COUNT");
  g.PUMP_COUNT = read_count(cards, 8, "PUMP_COUNT");

  // Card #4: constituent groups (field 8 is not read).
  cards::begin_card(cards, 4);
  cards.next_line();
  g.GENERIC_CONSTITUENT_COUNT = read_count(cards, 1, "GENERIC_CONSTITUENT_COUNT");
  g.SUSPENDED_SOLIDS_COUNT = read_count(cards, 2, "SUSPENDED_SOLIDS_COUNT");
  g.ALGAL_GROUP_COUNT = read_count(cards, 3, "ALGAL_GROUP_COUNT");
  g.EPIPHYTON_GROUP_COUNT = read_count(cards, 4, "EPIPHYTON_GROUP_COUNT");
  g.CBOD_GROUP_COUNT = read_count(cards, 5, "CBOD_GROUP_COUNT");
  g.MACROPHYTE_GROUP_COUNT = read_count(cards, 6, "MACROPHYTE_GROUP_COUNT");
  g.ZOOPLANKTON_GROUP_COUNT = read_count(cards, 7, "ZOOPLANKTON_GROUP_COUNT");

  // Card #5: date-list capacity and component switches, kept as words.
  cards::begin_card(cards, 5);
  cards.next_line();
  g.DATE_LIST_CAPACITY = read_count(cards, 1, "DATE_LIST_CAPACITY");
  g.SELECTIVE_WITHDRAWAL_MODE = cards.word_field(field_column(2));
  g.FISH_HABITAT_SWITCH = cards.word_field(field_column(3));
  g.ENVIRONMENTAL_PERFORMANCE_SWITCH = cards.word_field(field_column(4));
  g.AERATION_SWITCH = cards.word_field(field_column(5));
  g.INITIAL_LEVEL_VELOCITY_OPTION = cards.word_field(field_column(6));
  if (g.SELECTIVE_WITHDRAWAL_MODE.blank()) g.SELECTIVE_WITHDRAWAL_MODE = "     OFF";
}

}  // namespace q5
