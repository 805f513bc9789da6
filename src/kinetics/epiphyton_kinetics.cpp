#include "kinetics/epiphyton_kinetics.hpp"

#include <algorithm>

#include "kinetics/light_limitation.hpp"
#include "kinetics/monod.hpp"
#include "state/model.hpp"

namespace q5 {

void EPIPHYTON_KINETICS(Model& model, int je) {
  auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const Real dlt = g.DLT;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& H1 = geomc.H1;
  const auto& SURFACE_WIDTH = geomc.SURFACE_WIDTH;
  const auto& CELL_VOLUME = geomc.CELL_VOLUME;
  const auto& DLX = geomc.DLX;
  auto& kn = model.kinetic;
  const auto& w = model.kinetics_work;
  const auto& EXT = kn.EXT;
  const auto& PO4 = kn.PO4_CONCENTRATION;
  const auto& NH4 = kn.NH4_CONCENTRATION;
  const auto& NO3 = kn.NO3_CONCENTRATION;
  const auto& DSI = kn.DSI_CONCENTRATION;
  const auto& TEMPERATURE_FACTOR = w.EPIPHYTON_TEMPERATURE_FACTOR;
  const auto& RISING_FACTOR = w.EPIPHYTON_RISING_TEMPERATURE_FACTOR;
  const auto& FALLING_FACTOR = w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR;
  const auto& BURIAL = kn.EPIPHYTON_BURIAL_RATE;  // m/s
  auto& LIGHT_LIMITATION = kn.EPIPHYTON_LIGHT_LIMITATION;
  auto& P_LIMITATION = kn.EPIPHYTON_PHOSPHORUS_LIMITATION;
  auto& N_LIMITATION = kn.EPIPHYTON_NITROGEN_LIMITATION;
  auto& SI_LIMITATION = kn.EPIPHYTON_SILICA_LIMITATION;
  auto& GROWTH = kn.EPIPHYTON_GROWTH_RATE;
  auto& RESPIRATION = kn.EPIPHYTON_RESPIRATION_RATE;
  auto& MORTALITY = kn.EPIPHYTON_MORTALITY_RATE;
  auto& EXCRETION = kn.EPIPHYTON_EXCRETION_RATE;
  auto& BIOMASS = kn.EPIPHYTON_AREAL_BIOMASS;  // g/m2
  auto& CELL_MASS = kn.EPIPHYTON_CELL_MASS;    // g
  auto& CONCENTRATION = kn.EPIPHYTON_CONCENTRATION;

  const Real p_half = kn.EPIPHYTON_P_HALF_SATURATION(je);
  const Real n_half = kn.EPIPHYTON_N_HALF_SATURATION(je);
  const Real si_half = kn.EPIPHYTON_SI_HALF_SATURATION(je);
  const Real crowding_half = kn.EPIPHYTON_BIOMASS_HALF_SATURATION(je);
  const Real max_growth = kn.EPIPHYTON_MAX_GROWTH_RATE(je);
  const Real max_respiration = kn.EPIPHYTON_MAX_RESPIRATION_RATE(je);
  const Real max_mortality = kn.EPIPHYTON_MAX_MORTALITY_RATE(je);
  const Real max_excretion = kn.EPIPHYTON_MAX_EXCRETION_RATE(je);
  const Real p_content = kn.EPIPHYTON_P_FRACTION(je);
  const Real n_content = kn.EPIPHYTON_N_FRACTION(je);
  const Real surface_light = (1.0 - model.surfhe.SURFACE_ABSORBED_FRACTION(jw)) * model.surfhe.SRON(jw) /
                             kn.EPIPHYTON_LIGHT_SATURATION(je);

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    ColumnLight light(surface_light * model.shadec.SHADE(i));
    for (int k = kt; k <= KB(i); ++k) {
      // 11 (the strip). Colonised area: the bed strip of the cell and both
      // its sides. The strip changes with the surface (its width when the
      // surface moves into another layer, its sides with the depth); the
      // epiphyton it carried keeps its mass and spreads over the new strip.
      const Real bed = k == KB(i) ? SURFACE_WIDTH(k, i) : SURFACE_WIDTH(k, i) - SURFACE_WIDTH(k + 1, i);
      const Real strip = bed + 2.0 * H1(k, i);  // m, across the cell
      Real& biomass = BIOMASS(k, i, je);
      if (CELL_MASS(k, i, je) > 0.0 && strip > 0.0) biomass = CELL_MASS(k, i, je) / (DLX(i) * strip);
      const Real per_thickness = 1.0 / H1(k, i);

      // 10. Explicit step of the areal biomass, never below 0, with the rates
      // and the concentration the water's kinetics of this step have read (the
      // rates formed by the call before): what the epiphyton take from the
      // water and give back to it (growth, respiration, mortality and
      // excretion over the cell's water) is what the water gave and took.
      // Burial takes biomass to the bed.
      if (strip > 0.0) {
        const Real net = GROWTH(k, i, je) - RESPIRATION(k, i, je) - MORTALITY(k, i, je) - EXCRETION(k, i, je);
        const Real exchange = net * CONCENTRATION(k, i, je) * CELL_VOLUME(k, i) / (DLX(i) * strip);  // g/m2/s
        biomass = std::max(0.0, biomass + dlt * (exchange - BURIAL(k, i, je) * per_thickness * biomass));
      }

      // 1-3 and 12. Light and nutrient limitation; the light moves to the
      // top of the next layer. A limitation whose half-saturation is 0 keeps
      // its stored value.
      const Real optical_depth = EXT(k, i) * H1(k, i);
      const Real dissolved = 1.0 - kn.PO4_SOLIDS_SORBED_FRACTION(k, i) - kn.PO4_IRON_SORBED_FRACTION(k, i);
      const Real phosphate = PO4(k, i);
      const Real nitrogen = NH4(k, i) + NO3(k, i);
      const Real light_limitation = light.next_layer(optical_depth);
      LIGHT_LIMITATION(k, i, je) = light_limitation;
      Real& p = P_LIMITATION(k, i, je);
      Real& n = N_LIMITATION(k, i, je);
      Real& s = SI_LIMITATION(k, i, je);
      if (p_half != 0.0) p = monod(dissolved * phosphate, p_half);
      if (n_half != 0.0) n = monod(nitrogen, n_half);
      if (si_half != 0.0) s = monod(DSI(k, i), si_half);
      const Real limitation = std::min({p, n, s, light_limitation});

      // 4. The largest specific growth the cell's dissolved nutrients feed in
      // one step; B / H1 is the biomass as a concentration over the layer.
      const Real biomass_per_volume = biomass * per_thickness;
      const Real p_supply = phosphate / (dlt * p_content * biomass_per_volume + NUTRIENT_GUARD);
      const Real n_supply = nitrogen / (dlt * n_content * biomass_per_volume + NUTRIENT_GUARD);

      // 5-9. Rates of the stepped biomass, for the next step's kinetics and
      // epiphyton. Bare bed is not crowded (and 0/0 would be undefined with a
      // crowding half-saturation of 0).
      const Real crowded = biomass > 0.0 ? biomass / (crowding_half + biomass) : 0.0;
      const Real temperature = TEMPERATURE_FACTOR(k, i, je);
      const Real growth = std::min((1.0 - crowded) * limitation * max_growth * temperature, std::min(p_supply, n_supply));
      const Real respiration = max_respiration * temperature * kn.DO_PRESENT_SWITCH(k, i);
      const Real mortality = max_mortality * (RISING_FACTOR(k, i, je) + 1.0 - FALLING_FACTOR(k, i, je));
      const Real excretion = std::min(temperature * max_excretion * (1.0 - light_limitation), growth);
      GROWTH(k, i, je) = growth;
      RESPIRATION(k, i, je) = respiration;
      MORTALITY(k, i, je) = mortality;
      EXCRETION(k, i, je) = excretion;

      // 11. The mass on the colonised strip.
      const Real mass = DLX(i) * biomass * strip;
      CELL_MASS(k, i, je) = mass;
      CONCENTRATION(k, i, je) = mass / CELL_VOLUME(k, i);
    }
  }
}

}  // namespace q5
