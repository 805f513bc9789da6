/*
 * Finds which ports the towers start at, tells whether a window is open, and feeds dated target
 * temperatures to the towers marked as dynamic. The opening of the dynamic files stores each
 * tower's unit number and pending record, and the later advance reads on from both, so it must
 * come first. All tower state sits in SelectiveTowerState; the clock and the water surface come
 * from the model.
 */
#include "sources_sinks/selective_towers.hpp"

#include <cmath>
#include <string>

#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective_input.hpp"

namespace q5 {

namespace {

const Word STRUCTURE_KIND("      ST");
const Word WITHDRAWAL_KIND("      WD");
const Word ON("      ON");
const Word OFF("     OFF");

constexpr int DYNAMIC_HEADING_LINES = 3;

}  // namespace

Real window_day(const Model& model, const Word& yearly_word) {
  const Real jday = model.global.JDAY;
  if (yearly_word == OFF) return jday;
  // Only the fraction is taken from JDAY: with WHOLE_JULIAN_DAY 45 and JDAY 410.25 the window is
  // tested on 45.25.
  return model.gdayc.WHOLE_JULIAN_DAY + (jday - std::trunc(jday));
}

bool window_open(const Model& model, const Word& yearly_word, Real start, Real end) {
  const Real day = window_day(model, yearly_word);
  // The end day is excluded, so of two windows 100-200 and 200-300 only the second holds day 200.
  // A start at or after the end holds no day.
  return start <= day && day < end;
}

void choose_starting_ports(Model& model, SelectiveTowerState& s, bool move_outlets) {
  auto& st = model.structures;
  const auto& ELWS = model.geomc.ELWS;
  const auto& DS = model.geomc.DS;
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
    const bool structure = s.TOWER_KIND(j) == STRUCTURE_KIND;
    if (!structure && s.TOWER_KIND(j) != WITHDRAWAL_KIND) continue;
    if (!window_open(model, s.TOWER_YEARLY_WORD(j), s.TOWER_START_DAY(j), s.TOWER_END_DAY(j))) continue;
    const Int outlet = s.TOWER_OUTLET(j);
    const Int jb = s.TOWER_BRANCH(j);
    const Real surface = structure ? ELWS(DS(jb)) : ELWS(st.WITHDRAWAL_SEGMENT(outlet));
    for (Int n = 1; n <= s.TOWER_ELEVATION_COUNT(j); ++n) {
      // List order decides, not closeness to the surface: with the surface at 100 and ports 105,
      // 90, 98 the second is taken. A port exactly at the surface is passed over.
      if (!(surface > s.TOWER_ELEVATIONS(j, n))) continue;
      if (structure) {
        s.STRUCTURE_TOWER_LEVEL(outlet, jb) = n;
        if (move_outlets) st.STRUCTURE_ELEVATION(outlet, jb) = s.TOWER_ELEVATIONS(j, n);
      } else {
        s.WITHDRAWAL_TOWER_LEVEL(outlet) = n;
        if (move_outlets) st.WITHDRAWAL_ELEVATION(outlet) = s.TOWER_ELEVATIONS(j, n);
      }
      break;
    }
  }
}

void read_dynamic_target_record(Model& model, Int unit, Real& next_day, Real& next_temperature) {
  io::CardReader records(model.units.text(unit));
  records.set_place("a target record");
  records.next_line();
  next_day = records.real_field(1, 8);
  next_temperature = records.real_field(9, 8);
}

void open_dynamic_target_file(Model& model, Int unit, const std::string& name, Real& target, Real& next_day,
                              Real& next_temperature) {
  io::CardReader records(model.units.open_text(unit, name, io::Status::Old));
  records.set_place("the heading lines");
  records.skip_lines(DYNAMIC_HEADING_LINES);
  read_dynamic_target_record(model, unit, next_day, next_temperature);
  // The second read overwrites next_day, so the first record's day has no effect on when its
  // target applies.
  target = next_temperature;
  read_dynamic_target_record(model, unit, next_day, next_temperature);
}

void open_dynamic_target_files(Model& model, SelectiveTowerState& s) {
  static const io::Format i0("(I0)");
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
    if (s.TOWER_DYNAMIC_WORD(j) != ON) continue;
    s.TOWER_DYNAMIC_UNIT(j) = SELECTIVE_DYNAMIC_UNIT_BASE + j;
    open_dynamic_target_file(model, s.TOWER_DYNAMIC_UNIT(j), "dynselective" + i0.record({j}) + ".npt",
                             s.TOWER_TARGET_TEMPERATURE(j), s.TOWER_DYNAMIC_NEXT_DAY(j),
                             s.TOWER_DYNAMIC_NEXT_TEMPERATURE(j));
  }
}

void resume_schedule(Real& next_day, Real interval, Real jday) {
  // An interval of zero would keep the loop below from ending. For day 10, interval 5 and JDAY 22
  // the loop stops at 20.
  if (!(interval > 0.0)) return;
  while (next_day + interval <= jday) next_day += interval;
}

void advance_dynamic_targets(Model& model, SelectiveTowerState& s) {
  const Real jday = model.global.JDAY;
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
    if (s.TOWER_DYNAMIC_WORD(j) != ON) continue;
    // A loop rather than a single test, so a step that passes several record days ends on the
    // latest target due.
    while (jday >= s.TOWER_DYNAMIC_NEXT_DAY(j)) {
      s.TOWER_TARGET_TEMPERATURE(j) = s.TOWER_DYNAMIC_NEXT_TEMPERATURE(j);
      read_dynamic_target_record(model, s.TOWER_DYNAMIC_UNIT(j), s.TOWER_DYNAMIC_NEXT_DAY(j),
                                 s.TOWER_DYNAMIC_NEXT_TEMPERATURE(j));
    }
  }
}

}  // namespace q5
