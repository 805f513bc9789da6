/*
 * Reads the ancillary control file card by card in file order and sets up the arrays its outputs
 * use. Card A comes first because its two counts decide how many values cards B to D are read for
 * and how large the per-location arrays are. The grid, constituent and zooplankton counts and the
 * date capacity must already be in the global state. Everything is read and created even when the
 * switch word is not ON; only the column names depend on it.
 */
#include "input/input_files/ancillary_control.hpp"

#include <algorithm>
#include <string>

#include "input/list_value_fault.hpp"
#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Column names of a layer file: the fixed ones around one per zooplankton
// group ("Zoo1", "Zoo2", ...).
void name_layer_columns(Model& model) {
  auto& g = model.global;
  auto& ANC_LAYER_COLUMN_NAMES = g.ANC_LAYER_COLUMN_NAMES;
  const Int groups = std::max(g.ZOOPLANKTON_GROUP_COUNT, 0);
  const io::Format number_text("(I0)");

  ANC_LAYER_COLUMN_NAMES(1) = "Jday99";
  ANC_LAYER_COLUMN_NAMES(2) = "Segmnt";
  ANC_LAYER_COLUMN_NAMES(3) = "Dpth_m";
  ANC_LAYER_COLUMN_NAMES(4) = "T_C";
  ANC_LAYER_COLUMN_NAMES(5) = "gamma";
  // With two groups, Zoo1 and Zoo2 take columns 6 and 7, K follows at 8 and date ends at 11, which
  // is the 9 + 2 columns the caller created.
  for (Int jz = 1; jz <= groups; ++jz) ANC_LAYER_COLUMN_NAMES(5 + jz) = "Zoo" + number_text.record({jz});
  ANC_LAYER_COLUMN_NAMES(groups + 6) = "K";
  ANC_LAYER_COLUMN_NAMES(groups + 7) = "BH";
  ANC_LAYER_COLUMN_NAMES(groups + 8) = "EL";
  ANC_LAYER_COLUMN_NAMES(groups + 9) = "date";
}

}  // namespace

void read_ancillary_control_file(Model& model) {
  auto& g = model.global;
  constexpr Int fixed_layer_columns = 9;
  constexpr Int extra_mean_columns = 2;

  // Sized by capacity, not by the date count, which is still unread here; entries beyond that
  // count are not filled by this function.
  g.ANC_OUTPUT_DATES.create(g.DATE_LIST_CAPACITY);
  g.ANC_OUTPUT_FREQUENCY.create(g.DATE_LIST_CAPACITY);

  io::CardReader cards(model.units.text(g.ANC_FILE_UNIT));
  cards.set_place("card A");
  cards.skip_lines(2);
  cards.next_line();
  g.ANCILLARY_CARD_WORD = cards.word_field(9);
  g.ANC_OUTPUT_DATE_COUNT = cards.int_field(17);
  g.ANC_LOCATION_COUNT = cards.int_field(25);
  // The date lists hold DATE_LIST_CAPACITY entries (card #5); more dates
  // would be written past their end.
  if (g.ANC_OUTPUT_DATE_COUNT > std::max(g.DATE_LIST_CAPACITY, 0)) {
    cards.fail("field 2 (columns 17-24)",
               "a date count of at most DATE_LIST_CAPACITY (" + std::to_string(g.DATE_LIST_CAPACITY) + ", card #5)",
               std::to_string(g.ANC_OUTPUT_DATE_COUNT));
  }

  g.ANC_LAYER_FILE_UNITS.create(g.ANC_LOCATION_COUNT);
  g.ANC_CONSTITUENT_FILE_UNITS.create(g.ANC_LOCATION_COUNT);
  g.ANC_SCALED_CONCENTRATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CONSTITUENT_COUNT);
  g.ANC_SEGMENT_WEIGHT.create(g.SEGMENT_COUNT);
  // Two columns more than there are constituents, so with 20 constituents each segment has 22.
  g.ANC_SEGMENT_MEAN_CONCENTRATION.create(g.SEGMENT_COUNT, g.CONSTITUENT_COUNT + extra_mean_columns);
  g.CSV_OUTPUT_SEGMENT.create(g.ANC_LOCATION_COUNT);
  g.ANC_SEGMENT_MEAN_CONCENTRATION.fill(0.0);

  // A negative count on card A is treated as zero here, so the lists below ask for no values and
  // the loops do not run.
  const Int dates = std::max(g.ANC_OUTPUT_DATE_COUNT, 0);
  const Int locations = std::max(g.ANC_LOCATION_COUNT, 0);
  // Shared by cards B and C, whose values pair up by index: the n-th interval belongs to the n-th
  // date. The place is set before reading so that an input error names the right card.
  const auto read_reals = [&](const char* place, Array<Real, 1>& target) {
    cards.set_place(place);
    cards.skip_lines(2);
    const auto values = cards.real_list(dates);
    for (Int n = 1; n <= dates; ++n) target(n) = values[static_cast<std::size_t>(n - 1)];
  };
  read_reals("card B", g.ANC_OUTPUT_DATES);
  read_reals("card C", g.ANC_OUTPUT_FREQUENCY);
  cards.set_place("card D");
  cards.skip_lines(2);
  const auto segments = cards.int_list(locations);
  // The writers index the grid's columns by these segments.
  for (Int n = 1; n <= locations; ++n) {
    const Int segment = segments[static_cast<std::size_t>(n - 1)];
    if (segment < 1 || segment > g.SEGMENT_COUNT) {
      fail_at_list_value(cards, io::ListLayout{}, n, locations, "CSV_OUTPUT_SEGMENT",
                         "a segment number from 1 to SEGMENT_COUNT = " + std::to_string(g.SEGMENT_COUNT),
                         std::to_string(segment));
    }
  }
  // Stored only after the whole list has passed the range check.
  for (Int n = 1; n <= locations; ++n) g.CSV_OUTPUT_SEGMENT(n) = segments[static_cast<std::size_t>(n - 1)];
  cards.set_place("card E");
  cards.skip_lines(2);
  cards.next_line();
  g.ANC_LAYER_FILE_NAME = cards.text_field(9, 72);
  model.units.close(g.ANC_FILE_UNIT);

  g.ANC_CONSTITUENT_FILE_NAME = "weight.opt";
  g.ANC_OUTPUT_ON = g.ANCILLARY_CARD_WORD == "      ON";
  // Sized from the group count, so every zooplankton group has its column.
  g.ANC_LAYER_COLUMN_NAMES.create(fixed_layer_columns + std::max(g.ZOOPLANKTON_GROUP_COUNT, 0));
  if (g.ANC_OUTPUT_ON) name_layer_columns(model);
}

}  // namespace q5
