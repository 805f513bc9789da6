#include "kinetics/derived_constituents.hpp"

#include "core/layer_column.hpp"
#include "kinetics/living_group_columns.hpp"
#include "state/model.hpp"
#include "state/oxygen_saturation.hpp"

namespace q5 {

namespace {

// Step 1: the sums of the active cells start from 0 over the whole grid.
void clear_summed_measures(KINETIC& kn) {
  kn.ALGAL_NET_PRODUCTION.fill(0.0);
  kn.CHLOROPHYLL_A.fill(0.0);
  kn.TOTAL_ALGAE.fill(0.0);
  kn.TOTAL_SUSPENDED_SOLIDS.fill(0.0);
  kn.TOTAL_CBOD.fill(0.0);
}

// Steps 3 and 4 for the cells of one column: net algal production per unit
// plan area, then every other measure in the order of the list below. The
// measures of a cell are summed in locals and stored once; the column's
// arrays are bound once.
void column_measures(Model& model, int jw, int i, int kt, int kb) {
  const auto& g = model.global;
  auto& kn = model.kinetic;
  auto& work = model.kinetics_work;
  const auto& zc = model.zooplanktonc;
  const auto& logicc = model.logicc;
  const int algal_groups = g.ALGAL_GROUP_COUNT;
  const int cbod_groups = g.CBOD_GROUP_COUNT;
  const int zooplankton_groups = logicc.ZOOPLANKTON_ACTIVE ? g.ZOOPLANKTON_GROUP_COUNT : 0;
  const Real fC = kn.ORGANIC_MATTER_C_FRACTION(jw);
  const Real rO = kn.ORGANIC_MATTER_OXYGEN_RATIO(jw);
  const Logical salt = logicc.SALT_WATER(jw);
  const Real pressure = kn.PRESSURE_FACTOR(i);
  using In = LayerColumn<const Real, 2>;
  using Out = LayerColumn<Real, 2>;
  const In H2(model.geomc.H2, i), T1(model.trans.T1, i);
  const In LDOM(kn.LDOM_CONCENTRATION, i), RDOM(kn.RDOM_CONCENTRATION, i), LPOM(kn.LPOM_CONCENTRATION, i),
      RPOM(kn.RPOM_CONCENTRATION, i);
  const In LDOM_P(kn.LDOM_P_FRACTION, i), RDOM_P(kn.RDOM_P_FRACTION, i), LPOM_P(kn.LPOM_P_FRACTION, i),
      RPOM_P(kn.RPOM_P_FRACTION, i), LDOM_N(kn.LDOM_N_FRACTION, i), RDOM_N(kn.RDOM_N_FRACTION, i),
      LPOM_N(kn.LPOM_N_FRACTION, i), RPOM_N(kn.RPOM_N_FRACTION, i);
  const In NH4(kn.NH4_CONCENTRATION, i), NO3(kn.NO3_CONCENTRATION, i), PO4(kn.PO4_CONCENTRATION, i),
      DO(kn.DO_CONCENTRATION, i), TDS(kn.TDS_CONCENTRATION, i),
      INORGANIC_SOLIDS(kn.TOTAL_INORGANIC_SUSPENDED_SOLIDS, i);
  using Groups = SlottedColumn<const Real>;
  const LivingGroupColumns living(model, i);
  const Groups& A = living.ALGAE;
  const Groups CBOD(kn.CBOD_CONCENTRATION, i), CBOD_N(kn.CBOD_N_CONCENTRATION, i), CBOD_P(kn.CBOD_P_CONCENTRATION, i);
  const Groups ZOOPLANKTON(kn.ZOOPLANKTON_CONCENTRATION, i);
  const Out NET_PRODUCTION(kn.ALGAL_NET_PRODUCTION, i), DOM_TOTAL(work.DOM_TOTAL, i), POM_TOTAL(work.POM_TOTAL, i);
  const Out DOC(kn.DISSOLVED_ORGANIC_CARBON, i), POC(kn.PARTICULATE_ORGANIC_CARBON, i),
      TOC(kn.TOTAL_ORGANIC_CARBON, i);
  const Out DOP(kn.DISSOLVED_ORGANIC_PHOSPHORUS, i), DON(kn.DISSOLVED_ORGANIC_NITROGEN, i),
      POP(kn.PARTICULATE_ORGANIC_PHOSPHORUS, i), PON(kn.PARTICULATE_ORGANIC_NITROGEN, i);
  const Out TOP(kn.TOTAL_ORGANIC_PHOSPHORUS, i), TON(kn.TOTAL_ORGANIC_NITROGEN, i),
      TKN(kn.TOTAL_KJELDAHL_NITROGEN, i), TOTAL_CBOD(kn.TOTAL_CBOD, i), TP(kn.TOTAL_PHOSPHORUS, i),
      TN(kn.TOTAL_NITROGEN, i), DO_PERCENT(kn.DO_PERCENT_SATURATION, i), CHLOROPHYLL(kn.CHLOROPHYLL_A, i),
      TOTAL_ALGAE(kn.TOTAL_ALGAE, i), TSS(kn.TOTAL_SUSPENDED_SOLIDS, i);
  for (int k = kt; k <= kb; ++k) {
    // 3 net algal production, g/m2/day
    Real production = 0.0;
    for (int ja = 1; ja <= algal_groups; ++ja) {
      if (!logicc.ALGAL_GROUP_ACTIVE(ja)) continue;
      production += (living.ALGAE_GROWTH(k, ja) - living.ALGAE_RESPIRATION(k, ja)) * A(k, ja) * H2(k) * 86400.0;
    }
    NET_PRODUCTION(k) = production;
    // 4.1 total algae, with the algal carbon, phosphorus, nitrogen and
    // chlorophyll used below (4.4, 4.14)
    Real algae = 0.0, algal_carbon = 0.0, aP = 0.0, aN = 0.0, chlorophyll = 0.0;
    for (int ja = 1; ja <= algal_groups; ++ja) {
      if (!logicc.ALGAL_GROUP_ACTIVE(ja)) continue;
      const Real a = A(k, ja);
      algae += a;
      algal_carbon += a * kn.ALGAE_C_FRACTION(ja);
      aP += a * kn.ALGAE_P_FRACTION(ja);
      aN += a * kn.ALGAE_N_FRACTION(ja);
      chlorophyll += a / kn.ALGAE_CHLOROPHYLL_RATIO(ja);
    }
    // 4.2 CBOD sums; settling groups count as organic solids
    Real sC = 0.0, sN = 0.0, sP = 0.0, s = 0.0, solids = 0.0;
    for (int jcb = 1; jcb <= cbod_groups; ++jcb) {
      if (!logicc.CBOD_GROUP_ACTIVE(jcb)) continue;
      const Real cb = CBOD(k, jcb);
      sC += cb * kn.CBOD_C_FRACTION(jcb);
      sN += CBOD_N(k, jcb);
      sP += CBOD_P(k, jcb);
      s += cb;
      if (kn.CBOD_SETTLING_VELOCITY(jcb) > 0.0) solids += cb / rO;
    }
    // 4.3 organic-matter totals
    const Real ldom = LDOM(k), rdom = RDOM(k);
    const Real lpom = LPOM(k), rpom = RPOM(k);
    const Real dom = ldom + rdom;
    const Real pom = lpom + rpom;
    DOM_TOTAL(k) = dom;
    POM_TOTAL(k) = pom;
    // 4.4 organic carbon
    const Real doc = sC + fC * dom;
    Real poc = fC * pom;
    poc += algal_carbon;
    // 4.5 zooplankton
    Real zP = 0.0, zN = 0.0, demand = 0.0;
    for (int jz = 1; jz <= zooplankton_groups; ++jz) {
      const Real z = ZOOPLANKTON(k, jz);
      poc += z * zc.ZOOPLANKTON_C_FRACTION(jz);
      zP += z * zc.ZOOPLANKTON_P_FRACTION(jz);
      zN += z * zc.ZOOPLANKTON_N_FRACTION(jz);
      demand += rO * z;
      solids += z;
    }
    DOC(k) = doc;
    POC(k) = poc;
    // 4.6 total organic carbon
    TOC(k) = doc + poc;
    // 4.7 dissolved organic phosphorus and nitrogen
    const Real dop = sP + ldom * LDOM_P(k) + rdom * RDOM_P(k);
    const Real don = sN + ldom * LDOM_N(k) + rdom * RDOM_N(k);
    DOP(k) = dop;
    DON(k) = don;
    // 4.8 particulate organic phosphorus and nitrogen
    const Real pop = zP + aP + lpom * LPOM_P(k) + rpom * RPOM_P(k);
    const Real pon = zN + aN + lpom * LPOM_N(k) + rpom * RPOM_N(k);
    POP(k) = pop;
    PON(k) = pon;
    // 4.9 total organic phosphorus and nitrogen, total Kjeldahl nitrogen
    const Real nh4 = NH4(k);
    TOP(k) = dop + pop;
    TON(k) = don + pon;
    TKN(k) = nh4 + don + pon;
    // 4.10 oxygen demand of all the organic matter, living or not
    TOTAL_CBOD(k) = demand + (s + rO * (dom + pom + algae));
    // 4.11 total phosphorus: phosphate already holds its sorbed share
    TP(k) = dop + pop + PO4(k);
    // 4.12 total nitrogen
    TN(k) = don + pon + nh4 + NO3(k);
    // 4.13 oxygen as a percentage of saturation
    DO_PERCENT(k) = DO(k) / SATO(T1(k), TDS(k), pressure, salt) * 100.0;
    // 4.14 chlorophyll a; algae are suspended solids
    CHLOROPHYLL(k) = chlorophyll;
    for (int ja = 1; ja <= algal_groups; ++ja) {
      if (logicc.ALGAL_GROUP_ACTIVE(ja)) solids += A(k, ja);
    }
    // 4.15 inorganic solids and particulate organic matter
    TOTAL_ALGAE(k) = algae;
    TSS(k) = solids + (INORGANIC_SOLIDS(k) + pom);
  }
}

}  // namespace

void DERIVED_CONSTITUENTS(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  clear_summed_measures(model.kinetic);
  // 2. Every active cell, water body by water body and branch by branch.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    const int kt = g.KT;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        const int kb = geomc.KB(i);
        if (kb < kt) continue;
        column_measures(model, jw, i, kt, kb);
      }
    }
  }
}

}  // namespace q5
