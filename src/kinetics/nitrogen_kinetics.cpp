/*
 * Forms the net kinetic source of ammonium and of nitrate for the current branch. Ammonium is
 * handed to the shared nutrient routine through a set of coefficients and flux arrays, while
 * nitrate has its own cell loop. Both draw on growth rates and nitrification fluxes held in the
 * model, so these must be current before either runs.
 */
#include "kinetics/nitrogen_kinetics.hpp"

#include "kinetics/ammonium_preference.hpp"
#include "kinetics/nutrient_family.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The initialisers are matched by position, so their order must follow NutrientCoefficients; two
// swapped arrays of the same type would still compile. The organic matter fraction and sediment
// release fraction are picked for the current JW, so the set is built anew on each call.
NutrientCoefficients ammonium_coefficients(Model& model) {
  auto& c = model.kinetic;
  const auto& mc = model.macrophytec;
  const int jw = model.global.JW;
  return NutrientCoefficients{
      NutrientUptake::ammonium_share,
      NutrientOwnTerm::nitrification,
      c.NH4_CONCENTRATION,
      c.NH4_NITRIFICATION_FLUX,
      c.NH4_KINETIC_SOURCE,
      model.logicc.CBOD_N_GROUP_ACTIVE,
      c.CBOD_N_CONCENTRATION,
      c.CBOD_N_FRACTION,
      c.ALGAE_N_FRACTION,
      c.EPIPHYTON_N_FRACTION,
      mc.MACROPHYTE_N_FRACTION,
      mc.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION,
      model.zooplanktonc.ZOOPLANKTON_N_FRACTION,
      c.LPOM_N_FRACTION,
      c.RPOM_N_FRACTION,
      c.LDOM_N_FRACTION,
      c.RDOM_N_FRACTION,
      c.SEDIMENT_N_DECAY_FLUX,
      c.ORGANIC_MATTER_N_FRACTION(jw),
      c.NH4_SEDIMENT_RELEASE_FRACTION(jw),
      c.NH4_ALGAL_RESPIRATION_FLUX,
      c.NH4_ALGAL_GROWTH_FLUX,
      c.NH4_ALGAL_NET_FLUX,
      c.NH4_EPIPHYTON_RESPIRATION_FLUX,
      c.NH4_EPIPHYTON_GROWTH_FLUX,
      c.NH4_EPIPHYTON_NET_FLUX,
      c.NH4_POM_DECAY_FLUX,
      c.NH4_DOM_DECAY_FLUX,
      c.NH4_OM_DECAY_FLUX,
      c.NH4_SEDIMENT_DECAY_FLUX,
      c.NH4_SOD_RELEASE_FLUX,
      c.NH4_MACROPHYTE_RESPIRATION_FLUX,
      c.NH4_MACROPHYTE_GROWTH_FLUX,
      model.kinetics_work.NH4_CBOD_SOURCE,
      model.zooplanktonc.NH4_ZOOPLANKTON_SOURCE,
  };
}

}  // namespace

void AMMONIUM_KINETICS(Model& model) { nutrient_family_kinetics(model, ammonium_coefficients(model)); }

void NITRATE_KINETICS(Model& model) {
  auto& g = model.global;
  auto& c = model.kinetic;
  const auto& l = model.logicc;
  const auto& KB = model.geomc.KB;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const auto& LAYER_AREA = model.geomc.LAYER_AREA;
  const auto& DENITRIFICATION_FACTOR = model.kinetics_work.DENITRIFICATION_TEMPERATURE_FACTOR;
  auto& ALGAL_UPTAKE = c.NO3_ALGAL_GROWTH_FLUX;
  auto& EPIPHYTON_UPTAKE = c.NO3_EPIPHYTON_GROWTH_FLUX;
  auto& SEDIMENT_UPTAKE = c.NO3_SEDIMENT_UPTAKE_FLUX;
  const int kt = g.KT;
  const int jw = g.JW;
  const Real uptake_velocity = c.NO3_SEDIMENT_UPTAKE_RATE(jw);  // m/s

  // Clears all layers, not just KT to KB, so cells outside the active range keep no uptake from an
  // earlier step when the surface layer or the bottom differs.
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      ALGAL_UPTAKE(k, i) = 0.0;
      EPIPHYTON_UPTAKE(k, i) = 0.0;
    }
  }
  // The loop counts in the shared SEGMENT_INDEX, which ends at DOWNSTREAM_SEGMENT + 1, or at
  // UPSTREAM_SEGMENT for an empty range.
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const Real ammonium = c.NH4_CONCENTRATION(k, i);
      const Real nitrate = c.NO3_CONCENTRATION(k, i);
      Real algal = 0.0;  // the cleared slots start each visited cell
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        // A group whose nitrogen half-saturation is not above zero takes no nitrate here, however
        // fast it grows.
        if (!l.ALGAL_GROUP_ACTIVE(ja) || !(c.ALGAE_N_HALF_SATURATION(ja) > 0.0)) continue;
        const Real pn = ammonium_preference(c.ALGAE_AMMONIUM_PREFERENCE_OPTION(ja),
                                            c.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(ja), ammonium, nitrate);
        // Only the part of growth not met by ammonium draws nitrate: with pn = 0.7, growth 2e-5
        // per second, 5 g/m3 of algae and a nitrogen fraction of 0.08, the uptake is 0.3 x 2e-5 x
        // 5 x 0.08 = 2.4e-6 g/m3/s.
        algal += (1.0 - pn) * c.ALGAE_GROWTH_RATE(k, i, ja) * c.ALGAE_CONCENTRATION(k, i, ja) * c.ALGAE_N_FRACTION(ja);
      }
      ALGAL_UPTAKE(k, i) = algal;
      Real epiphyton = 0.0;
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        // Epiphyton groups are switched per water body, unlike the algal groups above, whose flag
        // depends on the group alone.
        if (!l.EPIPHYTON_GROUP_ACTIVE(jw, je) || !(c.EPIPHYTON_N_HALF_SATURATION(je) > 0.0)) continue;
        const Real pn = ammonium_preference(c.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(je),
                                            c.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(je), ammonium, nitrate);
        epiphyton += (1.0 - pn) * c.EPIPHYTON_GROWTH_RATE(k, i, je) * c.EPIPHYTON_CONCENTRATION(k, i, je) *
                     c.EPIPHYTON_N_FRACTION(je);
      }
      EPIPHYTON_UPTAKE(k, i) = epiphyton;
      // Diffusion into the bed the cell touches: its side-wall strip, and in
      // the bottom cell its whole top width.
      const Real bed_width = k == KB(i) ? B(k, i) : B(k, i) - B(k + 1, i);
      // Bed area over cell volume reduces to width over cross-section because the segment length
      // cancels. A 10 m strip, factor 1, 1e-6 m/s, 2 g/m3 and 200 m2 give 1e-7 g/m3/s. LAYER_AREA
      // must be above zero.
      const Real sediment = bed_width * DENITRIFICATION_FACTOR(k, i) * uptake_velocity * nitrate / LAYER_AREA(k, i);
      SEDIMENT_UPTAKE(k, i) = sediment;
      // Nitrification is the one gain; the four losses are subtracted as positive fluxes.
      c.NO3_KINETIC_SOURCE(k, i) =
          c.NH4_NITRIFICATION_FLUX(k, i) - c.NO3_DENITRIFICATION_FLUX(k, i) - algal - epiphyton - sediment;
    }
  }
}

}  // namespace q5
