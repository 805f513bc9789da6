// The energy and mass sections of the balances. The cells of a branch are the
// layers KT..KB of its segments CUS..DS; the balances use the cell areas of
// the step just taken (LAYER_AREA_PREVIOUS, here LAYER_AREA_NEW).
#include "output/balances.hpp"

#include "core/layer_column.hpp"
#include "output/water_nutrients.hpp"
#include "sediment/tesk_diagenesis.hpp"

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
    Real heat = 0.0;  // summed in a local, stored once
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      const LayerColumn<const Real, 2> t1(T1, i), area(LAYER_AREA_PREVIOUS, i);
      const Real dlx = DLX(i);
      const Int kb = geomc.KB(i);
      for (Int k = kt; k <= kb; ++k) heat += t1(k) * dlx * area(k);
    }
    ESBR(jb) = heat;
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
// sources and sinks, per active constituent (g). Each constituent's two sums
// are carried in locals down its columns and stored once. The constituents
// are summed two at a time, cell by cell side by side: each sum still adds
// its cells in the same order, but the chains of additions of the two
// constituents overlap instead of waiting on one another.
void constituent_masses(Model& model, Int jb, Int kt) {
  auto& kinetic = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& C1 = kinetic.CONCENTRATION_NEW;
  const auto& CSSK = kinetic.KINETIC_SOURCE_SINK;
  const auto& CSSB = kinetic.CONSTITUENT_SOURCE_SINK;
  const auto& DLX = geomc.DLX;
  const auto& KB = geomc.KB;
  const auto& LAYER_AREA_PREVIOUS = geomc.LAYER_AREA_NEW;
  const auto& list = kinetic.ACTIVE_CONSTITUENT_LIST;
  auto& CMBRS = kinetic.CMBRS;
  auto& CMBRT = kinetic.CMBRT;
  const Real dlt = model.global.DLT;
  const Int first = geomc.CUS(jb);
  const Int last = geomc.DS(jb);
  const Int active = kinetic.ACTIVE_CONSTITUENT_COUNT;
  using Column = LayerColumn<const Real, 3>;
  // One constituent's columns of segment i and its two running sums.
  struct Sums {
    Int jc;
    Real held, sourced;
  };
  struct Columns {
    Column c1, cssk, cssb;
  };
  const auto columns = [&](Int i, Int jc) {
    return Columns{Column(C1, i, jc), Column(CSSK, i, jc), Column(CSSB, i, jc)};
  };
  const auto start = [&](Int n) { return Sums{list(n), 0.0, CMBRT(list(n), jb)}; };
  const auto add_cell = [&](Sums& sums, const Columns& x, Int k, Real dlx, Real area) {
    sums.held += x.c1(k) * dlx * area;
    sums.sourced += (x.cssk(k) * area * dlx + x.cssb(k)) * dlt;
  };
  const auto store = [&](const Sums& sums) {
    CMBRS(sums.jc, jb) = sums.held;
    CMBRT(sums.jc, jb) = sums.sourced;
  };
  Int n = 1;
  for (; n + 1 <= active; n += 2) {
    Sums a = start(n), b = start(n + 1);
    for (Int i = first; i <= last; ++i) {
      const LayerColumn<const Real, 2> area(LAYER_AREA_PREVIOUS, i);
      const Columns xa = columns(i, a.jc), xb = columns(i, b.jc);
      const Real dlx = DLX(i);
      const Int kb = KB(i);
      for (Int k = kt; k <= kb; ++k) {
        add_cell(a, xa, k, dlx, area(k));
        add_cell(b, xb, k, dlx, area(k));
      }
    }
    store(a);
    store(b);
  }
  if (n <= active) {
    Sums a = start(n);
    for (Int i = first; i <= last; ++i) {
      const LayerColumn<const Real, 2> area(LAYER_AREA_PREVIOUS, i);
      const Columns xa = columns(i, a.jc);
      const Real dlx = DLX(i);
      const Int kb = KB(i);
      for (Int k = kt; k <= kb; ++k) add_cell(a, xa, k, dlx, area(k));
    }
    store(a);
  }
}

// Phosphorus and nitrogen in the water (at the end of the step, as the loads
// are booked), the sediment and the plants (kg), and
// the flux to the sediments during the step: what settles, and with the
// sediment diagenesis less what the beds gave the bottom cells' water (its
// phosphate, ammonium, nitrate and resuspended organic matter; the beds are
// no part of the sediment inventory, so the exchange is booked here or
// nowhere). The sums are carried in locals and stored once.
void nutrient_inventory(Model& model, Int jw, Int jb, Int kt, NutrientInventory& sums) {
  const auto& g = model.global;
  auto& kinetic = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& macrophytec = model.macrophytec;
  const auto& CELL_VOLUME = geomc.CELL_VOLUME;
  const auto& KB = geomc.KB;
  const Int macrophyte_groups = g.MACROPHYTE_GROUP_COUNT;
  const Int epiphyton_groups = g.EPIPHYTON_GROUP_COUNT;
  NutrientInventory s = sums;
  const auto& t = model.teskvars;
  const bool diagenesis = t.TESK_ACTIVE && t.TESK_DIAGENESIS_ON && g.CONSTITUENTS_ON;
  Real p_to_sediment = kinetic.PFluxtoSediments(jw);
  Real n_to_sediment = kinetic.NFluxtoSediments(jw);
  for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    const LayerColumn<const Real, 2> volume(CELL_VOLUME, i), sediment_p(kinetic.FIRST_ORDER_SEDIMENT_P, i),
        sediment_n(kinetic.FIRST_ORDER_SEDIMENT_N, i), p_influx(kinetic.SEDIMENT_P_INFLUX, i),
        n_influx(kinetic.SEDIMENT_N_INFLUX, i);
    const Int kb = KB(i);
    for (Int k = kt; k <= kb; ++k) {
      const Real v = volume(k);
      const CellNutrients water = water_nutrients(model, jw, k, i);
      s.phosphorus_water += water.phosphorus * v / kGramsPerKilogram;
      s.phosphorus_sediment += sediment_p(k) * v / kGramsPerKilogram;
      s.nitrogen_water += water.nitrogen * v / kGramsPerKilogram;
      s.nitrogen_sediment += sediment_n(k) * v / kGramsPerKilogram;
      p_to_sediment += p_influx(k) * v / kGramsPerKilogram;
      n_to_sediment += n_influx(k) * v / kGramsPerKilogram;
      for (Int m = 1; m <= macrophyte_groups; ++m) {
        const Real x = macrophytec.MACROPHYTE_CONCENTRATION(k, i, m) * v;
        s.nitrogen_plants += macrophytec.MACROPHYTE_N_FRACTION(m) * x / kGramsPerKilogram;
        s.phosphorus_plants += x * macrophytec.MACROPHYTE_P_FRACTION(m) / kGramsPerKilogram;
      }
      for (Int e = 1; e <= epiphyton_groups; ++e) {
        const Real mass = kinetic.EPIPHYTON_CELL_MASS(k, i, e);
        s.nitrogen_plants += kinetic.EPIPHYTON_N_FRACTION(e) * mass / kGramsPerKilogram;
        s.phosphorus_plants += mass * kinetic.EPIPHYTON_P_FRACTION(e) / kGramsPerKilogram;
      }
    }
    if (diagenesis && kb >= kt) {
      const SedimentNutrientRelease released = sediment_nutrient_release(model, i);
      const Real v_dlt = volume(kb) * g.DLT / kGramsPerKilogram;
      p_to_sediment -= released.phosphorus * v_dlt;
      n_to_sediment -= released.nitrogen * v_dlt;
    }
  }
  sums = s;
  kinetic.PFluxtoSediments(jw) = p_to_sediment;
  kinetic.NFluxtoSediments(jw) = n_to_sediment;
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
