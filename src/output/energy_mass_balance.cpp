// The energy and mass sections of the balances. The cells of a branch are the
// layers KT..KB of its segments CUS..DS; the balances use the cell areas of
// the step just taken (LAYER_AREA_PREVIOUS, here LAYER_AREA_NEW).
#include "output/balances.hpp"

namespace q5 {

void energy_balance(Model& model, Int jw, Int kt) {
  auto& main = model.main;
  auto& surfhe = model.surfhe;
  const auto& geomc = model.geomc;
  const auto& T1 = model.trans.T1;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_AREA_PREVIOUS = geomc.LAYER_AREA_NEW;
  auto& ESBR = surfhe.ESBR;
  auto& ETBR = surfhe.ETBR;
  const Int first = geomc.WATER_BODY_FIRST_BRANCH(jw);
  const Int last = geomc.WATER_BODY_LAST_BRANCH(jw);

  main.ESR(jw) = 0.0;
  main.ETR(jw) = 0.0;
  for (Int jb = first; jb <= last; ++jb) {
    ESBR(jb) = 0.0;
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = kt; k <= geomc.KB(i); ++k) ESBR(jb) += T1(k, i) * DLX(i) * LAYER_AREA_PREVIOUS(k, i);
    }
    main.ESR(jw) += ESBR(jb);
  }
  for (Int jb = first; jb <= last; ++jb) {
    ETBR(jb) = surfhe.BRANCH_HEAT_CONTENT_SUM(jb) + main.EVAPORATION_HEAT(jb) + main.PRECIPITATION_HEAT(jb) +
               main.TRIBUTARY_HEAT(jb) + main.DISTRIBUTED_TRIBUTARY_HEAT(jb) + main.WITHDRAWAL_HEAT(jb) +
               main.UPSTREAM_HEAD_HEAT(jb) + main.DOWNSTREAM_HEAD_HEAT(jb) + main.INFLOW_HEAT(jb) +
               main.OUTFLOW_HEAT(jb) + surfhe.SURFACE_HEAT(jb) + surfhe.SEDIMENT_HEAT(jb) + surfhe.ICE_HEAT(jb);
    main.ETR(jw) += ETBR(jb);
  }
}

namespace {

constexpr Real kGramsPerKilogram = 1000.0;

// Mass held against the initial mass plus the integrated kinetic and external
// sources and sinks, per active constituent (g).
void constituent_masses(Model& model, Int jb, Int kt) {
  auto& kinetic = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& C1 = kinetic.CONCENTRATION_NEW;
  const auto& CSSK = kinetic.KINETIC_SOURCE_SINK;
  const auto& CSSB = kinetic.CONSTITUENT_SOURCE_SINK;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_AREA_PREVIOUS = geomc.LAYER_AREA_NEW;
  auto& CMBRS = kinetic.CMBRS;
  auto& CMBRT = kinetic.CMBRT;
  const Real dlt = model.global.DLT;
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const Int jc = kinetic.ACTIVE_CONSTITUENT_LIST(n);
    CMBRS(jc, jb) = 0.0;
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = kt; k <= geomc.KB(i); ++k) {
        CMBRS(jc, jb) += C1(k, i, jc) * DLX(i) * LAYER_AREA_PREVIOUS(k, i);
        CMBRT(jc, jb) += (CSSK(k, i, jc) * LAYER_AREA_PREVIOUS(k, i) * DLX(i) + CSSB(k, i, jc)) * dlt;
      }
    }
  }
}

// Phosphorus and nitrogen in the water, the sediment and the plants (kg), and
// the settling into the sediment during the step.
void nutrient_inventory(Model& model, Int jw, Int jb, Int kt, NutrientInventory& sums) {
  const auto& g = model.global;
  auto& kinetic = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& macrophytec = model.macrophytec;
  const auto& CELL_VOLUME = geomc.CELL_VOLUME;
  for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    for (Int k = kt; k <= geomc.KB(i); ++k) {
      const Real v = CELL_VOLUME(k, i);
      sums.phosphorus_water += kinetic.TOTAL_PHOSPHORUS(k, i) * v / kGramsPerKilogram;
      sums.phosphorus_sediment += kinetic.FIRST_ORDER_SEDIMENT_P(k, i) * v / kGramsPerKilogram;
      sums.nitrogen_water += kinetic.TOTAL_NITROGEN(k, i) * v / kGramsPerKilogram;
      sums.nitrogen_sediment += kinetic.FIRST_ORDER_SEDIMENT_N(k, i) * v / kGramsPerKilogram;
      kinetic.PFluxtoSediments(jw) += kinetic.SEDIMENT_P_INFLUX(k, i) * v / kGramsPerKilogram;
      kinetic.NFluxtoSediments(jw) += kinetic.SEDIMENT_N_INFLUX(k, i) * v / kGramsPerKilogram;
      for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
        const Real x = macrophytec.MACROPHYTE_CONCENTRATION(k, i, m) * v;
        sums.nitrogen_plants += macrophytec.MACROPHYTE_N_FRACTION(m) * x / kGramsPerKilogram;
        sums.phosphorus_plants += x * macrophytec.MACROPHYTE_P_FRACTION(m) / kGramsPerKilogram;
      }
      for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
        const Real mass = kinetic.EPIPHYTON_CELL_MASS(k, i, e);
        sums.nitrogen_plants += kinetic.EPIPHYTON_N_FRACTION(e) * mass / kGramsPerKilogram;
        sums.phosphorus_plants += mass * kinetic.EPIPHYTON_P_FRACTION(e) / kGramsPerKilogram;
      }
    }
  }
}

// Macrophyte mass held in the strips of every layer against the initial mass
// plus the integrated net growth (g). A strip KK of layer L has the width of
// the bed step of layer KK; in the surface layer the strips start at KTI (or
// one lower when layer KTI carries none) and reach from the water surface
// down to the bottom of layer KK, or of KT for the strips at and below KT.
void macrophyte_masses(Model& model, Int jw, Int jb, Int kt) {
  const auto& g = model.global;
  auto& macrophytec = model.macrophytec;
  const auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_AREA_PREVIOUS = geomc.LAYER_AREA_NEW;
  const auto& LAYER_STEP_WIDTH = macrophytec.MACROPHYTE_COLUMN_WIDTH;
  const auto& MACROPHYTE_COLUMN_INCLUDES_KTI = macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE;
  const auto& MACRM = macrophytec.MACROPHYTE_COLUMN_MASS;
  const auto& MACSS = macrophytec.MACROPHYTE_SOURCE_SINK;
  auto& MACMBRS = macrophytec.MACMBRS;
  auto& MACMBRT = macrophytec.MACMBRT;
  const Real dlt = g.DLT;
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!macrophytec.MACROPHYTE_ON(jw, m)) continue;
    MACMBRS(jb, m) = 0.0;
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      const Int ktop = MACROPHYTE_COLUMN_INCLUDES_KTI(i) ? geomc.KTI(i) : geomc.KTI(i) + 1;
      const Real surface = EL(kt, i) - geomc.Z(i) * geomc.BRANCH_SLOPE_COSINE(jb);
      for (Int k = ktop; k <= geomc.KB(i); ++k) {
        MACMBRS(jb, m) += MACRM(k, kt, i, m);
        const Real height = k < kt ? surface - EL(k + 1, i) : surface - EL(kt + 1, i);
        MACMBRT(jb, m) += MACSS(k, kt, i, m) * height * LAYER_STEP_WIDTH(k, i) * DLX(i) * dlt;
      }
      for (Int l = kt + 1; l <= geomc.KB(i); ++l) {
        for (Int kk = l; kk <= geomc.KB(i); ++kk) {
          MACMBRS(jb, m) += MACRM(kk, l, i, m);
          MACMBRT(jb, m) += (LAYER_STEP_WIDTH(kk, i) / geomc.LAYER_WIDTH(l, i)) * MACSS(kk, l, i, m) *
                            LAYER_AREA_PREVIOUS(l, i) * DLX(i) * dlt;
        }
      }
    }
  }
}

}  // namespace

NutrientInventory mass_balance(Model& model, Int jw, Int kt) {
  const auto& geomc = model.geomc;
  NutrientInventory inventory;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    constituent_masses(model, jb, kt);
    if (model.logicc.DERIVED_CONSTITUENTS_ON) nutrient_inventory(model, jw, jb, kt, inventory);
    macrophyte_masses(model, jw, jb, kt);
  }
  return inventory;
}

}  // namespace q5
