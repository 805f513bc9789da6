// The store and the values in force of one end of a branch with an external
// head: water-surface elevation (m), temperature profile (deg C) and
// concentration profiles (g/m3), each as the last and the next record with
// their days (Julian day). The opening of the head series and its advance
// work through the same binding.
#pragma once

#include "boundary/series_records.hpp"
#include "core/array.hpp"

namespace q5::boundary {

struct HeadEndBinding {
  Array<Int, 1>& elevation_unit;
  Array<Real, 1>& next_elevation_day;
  Array<Real, 1>& last_elevation_day;
  Array<Real, 1>& next_elevation;
  Array<Real, 1>& last_elevation;
  Array<Real, 1>& next_temperature_day;
  Array<Real, 1>& last_temperature_day;
  Array<Real, 2>& next_temperature;
  Array<Real, 2>& last_temperature;
  Array<Real, 1>& next_concentration_day;
  Array<Real, 1>& last_concentration_day;
  Array<Real, 3>& next_concentration;
  Array<Real, 3>& last_concentration;
  Array<Real, 1>& elevation;      // ELUH or ELDH
  Array<Real, 2>& temperature;    // in force
  Array<Real, 3>& concentration;  // in force
};

// The binding of the upstream or the downstream end.
HeadEndBinding head_end_binding(Model& model, HeadEnd end);

}  // namespace q5::boundary
