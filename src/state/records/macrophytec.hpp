// MACROPHYTEC: macrophyte groups and columns.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct MACROPHYTEC {
  // three-dimensional arrays
  Array<Real, 3> MACROPHYTE_VERTICAL_PROFILE{"MACROPHYTE_VERTICAL_PROFILE"};      // (LAYER_COUNT, WATER_BODY_COUNT, MACROPHYTE_GROUP_COUNT) initial macrophytes per layer from the vertical-profile file
  Array<Real, 3> MACROPHYTE_LONGITUDINAL_PROFILE{"MACROPHYTE_LONGITUDINAL_PROFILE"};  // (LAYER_COUNT, SEGMENT_COUNT, MACROPHYTE_GROUP_COUNT) initial macrophytes per cell from the longitudinal-profile file

  // per water body and macrophyte group (WATER_BODY_COUNT, MACROPHYTE_GROUP_DIM)
  Array<Word, 2> MACROPHYTE_CALCULATION_OPTION{"MACROPHYTE_CALCULATION_OPTION"};  // "      ON" = the group is simulated in the water body
  Array<Word, 2> MACROPHYTE_OUTPUT_OPTION{"MACROPHYTE_OUTPUT_OPTION"};            // "      ON" = the group is written to the water body's outputs
  Array<Real, 2> INITIAL_MACROPHYTE{"INITIAL_MACROPHYTE"};                        // initial macrophyte concentration
  Array<Logical, 2> MACROPHYTE_ON{"MACROPHYTE_ON"};                               // the group is simulated in the water body
  Array<Logical, 2> MACROPHYTE_OUTPUT_ON{"MACROPHYTE_OUTPUT_ON"};                 // the group is shown in the outputs
  Logical MACROPHYTES_ACTIVE = false;  // some macrophyte group is simulated in some water body

  // per water body and macrophyte group (WATER_BODY_COUNT, MACROPHYTE_GROUP_COUNT)
  Array<Logical, 2> INITIAL_MACROPHYTE_UNIFORM{"INITIAL_MACROPHYTE_UNIFORM"};     // the group is "      ON" and INITIAL_MACROPHYTE is 0 or more
  Array<Logical, 2> INITIAL_MACROPHYTE_VERTICAL{"INITIAL_MACROPHYTE_VERTICAL"};   // the group is "      ON" and INITIAL_MACROPHYTE is exactly -1
  Array<Logical, 2> INITIAL_MACROPHYTE_LONGITUDINAL{"INITIAL_MACROPHYTE_LONGITUDINAL"};  // the group is "      ON" and INITIAL_MACROPHYTE is below -1

  // per macrophyte group (MACROPHYTE_GROUP_DIM): coefficients
  Array<Real, 1> MACROPHYTE_MAX_GROWTH_RATE{"MACROPHYTE_MAX_GROWTH_RATE"};        // maximum growth rate
  Array<Real, 1> MACROPHYTE_MAX_RESPIRATION_RATE{"MACROPHYTE_MAX_RESPIRATION_RATE"};  // maximum respiration rate
  Array<Real, 1> MACROPHYTE_MAX_MORTALITY_RATE{"MACROPHYTE_MAX_MORTALITY_RATE"};  // maximum mortality rate
  Array<Real, 1> MACROPHYTE_LIGHT_SATURATION{"MACROPHYTE_LIGHT_SATURATION"};      // saturating light intensity of the light limitation
  Array<Real, 1> MACROPHYTE_P_HALF_SATURATION{"MACROPHYTE_P_HALF_SATURATION"};    // phosphate half-saturation concentration of growth
  Array<Real, 1> MACROPHYTE_N_HALF_SATURATION{"MACROPHYTE_N_HALF_SATURATION"};    // ammonium half-saturation concentration of growth
  Array<Real, 1> MACROPHYTE_CO2_HALF_SATURATION{"MACROPHYTE_CO2_HALF_SATURATION"};  // carbon-dioxide half-saturation concentration of growth
  Array<Real, 1> MACROPHYTE_POM_FRACTION{"MACROPHYTE_POM_FRACTION"};              // fraction of the mortality that becomes particulate organic matter
  Array<Real, 1> MACROPHYTE_LABILE_POM_FRACTION{"MACROPHYTE_LABILE_POM_FRACTION"};  // labile share of that particulate matter, the rest refractory
  Array<Real, 1> MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION{"MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION"};  // fraction of the phosphorus uptake taken from the sediment instead of the water
  Array<Real, 1> MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION{"MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION"};  // fraction of the nitrogen uptake taken from the sediment
  Array<Real, 1> MACROPHYTE_UPWARD_GROWTH_THRESHOLD{"MACROPHYTE_UPWARD_GROWTH_THRESHOLD"};  // amount of macrophytes in a layer of a column above which its net growth passes to the layer
  Array<Real, 1> MACROPHYTE_MAXIMUM_CONCENTRATION{"MACROPHYTE_MAXIMUM_CONCENTRATION"};  // concentration of a column element above which its growth rate is set to zero [also called MACROPHYTE_GROWTH_MINIMUM_CONCENTRATION]
  Array<Real, 1> MACROPHYTE_DRAG_COEFFICIENT{"MACROPHYTE_DRAG_COEFFICIENT"};      // drag coefficient of the plants
  Array<Real, 1> MACROPHYTE_TISSUE_DENSITY{"MACROPHYTE_TISSUE_DENSITY"};          // plant mass per plant volume (g/m3), which turns biomass into plant volume
  Array<Real, 1> MACROPHYTE_AREA_BIOMASS_RATIO{"MACROPHYTE_AREA_BIOMASS_RATIO"};  // divisor of the frontal-area formula of the friction
  Array<Real, 1> MACROPHYTE_AREA_FACTOR{"MACROPHYTE_AREA_FACTOR"};                // multiplier of the frontal-area formula
  Array<Real, 1> MACROPHYTE_TEMPERATURE_T1{"MACROPHYTE_TEMPERATURE_T1"};          // lower temperature of the rising limb of the temperature multiplier
  Array<Real, 1> MACROPHYTE_TEMPERATURE_T2{"MACROPHYTE_TEMPERATURE_T2"};          // upper temperature of the rising limb
  Array<Real, 1> MACROPHYTE_TEMPERATURE_T3{"MACROPHYTE_TEMPERATURE_T3"};          // lower temperature of the falling limb
  Array<Real, 1> MACROPHYTE_TEMPERATURE_T4{"MACROPHYTE_TEMPERATURE_T4"};          // upper temperature of the falling limb
  Array<Real, 1> MACROPHYTE_TEMPERATURE_K1{"MACROPHYTE_TEMPERATURE_K1"};          // multiplier at T1
  Array<Real, 1> MACROPHYTE_TEMPERATURE_K2{"MACROPHYTE_TEMPERATURE_K2"};          // multiplier at T2
  Array<Real, 1> MACROPHYTE_TEMPERATURE_K3{"MACROPHYTE_TEMPERATURE_K3"};          // multiplier at T3
  Array<Real, 1> MACROPHYTE_TEMPERATURE_K4{"MACROPHYTE_TEMPERATURE_K4"};          // multiplier at T4
  Array<Real, 1> MACROPHYTE_P_FRACTION{"MACROPHYTE_P_FRACTION"};                  // phosphorus content of the plants
  Array<Real, 1> MACROPHYTE_N_FRACTION{"MACROPHYTE_N_FRACTION"};                  // nitrogen content
  Array<Real, 1> MACROPHYTE_C_FRACTION{"MACROPHYTE_C_FRACTION"};                  // carbon content
  Array<Real, 1> MACROPHYTE_LIGHT_EXTINCTION{"MACROPHYTE_LIGHT_EXTINCTION"};      // light extinction per unit macrophyte concentration
  Array<Real, 1> MACROPHYTE_OXYGEN_RESPIRATION_RATIO{"MACROPHYTE_OXYGEN_RESPIRATION_RATIO"};  // oxygen consumed per unit of macrophyte respiration
  Array<Real, 1> MACROPHYTE_OXYGEN_PRODUCTION_RATIO{"MACROPHYTE_OXYGEN_PRODUCTION_RATIO"};  // oxygen produced per unit of macrophyte growth

  // per cell and macrophyte group (LAYER_COUNT, SEGMENT_COUNT, MACROPHYTE_GROUP_DIM)
  Array<Real, 3> MACROPHYTE_CONCENTRATION{"MACROPHYTE_CONCENTRATION"};            // macrophyte concentration of the cell at the new time level
  Array<Real, 3> MACROPHYTE_CONCENTRATION_PREVIOUS{"MACROPHYTE_CONCENTRATION_PREVIOUS"};  // the same at the previous time level
  Array<Real, 3> MACROPHYTE_RISING_TEMPERATURE_FACTOR{"MACROPHYTE_RISING_TEMPERATURE_FACTOR"};  // rising-limb temperature multiplier of the cell (from T1, T2, K1, K2)
  Array<Real, 3> MACROPHYTE_FALLING_TEMPERATURE_FACTOR{"MACROPHYTE_FALLING_TEMPERATURE_FACTOR"};  // falling-limb temperature multiplier (from T3, T4, K3, K4)
  Array<Real, 3> MACROPHYTE_TEMPERATURE_FACTOR{"MACROPHYTE_TEMPERATURE_FACTOR"};  // product of the two limbs
  Array<Real, 3> MACROPHYTE_RESPIRATION_RATE{"MACROPHYTE_RESPIRATION_RATE"};      // respiration rate of the cell (1/s)
  Array<Real, 3> MACROPHYTE_MORTALITY_RATE{"MACROPHYTE_MORTALITY_RATE"};          // mortality rate of the cell (1/s)
  Array<Real, 3> MACROPHYTE_LIMITATION_FACTOR_1{"MACROPHYTE_LIMITATION_FACTOR_1"};  // first of three growth-limitation factors of the cell shown in the snapshot's macrophyte
  Array<Real, 3> MACROPHYTE_LIMITATION_FACTOR_2{"MACROPHYTE_LIMITATION_FACTOR_2"};  // second such factor
  Array<Real, 3> MACROPHYTE_LIMITATION_FACTOR_3{"MACROPHYTE_LIMITATION_FACTOR_3"};  // third such factor

  // per column, layer, segment and macrophyte group
  // (LAYER_COUNT, LAYER_COUNT, SEGMENT_COUNT, MACROPHYTE_GROUP_DIM) when
  // MACROPHYTE_GROUP_COUNT > 0. Without a macrophyte group these arrays, and
  // the two per column, layer and segment below, are created empty in every
  // dimension: they grow with the square of the layer count and no run
  // without a group reads them. Two places must allow for that:
  // - the restart file keeps its record lengths whatever the group count: its
  //   writer writes MACROPHYTE_COLUMN_CONCENTRATION, _PREVIOUS,
  //   MACROPHYTE_COLUMN_MASS and MACROPHYTE_SOURCE_SINK at the full extents
  //   above, as zeros when the arrays are empty, and its reader reads them at
  //   those extents, storing nothing when the arrays are empty;
  // - the removal of a surface layer clears MACROPHYTE_CUMULATIVE_CONCENTRATION
  //   of the old and new surface layers outside any group loop: that clearing
  //   belongs only to runs with a macrophyte group.
  Array<Real, 4> MACROPHYTE_COLUMN_CONCENTRATION{"MACROPHYTE_COLUMN_CONCENTRATION"};  // macrophyte concentration of the column element
  Array<Real, 4> MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS{"MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS"};  // the same at the previous time level (end-of-step update)
  Array<Real, 4> MACROPHYTE_COLUMN_MASS{"MACROPHYTE_COLUMN_MASS"};                // macrophyte mass of the column element (g)
  Array<Real, 4> MACROPHYTE_COLUMN_MASS_PREVIOUS{"MACROPHYTE_COLUMN_MASS_PREVIOUS"};  // the same at the previous time level (end-of-step update)
  Array<Real, 4> MACROPHYTE_GROWTH_RATE{"MACROPHYTE_GROWTH_RATE"};                // growth rate of the element (1/s)
  Array<Real, 4> MACROPHYTE_SOURCE_SINK{"MACROPHYTE_SOURCE_SINK"};                // net rate of the element: concentration x (growth - respiration - mortality) (g/m3/s)
  Array<Real, 4> MACROPHYTE_COLUMN_LIMITATION{"MACROPHYTE_COLUMN_LIMITATION"};    // growth limitation of the element shown in the snapshot
  Array<Text<10>, 4> MACROPHYTE_CELL_TEXT{"MACROPHYTE_CELL_TEXT"};                // formatted values of the snapshot's macrophyte tables

  // per column, layer and segment (LAYER_COUNT, LAYER_COUNT, SEGMENT_COUNT) when a
  // macrophyte group exists, else empty (see above)
  Array<Real, 3> MACROPHYTE_CUMULATIVE_CONCENTRATION{"MACROPHYTE_CUMULATIVE_CONCENTRATION"};  // running sum of macrophyte concentration along each column
  Array<Real, 3> MACROPHYTE_COLUMN_EXTINCTION{"MACROPHYTE_COLUMN_EXTINCTION"};    // light extinction coefficient in each column element

  // per layer pair (LAYER_COUNT, LAYER_COUNT)
  Array<Text<10>, 2> MACROPHYTE_COLUMN_TEXT{"MACROPHYTE_COLUMN_TEXT"};  // formatted values of the snapshot's table "Columns g/m^3"

  // per cell (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> MACROPHYTE_COLUMN_WIDTH{"MACROPHYTE_COLUMN_WIDTH"};  // width of the bed strip of layer k [also called LAYER_BED_WIDTH, EXPOSED_BOTTOM_WIDTH, LAYER_STEP_WIDTH]

  // per segment (SEGMENT_COUNT)
  Array<Logical, 1> MACROPHYTE_SURFACE_LAYER_ACTIVE{"MACROPHYTE_SURFACE_LAYER_ACTIVE"};  // true when the water in the surface layer KTI of the segment is at least 0.1 m deep [also called SURFACE_LAYER_DEEP]

  // per branch and macrophyte group (BRANCH_COUNT, MACROPHYTE_GROUP_DIM)
  Array<Real, 2> MACMBRS{"MACMBRS"};  // spatially integrated macrophyte mass of the branch (g), summed by the balances
  Array<Real, 2> MACMBRT{"MACMBRT"};  // temporally integrated macrophyte mass of the branch (g)

  template <class F>
  void for_each_array(F&& f) {
    f(MACROPHYTE_VERTICAL_PROFILE);
    f(MACROPHYTE_LONGITUDINAL_PROFILE);
    f(MACROPHYTE_CALCULATION_OPTION);
    f(MACROPHYTE_OUTPUT_OPTION);
    f(INITIAL_MACROPHYTE);
    f(MACROPHYTE_ON);
    f(MACROPHYTE_OUTPUT_ON);
    f(INITIAL_MACROPHYTE_UNIFORM);
    f(INITIAL_MACROPHYTE_VERTICAL);
    f(INITIAL_MACROPHYTE_LONGITUDINAL);
    f(MACROPHYTE_MAX_GROWTH_RATE);
    f(MACROPHYTE_MAX_RESPIRATION_RATE);
    f(MACROPHYTE_MAX_MORTALITY_RATE);
    f(MACROPHYTE_LIGHT_SATURATION);
    f(MACROPHYTE_P_HALF_SATURATION);
    f(MACROPHYTE_N_HALF_SATURATION);
    f(MACROPHYTE_CO2_HALF_SATURATION);
    f(MACROPHYTE_POM_FRACTION);
    f(MACROPHYTE_LABILE_POM_FRACTION);
    f(MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION);
    f(MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION);
    f(MACROPHYTE_UPWARD_GROWTH_THRESHOLD);
    f(MACROPHYTE_MAXIMUM_CONCENTRATION);
    f(MACROPHYTE_DRAG_COEFFICIENT);
    f(MACROPHYTE_TISSUE_DENSITY);
    f(MACROPHYTE_AREA_BIOMASS_RATIO);
    f(MACROPHYTE_AREA_FACTOR);
    f(MACROPHYTE_TEMPERATURE_T1);
    f(MACROPHYTE_TEMPERATURE_T2);
    f(MACROPHYTE_TEMPERATURE_T3);
    f(MACROPHYTE_TEMPERATURE_T4);
    f(MACROPHYTE_TEMPERATURE_K1);
    f(MACROPHYTE_TEMPERATURE_K2);
    f(MACROPHYTE_TEMPERATURE_K3);
    f(MACROPHYTE_TEMPERATURE_K4);
    f(MACROPHYTE_P_FRACTION);
    f(MACROPHYTE_N_FRACTION);
    f(MACROPHYTE_C_FRACTION);
    f(MACROPHYTE_LIGHT_EXTINCTION);
    f(MACROPHYTE_OXYGEN_RESPIRATION_RATIO);
    f(MACROPHYTE_OXYGEN_PRODUCTION_RATIO);
    f(MACROPHYTE_CONCENTRATION);
    f(MACROPHYTE_CONCENTRATION_PREVIOUS);
    f(MACROPHYTE_RISING_TEMPERATURE_FACTOR);
    f(MACROPHYTE_FALLING_TEMPERATURE_FACTOR);
    f(MACROPHYTE_TEMPERATURE_FACTOR);
    f(MACROPHYTE_RESPIRATION_RATE);
    f(MACROPHYTE_MORTALITY_RATE);
    f(MACROPHYTE_LIMITATION_FACTOR_1);
    f(MACROPHYTE_LIMITATION_FACTOR_2);
    f(MACROPHYTE_LIMITATION_FACTOR_3);
    f(MACROPHYTE_COLUMN_CONCENTRATION);
    f(MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS);
    f(MACROPHYTE_COLUMN_MASS);
    f(MACROPHYTE_COLUMN_MASS_PREVIOUS);
    f(MACROPHYTE_GROWTH_RATE);
    f(MACROPHYTE_SOURCE_SINK);
    f(MACROPHYTE_COLUMN_LIMITATION);
    f(MACROPHYTE_CELL_TEXT);
    f(MACROPHYTE_CUMULATIVE_CONCENTRATION);
    f(MACROPHYTE_COLUMN_EXTINCTION);
    f(MACROPHYTE_COLUMN_TEXT);
    f(MACROPHYTE_COLUMN_WIDTH);
    f(MACROPHYTE_SURFACE_LAYER_ACTIVE);
    f(MACMBRS);
    f(MACMBRT);
  }
};

}  // namespace q5
