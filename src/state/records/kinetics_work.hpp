// The kinetics component's private work state: temperature rate multipliers,
// organic-matter totals, CBOD decay sources, the macrophyte light column and
// the sediment contact factor. Filled by the operations that own each array;
// no start values. Cell arrays are (layer, segment[, group]).
#pragma once

#include "core/array.hpp"

namespace q5 {

struct KineticsWork {
  Array<Real, 2> ORGANIC_MATTER_TEMPERATURE_FACTOR{"ORGANIC_MATTER_TEMPERATURE_FACTOR"};    // -, rising limb, organic-matter decay
  Array<Real, 2> SEDIMENT_TEMPERATURE_FACTOR{"SEDIMENT_TEMPERATURE_FACTOR"};                // -, rising limb, sediment and SOD decay
  Array<Real, 2> NITRIFICATION_TEMPERATURE_FACTOR{"NITRIFICATION_TEMPERATURE_FACTOR"};      // -, rising limb, nitrification
  Array<Real, 2> DENITRIFICATION_TEMPERATURE_FACTOR{"DENITRIFICATION_TEMPERATURE_FACTOR"};  // -, rising limb, denitrification
  Array<Real, 2> DOM_TOTAL{"DOM_TOTAL"};              // g/m3, labile plus refractory dissolved organic matter
  Array<Real, 2> POM_TOTAL{"POM_TOTAL"};              // g/m3, labile plus refractory particulate organic matter
  Array<Real, 2> PO4_CBOD_SOURCE{"PO4_CBOD_SOURCE"};  // g/m3/s, phosphate from the decay of all CBOD groups
  Array<Real, 2> NH4_CBOD_SOURCE{"NH4_CBOD_SOURCE"};  // g/m3/s, ammonium from the decay of all CBOD groups
  Array<Real, 2> TIC_CBOD_SOURCE{"TIC_CBOD_SOURCE"};  // g/m3/s, inorganic carbon from the decay of all CBOD groups
  Array<Real, 3> ALGAE_TEMPERATURE_FACTOR{"ALGAE_TEMPERATURE_FACTOR"};                  // (L,S,ALGAL_GROUP_COUNT) -, rising x falling
  Array<Real, 3> ALGAE_RISING_TEMPERATURE_FACTOR{"ALGAE_RISING_TEMPERATURE_FACTOR"};    // -, rising limb per algal group
  Array<Real, 3> ALGAE_FALLING_TEMPERATURE_FACTOR{"ALGAE_FALLING_TEMPERATURE_FACTOR"};  // -, falling limb per algal group
  Array<Real, 3> EPIPHYTON_TEMPERATURE_FACTOR{"EPIPHYTON_TEMPERATURE_FACTOR"};          // (L,S,EPIPHYTON_GROUP_COUNT) -, rising x falling
  Array<Real, 3> EPIPHYTON_RISING_TEMPERATURE_FACTOR{"EPIPHYTON_RISING_TEMPERATURE_FACTOR"};    // -, rising limb per group
  Array<Real, 3> EPIPHYTON_FALLING_TEMPERATURE_FACTOR{"EPIPHYTON_FALLING_TEMPERATURE_FACTOR"};  // -, falling limb per group
  Array<Real, 2> MACROPHYTE_LAYER_LIGHT{"MACROPHYTE_LAYER_LIGHT"};    // (L,L) W/m2, light at the bottom of layer K in
                                                                      // macrophyte column J of the segment in hand, (J,K)
  Array<Real, 2> SEDIMENT_CONTACT_FACTOR{"SEDIMENT_CONTACT_FACTOR"};  // 1/m, plan area over the bed per cell volume
  Array<Logical, 1> NEGATIVE_CONCENTRATION_REPORTED{"NEGATIVE_CONCENTRATION_REPORTED"};  // (CONSTITUENT_COUNT) a new
                                                                      // concentration below -1e-9 was warned about this run
  // Organic-acid sites of the buffered pH, (OM_BUFFER_SITE_COUNT), made by its first call
  Array<Real, 1> OM_SITE_ACID_POWER{"OM_SITE_ACID_POWER"};                          // L/mol, 10 to the site's pKa
  Array<Real, 1> OM_SITE_REFERENCE_DISSOCIATION{"OM_SITE_REFERENCE_DISSOCIATION"};  // -, dissociated fraction at pH 4.5
  Array<Real, 1> OM_SITE_DENSITY{"OM_SITE_DENSITY"};                                // eq per mol organic carbon

  // In the order of release: the cell and group arrays, the sediment contact
  // factor, the macrophyte light column, then the organic-acid sites.
  template <class F>
  void for_each_array(F&& f) {
    f(ORGANIC_MATTER_TEMPERATURE_FACTOR);
    f(SEDIMENT_TEMPERATURE_FACTOR);
    f(NITRIFICATION_TEMPERATURE_FACTOR);
    f(DENITRIFICATION_TEMPERATURE_FACTOR);
    f(DOM_TOTAL);
    f(POM_TOTAL);
    f(PO4_CBOD_SOURCE);
    f(NH4_CBOD_SOURCE);
    f(TIC_CBOD_SOURCE);
    f(ALGAE_TEMPERATURE_FACTOR);
    f(ALGAE_RISING_TEMPERATURE_FACTOR);
    f(ALGAE_FALLING_TEMPERATURE_FACTOR);
    f(EPIPHYTON_TEMPERATURE_FACTOR);
    f(EPIPHYTON_RISING_TEMPERATURE_FACTOR);
    f(EPIPHYTON_FALLING_TEMPERATURE_FACTOR);
    f(SEDIMENT_CONTACT_FACTOR);
    f(NEGATIVE_CONCENTRATION_REPORTED);
    f(MACROPHYTE_LAYER_LIGHT);
    f(OM_SITE_ACID_POWER);
    f(OM_SITE_REFERENCE_DISSOCIATION);
    f(OM_SITE_DENSITY);
  }
};

}  // namespace q5
