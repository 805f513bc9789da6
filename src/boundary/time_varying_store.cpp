/*
 * Sizes, initialises and releases the arrays that hold the boundary series. Creation takes its
 * extents from the run's counts, then resets the table of check files and derives which items have
 * a concentration file. The opening code relies on those flags to decide whether to open and read
 * such a file. Release empties the arrays and the table together, so the store must be created
 * again before its next use.
 */
#include "boundary/time_varying_store.hpp"

#include "boundary/time_varying_data.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Extents of every array of the store, from the counts of the run; the
// second argument of a series says whether it is interpolated (keeps the
// values of the record in force).
void create_store_arrays(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  // Short names for the extents below; a count that changes after this call does not resize the
  // arrays.
  const Int W = g.WATER_BODY_COUNT, B = g.BRANCH_COUNT, T = g.TRIBUTARY_COUNT;
  const Int C = g.CONSTITUENT_COUNT, L = g.LAYER_COUNT, S = g.STRUCTURE_COUNT;
  s.WIND_SHELTER.create(g.SEGMENT_COUNT, false);
  s.METEOROLOGY.create(W, true, METEOROLOGY_VALUE_COUNT, W);
  s.LIGHT_EXTINCTION.create(W, true, W);
  s.WITHDRAWAL.create(g.WITHDRAWAL_COUNT, true);
  s.TRIBUTARY_FLOW.create(T, true, T);
  s.TRIBUTARY_TEMPERATURE.create(T, true, T);
  // The first extent covers the per-item fields, such as FILE_UNIT(jt) and LAST_DAY(jt); those
  // after the flag shape the values, here NEXT(jc, jt) with the constituent first and the item
  // last.
  s.TRIBUTARY_CONCENTRATION.create(T, true, C, T);
  s.INFLOW.create(B, true, B);
  s.INFLOW_TEMPERATURE.create(B, true, B);
  s.INFLOW_CONCENTRATION.create(B, true, C, B);
  s.OUTFLOW.create(B, true, S, B);
  s.DYNAMIC_ELEVATION.create(B, false, S, B);
  s.PRECIPITATION.create(B, false, B);
  s.PRECIPITATION_TEMPERATURE.create(B, false, B);
  s.PRECIPITATION_CONCENTRATION.create(B, false, C, B);
  s.DISTRIBUTED_TRIBUTARY_FLOW.create(B, true, B);
  s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.create(B, true, B);
  s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.create(B, true, C, B);
  s.UPSTREAM_HEAD_ELEVATION.create(B, true, B);
  s.UPSTREAM_HEAD_TEMPERATURE.create(B, true, L, B);
  // Head profiles carry a value per layer, so the layer index comes before constituent and branch.
  s.UPSTREAM_HEAD_CONCENTRATION.create(B, true, L, C, B);
  s.DOWNSTREAM_HEAD_ELEVATION.create(B, true, B);
  s.DOWNSTREAM_HEAD_TEMPERATURE.create(B, true, L, B);
  s.DOWNSTREAM_HEAD_CONCENTRATION.create(B, true, L, C, B);
  s.GATE.create(g.GATE_COUNT, false);
  s.PIPE.create(g.PIPE_COUNT, false);
  s.PUMP.create(g.PUMP_COUNT, false, PUMP_SETTING_COUNT, g.PUMP_COUNT);
  s.DYNAMIC_ELEVATION_STRUCTURE_COUNT.create(B);
  s.DYNAMIC_ELEVATION_STRUCTURES.create(S, B);
  s.NEGATIVE_SOLAR_NOTED.create(W);
  s.TRIBUTARY_CONCENTRATION_ON.create(T);
  s.INFLOW_CONCENTRATION_ON.create(B);
  s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON.create(B);
  s.PRECIPITATION_CONCENTRATION_ON.create(B);
  // The check units get an extent for every item, though a tributary's entry is set only when its
  // carbon is computed from pH.
  s.TRIBUTARY_TIC_CHECK_UNIT.create(T);
  s.INFLOW_TIC_CHECK_UNIT.create(B);
  s.DISTRIBUTED_TRIBUTARY_TIC_CHECK_UNIT.create(B);
  s.PRECIPITATION_TIC_CHECK_UNIT.create(B);
  s.UPSTREAM_HEAD_TIC_CHECK_UNIT.create(B);
  s.DOWNSTREAM_HEAD_TIC_CHECK_UNIT.create(B);
}

// An item has a concentration file when water quality is simulated and at
// least one constituent of its kind is switched on for it.
void set_concentration_flags(Model& model) {
  const auto& g = model.global;
  const bool constituents_on = model.global.CONSTITUENTS_ON;
  auto& s = model.time_varying_data;
  const auto& tributary_count = model.structures.TRIBUTARY_CONSTITUENT_COUNT;
  const auto& inflow_count = model.tvdc.INFLOW_CONSTITUENT_COUNT;
  const auto& distributed_count = model.tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT;
  const auto& precipitation_count = model.tvdc.PRECIPITATION_CONSTITUENT_COUNT;
  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    // With constituents off the flag is false whatever the count; with them on, a count of 0 also
    // gives false, and the tributary's concentration file is neither opened nor read.
    s.TRIBUTARY_CONCENTRATION_ON(jt) = constituents_on && tributary_count(jt) >= 1;
  }
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    s.INFLOW_CONCENTRATION_ON(jb) = constituents_on && inflow_count(jb) >= 1;
    s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb) = constituents_on && distributed_count(jb) >= 1;
    s.PRECIPITATION_CONCENTRATION_ON(jb) = constituents_on && precipitation_count(jb) >= 1;
  }
}

}  // namespace

void create_time_varying_store(Model& model) {
  create_store_arrays(model);
  auto& s = model.time_varying_data;
  s.DYNAMIC_PIPES_PRESENT = 0;
  // An entry left from an earlier set-up would make open_tic_check_file return its old unit
  // instead of opening the file.
  s.tic_check_units.clear();
  // Must follow the array creation, because the flags are written into arrays created there.
  set_concentration_flags(model);
}

void DEALLOCATE_TIME_VARYING_DATA(Model& model) {
  auto& s = model.time_varying_data;
  // The generic lambda lets one call release arrays of different element types and ranks. The
  // table of check files is a map, so it is cleared separately.
  s.for_each_array([](auto& array) { array.release(); });
  s.tic_check_units.clear();
}

}  // namespace q5
