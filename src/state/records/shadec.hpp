// SHADEC: shading: shade factors, vegetation and topographic shade.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Azimuth sectors of 20 degrees of the topographic shade angles.
inline constexpr Int SHADE_SECTOR_COUNT = 18;

struct SHADEC {
  // per segment (SEGMENT_COUNT)
  Array<Logical, 1> DYNAMIC_SHADE{"DYNAMIC_SHADE"};  // true when the segment's shade value in the shade file is negative

  // per segment: surface exchange, wind, ice and sources (SEGMENT_COUNT)
  Array<Real, 1> SHADE{"SHADE"};  // fraction of the solar radiation that reaches the surface (shading file or shading computation)

  // per segment (SEGMENT_COUNT): shading, one record of the shade file per segment
  Array<Real, 1> SHADE_FILE_VALUE{"SHADE_FILE_VALUE"};                      // first value of the segment's shade record: 0 or more is a fixed shade factor used directly
  Array<Real, 1> SHADE_LEFT_TOP_ELEVATION{"SHADE_LEFT_TOP_ELEVATION"};      // item 2: top elevation (m) of the vegetation on the left bank
  Array<Real, 1> SHADE_RIGHT_TOP_ELEVATION{"SHADE_RIGHT_TOP_ELEVATION"};    // item 3: top elevation of the right-bank vegetation
  Array<Real, 1> SHADE_LEFT_DISTANCE{"SHADE_LEFT_DISTANCE"};                // item 4: distance (m) of the left-bank vegetation from the segment centre line
  Array<Real, 1> SHADE_RIGHT_DISTANCE{"SHADE_RIGHT_DISTANCE"};              // item 5: distance of the right-bank vegetation
  Array<Real, 1> SHADE_LEFT_DENSITY_SEASON{"SHADE_LEFT_DENSITY_SEASON"};    // item 6: left-bank shade reduction factor used while SHADE_SEASON_START_DAY < WHOLE_JULIAN_DAY
  Array<Real, 1> SHADE_LEFT_DENSITY{"SHADE_LEFT_DENSITY"};                  // item 7: left-bank shade reduction factor outside that period
  Array<Real, 1> SHADE_RIGHT_DENSITY_SEASON{"SHADE_RIGHT_DENSITY_SEASON"};  // item 8: right-bank factor within the period
  Array<Real, 1> SHADE_RIGHT_DENSITY{"SHADE_RIGHT_DENSITY"};                // item 9: right-bank factor outside the period
  Array<Real, 1> SHADE_SEASON_START_DAY{"SHADE_SEASON_START_DAY"};          // item 28: first day of the seasonal period
  Array<Real, 1> SHADE_SEASON_END_DAY{"SHADE_SEASON_END_DAY"};              // item 29: last day of the seasonal period

  // per segment and azimuth sector (SEGMENT_COUNT, 18)
  Array<Real, 2> TOPOGRAPHIC_SHADE_ANGLE{"TOPOGRAPHIC_SHADE_ANGLE"};  // items 10-27 of the shade record

  template <class F>
  void for_each_array(F&& f) {
    f(DYNAMIC_SHADE);
    f(SHADE);
    f(SHADE_FILE_VALUE);
    f(SHADE_LEFT_TOP_ELEVATION);
    f(SHADE_RIGHT_TOP_ELEVATION);
    f(SHADE_LEFT_DISTANCE);
    f(SHADE_RIGHT_DISTANCE);
    f(SHADE_LEFT_DENSITY_SEASON);
    f(SHADE_LEFT_DENSITY);
    f(SHADE_RIGHT_DENSITY_SEASON);
    f(SHADE_RIGHT_DENSITY);
    f(SHADE_SEASON_START_DAY);
    f(SHADE_SEASON_END_DAY);
    f(TOPOGRAPHIC_SHADE_ANGLE);
  }
};

}  // namespace q5
