/*
 * Each routine here walks the current branch with the shared SEGMENT_INDEX, forms its process
 * rates cell by cell, stores each in its own flux slot and writes their signed sum as the kinetic
 * source. Particulate silica and iron share the settling helper; dissolved silica and iron share
 * the bed-release helper. Both silica routines form the same dissolution product, one as a gain
 * and the other as a loss, so silica balances between them as long as the particulate
 * concentration does not change between the two calls.
 */
#include "kinetics/silica_iron_kinetics.hpp"

#include "kinetics/settling_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Settling of a particle that settles only in proportion to the aerobic
// factor of the cell it leaves: w (C(k-1) f(k-1) - C(k) f(k)) B(k) / A(k),
// g/m3/s with w in m/s. Nothing enters through the water surface; what
// leaves the bottom cell leaves the water column.
Real oxic_particle_settling(const Model& model, const Span<Real, 2>& C, Real w, int k, int i) {
  // The factor belongs to the cell a particle leaves, so inflow uses that of the layer above. With
  // 2 g/m3 at factor 1 above and 4 g/m3 at factor 0.5 here, both products are 2 and the net is
  // zero.
  const auto& f = model.kinetic.AEROBIC_FACTOR;
  // At the surface the conditional also avoids reading layer KT - 1, so values stored there cannot
  // enter as inflow.
  const Real above = k == model.global.KT ? 0.0 : C(k - 1, i) * f(k - 1, i);
  // Gain and loss both use this cell's width. The cell above loses through its own width, so where
  // the channel narrows downward the difference is what lands on the bed strip between the two
  // widths.
  return w * (above - C(k, i) * f(k, i)) * model.geomc.SURFACE_WIDTH(k, i) / settling_area(model, k, i);
}

// Release from the bed in proportion to its oxygen demand, growing as oxygen
// falls: f x SOD_DECAY_FLUX x ANAEROBIC_FACTOR (g/m3/s).
Real anoxic_release(const Model& model, Real fraction, int k, int i) {
  return fraction * model.kinetic.SOD_DECAY_FLUX(k, i) * model.kinetic.ANAEROBIC_FACTOR(k, i);
}

// Clears slot `flux` in every layer of every segment of the branch.
void clear_slot(const Model& model, const Span<Real, 2>& flux) {
  // All layers are cleared, not just KT to KB, so cells the main loops pass over hold no uptake or
  // mortality from an earlier call, when the surface may have stood in another layer.
  const auto& g = model.global;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    for (int k = 1; k <= g.LAYER_COUNT; ++k) flux(k, i) = 0.0;
  }
}

}  // namespace

void DISSOLVED_SILICA_KINETICS(Model& model) {
  auto& g = model.global;
  auto& c = model.kinetic;
  const auto& l = model.logicc;
  const auto& KB = model.geomc.KB;
  const auto& DSI = c.DSI_CONCENTRATION;
  auto& ALGAL_UPTAKE = c.DSI_ALGAL_GROWTH_FLUX;
  auto& EPIPHYTON_UPTAKE = c.DSI_EPIPHYTON_GROWTH_FLUX;
  auto& DISSOLUTION = c.DSI_PBSI_DECAY_FLUX;
  auto& SEDIMENT_DECAY = c.DSI_SEDIMENT_DECAY_FLUX;
  auto& RELEASE = c.DSI_SOD_RELEASE_FLUX;
  auto& NET_SETTLING = c.DSI_NET_SETTLING_FLUX;
  const int kt = g.KT;
  const int jw = g.JW;
  const Real dissolution_rate = c.PBSI_DECAY_RATE(jw);  // 1/s
  const Real organic_silica = c.ORGANIC_MATTER_SI_FRACTION(jw);
  const Real release_fraction = c.DSI_SEDIMENT_RELEASE_FRACTION(jw);
  const Real partition = c.DSI_PARTITION_COEFFICIENT(jw);

  clear_slot(model, ALGAL_UPTAKE);
  clear_slot(model, EPIPHYTON_UPTAKE);
  // The counter is shared model state, so nothing called in the body may change it; i keeps a
  // local copy for indexing.
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    // No layer is active here: the uptake slots keep the zeros set above, and the other slots and
    // the source are not written.
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      Real algal = 0.0;  // the cleared slots start each visited cell
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (l.ALGAL_GROUP_ACTIVE(ja)) {
          // The silica fraction turns biomass growth into silica uptake: a rate of 1e-5 1/s on 2
          // g/m3 at fraction 0.2 takes 4e-6 g/m3/s.
          algal += c.ALGAE_GROWTH_RATE(k, i, ja) * c.ALGAE_CONCENTRATION(k, i, ja) * c.ALGAE_SI_FRACTION(ja);
        }
      }
      ALGAL_UPTAKE(k, i) = algal;
      Real epiphyton = 0.0;
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        // Epiphyton groups are switched per water body, unlike the algal groups, whose switch has
        // no water-body index.
        if (l.EPIPHYTON_GROUP_ACTIVE(jw, je)) {
          epiphyton +=
              c.EPIPHYTON_GROWTH_RATE(k, i, je) * c.EPIPHYTON_CONCENTRATION(k, i, je) * c.EPIPHYTON_SI_FRACTION(je);
        }
      }
      EPIPHYTON_UPTAKE(k, i) = epiphyton;
      const Real dissolution = dissolution_rate * c.PBSI_CONCENTRATION(k, i);
      const Real sediment_decay = organic_silica * c.SEDIMENT_DECAY_FLUX(k, i);
      const Real release = anoxic_release(model, release_fraction, k, i);
      // Silica sorbed to the settling solids, at the sorbed-phosphate rates.
      const Real settling_in = k == kt ? 0.0 : c.TISS_SETTLING_IN_FLUX(k, i) * DSI(k - 1, i);
      // Each solids flux carries the concentration of the cell it leaves. With partition 0.1, 2e-5
      // in at 3 g/m3 and 1e-5 out at 2 g/m3, the net is 0.1 x (6e-5 - 2e-5) = 4e-6 g/m3/s.
      const Real net_settling = partition * (settling_in - c.TISS_SETTLING_OUT_FLUX(k, i) * DSI(k, i));
      DISSOLUTION(k, i) = dissolution;
      SEDIMENT_DECAY(k, i) = sediment_decay;
      RELEASE(k, i) = release;
      NET_SETTLING(k, i) = net_settling;
      // Net settling already has its sign, so it is added; the uptakes are stored positive and
      // subtracted. The source is assigned, not accumulated, so whatever adds to it must run
      // afterwards.
      c.DSI_KINETIC_SOURCE(k, i) = dissolution + sediment_decay + release + net_settling - algal - epiphyton;
    }
  }
}

void PARTICULATE_SILICA_KINETICS(Model& model) {
  auto& g = model.global;
  auto& c = model.kinetic;
  const auto& l = model.logicc;
  const auto& KB = model.geomc.KB;
  auto& MORTALITY = c.PBSI_ALGAL_MORTALITY_FLUX;
  auto& DISSOLUTION = c.PBSI_DECAY_FLUX;
  auto& NET_SETTLING = c.PBSI_NET_SETTLING_FLUX;
  const int kt = g.KT;
  const int jw = g.JW;
  const Real dissolution_rate = c.PBSI_DECAY_RATE(jw);       // 1/s
  const Real settling_velocity = c.PBSI_SETTLING_VELOCITY(jw);  // m/s

  clear_slot(model, MORTALITY);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      Real dying = 0.0;  // the cleared slot starts each visited cell
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (l.ALGAL_GROUP_ACTIVE(ja)) {
          // The same silica fraction as in growth uptake is applied, so biomass gives back on
          // dying what it took per gram when growing.
          dying += c.ALGAE_MORTALITY_RATE(k, i, ja) * c.ALGAE_CONCENTRATION(k, i, ja) * c.ALGAE_SI_FRACTION(ja);
        }
      }
      MORTALITY(k, i) = dying;
      const Real dissolution = dissolution_rate * c.PBSI_CONCENTRATION(k, i);
      // The helper reads the layer above from the concentration array, which this loop never
      // changes, so the order of the layers does not affect the result.
      const Real net_settling = oxic_particle_settling(model, c.PBSI_CONCENTRATION, settling_velocity, k, i);
      DISSOLUTION(k, i) = dissolution;
      NET_SETTLING(k, i) = net_settling;
      c.PBSI_KINETIC_SOURCE(k, i) = dying - dissolution + net_settling;
    }
  }
}

// Settling is weighted by the aerobic factor and release by the anaerobic one, so the balance
// between them shifts with oxygen. Both slots are written in active cells only, with no clearing
// beforehand.
void IRON_KINETICS(Model& model) {
  auto& g = model.global;
  auto& c = model.kinetic;
  const auto& KB = model.geomc.KB;
  const int kt = g.KT;
  const int jw = g.JW;
  const Real settling_velocity = c.FE_SETTLING_VELOCITY(jw);  // m/s
  const Real release_fraction = c.FE_SEDIMENT_RELEASE_FRACTION(jw);

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    for (int k = kt; k <= KB(i); ++k) {
      const Real net_settling = oxic_particle_settling(model, c.FE_CONCENTRATION, settling_velocity, k, i);
      const Real release = anoxic_release(model, release_fraction, k, i);
      c.FE_NET_SETTLING_FLUX(k, i) = net_settling;
      c.FE_SEDIMENT_RELEASE_FLUX(k, i) = release;
      c.FE_KINETIC_SOURCE(k, i) = net_settling + release;
    }
  }
}

}  // namespace q5
