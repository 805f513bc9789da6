/*
 * Runs the environmental-performance statistics from set-up through repeated snapshots to the
 * final files. ENVIRP chooses the stage from OUTPUT_CALL_STATE, and
 * ENVIRONMENTAL_PERFORMANCE_SET_UP records whether the arrays exist, so that the first periodic
 * call sets them up and the final call writes only when there is something to write.
 * CRITERION_PREVIOUS_CALL and CRITERION_LAST_DAY carry the time from one call to the next, from
 * which each snapshot gets its weight in seconds.
 */
#include "fish/envirp.hpp"

#include <algorithm>

#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const CriterionSwitch kOn(" ON");
constexpr Real kSecondsPerDay = 86400.0;

// Fills the selection list with the indices 1..count whose switch is on, in
// increasing order, and returns how many there are.
Int select_items(const Array<CriterionSwitch, 1>& on, Int count, Array<Int, 1>& list) {
  Int selected = 0;
  for (Int n = 1; n <= count; ++n) {
    // The list stays packed from 1: switches on at 2 and 5 give list(1) = 2, list(2) = 5 and a
    // result of 2. Entries past that count are not written, so readers must stop at it.
    if (on(n) == kOn) list(++selected) = n;
  }
  return selected;
}

}  // namespace

void set_up_environmental_performance(Model& model) {
  auto& g = model.global;
  auto& e = model.envirpmod;
  const Int nc = std::max<Int>(g.CONSTITUENT_COUNT, 0);
  const Int nd = std::max<Int>(g.DERIVED_CONSTITUENT_COUNT, 0);
  // 1-2: the settings per item and the selection lists.
  e.CRITERION_TIME_WEIGHT = g.DLT;
  e.CRITERION_PREVIOUS_CALL = false;
  e.CONSTITUENT_CRITERION_SWITCH.create(nc);
  e.CONSTITUENT_CRITERION_INTERVAL.create(nc);
  e.CONSTITUENT_CRITERION_TOP.create(nc);
  e.DERIVED_CRITERION_SWITCH.create(nd);
  e.DERIVED_CRITERION_INTERVAL.create(nd);
  e.DERIVED_CRITERION_TOP.create(nd);
  e.CRITERION_CONSTITUENT_LIST.create(nc);
  e.CRITERION_DERIVED_LIST.create(nd);
  // An item for which the settings reader stores no switch then still holds a defined value when
  // select_items compares it.
  e.CONSTITUENT_CRITERION_SWITCH.fill(CriterionSwitch());
  e.DERIVED_CRITERION_SWITCH.fill(CriterionSwitch());
  // 3: the unit, 4: the settings file.
  e.CRITERION_FILE_UNIT = g.NEXT_FILE_UNIT++;
  e.CRITERION_CONSTITUENT_COUNT = 0;
  e.CRITERION_DERIVED_COUNT = 0;
  // The reader needs the file unit and the per-item arrays from above, while the selection lists
  // and the interval count used below must wait until it has run.
  read_environmental_performance_settings(model);
  // 5: the selection lists.
  e.CRITERION_CONSTITUENT_COUNT = select_items(e.CONSTITUENT_CRITERION_SWITCH, nc, e.CRITERION_CONSTITUENT_LIST);
  e.CRITERION_DERIVED_COUNT = select_items(e.DERIVED_CRITERION_SWITCH, nd, e.CRITERION_DERIVED_LIST);
  // 6: accumulators and results, all zero.
  const Int n = e.CRITERION_INTERVAL_COUNT;
  e.TEMPERATURE_CRITERION_VOLUME_TIME.create(n);
  e.VELOCITY_CRITERION_VOLUME_TIME.create(n);
  e.DEPTH_CRITERION_TIME.create(n);
  // Rows are addressed by position in the selection list, not by constituent number. With nc rows
  // there is room even when every constituent is selected.
  e.CONSTITUENT_CRITERION_VOLUME_TIME.create(nc, n);
  e.CONSTITUENT_CRITERION_WEIGHTED_SUM.create(nc);
  e.CONSTITUENT_CRITERION_TOTAL.create(nc);
  e.DERIVED_CRITERION_VOLUME_TIME.create(nd, n);
  e.DERIVED_CRITERION_WEIGHTED_SUM.create(nd);
  e.DERIVED_CRITERION_TOTAL.create(nd);
  e.CONSTITUENT_CRITERION_LEVELS.create(nc, n);
  e.CONSTITUENT_CRITERION_FRACTION_SUM.create(nc);
  e.CONSTITUENT_CRITERION_MEAN.create(nc);
  e.DERIVED_CRITERION_LEVELS.create(nd, n);
  e.DERIVED_CRITERION_FRACTION_SUM.create(nd);
  e.DERIVED_CRITERION_MEAN.create(nd);
  for (auto* a : {&e.TEMPERATURE_CRITERION_VOLUME_TIME, &e.VELOCITY_CRITERION_VOLUME_TIME, &e.DEPTH_CRITERION_TIME,
                  &e.CONSTITUENT_CRITERION_WEIGHTED_SUM, &e.CONSTITUENT_CRITERION_TOTAL,
                  &e.DERIVED_CRITERION_WEIGHTED_SUM, &e.DERIVED_CRITERION_TOTAL,
                  &e.CONSTITUENT_CRITERION_FRACTION_SUM, &e.CONSTITUENT_CRITERION_MEAN,
                  &e.DERIVED_CRITERION_FRACTION_SUM, &e.DERIVED_CRITERION_MEAN}) {
    a->fill(0.0);
  }
  for (auto* a : {&e.CONSTITUENT_CRITERION_VOLUME_TIME, &e.DERIVED_CRITERION_VOLUME_TIME,
                  &e.CONSTITUENT_CRITERION_LEVELS, &e.DERIVED_CRITERION_LEVELS}) {
    a->fill(0.0);
  }
  // The release only walks the arrays, so these scalar sums have to be cleared here for a new
  // set-up to start from zero.
  e.CRITERION_TOTAL_VOLUME_TIME = 0.0;
  e.TEMPERATURE_CRITERION_WEIGHTED_SUM = 0.0;
  e.TEMPERATURE_CRITERION_TOTAL = 0.0;
  e.VELOCITY_CRITERION_WEIGHTED_SUM = 0.0;
  e.VELOCITY_CRITERION_TOTAL = 0.0;
  e.DEPTH_CRITERION_WEIGHTED_SUM = 0.0;
  e.DEPTH_CRITERION_TOTAL = 0.0;
  e.ENVIRONMENTAL_PERFORMANCE_SET_UP = true;
}

void release_environmental_performance(Model& model) {
  auto& e = model.envirpmod;
  e.for_each_array([](auto& array) {
    // The check lets the release run over arrays that were never created.
    if (array.created()) array.release();
  });
  // Clearing the flag makes a later periodic call set everything up again instead of adding to
  // released arrays.
  e.ENVIRONMENTAL_PERFORMANCE_SET_UP = false;
}

void ENVIRP(Model& model) {
  auto& g = model.global;
  auto& e = model.envirpmod;
  if (g.OUTPUT_CALL_STATE == ENVIRP_FINAL_CALL) {
    // The final call takes no snapshot of its own, so the time since the last periodic call is not
    // credited to any interval.
    if (e.ENVIRONMENTAL_PERFORMANCE_SET_UP) {
      write_environmental_performance_files(model);
      release_environmental_performance(model);
    } else {
      write_warning(model,
                    "Environmental performance: the run ended before the first time-series output, so no "
                    "statistics were gathered and no envrprf file is written");
    }
  } else {
    if (!e.ENVIRONMENTAL_PERFORMANCE_SET_UP) set_up_environmental_performance(model);
    // The first call of a run, fresh or restarted, has no previous call to
    // measure from: it is credited with the step just taken.
    e.CRITERION_TIME_WEIGHT = e.CRITERION_PREVIOUS_CALL ? (g.JDAY - e.CRITERION_LAST_DAY) * kSecondsPerDay : g.DLT;
    // From the next call on, the weight is the time since CRITERION_LAST_DAY: going from day 10.0
    // to 10.25 gives 0.25 * 86400 = 21600 s.
    e.CRITERION_PREVIOUS_CALL = true;
    accumulate_environmental_performance(model);
  }
  // This also runs when the snapshot was skipped outside the window, so the first snapshot inside
  // the window is weighted only with the time since the preceding call, not with the whole time
  // skipped.
  e.CRITERION_LAST_DAY = g.JDAY;
}

}  // namespace q5
