// The steps of the boundary-series advance, in the order in which
// UPDATE_TIME_VARYING_DATA runs them. Each step advances its series while
// their next record is due and lowers `next_update_day` (days) to their
// next-record day where the series takes part in the next update day.
#pragma once

#include <algorithm>
#include <string>

#include "core/array.hpp"

namespace q5 {
class Model;
}

namespace q5::boundary {

// Far beyond any run: the next update day before any series lowers it.
inline constexpr Real kNoUpdateDay = 1.0e10;

// Place of a record read by the advance, for the messages of the file layer
// (the file and line are named there).
inline std::string advance_place() { return "next record"; }

// Advances one series: while its next record (day `next_day`) is due at
// `jday`, `make_current()` copies the next record into the values in force
// (and the saved copy) and `read_next()` reads the following record into the
// next-record day and values.
template <class MakeCurrent, class ReadNext>
void advance_while_due(Real jday, const Real& next_day, MakeCurrent&& make_current, ReadNext&& read_next) {
  while (jday >= next_day) {
    make_current();
    read_next();
  }
}

inline void lower_update_day(Real& next_update_day, Real next_day) {
  next_update_day = std::min(next_update_day, next_day);
}

// Rows without a water body or branch: wind sheltering, meteorology and light
// extinction (per water body), withdrawals, tributaries.
void advance_wind_sheltering(Model& model);
void advance_meteorology(Model& model, Int jw, Real& next_update_day);
void advance_light_extinction(Model& model, Int jw);
void advance_withdrawals(Model& model, Real& next_update_day);
void advance_tributaries(Model& model, Real& next_update_day);

// Rows of branch jb of water body jw: inflow, structure outflows and their
// elevations, distributed tributary, precipitation, then both heads.
void advance_branch_inflow(Model& model, Int jw, Int jb, Real& next_update_day);
void advance_structure_outflows(Model& model, Int jb, Real& next_update_day);
void advance_distributed_tributary(Model& model, Int jw, Int jb, Real& next_update_day);
void advance_precipitation(Model& model, Int jw, Int jb, Real& next_update_day);
void advance_heads(Model& model, Int jw, Int jb, Real& next_update_day);

// Structure schedules: gates, pipe flow factors, pumps.
void advance_gates(Model& model, Real& next_update_day);
void advance_pipes(Model& model, Real& next_update_day);
void advance_pumps(Model& model, Real& next_update_day);

// The NO_INFLOW, NO_OUTFLOW, NO_WIND and NO_HEAT_EXCHANGE switches, applied
// after every advance.
void apply_hold_off_switches(Model& model);

}  // namespace q5::boundary
