/*
 * Reads the sections of the selective input in file order and fills the tower state and, for the
 * plain variant, the split tables. Array sizes come from counts read just before, and each line's
 * numbers are checked before they index a table of the model. Later sections lean on earlier ones:
 * the monitoring checks need the control word and the tower kinds. The functions share one card
 * reader whose position carries over from call to call, so they must run in the order of the file.
 */
#include "sources_sinks/selective_input.hpp"

#include <cmath>
#include <string>

#include "state/model.hpp"
#include "state/segment_outflow_temperature.hpp"
#include "sources_sinks/selective_fields.hpp"

namespace q5 {

namespace {

constexpr int FIELD_WIDTH = SELECTIVE_FIELD_WIDTH;
// This is field 9, since 1 + 8 * 9 = 73, directly after the port count in field 8.
constexpr int FIRST_PORT_COLUMN = 73;           // ports of a tower line: 8-column fields from here

const Word STRUCTURE_KIND = SELECTIVE_STRUCTURE_KIND;
const Word WITHDRAWAL_KIND = SELECTIVE_WITHDRAWAL_KIND;
const Word ON = SELECTIVE_ON;

// Whether `segment` lies in the range US..DS of a branch.
bool in_some_branch(const Model& model, Int segment) {
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb)
    if (model.geomc.US(jb) <= segment && segment <= model.geomc.DS(jb)) return true;
  return false;
}

void create_tower_arrays(const Model& model, SelectiveTowerState& s) {
  const auto& g = model.global;
  const Int T = s.TOWER_COUNT;
  s.TOWER_KIND.create(T);
  s.TOWER_BRANCH.create(T);
  s.TOWER_OUTLET.create(T);
  s.TOWER_YEARLY_WORD.create(T);
  s.TOWER_START_DAY.create(T);
  s.TOWER_END_DAY.create(T);
  s.TOWER_TARGET_TEMPERATURE.create(T);
  s.TOWER_ELEVATION_COUNT.create(T);
  // The extra column keeps room for the outlet's own elevation even when a tower lists the full
  // number of ports.
  s.TOWER_ELEVATIONS.create(T, TOWER_PORT_LIMIT + 1);
  s.TOWER_MONITOR_SEGMENT.create(T);
  s.TOWER_MONITOR_DEPTH.create(T);
  s.TOWER_DYNAMIC_WORD.create(T);
  s.TOWER_SUBMERGE_WORD.create(T);
  s.TOWER_DYNAMIC_UNIT.create(T);
  s.TOWER_DYNAMIC_NEXT_DAY.create(T);
  s.TOWER_DYNAMIC_NEXT_TEMPERATURE.create(T);
  // These arrays are sized by the model's outlets and water bodies, not by towers, so they have
  // their full size even with a tower count of zero; the split shares are stored in them too.
  s.STRUCTURE_TOWER_LEVEL.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  s.WITHDRAWAL_TOWER_LEVEL.create(g.WITHDRAWAL_COUNT);
  s.STRUCTURE_FLOW_FRACTION.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  s.WITHDRAWAL_FLOW_FRACTION.create(g.WITHDRAWAL_COUNT);
  s.WATER_BODY_VOLUME.create(g.WATER_BODY_COUNT);
}

// Tower line j: the outlet, its window and target, its ports.
void read_tower_line(const Model& model, io::CardReader& cards, SelectiveTowerState& s, Int j) {
  const auto& st = model.structures;
  cards.next_line();
  s.TOWER_KIND(j) = cards.word_field(selective_column(1));
  s.TOWER_BRANCH(j) = cards.int_field(selective_column(2));
  s.TOWER_OUTLET(j) = cards.int_field(selective_column(3));
  s.TOWER_YEARLY_WORD(j) = cards.word_field(selective_column(4));
  s.TOWER_START_DAY(j) = cards.real_field(selective_column(5));
  s.TOWER_END_DAY(j) = cards.real_field(selective_column(6));
  s.TOWER_TARGET_TEMPERATURE(j) = cards.real_field(selective_column(7));
  const Int ports = cards.int_field(selective_column(8));
  // The count must pass before the loop, because it sets how many fields are read and which
  // columns of TOWER_ELEVATIONS are written.
  check_selective_range(cards, 8, "TOWER_ELEVATION_COUNT", ports, 0, TOWER_PORT_LIMIT, "a port count");
  s.TOWER_ELEVATION_COUNT(j) = ports;
  // Port 1 is read from column 73, port 2 from column 81, port 10 from column 145.
  for (Int n = 1; n <= ports; ++n)
    s.TOWER_ELEVATIONS(j, n) = cards.real_field(FIRST_PORT_COLUMN + FIELD_WIDTH * (n - 1));
  // This has to precede the lookup below, where branch and outlet index the elevation tables.
  check_selective_outlet(model, cards, s.TOWER_KIND(j), s.TOWER_BRANCH(j), 2, "TOWER_BRANCH", s.TOWER_OUTLET(j), 3,
               "TOWER_OUTLET");
  if (s.TOWER_KIND(j) == STRUCTURE_KIND) {
    // The outlet's elevation at reading goes just behind the listed ports: with 4 ports it is
    // entry 5. TOWER_ELEVATION_COUNT stays 4, so a loop over the count does not meet it.
    s.TOWER_ELEVATIONS(j, ports + 1) = st.STRUCTURE_ELEVATION(s.TOWER_OUTLET(j), s.TOWER_BRANCH(j));
  } else if (s.TOWER_KIND(j) == WITHDRAWAL_KIND) {
    s.TOWER_ELEVATIONS(j, ports + 1) = st.WITHDRAWAL_ELEVATION(s.TOWER_OUTLET(j));
  }
}

// Monitoring line j. A positive segment must lie in a branch, a layer given
// by a negative depth between the boundary layers; a negative segment must
// be one whose outflow temperature the withdrawal output keeps.
void read_monitor_line(const Model& model, io::CardReader& cards, SelectiveTowerState& s, Int j) {
  const auto& g = model.global;
  cards.next_line();
  const Int m = cards.int_field(selective_column(1));
  const Real d = cards.real_field(selective_column(2));
  s.TOWER_MONITOR_SEGMENT(j) = m;
  s.TOWER_MONITOR_DEPTH(j) = d;
  s.TOWER_DYNAMIC_WORD(j) = cards.word_field(selective_column(3));
  // The values are stored in any case, but a line that controls nothing is not checked, so
  // leftover numbers in it do not stop a run with towers off.
  const bool controls = s.TOWER_CONTROL_WORD == ON &&
                        (s.TOWER_KIND(j) == STRUCTURE_KIND || s.TOWER_KIND(j) == WITHDRAWAL_KIND);
  if (!controls) return;
  // Segment 0 matches neither branch and passes without a check, whatever the depth.
  if (m > 0) {
    if (!in_some_branch(model, m)) {
      cards.fail(selective_field_name(1, "TOWER_MONITOR_SEGMENT"), "a segment of a branch", std::to_string(m));
    }
    if (d < 0.0) {
      // The fraction is dropped before the test: -2.9 means layer 2 and passes, -1.9 means layer 1
      // and fails.
      const Real layer = std::trunc(std::fabs(d));
      if (layer < 2.0 || layer > g.LAYER_COUNT - 1) {
        cards.fail(selective_field_name(2, "TOWER_MONITOR_DEPTH"),
                   "a depth of 0 m or more, or minus a layer number from 2 to " + std::to_string(g.LAYER_COUNT - 1),
                   cards.text_field(selective_column(2), FIELD_WIDTH));
      }
    }
  } else if (m < 0) {
    // The sign only marks the kind of monitoring, so the lookup takes the positive segment number;
    // position 0 counts as not listed. With the withdrawal output off, the lookup is not made and
    // the segment is refused.
    const bool watched = model.logicc.WITHDRAWAL_OUTPUT_ON && withdrawal_output_position(model, -m) != 0;
    if (!watched) {
      cards.fail(selective_field_name(1, "TOWER_MONITOR_SEGMENT"),
                 "minus a segment listed for withdrawal output (card #115, with the output on)", std::to_string(m));
    }
  }
}

}  // namespace

void read_selective_tower_sections(const Model& model, io::CardReader& cards, SelectiveTowerState& s) {
  const auto& g = model.global;
  cards.set_place("the output interval (line 4)");
  cards.skip_lines(3);
  cards.next_line();
  s.SELECTIVE_OUTPUT_INTERVAL = cards.real_field(selective_column(1));
  s.NEXT_SELECTIVE_OUTPUT_DAY = g.START_DAY;

  cards.set_place("the tower control (line 7)");
  cards.skip_lines(2);
  cards.next_line();
  s.TOWER_CONTROL_WORD = cards.word_field(selective_column(1));
  s.TOWER_COUNT = selective_count_at(cards, 2, "TOWER_COUNT");
  s.TOWER_UPDATE_INTERVAL = cards.real_field(selective_column(3));
  s.NEXT_TOWER_UPDATE_DAY = g.START_DAY;
  // The room is 1950 - 1009 - 1 = 940 towers; tower 940 would use unit 1949, the last one before
  // the output files.
  const Int unit_room = SELECTIVE_FIRST_OUTPUT_UNIT - SELECTIVE_DYNAMIC_UNIT_BASE - 1;
  check_selective_range(cards, 2, "TOWER_COUNT", s.TOWER_COUNT, 0, unit_room,
              "a tower count whose dynamic-file units 1010.. stay below 1950");
  // The arrays are created only after the count has passed both checks, so a negative or oversized
  // count never becomes an array size.
  create_tower_arrays(model, s);

  begin_selective_section(cards, "the tower lines");
  // All tower lines come before the first monitoring line, so every tower's kind is known when its
  // monitoring point is checked.
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) read_tower_line(model, cards, s, j);
  begin_selective_section(cards, "the monitoring lines");
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) read_monitor_line(model, cards, s, j);
  begin_selective_section(cards, "the submerge lines");
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
    cards.next_line();
    s.TOWER_SUBMERGE_WORD(j) = cards.word_field(selective_column(1));
  }
}

// Reads the split control and the pairs of outlets, then orders each pair by elevation. Every line
// is read and checked first, so the ordering pass can index the elevation tables without checks of
// its own.
void read_selective_split_sections(const Model& model, io::CardReader& cards, SELECTIVE1& s) {
  const auto& st = model.structures;
  begin_selective_section(cards, "the split control");
  cards.next_line();
  s.SPLIT_CONTROL_WORD = cards.word_field(selective_column(1));
  s.SPLIT_COUNT = selective_count_at(cards, 2, "SPLIT_COUNT");
  const Int P = s.SPLIT_COUNT;
  s.SPLIT_KIND.create(P);
  s.SPLIT_BRANCH.create(P);
  s.SPLIT_YEARLY_WORD.create(P);
  s.SPLIT_START_DAY.create(P);
  s.SPLIT_END_DAY.create(P);
  s.SPLIT_TARGET_TEMPERATURE.create(P);
  s.SPLIT_OUTLET_COUNT.create(P);
  s.SPLIT_OUTLETS.create(P, SPLIT_OUTLET_COLUMNS);
  s.SPLIT_OUTLETS_BY_ELEVATION.create(P, SPLIT_OUTLET_COLUMNS);
  s.SPLIT_DRY_OUTLET_WORD.create(P);
  // At least two entries are created, even with no split or a single one.
  s.SPLIT_OUTLET_LAYER.create(P < 2 ? 2 : P);

  begin_selective_section(cards, "the split lines");
  for (Int k = 1; k <= P; ++k) {
    cards.next_line();
    s.SPLIT_KIND(k) = cards.word_field(selective_column(1));
    s.SPLIT_BRANCH(k) = cards.int_field(selective_column(2));
    s.SPLIT_YEARLY_WORD(k) = cards.word_field(selective_column(3));
    s.SPLIT_START_DAY(k) = cards.real_field(selective_column(4));
    s.SPLIT_END_DAY(k) = cards.real_field(selective_column(5));
    s.SPLIT_TARGET_TEMPERATURE(k) = cards.real_field(selective_column(6));
    // The field is still read as an integer, so a malformed count is reported although its value
    // is not used.
    cards.int_field(selective_column(7));  // the outlet count read is replaced: a split has two outlets
    s.SPLIT_OUTLET_COUNT(k) = 2;
    s.SPLIT_OUTLETS(k, 1) = cards.int_field(selective_column(8));
    s.SPLIT_OUTLETS(k, 2) = cards.int_field(selective_column(9));
    s.SPLIT_DRY_OUTLET_WORD(k) = cards.word_field(selective_column(10));
    const Word& kind = s.SPLIT_KIND(k);
    // Both outlets are checked against the same branch, as a pair of structures cannot span two
    // branches.
    check_selective_outlet(model, cards, kind, s.SPLIT_BRANCH(k), 2, "SPLIT_BRANCH", s.SPLIT_OUTLETS(k, 1), 8, "SPLIT_OUTLETS");
    check_selective_outlet(model, cards, kind, s.SPLIT_BRANCH(k), 2, "SPLIT_BRANCH", s.SPLIT_OUTLETS(k, 2), 9, "SPLIT_OUTLETS");
    const bool controls = kind == STRUCTURE_KIND || kind == WITHDRAWAL_KIND;
    // A pair naming one outlet twice would have nothing to divide the release between. Kinds that
    // control nothing may repeat a number.
    if (controls && s.SPLIT_OUTLETS(k, 1) == s.SPLIT_OUTLETS(k, 2)) {
      cards.fail(selective_field_name(9, "SPLIT_OUTLETS"), "an outlet other than the first of the pair",
                 std::to_string(s.SPLIT_OUTLETS(k, 2)));
    }
  }

  // The pair with the higher centre line first; equal elevations and other
  // kinds keep the order read.
  for (Int k = 1; k <= P; ++k) {
    // The whole row is copied first; the swap below then touches only the first two places, and
    // SPLIT_OUTLETS keeps the order read.
    for (Int n = 1; n <= SPLIT_OUTLET_COLUMNS; ++n) s.SPLIT_OUTLETS_BY_ELEVATION(k, n) = s.SPLIT_OUTLETS(k, n);
    const Int first = s.SPLIT_OUTLETS(k, 1);
    const Int second = s.SPLIT_OUTLETS(k, 2);
    bool second_higher = false;
    if (s.SPLIT_KIND(k) == STRUCTURE_KIND) {
      const Int jb = s.SPLIT_BRANCH(k);
      // The elevations are those held at reading, which in SELECTIVEINIT is before the starting
      // ports are chosen. With outlet 3 at 100 m and outlet 5 at 110 m, the pair 3, 5 becomes 5,
      // 3.
      second_higher = st.STRUCTURE_ELEVATION(second, jb) > st.STRUCTURE_ELEVATION(first, jb);
    } else if (s.SPLIT_KIND(k) == WITHDRAWAL_KIND) {
      second_higher = st.WITHDRAWAL_ELEVATION(second) > st.WITHDRAWAL_ELEVATION(first);
    }
    if (second_higher) {
      s.SPLIT_OUTLETS_BY_ELEVATION(k, 1) = second;
      s.SPLIT_OUTLETS_BY_ELEVATION(k, 2) = first;
    }
  }
}

void read_critical_temperatures(const Model& model, io::CardReader& cards, SelectiveTowerState& s,
                                int values_per_line) {
  const Int W = model.global.WATER_BODY_COUNT;
  begin_selective_section(cards, "the critical-temperature count");
  cards.next_line();
  s.CRITICAL_TEMPERATURE_COUNT = selective_count_at(cards, 1, "CRITICAL_TEMPERATURE_COUNT");
  // With a count of zero, the arrays have no columns and the loop below reads nothing, but the two
  // heading lines must still be there.
  const Int C = s.CRITICAL_TEMPERATURE_COUNT;
  s.CRITICAL_TEMPERATURE.create(W, C);
  s.CRITICAL_TEMPERATURE_VOLUME.create(W, C);
  begin_selective_section(cards, "the critical-temperature lines");
  io::ListLayout layout;
  // Values start in field 1, at column 9. With 12 water bodies and 10 values a line, each critical
  // temperature takes two lines, of 10 and 2 values.
  layout.first_column = selective_column(1);
  layout.fields_per_line = values_per_line;
  layout.width = FIELD_WIDTH;
  for (Int i = 1; i <= C; ++i) {
    // The place is set for each temperature, so a failure names the one being read and not just
    // the section.
    cards.set_place("critical temperature " + std::to_string(i));
    const auto values = cards.real_list(W, layout);
    // The list counts from 0 and the table from 1, hence the shift by one.
    for (Int jw = 1; jw <= W; ++jw) s.CRITICAL_TEMPERATURE(jw, i) = values[static_cast<std::size_t>(jw - 1)];
  }
}

}  // namespace q5
