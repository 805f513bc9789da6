#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// The kind card of a whole-run output: switch word, date count and a third
// field, on one line.
void read_kind_card(io::CardReader& cards, int card) {
  begin_card(cards, card);
  cards.next_line();
}

// A list card of its own (two header lines, one list) into entries 1..n.
template <class T>
void read_list_card(io::CardReader& cards, int card, const Span<T, 1>& target, int n) {
  begin_card(cards, card);
  if constexpr (std::is_same_v<T, Int>) {
    store(target, cards.int_list(n));
  } else {
    store(target, cards.real_list(n));
  }
}

// A date-list card of its own: the dates of an output schedule, in time order.
void read_date_card(io::CardReader& cards, int card, const Span<Real, 1>& target, int n, const std::string& name) {
  begin_card(cards, card);
  const std::vector<double> dates = cards.real_list(n);
  check_dates_in_order(cards, name, dates);
  store(target, dates);
}

// Cards #107-#111: time-series output at L locations, each a segment and a
// depth below the surface (m; -k names layer k).
void read_time_series_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  MAIN& main = model.main;
  read_kind_card(cards, 107);
  model.logicc.TIME_SERIES_OUTPUT_WORD = word_at(cards, 1);
  main.TIME_SERIES_DATE_COUNT = int_at(cards, 2);
  main.TIME_SERIES_LOCATION_COUNT = int_at(cards, 3);
  check_date_count(cards, "TIME_SERIES_DATE_COUNT", main.TIME_SERIES_DATE_COUNT, g.DATE_LIST_CAPACITY);
  const int dates = list_length(main.TIME_SERIES_DATE_COUNT);
  const int locations = list_length(main.TIME_SERIES_LOCATION_COUNT);
  main.TIME_SERIES_OUTPUT_SEGMENTS.create(std::max(locations, 1));
  main.TIME_SERIES_OUTPUT_DEPTHS.create(std::max(locations, 1));

  read_date_card(cards, 108, main.TIME_SERIES_OUTPUT_DATES, dates, "TIME_SERIES_OUTPUT_DATES");
  read_list_card(cards, 109, main.TIME_SERIES_OUTPUT_FREQUENCY, dates);
  begin_card(cards, 110);
  const auto segments = cards.int_list(locations);
  check_segments(cards, "TIME_SERIES_OUTPUT_SEGMENTS", segments, g.SEGMENT_COUNT);
  check_segments_in_branches(cards, "TIME_SERIES_OUTPUT_SEGMENTS", segments, model.geomc.US, model.geomc.DS,
                             g.BRANCH_COUNT);
  store(main.TIME_SERIES_OUTPUT_SEGMENTS, segments);
  begin_card(cards, 111);
  const auto depths = cards.real_list(locations);
  check_location_depths(cards, "TIME_SERIES_OUTPUT_DEPTHS", depths, g.LAYER_COUNT);
  store(main.TIME_SERIES_OUTPUT_DEPTHS, depths);
}

// Each withdrawal-output segment is listed once (its files carry the segment
// number in their names) and lies in the segment range of a water body,
// US(first branch) .. DS(last branch), whose derived constituents its files
// report.
void check_withdrawal_output_segments(const io::CardReader& cards, const Model& model,
                                      const std::vector<int>& segments) {
  const auto& geomc = model.geomc;
  const std::string item = "WITHDRAWAL_OUTPUT_SEGMENTS value ";
  for (std::size_t n = 0; n < segments.size(); ++n) {
    const int segment = segments[n];
    const auto first = std::find(segments.begin(), segments.end(), segment);
    if (first != segments.begin() + static_cast<std::ptrdiff_t>(n)) {
      cards.fail(item + std::to_string(n + 1),
                 "a segment not listed before (it is value " + std::to_string(first - segments.begin() + 1) + ")",
                 "segment " + std::to_string(segment) + " again");
    }
    bool in_water_body = false;
    for (int jw = 1; jw <= model.global.WATER_BODY_COUNT && !in_water_body; ++jw) {
      in_water_body = geomc.US(geomc.WATER_BODY_FIRST_BRANCH(jw)) <= segment &&
                      segment <= geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
    }
    if (!in_water_body) {
      cards.fail(item + std::to_string(n + 1),
                 "a segment of a water body (from US of its first branch to DS of its last)",
                 std::to_string(segment));
    }
  }
}

// Cards #112-#115: withdrawal output of M segments; the withdrawal-output
// tables get one column per listed segment.
void read_withdrawal_output_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  MAIN& main = model.main;
  SELWC& selwc = model.selwc;
  read_kind_card(cards, 112);
  model.logicc.WITHDRAWAL_OUTPUT_WORD = word_at(cards, 1);
  main.WITHDRAWAL_OUTPUT_DATE_COUNT = int_at(cards, 2);
  main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT = int_at(cards, 3);
  check_date_count(cards, "WITHDRAWAL_OUTPUT_DATE_COUNT", main.WITHDRAWAL_OUTPUT_DATE_COUNT, g.DATE_LIST_CAPACITY);
  // The per-segment outflow sums (WITHDRAWAL_SEGMENT_FLOW, SEGMENT_OUTFLOW_TEMPERATURE)
  // hold SEGMENT_COUNT entries, one for each listed segment.
  check_count_at_most(cards, "WITHDRAWAL_OUTPUT_SEGMENT_COUNT", main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT,
                      g.SEGMENT_COUNT, "SEGMENT_COUNT");
  const int dates = list_length(main.WITHDRAWAL_OUTPUT_DATE_COUNT);
  const int columns = std::max(list_length(main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT), 1);
  main.WITHDRAWAL_OUTPUT_SEGMENTS.create(columns);
  selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.create(g.CONSTITUENT_COUNT, columns);
  selwc.WITHDRAWAL_SEGMENT_DERIVED.create(g.DERIVED_CONSTITUENT_COUNT, columns);

  read_date_card(cards, 113, main.WITHDRAWAL_OUTPUT_DATES, dates, "WITHDRAWAL_OUTPUT_DATES");
  read_list_card(cards, 114, main.WITHDRAWAL_OUTPUT_FREQUENCY, dates);
  begin_card(cards, 115);
  const auto segments = cards.int_list(list_length(main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT));
  check_segments(cards, "WITHDRAWAL_OUTPUT_SEGMENTS", segments, g.SEGMENT_COUNT);
  check_withdrawal_output_segments(cards, model, segments);
  store(main.WITHDRAWAL_OUTPUT_SEGMENTS, segments);
}

// Cards #116-#118: restart output and the restart-input switch.
void read_restart_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  RSTART& rstart = model.rstart;
  read_kind_card(cards, 116);
  model.logicc.RESTART_OUTPUT_WORD = word_at(cards, 1);
  rstart.RESTART_DATE_COUNT = int_at(cards, 2);
  rstart.RESTART_IN_OPTION = word_at(cards, 3);
  check_date_count(cards, "RESTART_DATE_COUNT", rstart.RESTART_DATE_COUNT, g.DATE_LIST_CAPACITY);
  const int dates = list_length(rstart.RESTART_DATE_COUNT);
  rstart.RESTART_OUTPUT_DATES.fill(0.0);
  read_date_card(cards, 117, rstart.RESTART_OUTPUT_DATES, dates, "RESTART_OUTPUT_DATES");
  read_list_card(cards, 118, rstart.RESTART_OUTPUT_FREQUENCY, dates);
}

}  // namespace

// Cards #107-#118: the outputs of the whole run (time series, withdrawal
// output, restart files): switch, schedule (dates and frequencies in days) and
// locations. Creates the location and withdrawal-output arrays, whose sizes
// only these cards give, with at least one entry.
void read_whole_run_output_cards(Model& model, io::CardReader& cards) {
  read_time_series_cards(model, cards);
  read_withdrawal_output_cards(model, cards);
  read_restart_cards(model, cards);
}

}  // namespace q5
