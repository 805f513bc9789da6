// The store and the values in force of one end of a branch with an external
// head: the series of its water-surface elevation (m), temperature profile
// (deg C) and concentration profiles (g/m3), the values in force of each, and
// the branches that have an external head there. The opening of the head
// series, their advance and their interpolation work through this binding.
#pragma once

#include "boundary/series_records.hpp"
#include "core/array.hpp"
#include "state/records/time_varying_store.hpp"

namespace q5::boundary {

struct HeadEndBinding {
  ItemSeries<1>& elevation_series;      // UPSTREAM_HEAD_ELEVATION or DOWNSTREAM_HEAD_ELEVATION
  ItemSeries<2>& temperature_series;    // (LAYER_COUNT, BRANCH_COUNT)
  ItemSeries<3>& concentration_series;  // (LAYER_COUNT, CONSTITUENT_COUNT, BRANCH_COUNT)
  Array<Real, 1>& elevation;            // in force: ELUH or ELDH
  Array<Real, 2>& temperature;          // in force
  Array<Real, 3>& concentration;        // in force
  const Array<Logical, 1>& present;     // UPSTREAM_EXTERNAL_HEAD or DOWNSTREAM_EXTERNAL_HEAD
};

// The binding of the upstream or the downstream end.
HeadEndBinding head_end_binding(Model& model, HeadEnd end);

}  // namespace q5::boundary
