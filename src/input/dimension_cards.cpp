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

}  // namespace

void read_title_and_dimension_cards(Model& model) {
  auto& g = model.global;
  io::CardReader cards(model.units.text(g.CONTROL_FILE_UNIT));

  // Card #1: three heading lines, then ten title lines (columns 9-80).
  g.TITLE_LINES.create(11);
  cards.set_place("card #1");
  cards.skip_lines(3);
  for (int n = 1; n <= 10; ++n) {
    cards.next_line();
    g.TITLE_LINES(n) = cards.text_field(9, 72);
  }

  // Card #2: grid. Fields 5 and 6 are read and not used.
  cards.set_place("card #2");
  cards.skip_lines(2);
  cards.next_line();
  g.WATER_BODY_COUNT = read_count(cards, 1, "WATER_BODY_COUNT");
  g.BRANCH_COUNT = read_count(cards, 2, "BRANCH_COUNT");
  g.SEGMENT_COUNT = read_count(cards, 3, "SEGMENT_COUNT");
  g.LAYER_COUNT = read_count(cards, 4, "LAYER_COUNT");
  (void)cards.int_field(field_column(5));

  // Card #3: structures.
  cards.set_place("card #3");
  cards.skip_lines(2);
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
  cards.set_place("card #4");
  cards.skip_lines(2);
  cards.next_line();
  g.GENERIC_CONSTITUENT_COUNT = read_count(cards, 1, "GENERIC_CONSTITUENT_COUNT");
  g.SUSPENDED_SOLIDS_COUNT = read_count(cards, 2, "SUSPENDED_SOLIDS_COUNT");
  g.ALGAL_GROUP_COUNT = read_count(cards, 3, "ALGAL_GROUP_COUNT");
  g.EPIPHYTON_GROUP_COUNT = read_count(cards, 4, "EPIPHYTON_GROUP_COUNT");
  g.CBOD_GROUP_COUNT = read_count(cards, 5, "CBOD_GROUP_COUNT");
  g.MACROPHYTE_GROUP_COUNT = read_count(cards, 6, "MACROPHYTE_GROUP_COUNT");
  g.ZOOPLANKTON_GROUP_COUNT = read_count(cards, 7, "ZOOPLANKTON_GROUP_COUNT");

  // Card #5: date-list capacity and component switches, kept as words.
  cards.set_place("card #5");
  cards.skip_lines(2);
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
