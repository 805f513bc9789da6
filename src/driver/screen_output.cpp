/*
 * Handles two outputs of the time loop that run on day schedules: the habitat, aeration and
 * performance block, and the console lines per water body. Both compare JDAY with a next due day
 * and with a table of dates. The block does not advance the time-series schedule, so it has to run
 * while that schedule still shows the output as due; the console lines advance their own.
 */
#include "driver/time_loop.hpp"

#include "driver/run_clock.hpp"
#include "fish/envirp.hpp"
#include "fish/habitat.hpp"
#include "io/format.hpp"
#include "kinetics/aerate.hpp"
#include "state/model.hpp"

namespace q5 {

void periodic_habitat_block(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  if (g.RESTART_IN && g.OUTPUT_CALL_STATE == 0) m.NEXT_TIME_SERIES_OUTPUT_DAY = g.JDAY;
  const Int next_date = m.TIME_SERIES_OUTPUT_DATE_INDEX + 1;
  // The extent is tested first, so the date table is not read past its last entry.
  const bool date_due = next_date <= m.TIME_SERIES_OUTPUT_DATES.extent(1) && g.JDAY >= m.TIME_SERIES_OUTPUT_DATES(next_date);
  const bool due = g.JDAY >= m.NEXT_TIME_SERIES_OUTPUT_DAY || date_due || g.NIT == 1;
  if (!due) return;
  if (g.FISH_HABITAT_SWITCH == Word("      ON")) FISHHABITAT(model, g.OUTPUT_CALL_STATE);
  if (aeration_active(model)) AERATE_WRITE(model);
  if (g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON")) ENVIRP(model);
  // Set after the calls, so that FISHHABITAT still receives 0 on the first block.
  g.OUTPUT_CALL_STATE = 1;
}

void write_screen_lines(Model& model, std::ostream& console, const WallClock& clock) {
  auto& g = model.global;
  auto& m = model.main;
  const auto& dates = m.SCREEN_OUTPUT_DATES;
  const auto& frequency = m.SCREEN_OUTPUT_FREQUENCY;
  static const io::Format line("(A,F10.3,2(A,F6.0),A,I0)");
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!model.logicc.SCREEN_OUTPUT_ON(jw)) continue;
    Int& n = m.SCREEN_OUTPUT_DATE_INDEX(jw);
    // At most one date is taken per call. A step that passes two dates prints now and again on the
    // next pass.
    if (n < dates.extent(1) && g.JDAY >= dates(n + 1, jw)) {
      ++n;
      // A new date restarts the interval count from the date itself, not from JDAY: date 10 with
      // frequency 0.5 makes 10.5 the next due day.
      m.NEXT_SCREEN_OUTPUT_DAY(jw) = dates(n, jw) + frequency(n, jw);
    } else if (g.JDAY >= m.NEXT_SCREEN_OUTPUT_DAY(jw)) {
      // Adding to the old due day keeps the spacing even when steps overshoot: due at 10.5 and
      // reached at 10.7, the next is 11.0.
      m.NEXT_SCREEN_OUTPUT_DAY(jw) += frequency(n, jw);
    } else {
      continue;
    }
    // each line as it is made: a slow or hanging run shows how far it came
    console << line.record({"JDAY = ", g.JDAY, " DLT = ", g.DLT, " DLTAV = ", g.DLTAV, " NV = ", g.NV}) << std::endl;
    read_run_clock(model, clock);
  }
}

}  // namespace q5
