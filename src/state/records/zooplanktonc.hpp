// ZOOPLANKTONC: zooplankton groups and their preferences.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct ZOOPLANKTONC {
  // per zooplankton group (ZOOPLANKTON_GROUP_DIM): coefficients
  Array<Real, 1> ZOOPLANKTON_MAX_INGESTION_RATE{"ZOOPLANKTON_MAX_INGESTION_RATE"};  // maximum ingestion rate
  Array<Real, 1> ZOOPLANKTON_MAX_RESPIRATION_RATE{"ZOOPLANKTON_MAX_RESPIRATION_RATE"};  // maximum respiration rate
  Array<Real, 1> ZOOPLANKTON_MAX_MORTALITY_RATE{"ZOOPLANKTON_MAX_MORTALITY_RATE"};  // maximum mortality rate
  Array<Real, 1> ZOOPLANKTON_ASSIMILATION_EFFICIENCY{"ZOOPLANKTON_ASSIMILATION_EFFICIENCY"};  // assimilated fraction of the ingested food
  Array<Real, 1> ZOOPLANKTON_POM_PREFERENCE{"ZOOPLANKTON_POM_PREFERENCE"};        // preference for labile particulate organic matter as food
  Array<Real, 1> ZOOPLANKTON_FOOD_THRESHOLD{"ZOOPLANKTON_FOOD_THRESHOLD"};        // threshold food concentration: ingestion acts on the food above it, and the ingestion
  Array<Real, 1> ZOOPLANKTON_FOOD_HALF_SATURATION{"ZOOPLANKTON_FOOD_HALF_SATURATION"};  // half-saturation food concentration of ingestion
  Array<Real, 1> ZOOPLANKTON_LIGHT_EXTINCTION{"ZOOPLANKTON_LIGHT_EXTINCTION"};    // light extinction per unit zooplankton concentration (m2/g)
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_T1{"ZOOPLANKTON_TEMPERATURE_T1"};        // lower temperature of the rising limb of the temperature multiplier
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_T2{"ZOOPLANKTON_TEMPERATURE_T2"};        // upper temperature of the rising limb
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_T3{"ZOOPLANKTON_TEMPERATURE_T3"};        // lower temperature of the falling limb
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_T4{"ZOOPLANKTON_TEMPERATURE_T4"};        // upper temperature of the falling limb
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_K1{"ZOOPLANKTON_TEMPERATURE_K1"};        // multiplier at T1
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_K2{"ZOOPLANKTON_TEMPERATURE_K2"};        // multiplier at T2
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_K3{"ZOOPLANKTON_TEMPERATURE_K3"};        // multiplier at T3
  Array<Real, 1> ZOOPLANKTON_TEMPERATURE_K4{"ZOOPLANKTON_TEMPERATURE_K4"};        // multiplier at T4
  Array<Real, 1> ZOOPLANKTON_P_FRACTION{"ZOOPLANKTON_P_FRACTION"};                // phosphorus content of zooplankton (g P per g)
  Array<Real, 1> ZOOPLANKTON_N_FRACTION{"ZOOPLANKTON_N_FRACTION"};                // nitrogen content
  Array<Real, 1> ZOOPLANKTON_C_FRACTION{"ZOOPLANKTON_C_FRACTION"};                // carbon content
  Array<Real, 1> ZOOPLANKTON_OXYGEN_RATIO{"ZOOPLANKTON_OXYGEN_RATIO"};            // oxygen consumed per unit zooplankton respiration

  // food preferences
  Array<Real, 2> ZOOPLANKTON_ALGAE_PREFERENCE{"ZOOPLANKTON_ALGAE_PREFERENCE"};  // (ALGAL_GROUP_COUNT, ZOOPLANKTON_GROUP_DIM) preference of the zooplankton group (second index) for the algal group (first index)
  Array<Real, 2> ZOOPLANKTON_PREY_PREFERENCE{"ZOOPLANKTON_PREY_PREFERENCE"};    // (ZOOPLANKTON_GROUP_DIM, ZOOPLANKTON_GROUP_DIM) preference of the feeding zooplankton group (second index) for the zooplankton group eaten

  // per cell and zooplankton group (LAYER_COUNT, SEGMENT_COUNT, ZOOPLANKTON_GROUP_COUNT)
  Array<Real, 3> ZOOPLANKTON_TOTAL_FOOD{"ZOOPLANKTON_TOTAL_FOOD"};                // total food available to the group
  Array<Real, 3> ZOOPLANKTON_INGESTION_RATE{"ZOOPLANKTON_INGESTION_RATE"};        // ingestion rate (1/s)
  Array<Real, 3> ZOOPLANKTON_RESPIRATION_RATE{"ZOOPLANKTON_RESPIRATION_RATE"};    // respiration rate (1/s)
  Array<Real, 3> ZOOPLANKTON_MORTALITY_RATE{"ZOOPLANKTON_MORTALITY_RATE"};        // mortality rate (1/s)
  Array<Real, 3> ZOOPLANKTON_RISING_TEMPERATURE_FACTOR{"ZOOPLANKTON_RISING_TEMPERATURE_FACTOR"};  // rising-limb temperature multiplier of the cell (from T1, T2, K1, K2)
  Array<Real, 3> ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR{"ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR"};  // falling-limb temperature multiplier (from T3, T4, K3, K4)
  Array<Real, 3> ZOOPLANKTON_TEMPERATURE_FACTOR{"ZOOPLANKTON_TEMPERATURE_FACTOR"};  // product of the two limbs

  // grazing (computed by the kinetic rates, used by the algae and zooplankton kinetics)
  Array<Real, 4> ZOOPLANKTON_ALGAE_GRAZING{"ZOOPLANKTON_ALGAE_GRAZING"};  // (LAYER_COUNT, SEGMENT_COUNT, ALGAL_GROUP_COUNT, ZOOPLANKTON_GROUP_COUNT) algae of each group eaten by each zooplankton group (g/m3/s)
  Array<Real, 4> ZOOPLANKTON_PREDATION{"ZOOPLANKTON_PREDATION"};          // (LAYER_COUNT, SEGMENT_COUNT, ZOOPLANKTON_GROUP_COUNT, ZOOPLANKTON_GROUP_COUNT) zooplankton of the group eaten (third index) consumed by the feeding group (fourth index)

  // per cell (LAYER_COUNT, SEGMENT_COUNT): zooplankton exchange terms, summed over the groups (g/m3/s)
  Array<Real, 2> PO4_ZOOPLANKTON_SOURCE{"PO4_ZOOPLANKTON_SOURCE"};          // phosphate released by zooplankton respiration
  Array<Real, 2> NH4_ZOOPLANKTON_SOURCE{"NH4_ZOOPLANKTON_SOURCE"};          // ammonium released by zooplankton respiration
  Array<Real, 2> DO_ZOOPLANKTON_SINK{"DO_ZOOPLANKTON_SINK"};                // oxygen consumed by zooplankton respiration
  Array<Real, 2> TIC_ZOOPLANKTON_SOURCE{"TIC_ZOOPLANKTON_SOURCE"};          // inorganic carbon released by zooplankton respiration
  Array<Real, 2> LPOM_ZOOPLANKTON_SOURCE{"LPOM_ZOOPLANKTON_SOURCE"};        // labile particulate organic matter formed from unassimilated food and dead zooplankton
  Array<Real, 2> LPOM_ZOOPLANKTON_GRAZING{"LPOM_ZOOPLANKTON_GRAZING"};      // labile particulate organic matter eaten by zooplankton
  Array<Real, 2> LPOM_P_ZOOPLANKTON_SOURCE{"LPOM_P_ZOOPLANKTON_SOURCE"};    // phosphorus part of LPOM_ZOOPLANKTON_SOURCE (zooplankton phosphorus content)
  Array<Real, 2> LPOM_N_ZOOPLANKTON_SOURCE{"LPOM_N_ZOOPLANKTON_SOURCE"};    // nitrogen part of LPOM_ZOOPLANKTON_SOURCE
  Array<Real, 2> LPOM_P_ZOOPLANKTON_GRAZING{"LPOM_P_ZOOPLANKTON_GRAZING"};  // phosphorus part of LPOM_ZOOPLANKTON_GRAZING
  Array<Real, 2> LPOM_N_ZOOPLANKTON_GRAZING{"LPOM_N_ZOOPLANKTON_GRAZING"};  // nitrogen part of LPOM_ZOOPLANKTON_GRAZING

  template <class F>
  void for_each_array(F&& f) {
    f(ZOOPLANKTON_MAX_INGESTION_RATE);
    f(ZOOPLANKTON_MAX_RESPIRATION_RATE);
    f(ZOOPLANKTON_MAX_MORTALITY_RATE);
    f(ZOOPLANKTON_ASSIMILATION_EFFICIENCY);
    f(ZOOPLANKTON_POM_PREFERENCE);
    f(ZOOPLANKTON_FOOD_THRESHOLD);
    f(ZOOPLANKTON_FOOD_HALF_SATURATION);
    f(ZOOPLANKTON_LIGHT_EXTINCTION);
    f(ZOOPLANKTON_TEMPERATURE_T1);
    f(ZOOPLANKTON_TEMPERATURE_T2);
    f(ZOOPLANKTON_TEMPERATURE_T3);
    f(ZOOPLANKTON_TEMPERATURE_T4);
    f(ZOOPLANKTON_TEMPERATURE_K1);
    f(ZOOPLANKTON_TEMPERATURE_K2);
    f(ZOOPLANKTON_TEMPERATURE_K3);
    f(ZOOPLANKTON_TEMPERATURE_K4);
    f(ZOOPLANKTON_P_FRACTION);
    f(ZOOPLANKTON_N_FRACTION);
    f(ZOOPLANKTON_C_FRACTION);
    f(ZOOPLANKTON_OXYGEN_RATIO);
    f(ZOOPLANKTON_ALGAE_PREFERENCE);
    f(ZOOPLANKTON_PREY_PREFERENCE);
    f(ZOOPLANKTON_TOTAL_FOOD);
    f(ZOOPLANKTON_INGESTION_RATE);
    f(ZOOPLANKTON_RESPIRATION_RATE);
    f(ZOOPLANKTON_MORTALITY_RATE);
    f(ZOOPLANKTON_RISING_TEMPERATURE_FACTOR);
    f(ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR);
    f(ZOOPLANKTON_TEMPERATURE_FACTOR);
    f(ZOOPLANKTON_ALGAE_GRAZING);
    f(ZOOPLANKTON_PREDATION);
    f(PO4_ZOOPLANKTON_SOURCE);
    f(NH4_ZOOPLANKTON_SOURCE);
    f(DO_ZOOPLANKTON_SINK);
    f(TIC_ZOOPLANKTON_SOURCE);
    f(LPOM_ZOOPLANKTON_SOURCE);
    f(LPOM_ZOOPLANKTON_GRAZING);
    f(LPOM_P_ZOOPLANKTON_SOURCE);
    f(LPOM_N_ZOOPLANKTON_SOURCE);
    f(LPOM_P_ZOOPLANKTON_GRAZING);
    f(LPOM_N_ZOOPLANKTON_GRAZING);
  }
};

}  // namespace q5
