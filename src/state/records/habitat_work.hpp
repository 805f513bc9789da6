// The fish-habitat component's private state: the values of "q5_habitat.npt",
// the results of its last periodic call and the units of its branch files.
// Everything is set and created by the component's first call in the run (the
// arrays as their counts are read) and released by its final call; nothing of
// it is in the restart file (a restarted run reads its input again and
// continues its files).
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Columns of HABITAT_COLUMN_MEANS and HABITAT_SURFACE_MEANS.
enum HabitatMean : Int {
  HABITAT_MEAN_DO = 1, HABITAT_MEAN_PO4 = 2, HABITAT_MEAN_NO3 = 3, HABITAT_MEAN_NH4 = 4,
  HABITAT_MEAN_CHLOROPHYLL_A = 5, HABITAT_MEAN_TOTAL_PHOSPHORUS = 6,
  HABITAT_COLUMN_MEAN_COUNT = 6,
  HABITAT_MEAN_EXTINCTION = 7,  // surface means only
  HABITAT_SURFACE_MEAN_COUNT = 7,
};

struct HabitatWork {
  Logical HABITAT_SET_UP = false;        // the first call of this run has read the input and opened the files

  // "q5_habitat.npt"
  Int HABITAT_SPECIES_COUNT = 0;         // fish species
  Text<80> HABITAT_SUMMARY_FILE_NAME;    // whole-model habitat file
  Array<Text<80>, 1> HABITAT_SPECIES_NAME{"HABITAT_SPECIES_NAME"};            // (species)
  Array<Real, 1> HABITAT_TEMPERATURE_MINIMUM{"HABITAT_TEMPERATURE_MINIMUM"};  // (species) lower limit, exclusive (deg C)
  Array<Real, 1> HABITAT_TEMPERATURE_MAXIMUM{"HABITAT_TEMPERATURE_MAXIMUM"};  // (species) upper limit, inclusive (deg C)
  Array<Real, 1> HABITAT_DO_MINIMUM{"HABITAT_DO_MINIMUM"};                    // (species) oxygen minimum, inclusive (g/m3)
  Int HABITAT_WQ_SEGMENT_COUNT = 0;      // chosen segments of the water-quality means
  Text<80> HABITAT_WQ_FILE_NAME;         // whole-column water-quality file
  Array<Int, 1> HABITAT_WQ_SEGMENTS{"HABITAT_WQ_SEGMENTS"};                   // (chosen segment) grid segment I
  Int HABITAT_SURFACE_LAYER_COUNT = 1;   // upper layers of the surface means (at least 1)
  Text<80> HABITAT_SURFACE_FILE_NAME;    // surface water-quality file
  Text<80> HABITAT_SEDIMENT_FILE_NAME;   // segment sediment file

  // Results of the last periodic call.
  Array<Real, 1> HABITAT_VOLUME{"HABITAT_VOLUME"};                            // (species) m3, whole model
  Array<Real, 1> HABITAT_FRACTION{"HABITAT_FRACTION"};                        // (species) of the counted volume
  Array<Real, 2> WATER_BODY_HABITAT_VOLUME{"WATER_BODY_HABITAT_VOLUME"};      // (water body, species) m3
  Array<Real, 2> WATER_BODY_HABITAT_FRACTION{"WATER_BODY_HABITAT_FRACTION"};  // (water body, species)
  Array<Real, 2> BRANCH_HABITAT_VOLUME{"BRANCH_HABITAT_VOLUME"};              // (branch, species) m3
  Array<Real, 2> BRANCH_HABITAT_FRACTION{"BRANCH_HABITAT_FRACTION"};          // (branch, species)
  Array<Real, 1> WATER_BODY_WATER_VOLUME{"WATER_BODY_WATER_VOLUME"};          // (water body) m3 of its counted cells
  Array<Real, 1> BRANCH_WATER_VOLUME{"BRANCH_WATER_VOLUME"};                  // (branch) m3 of its counted cells
  Array<Real, 2> HABITAT_COLUMN_MEANS{"HABITAT_COLUMN_MEANS"};                // (chosen segment, 6) g/m3 (HabitatMean)
  Array<Real, 2> HABITAT_SURFACE_MEANS{"HABITAT_SURFACE_MEANS"};              // (chosen segment, 7) g/m3, the 7th 1/m
  Array<Real, 1> SEGMENT_SEDIMENT_CONTENT{"SEGMENT_SEDIMENT_CONTENT"};        // (SEGMENT_COUNT) g, -99.0 without active layers

  // Files.
  Array<Int, 1> HABITAT_BRANCH_UNITS{"HABITAT_BRANCH_UNITS"};                 // (branch) unit of each branch file
  Logical HABITAT_SEDIMENT_FILE_ON = false;  // oxygen simulated and a water body with the sediment compartment

  template <class F>
  void for_each_array(F&& f) {
    f(HABITAT_SPECIES_NAME);
    f(HABITAT_TEMPERATURE_MINIMUM);
    f(HABITAT_TEMPERATURE_MAXIMUM);
    f(HABITAT_DO_MINIMUM);
    f(HABITAT_WQ_SEGMENTS);
    f(HABITAT_VOLUME);
    f(HABITAT_FRACTION);
    f(WATER_BODY_HABITAT_VOLUME);
    f(WATER_BODY_HABITAT_FRACTION);
    f(BRANCH_HABITAT_VOLUME);
    f(BRANCH_HABITAT_FRACTION);
    f(WATER_BODY_WATER_VOLUME);
    f(BRANCH_WATER_VOLUME);
    f(HABITAT_COLUMN_MEANS);
    f(HABITAT_SURFACE_MEANS);
    f(SEGMENT_SEDIMENT_CONTENT);
    f(HABITAT_BRANCH_UNITS);
  }
};

}  // namespace q5
