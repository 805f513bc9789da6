// "q5_envirprf.npt": the settings of the environmental-performance
// statistics, in fixed columns. Lines 1-2, 4-5, 7-8 and the two lines before
// the derived constituents are headings; every constituent and every
// derived constituent has its line, selected or not.
//
//   3       9-16 I8 interval count N (at least 1); 22-24 window switch;
//           25-32, 33-40 F8.0 window start and end days; 41-48, 49-56 I8
//           first and last segment of the range
//   6       14-16 velocity switch, 17-24 and 25-32 F8.3 width and top (m/s);
//           38-40, 41-48, 49-56 the same for temperature (deg C); 62-64,
//           65-72, 73-80 for the water depth (m)
//   9..     per constituent in index order: 14-16 switch, 17-24 and 25-32
//           F8.0 width and top in output units
//   then    per derived constituent, laid out the same
//
// A switch is the right-hand three columns of its 8-column field and is on
// only as " ON". An F8.3 field written without a point has three implied
// decimals.
#include <algorithm>
#include <string>

#include "fish/envirp.hpp"
#include "io/card_reader.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* kSettingsFile = "q5_envirprf.npt";
constexpr int kScaleDecimals = 3;  // implied decimals of the velocity, temperature and depth fields

CriterionSwitch switch_field(const io::CardReader& cards, int col_first) {
  return CriterionSwitch(cards.text_field(col_first, 3));
}

// A scale of line 6: the switch, then the width and the top.
void read_scale(const io::CardReader& cards, int switch_column, CriterionSwitch& on, Real& width, Real& top) {
  on = switch_field(cards, switch_column);
  width = cards.real_field(switch_column + 3, 8, kScaleDecimals);
  top = cards.real_field(switch_column + 11, 8, kScaleDecimals);
}

// One line per item, index order: switch, width and top (as written).
void read_item_lines(io::CardReader& cards, const char* kind, Int count, Array<CriterionSwitch, 1>& on,
                     Array<Real, 1>& width, Array<Real, 1>& top) {
  for (Int n = 1; n <= count; ++n) {
    cards.set_place(std::string(kind) + " " + std::to_string(n));
    cards.next_line();
    on(n) = switch_field(cards, 14);
    width(n) = cards.real_field(17, 8);
    top(n) = cards.real_field(25, 8);
  }
}

}  // namespace

void read_environmental_performance_settings(Model& model) {
  auto& e = model.envirpmod;
  const int unit = e.CRITERION_FILE_UNIT;
  io::CardReader cards(model.units.open_text(unit, kSettingsFile, io::Status::Old));
  cards.set_place("intervals and window");
  cards.skip_lines(2);
  cards.next_line();
  e.CRITERION_INTERVAL_COUNT = cards.int_field(9, 8);
  // Every scale has its intervals 1..N: without one there is nowhere to
  // count a value.
  if (e.CRITERION_INTERVAL_COUNT < 1) {
    cards.fail("columns 9-16 (interval count)", "at least 1", std::to_string(e.CRITERION_INTERVAL_COUNT));
  }
  e.CRITERION_WINDOW_SWITCH = switch_field(cards, 22);
  e.CRITERION_WINDOW_START_DAY = cards.real_field(25, 8);
  e.CRITERION_WINDOW_END_DAY = cards.real_field(33, 8);
  e.CRITERION_FIRST_SEGMENT = cards.int_field(41, 8);
  e.CRITERION_LAST_SEGMENT = cards.int_field(49, 8);

  cards.set_place("velocity, temperature and depth scales");
  cards.skip_lines(2);
  cards.next_line();
  read_scale(cards, 14, e.VELOCITY_CRITERION_SWITCH, e.VELOCITY_CRITERION_INTERVAL, e.VELOCITY_CRITERION_TOP);
  read_scale(cards, 38, e.TEMPERATURE_CRITERION_SWITCH, e.TEMPERATURE_CRITERION_INTERVAL,
             e.TEMPERATURE_CRITERION_TOP);
  read_scale(cards, 62, e.DEPTH_CRITERION_SWITCH, e.DEPTH_CRITERION_INTERVAL, e.DEPTH_CRITERION_TOP);

  cards.set_place("constituent headings");
  cards.skip_lines(2);
  read_item_lines(cards, "constituent", model.global.CONSTITUENT_COUNT, e.CONSTITUENT_CRITERION_SWITCH,
                  e.CONSTITUENT_CRITERION_INTERVAL, e.CONSTITUENT_CRITERION_TOP);
  cards.set_place("derived constituent headings");
  cards.skip_lines(2);
  read_item_lines(cards, "derived constituent", model.global.DERIVED_CONSTITUENT_COUNT, e.DERIVED_CRITERION_SWITCH,
                  e.DERIVED_CRITERION_INTERVAL, e.DERIVED_CRITERION_TOP);
  model.units.close(unit);
}

}  // namespace q5
