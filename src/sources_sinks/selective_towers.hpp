// What the towers of both selective-withdrawal variants share: the day a
// window is tested on, the starting ports, and the dynamic target files.
//
// A window [start, end) is on the run's clock (JDAY) when its yearly word is
// "     OFF", otherwise on the day of the year: WHOLE_JULIAN_DAY plus the
// fraction of the current day.
//
// Dynamic target file "dynselective"j".npt" of tower j, on unit 1009 + j:
// three heading lines, then records of the day (columns 1-8) and the target
// temperature (columns 9-16). The set-up makes the first record's target
// the tower's at once and holds the second as the pending record; each
// tower update takes every pending record whose day has come. A file that
// ends before the run needs its next record is a q5::InputError naming the
// file and the line.
#pragma once

#include "core/array.hpp"
#include <string>

#include "core/text.hpp"

namespace q5 {

class Model;
struct SelectiveTowerState;

// The day a window with this yearly word is tested on.
Real window_day(const Model& model, const Word& yearly_word);
// Whether the window [start, end) with this yearly word holds the present day.
bool window_open(const Model& model, const Word& yearly_word, Real start, Real end);

// Starting ports, for the towers whose window is open now: the first listed
// port below the water surface at the outlet (ELWS of DS of a structure's
// branch, of a withdrawal's segment) becomes the outlet's tower level, and
// with `move_outlets` its centre-line elevation; without such a port nothing
// changes. When several towers name one outlet the last that finds a port wins.
void choose_starting_ports(Model& model, SelectiveTowerState& s, bool move_outlets);

// Opens a dynamic target file (towers' or blending groups') on `unit`:
// the first record's temperature becomes `target` at once, the second is
// held as the pending record (next_day, next_temperature).
void open_dynamic_target_file(Model& model, Int unit, const std::string& name, Real& target, Real& next_day,
                              Real& next_temperature);
// The next record of the dynamic file on `unit` into the pending pair.
void read_dynamic_target_record(Model& model, Int unit, Real& next_day, Real& next_temperature);

// Opens the dynamic file of every tower with TOWER_DYNAMIC_WORD "      ON"
// and reads its first two records.
void open_dynamic_target_files(Model& model, SelectiveTowerState& s);

// A restarted run keeps the schedule days of the run it continues: from
// START_DAY on by whole intervals to the last not after JDAY.
void resume_schedule(Real& next_day, Real interval, Real jday);

// Each dynamic tower takes the target of every pending record dated at or
// before JDAY, reading the next one after it.
void advance_dynamic_targets(Model& model, SelectiveTowerState& s);

}  // namespace q5
