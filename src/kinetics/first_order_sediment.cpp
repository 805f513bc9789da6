/*
 * Advances the first-order sediment compartments of the current branch by one explicit step, for
 * organic matter and its phosphorus, nitrogen and carbon. One template holds the algorithm, and
 * tables of member pointers tell it which kinetic arrays each element uses. Each column is walked
 * from the surface layer down, because a cell hands part of its sediment to the cell below. The
 * organic pass stores the contact factor that the other three passes read, so SEDIMENT_KINETICS
 * must run first for a branch. RECORD_BED_SETTLING reuses the settling terms to record influx and
 * leaves the compartments alone.
 */
#include "kinetics/first_order_sediment.hpp"

#include <algorithm>

#include "kinetics/settling_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The element is a template argument, so `if constexpr` discards code for fields a member lacks. A
// new enumerator needs its own branch in each helper below, since they have no general fallback.
enum class SedimentElement { ORGANIC, PHOSPHORUS, NITROGEN, CARBON };

// The fields of one member. A null member has no such field.
struct SedimentMember {
  Array<Real, 2> KINETIC::*compartment;
  View<Real, 2> KINETIC::*algal_slot;
  View<Real, 2> KINETIC::*epiphyton_slot;
  View<Real, 2> KINETIC::*cbod_slot;
  View<Real, 2> KINETIC::*pom_slot;
  View<Real, 2> KINETIC::*net_slot;
  // The decay and burial slots are only read here, so they must hold the fluxes of this step
  // before the member is advanced.
  View<Real, 2> KINETIC::*decay_slot;
  View<Real, 2> KINETIC::*burial_slot;
  View<Real, 2> KINETIC::*diagenesis_slot;
  Array<Real, 2> KINETIC::*influx;
};

using K = KINETIC;

// The initialisers are positional and most share one type, so two swapped entries would still
// compile. Organic matter has no epiphyton slot, although its epiphyton term still counts among
// the sources.
constexpr SedimentMember ORGANIC_MEMBER{
    &K::FIRST_ORDER_SEDIMENT,       &K::SEDIMENT_ALGAL_SETTLING_FLUX, nullptr,
    &K::SEDIMENT_CBOD_SETTLING_FLUX, &K::SEDIMENT_LPOM_SETTLING_FLUX,  &K::SEDIMENT_NET_SETTLING_FLUX,
    &K::SEDIMENT_DECAY_FLUX,        &K::SEDIMENT_BURIAL_FLUX,         nullptr,
    nullptr};
constexpr SedimentMember PHOSPHORUS_MEMBER{
    &K::FIRST_ORDER_SEDIMENT_P,        &K::SEDIMENT_ALGAL_P_SETTLING_FLUX, &K::SEDIMENT_EPIPHYTON_P_SETTLING_FLUX,
    &K::SEDIMENT_CBOD_P_SETTLING_FLUX, &K::SEDIMENT_P_LPOM_SETTLING_FLUX,  &K::SEDIMENT_NET_P_SETTLING_FLUX,
    &K::SEDIMENT_P_DECAY_FLUX,         &K::SEDIMENT_P_BURIAL_FLUX,         &K::P_TO_SEDIMENT_DIAGENESIS_FLUX,
    &K::SEDIMENT_P_INFLUX};
constexpr SedimentMember NITROGEN_MEMBER{
    &K::FIRST_ORDER_SEDIMENT_N,        &K::SEDIMENT_ALGAL_N_SETTLING_FLUX, &K::SEDIMENT_EPIPHYTON_N_SETTLING_FLUX,
    &K::SEDIMENT_CBOD_N_SETTLING_FLUX, &K::SEDIMENT_N_LPOM_SETTLING_FLUX,  &K::SEDIMENT_NET_N_SETTLING_FLUX,
    &K::SEDIMENT_N_DECAY_FLUX,         &K::SEDIMENT_N_BURIAL_FLUX,         &K::N_TO_SEDIMENT_DIAGENESIS_FLUX,
    &K::SEDIMENT_N_INFLUX};
// Carbon has a diagenesis slot but no influx record, so step 10 drops out for it.
constexpr SedimentMember CARBON_MEMBER{
    &K::FIRST_ORDER_SEDIMENT_C,        &K::SEDIMENT_ALGAL_C_SETTLING_FLUX, &K::SEDIMENT_EPIPHYTON_C_SETTLING_FLUX,
    &K::SEDIMENT_CBOD_C_SETTLING_FLUX, &K::SEDIMENT_C_LPOM_SETTLING_FLUX,  &K::SEDIMENT_NET_C_SETTLING_FLUX,
    &K::SEDIMENT_C_DECAY_FLUX,         &K::SEDIMENT_C_BURIAL_FLUX,         &K::C_TO_SEDIMENT_DIAGENESIS_FLUX,
    nullptr};

// Returns a reference to a namespace-scope constant, which lets advance_member test the pointers
// at compile time.
template <SedimentElement E>
constexpr const SedimentMember& member() {
  if constexpr (E == SedimentElement::ORGANIC) return ORGANIC_MEMBER;
  if constexpr (E == SedimentElement::PHOSPHORUS) return PHOSPHORUS_MEMBER;
  if constexpr (E == SedimentElement::NITROGEN) return NITROGEN_MEMBER;
  if constexpr (E == SedimentElement::CARBON) return CARBON_MEMBER;
}

// Content of the member's element in algal biomass (g per g).
template <SedimentElement E>
Real algal_content(const KINETIC& c, int ja) {
  if constexpr (E == SedimentElement::ORGANIC) return 1.0;
  if constexpr (E == SedimentElement::PHOSPHORUS) return c.ALGAE_P_FRACTION(ja);
  if constexpr (E == SedimentElement::NITROGEN) return c.ALGAE_N_FRACTION(ja);
  if constexpr (E == SedimentElement::CARBON) return c.ALGAE_C_FRACTION(ja);
}

// Epiphyton reaching the sediment of cell (k, i) from group je (g/m3/s):
// organic matter by burial, the nutrients and carbon by the particulate
// share of mortality.
template <SedimentElement E>
Real epiphyton_term(const Model& model, int k, int i, int je) {
  const auto& c = model.kinetic;
  if constexpr (E == SedimentElement::ORGANIC) {
    // Burial is a velocity in m/s; dividing it by the layer thickness gives a rate in 1/s. At 1e-6
    // m/s, 0.5 m and 10 g/m3 the term is 2e-5 g/m3/s.
    return c.EPIPHYTON_BURIAL_RATE(k, i, je) / model.geomc.H1(k, i) * c.EPIPHYTON_CONCENTRATION(k, i, je);
  } else {
    Real content = 0.0;
    if constexpr (E == SedimentElement::PHOSPHORUS) content = c.EPIPHYTON_P_FRACTION(je);
    if constexpr (E == SedimentElement::NITROGEN) content = c.EPIPHYTON_N_FRACTION(je);
    if constexpr (E == SedimentElement::CARBON) content = c.EPIPHYTON_C_FRACTION(je);
    return c.EPIPHYTON_POM_FRACTION(je) * content * c.EPIPHYTON_MORTALITY_RATE(k, i, je) *
           c.EPIPHYTON_CONCENTRATION(k, i, je);
  }
}

// The member's element in the CBOD of group m (g/m3): organic matter as
// oxygen demand over the organic matter's oxygen ratio.
template <SedimentElement E>
Real cbod_content(const KINETIC& c, int k, int i, int m, int jw) {
  // For example, 2.8 g O2/m3 of CBOD at a ratio of 1.4 counts as 2 g/m3 of organic matter.
  if constexpr (E == SedimentElement::ORGANIC) return c.CBOD_CONCENTRATION(k, i, m) / c.ORGANIC_MATTER_OXYGEN_RATIO(jw);
  if constexpr (E == SedimentElement::PHOSPHORUS) return c.CBOD_P_CONCENTRATION(k, i, m);
  if constexpr (E == SedimentElement::NITROGEN) return c.CBOD_N_CONCENTRATION(k, i, m);
  if constexpr (E == SedimentElement::CARBON) return c.CBOD_C_FRACTION(m) * c.CBOD_CONCENTRATION(k, i, m);
}

// The member's element in particulate organic matter (g/m3): the simulated
// phosphorus or nitrogen pool of each compartment, or else the compartment
// times the water body's fixed content, as the water counts it.
template <SedimentElement E>
Real pom_content(const Model& model, int k, int i, int jw) {
  const auto& c = model.kinetic;
  const auto& g = model.global;
  const Real lpom = c.LPOM_CONCENTRATION(k, i), rpom = c.RPOM_CONCENTRATION(k, i);
  const auto pool = [&](int nutrient, Real pool_value, Real parent, Real fixed) {
    // The switch is compared as text with its leading blanks, so "ON" without the padding would
    // select the fixed content. Each compartment is decided separately: the labile part may use
    // its simulated pool while the refractory part uses the fixed content.
    return model.namesc.CONSTITUENT_SWITCH(nutrient) == "      ON" ? pool_value : parent * fixed;
  };
  if constexpr (E == SedimentElement::ORGANIC) return lpom + rpom;
  if constexpr (E == SedimentElement::PHOSPHORUS) {
    const Real p = c.ORGANIC_MATTER_P_FRACTION(jw);
    return pool(g.LPOM_P_CONSTITUENT_INDEX, c.LPOM_P_CONCENTRATION(k, i), lpom, p) +
           pool(g.RPOM_P_CONSTITUENT_INDEX, c.RPOM_P_CONCENTRATION(k, i), rpom, p);
  }
  if constexpr (E == SedimentElement::NITROGEN) {
    const Real n = c.ORGANIC_MATTER_N_FRACTION(jw);
    return pool(g.LPOM_N_CONSTITUENT_INDEX, c.LPOM_N_CONCENTRATION(k, i), lpom, n) +
           pool(g.RPOM_N_CONSTITUENT_INDEX, c.RPOM_N_CONCENTRATION(k, i), rpom, n);
  }
  if constexpr (E == SedimentElement::CARBON) return c.ORGANIC_MATTER_C_FRACTION(jw) * (lpom + rpom);
}

// What settles from the water of cell (k, i) onto its bed (g/m3/s), with
// the contact factor f: sinking algae, CBOD and particulate organic matter.
struct WaterSettling {
  Real algal = 0.0, cbod = 0.0, pom = 0.0;
};

template <SedimentElement E>
WaterSettling water_settling(const Model& model, int k, int i, Real f) {
  const auto& g = model.global;
  const auto& c = model.kinetic;
  const auto& lc = model.logicc;
  const int jw = g.JW;
  WaterSettling s;
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (!lc.ALGAL_GROUP_ACTIVE(ja)) continue;
    // A negative settling velocity, as of a group that rises, is cut to 0; otherwise it would draw
    // material out of the sediment.
    s.algal += f * std::max(c.ALGAE_SETTLING_VELOCITY(ja), 0.0) * c.ALGAE_CONCENTRATION(k, i, ja) *
               algal_content<E>(c, ja);
  }
  for (int m = 1; m <= g.CBOD_GROUP_COUNT; ++m) {
    if (!lc.CBOD_GROUP_ACTIVE(m)) continue;
    s.cbod += f * std::max(c.CBOD_SETTLING_VELOCITY(m), 0.0) * cbod_content<E>(c, k, i, m, jw);
  }
  // Unlike the algal and CBOD velocities, this one is used as given, with no lower limit of 0.
  s.pom = c.POM_SETTLING_VELOCITY(jw) * pom_content<E>(model, k, i, jw) * f;
  return s;
}

// The contact factor of cell (k, i): the plan area over the bed per unit
// volume (1/m).
Real contact_factor(const Model& model, int k, int i) {
  const auto& B = model.geomc.SURFACE_WIDTH;
  const Real area = settling_area(model, k, i);
  // The bottom cell rests on the bed over its whole width, any other cell only over the strip by
  // which it is wider than the cell below. With widths of 100 m above 80 m and an area of 50 m2
  // the factor is 0.2 x 100 / 50 = 0.4 per metre; as a bottom cell it would be 2. Equal widths
  // give 0. The bottom case also avoids reading the width below KB.
  return k == model.geomc.KB(i) ? B(k, i) / area : (1.0 - B(k + 1, i) / B(k, i)) * B(k, i) / area;
}

// Steps one member over the branch. It moves the shared SEGMENT_INDEX, which ends one past
// DOWNSTREAM_SEGMENT, or at UPSTREAM_SEGMENT for an empty range.
template <SedimentElement E>
void advance_member(Model& model) {
  constexpr bool organic = E == SedimentElement::ORGANIC;
  constexpr bool nitrogen = E == SedimentElement::NITROGEN;
  constexpr const SedimentMember& fields = member<E>();
  auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const Real dlt = g.DLT;
  const bool diagenesis = model.teskvars.TESK_ACTIVE;
  const auto& c = model.kinetic;
  // Refers to the same object as `c`; the const name is for reading, this one for writing.
  auto& kn = model.kinetic;
  const auto& lc = model.logicc;
  const auto& KB = model.geomc.KB;
  const auto& B = model.geomc.SURFACE_WIDTH;
  const auto& BH = model.geomc.LAYER_AREA;
  auto& F = model.kinetics_work.SEDIMENT_CONTACT_FACTOR;
  const auto& DENITRIFICATION_TEMPERATURE_FACTOR = model.kinetics_work.DENITRIFICATION_TEMPERATURE_FACTOR;
  auto& S = kn.*fields.compartment;
  auto& algal_slot = kn.*fields.algal_slot;
  auto& cbod_slot = kn.*fields.cbod_slot;
  auto& pom_slot = kn.*fields.pom_slot;
  auto& net_slot = kn.*fields.net_slot;
  const auto& decay_slot = c.*fields.decay_slot;
  const auto& burial_slot = c.*fields.burial_slot;
  const Real downslope_rate = c.SEDIMENT_DOWNSLOPE_TRANSFER_RATE(jw);

  // 1. Clear the accumulated slots of the branch.
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    // All layers are cleared, not just the active ones, so that a cell that has left the active
    // range does not keep an old flux in these slots.
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      algal_slot(k, i) = 0.0;
      cbod_slot(k, i) = 0.0;
      if constexpr (!organic) {
        (kn.*fields.epiphyton_slot)(k, i) = 0.0;
        (kn.*fields.diagenesis_slot)(k, i) = 0.0;
      }
    }
  }

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    // A segment whose bottom lies above the surface layer is skipped: its compartments stay
    // unchanged and no contact factor is formed for it.
    if (KB(i) < kt) continue;
    // Restarts at 0 in each segment, since nothing lies above the surface cell to feed it.
    Real transfer_in = 0.0;  // g/m3/s, down the slope from the cell above
    for (int k = kt; k <= KB(i); ++k) {
      const bool bottom = k == KB(i);
      // 3. Contact factor.
      if constexpr (organic) F(k, i) = contact_factor(model, k, i);
      // The other members take the factor from the organic pass. Geometry that changes between the
      // passes would leave them with an outdated value.
      const Real f = F(k, i);
      // 4-7. What settles onto the cell's bed.
      const WaterSettling settled = water_settling<E>(model, k, i, f);
      const Real algal = settled.algal, cbod = settled.cbod, pom = settled.pom;
      Real epiphyton = 0.0;
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        if (lc.EPIPHYTON_GROUP_ACTIVE(jw, je)) epiphyton += epiphyton_term<E>(model, k, i, je);
      }
      algal_slot(k, i) = algal;
      if constexpr (!organic) (kn.*fields.epiphyton_slot)(k, i) = epiphyton;
      cbod_slot(k, i) = cbod;
      pom_slot(k, i) = pom;
      // 8. Exchange down the slope, from the value before this call.
      const Real transfer_out =
          bottom ? 0.0 : (1.0 - B(k + 1, i) / B(k, i)) * (B(k + 1, i) * downslope_rate * S(k, i) / BH(k, i));
      // Net of the slope exchange alone, without settling. With widths of 100 and 80 m, a rate of
      // 0.001 m/s, 50 g/m3 of sediment and a layer area of 200 m2, the outflow is 0.2 x (80 x
      // 0.001 x 50 / 200) = 0.004 g/m3/s. The bottom cell has no outflow, so its net is what it
      // receives.
      const Real net = transfer_in - transfer_out;
      net_slot(k, i) = net;
      // 9. Nitrate taken up by the sediment over the cell's bed strip.
      Real nitrate_uptake = 0.0;
      // The uptake is added to the nitrogen compartment as a source. In the bottom cell it stays
      // 0, and that 0 is stored too, replacing the value of an earlier step.
      if constexpr (nitrogen) {
        if (!bottom) {
          nitrate_uptake = (B(k, i) - B(k + 1, i)) *
                           (c.NO3_SEDIMENT_FRACTION(jw) * c.NO3_CONCENTRATION(k, i) * c.NO3_SEDIMENT_UPTAKE_RATE(jw) *
                            DENITRIFICATION_TEMPERATURE_FACTOR(k, i)) /
                           BH(k, i);
        }
        kn.SEDIMENT_N_DENITRIFICATION_FLUX(k, i) = nitrate_uptake;
      }
      const Real sources = pom + epiphyton + algal + cbod;
      // 10. Influx record of the balances.
      if constexpr (fields.influx != nullptr) (kn.*fields.influx)(k, i) = dlt * sources;
      // 11. Update, or hand the bottom cell to the diagenesis.
      if (bottom && diagenesis) {
        // With diagenesis active the bottom compartment is not stepped, and decay and burial are
        // not subtracted from the flux passed on. The organic member has no slot to pass one
        // through.
        if constexpr (!organic) (kn.*fields.diagenesis_slot)(k, i) = net + sources;
      } else {
        // The floor at 0 matters when losses exceed the stock: 2 g/m3 with a net loss of 0.03
        // g/m3/s over 100 s would reach -1 and is set to 0. The outflow was taken before this
        // line, so the cell below receives what the old value gave.
        S(k, i) = std::max(0.0, S(k, i) + dlt * (sources + net + nitrate_uptake - decay_slot(k, i) - burial_slot(k, i)));
      }
      // 12.
      transfer_in = transfer_out;
    }
  }
}

}  // namespace

// These four entry points differ only in the member they select.
void SEDIMENT_KINETICS(Model& model) { advance_member<SedimentElement::ORGANIC>(model); }
void SEDIMENT_P_KINETICS(Model& model) { advance_member<SedimentElement::PHOSPHORUS>(model); }
void SEDIMENT_N_KINETICS(Model& model) { advance_member<SedimentElement::NITROGEN>(model); }
void SEDIMENT_C_KINETICS(Model& model) { advance_member<SedimentElement::CARBON>(model); }

// Overwrites the same two influx arrays that the phosphorus and nitrogen passes fill, so whichever
// runs last determines the record. It counts algae, CBOD and particulate organic matter but no
// epiphyton.
void RECORD_BED_SETTLING(Model& model) {
  const auto& g = model.global;
  auto& kn = model.kinetic;
  const Real dlt = g.DLT;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    for (int k = g.KT; k <= model.geomc.KB(i); ++k) {
      // Computed afresh instead of read from the stored plane, so this routine does not depend on
      // an earlier organic pass.
      const Real f = contact_factor(model, k, i);
      const WaterSettling p = water_settling<SedimentElement::PHOSPHORUS>(model, k, i, f);
      const WaterSettling n = water_settling<SedimentElement::NITROGEN>(model, k, i, f);
      kn.SEDIMENT_P_INFLUX(k, i) = dlt * (p.algal + p.cbod + p.pom);
      kn.SEDIMENT_N_INFLUX(k, i) = dlt * (n.algal + n.cbod + n.pom);
    }
  }
}

}  // namespace q5
