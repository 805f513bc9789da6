#include "kinetics/kinetic_rates.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/layer_column.hpp"
#include "kinetics/light_limitation.hpp"
#include "kinetics/monod.hpp"
#include "kinetics/settling_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const Word kOn = "      ON";
constexpr Real DO_PRESENT_THRESHOLD = 1e-10;  // g/m3 of oxygen from which aerobic decay runs
constexpr Real FEEDING_OXYGEN_MINIMUM = 2.0;  // g/m3 of oxygen below which zooplankton do not feed
constexpr Real ZOOPLANKTON_MORTALITY_FLOOR = 0.02;  // least share of the mortality coefficient

// Stage 1: the cell rates of the column of segment i, cell by cell down from
// KT. The cells' arrays are bound to the column once.
void column_rates(Model& model, int i) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  auto& kn = model.kinetic;
  const auto& c = model.kinetic;
  const auto& w = model.kinetics_work;
  using In = LayerColumn<const Real, 2>;
  using Out = LayerColumn<Real, 2>;
  const In T1(model.trans.T1, i);
  const In SURFACE_WIDTH(model.geomc.SURFACE_WIDTH, i), LAYER_AREA(model.geomc.LAYER_AREA, i);
  const In SEDIMENT_FACTOR(w.SEDIMENT_TEMPERATURE_FACTOR, i), NITRIFICATION_FACTOR(w.NITRIFICATION_TEMPERATURE_FACTOR, i),
      DENITRIFICATION_FACTOR(w.DENITRIFICATION_TEMPERATURE_FACTOR, i),
      ORGANIC_MATTER_FACTOR(w.ORGANIC_MATTER_TEMPERATURE_FACTOR, i);
  const In DO(c.DO_CONCENTRATION, i), NH4(c.NH4_CONCENTRATION, i), NO3(c.NO3_CONCENTRATION, i),
      FE(c.FE_CONCENTRATION, i), SOLIDS(c.TOTAL_INORGANIC_SUSPENDED_SOLIDS, i);
  const In LDOM(c.LDOM_CONCENTRATION, i), RDOM(c.RDOM_CONCENTRATION, i), LPOM(c.LPOM_CONCENTRATION, i),
      RPOM(c.RPOM_CONCENTRATION, i);
  const In SEDIMENT(c.FIRST_ORDER_SEDIMENT, i), SEDIMENT_P(c.FIRST_ORDER_SEDIMENT_P, i),
      SEDIMENT_N(c.FIRST_ORDER_SEDIMENT_N, i), SEDIMENT_C(c.FIRST_ORDER_SEDIMENT_C, i),
      SEDIMENT_DECAY_RATE(c.SEDIMENT_CELL_DECAY_RATE, i);
  const In LABILE_STANDING(c.LABILE_STANDING_BIOMASS, i), REFRACTORY_STANDING(c.REFRACTORY_STANDING_BIOMASS, i);
  const Out AEROBIC(kn.AEROBIC_FACTOR, i), ANAEROBIC(kn.ANAEROBIC_FACTOR, i), DO_PRESENT(kn.DO_PRESENT_SWITCH, i);
  const Out SEDIMENT_DECAY(kn.SEDIMENT_DECAY_FLUX, i), SEDIMENT_P_DECAY(kn.SEDIMENT_P_DECAY_FLUX, i),
      SEDIMENT_N_DECAY(kn.SEDIMENT_N_DECAY_FLUX, i), SEDIMENT_C_DECAY(kn.SEDIMENT_C_DECAY_FLUX, i);
  const Out LABILE_STANDING_DECAY(kn.LABILE_STANDING_BIOMASS_DECAY_FLUX, i),
      REFRACTORY_STANDING_DECAY(kn.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX, i);
  const Out SEDIMENT_BURIAL(kn.SEDIMENT_BURIAL_FLUX, i), SEDIMENT_P_BURIAL(kn.SEDIMENT_P_BURIAL_FLUX, i),
      SEDIMENT_N_BURIAL(kn.SEDIMENT_N_BURIAL_FLUX, i), SEDIMENT_C_BURIAL(kn.SEDIMENT_C_BURIAL_FLUX, i);
  const Out NITRIFICATION(kn.NH4_NITRIFICATION_FLUX, i), DENITRIFICATION(kn.NO3_DENITRIFICATION_FLUX, i);
  const Out LDOM_DECAY(kn.LDOM_DECAY_FLUX, i), RDOM_DECAY(kn.RDOM_DECAY_FLUX, i), LPOM_DECAY(kn.LPOM_DECAY_FLUX, i),
      RPOM_DECAY(kn.RPOM_DECAY_FLUX, i), LDOM_TO_RDOM(kn.LDOM_DECAY_TO_RDOM_FLUX, i),
      LPOM_TO_RPOM(kn.LPOM_DECAY_TO_RPOM_FLUX, i);
  const Out SOD_DECAY(kn.SOD_DECAY_FLUX, i), IRON_SORBED(kn.PO4_IRON_SORBED_FRACTION, i),
      SOLIDS_SORBED(kn.PO4_SOLIDS_SORBED_FRACTION, i), SETTLING_IN(kn.TISS_SETTLING_IN_FLUX, i),
      SETTLING_OUT(kn.TISS_SETTLING_OUT_FLUX, i);
  const Real burial = c.SEDIMENT_BURIAL_RATE(jw);
  const Real partition = c.PO4_PARTITION_COEFFICIENT(jw);
  const Real sod_rate = c.SOD_RATE(i);
  // The water body's rates, read once for the column.
  const Real oxygen_half_saturation = c.OXYGEN_HALF_SATURATION;
  const bool standing_biomass = c.STANDING_BIOMASS_FILE_PRESENT;
  const Real labile_standing_rate = c.LABILE_STANDING_BIOMASS_DECAY_RATE(jw);
  const Real refractory_standing_rate = c.REFRACTORY_STANDING_BIOMASS_DECAY_RATE(jw);
  const Real nitrification_rate = c.NH4_DECAY_RATE(jw), denitrification_rate = c.NO3_DECAY_RATE(jw);
  const Real ldom_rate = c.LDOM_DECAY_RATE(jw), rdom_rate = c.RDOM_DECAY_RATE(jw), lpom_rate = c.LPOM_DECAY_RATE(jw),
             rpom_rate = c.RPOM_DECAY_RATE(jw), ldom_to_rdom_rate = c.LDOM_TO_RDOM_RATE(jw),
             lpom_to_rpom_rate = c.LPOM_TO_RPOM_RATE(jw);
  const Real iron_settling_velocity = c.FE_SETTLING_VELOCITY(jw);
  const int solids_groups = g.SUSPENDED_SOLIDS_COUNT;
  const SlottedColumn<const Real> SUSPENDED_SOLIDS(c.SUSPENDED_SOLIDS_CONCENTRATION, i);

  // Nutrient contents of organic matter: the simulated pool over its parent,
  // else the water body's fixed content.
  const auto& SWITCH = model.namesc.CONSTITUENT_SWITCH;
  struct Content {
    bool simulated;
    In pool, parent;
    Out fraction;
    Real fixed;
  };
  const Real p = c.ORGANIC_MATTER_P_FRACTION(jw);
  const Real n = c.ORGANIC_MATTER_N_FRACTION(jw);
  const auto content = [&](int pool_index, const Span<Real, 2>& pool, const Span<Real, 2>& parent,
                           const Span<Real, 2>& fraction, Real fixed) {
    return Content{SWITCH(pool_index) == kOn, In(pool, i), In(parent, i), Out(fraction, i), fixed};
  };
  const Content contents[] = {
      content(g.LDOM_P_CONSTITUENT_INDEX, c.LDOM_P_CONCENTRATION, c.LDOM_CONCENTRATION, kn.LDOM_P_FRACTION, p),
      content(g.RDOM_P_CONSTITUENT_INDEX, c.RDOM_P_CONCENTRATION, c.RDOM_CONCENTRATION, kn.RDOM_P_FRACTION, p),
      content(g.LPOM_P_CONSTITUENT_INDEX, c.LPOM_P_CONCENTRATION, c.LPOM_CONCENTRATION, kn.LPOM_P_FRACTION, p),
      content(g.RPOM_P_CONSTITUENT_INDEX, c.RPOM_P_CONCENTRATION, c.RPOM_CONCENTRATION, kn.RPOM_P_FRACTION, p),
      content(g.LDOM_N_CONSTITUENT_INDEX, c.LDOM_N_CONCENTRATION, c.LDOM_CONCENTRATION, kn.LDOM_N_FRACTION, n),
      content(g.RDOM_N_CONSTITUENT_INDEX, c.RDOM_N_CONCENTRATION, c.RDOM_CONCENTRATION, kn.RDOM_N_FRACTION, n),
      content(g.LPOM_N_CONSTITUENT_INDEX, c.LPOM_N_CONCENTRATION, c.LPOM_CONCENTRATION, kn.LPOM_N_FRACTION, n),
      content(g.RPOM_N_CONSTITUENT_INDEX, c.RPOM_N_CONCENTRATION, c.RPOM_CONCENTRATION, kn.RPOM_N_FRACTION, n)};

  // The settling speed (m/s) of the phosphate sorbed in the cell above,
  // before its aerobic factor (unused in the surface layer).
  Real sorbed_velocity = 0.0;
  for (int k = kt; k <= kb; ++k) {
    const Real sediment_factor = SEDIMENT_FACTOR(k);
    const Real dissolved_oxygen = DO(k);
    AEROBIC(k) = dissolved_oxygen / (dissolved_oxygen + oxygen_half_saturation);
    DO_PRESENT(k) = dissolved_oxygen - DO_PRESENT_THRESHOLD >= 0.0 ? 1.0 : 0.0;
    ANAEROBIC(k) = 1.0 - AEROBIC(k);
    const Real aerobic = AEROBIC(k);
    const Real oxygen_present = DO_PRESENT(k);

    const Real sediment_decay = sediment_factor * SEDIMENT_DECAY_RATE(k) * oxygen_present;
    SEDIMENT_DECAY(k) = SEDIMENT(k) * sediment_decay;
    SEDIMENT_P_DECAY(k) = SEDIMENT_P(k) * sediment_decay;
    SEDIMENT_N_DECAY(k) = SEDIMENT_N(k) * sediment_decay;
    SEDIMENT_C_DECAY(k) = SEDIMENT_C(k) * sediment_decay;
    if (standing_biomass) {
      LABILE_STANDING_DECAY(k) = oxygen_present * sediment_factor * labile_standing_rate * LABILE_STANDING(k);
      REFRACTORY_STANDING_DECAY(k) =
          oxygen_present * sediment_factor * refractory_standing_rate * REFRACTORY_STANDING(k);
    }
    SEDIMENT_BURIAL(k) = SEDIMENT(k) * burial;
    SEDIMENT_P_BURIAL(k) = SEDIMENT_P(k) * burial;
    SEDIMENT_N_BURIAL(k) = SEDIMENT_N(k) * burial;
    SEDIMENT_C_BURIAL(k) = SEDIMENT_C(k) * burial;

    NITRIFICATION(k) = aerobic * NITRIFICATION_FACTOR(k) * nitrification_rate * NH4(k);
    DENITRIFICATION(k) = ANAEROBIC(k) * DENITRIFICATION_FACTOR(k) * denitrification_rate * NO3(k);

    const Real organic = oxygen_present * ORGANIC_MATTER_FACTOR(k);
    LDOM_DECAY(k) = organic * ldom_rate * LDOM(k);
    RDOM_DECAY(k) = organic * rdom_rate * RDOM(k);
    LPOM_DECAY(k) = organic * lpom_rate * LPOM(k);
    RPOM_DECAY(k) = organic * rpom_rate * RPOM(k);
    LDOM_TO_RDOM(k) = organic * ldom_to_rdom_rate * LDOM(k);
    LPOM_TO_RPOM(k) = organic * lpom_to_rpom_rate * LPOM(k);

    // CBOD decays by a power law in temperature about 20 deg C.
    for (int jc = 1; jc <= g.CBOD_GROUP_COUNT; ++jc) {
      kn.CBOD_DECAY_RATE(k, i, jc) =
          oxygen_present * std::pow(c.CBOD_TEMPERATURE_COEFFICIENT(jc), T1(k) - 20.0) * c.CBOD_DECAY_COEFFICIENT(jc);
    }

    // Sediment oxygen demand acts on the part of the cell's top width that lies over bed in the cell.
    const Real bed_width = k == kb ? SURFACE_WIDTH(k) : SURFACE_WIDTH(k) - SURFACE_WIDTH(k + 1);
    SOD_DECAY(k) = bed_width * sediment_factor * sod_rate / LAYER_AREA(k);

    // Phosphate sorbed to suspended solids and iron; the settling slots hold
    // rates per unit of phosphate concentration (1/s).
    const Real solids = SOLIDS(k);
    const Real iron = partition * FE(k);
    const Real denominator = solids * partition + aerobic * iron + 1.0;
    IRON_SORBED(k) = iron / denominator;
    // What the cell above loses through this cell's top face, of width
    // SURFACE_WIDTH(k, i), enters this cell, so that the mass gained equals
    // the mass lost whatever the two cells' thicknesses; what it loses over its
    // own bed strip settles on the bed. Nothing settles in through the water
    // surface.
    SETTLING_IN(k) = k == kt ? 0.0 : AEROBIC(k - 1) * SURFACE_WIDTH(k) * sorbed_velocity / LAYER_AREA(k);
    Real settling = 0.0;
    for (int j = 1; j <= solids_groups; ++j) {
      settling += (partition / denominator) * c.SUSPENDED_SOLIDS_SETTLING_VELOCITY(j) * SUSPENDED_SOLIDS(k, j);
    }
    sorbed_velocity = settling + (iron / denominator) * iron_settling_velocity;
    SETTLING_OUT(k) = aerobic * SURFACE_WIDTH(k) * sorbed_velocity / settling_area(model, k, i);
    SOLIDS_SORBED(k) = (partition / denominator) * solids;
  }

  // The contents down the column, two layers at a time: the two layers'
  // divisions run as one instruction, and a layer whose parent holds nothing
  // takes the fixed content.
  for (const Content& x : contents) {
    if (!x.simulated) {
      for (int k = kt; k <= kb; ++k) x.fraction(k) = x.fixed;
      continue;
    }
    by_layer_pairs(kt, kb, [&](const auto& at, const auto& put) {
      const auto parent = at(x.parent);
      put(x.fraction, parent > 0.0 ? at(x.pool) / parent : x.fixed);
    });
  }
}

// The first macrophyte column of segment i: its surface layer's own when
// that layer carries one.
int first_column(const Model& model, int i) {
  return model.macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? model.geomc.KTI(i) : model.geomc.KTI(i) + 1;
}

// The arrays the extinction of a cell reads, bound to the column of segment i once.
struct LightColumn {
  LightColumn(const Model& model, int i)
      : EXT(model.kinetic.EXT, i),
        ALGAE(model.kinetic.ALGAE_CONCENTRATION, i),
        SOLIDS(model.kinetic.SUSPENDED_SOLIDS_CONCENTRATION, i),
        ZOOPLANKTON(model.kinetic.ZOOPLANKTON_CONCENTRATION, i),
        LPOM(model.kinetic.LPOM_CONCENTRATION, i),
        RPOM(model.kinetic.RPOM_CONCENTRATION, i) {}
  LayerColumn<Real, 2> EXT;
  SlottedColumn<const Real> ALGAE, SOLIDS, ZOOPLANKTON;
  LayerColumn<const Real, 2> LPOM, RPOM;
};

// Stage 2: the extinction coefficient (1/m) of cell (k, i) and of the
// macrophyte column elements in it.
void light_extinction(Model& model, const LightColumn& x, int k, int i) {
  const auto& g = model.global;
  const int jw = g.JW;
  const auto& c = model.kinetic;
  const auto& s = model.surfhe;
  const auto& l = model.logicc;
  auto& mc = model.macrophytec;
  const auto& KB = model.geomc.KB;

  if (l.EXTINCTION_FROM_FILE(jw)) {
    x.EXT(k) = s.WATER_EXTINCTION(jw);
    return;
  }
  Real base = s.WATER_EXTINCTION(jw);
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    if (l.ALGAL_GROUP_ACTIVE(ja)) base += c.ALGAE_LIGHT_EXTINCTION(ja) * x.ALGAE(k, ja);
  }
  for (int j = 1; j <= g.SUSPENDED_SOLIDS_COUNT; ++j) {
    base += s.SOLIDS_LIGHT_EXTINCTION(jw) * x.SOLIDS(k, j);
  }
  if (l.ZOOPLANKTON_ACTIVE) {
    auto& jz = model.global.ZOOPLANKTON_INDEX;
    for (jz = 1; jz <= g.ZOOPLANKTON_GROUP_COUNT; ++jz) {
      base += model.zooplanktonc.ZOOPLANKTON_LIGHT_EXTINCTION(jz) * x.ZOOPLANKTON(k, jz);
    }
  }
  base += (x.LPOM(k) + x.RPOM(k)) * s.POM_LIGHT_EXTINCTION(jw);
  if (g.MACROPHYTE_GROUP_COUNT < 1) {
    x.EXT(k) = base;
    return;
  }

  // Plant shading per column element: plant extinction over the element volume.
  const auto& W = mc.MACROPHYTE_COLUMN_WIDTH;
  const int j0 = first_column(model, i);
  Real shading = 0.0;
  for (int j = j0; j <= KB(i); ++j) {
    Real plants = 0.0;
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (mc.MACROPHYTE_ON(jw, m)) plants += mc.MACROPHYTE_LIGHT_EXTINCTION(m) * mc.MACROPHYTE_COLUMN_MASS(j, k, i, m);
    }
    const Real element = W(j, i) > 0.0 ? plants / (W(j, i) * model.geomc.DLX(i) * model.geomc.H2(k, i)) : 0.0;
    mc.MACROPHYTE_COLUMN_EXTINCTION(j, k, i) = base + element;
    shading += element * W(j, i);
  }
  const bool has_column = j0 <= KB(i) && model.geomc.LAYER_WIDTH(j0, i) > 0.0;
  x.EXT(k) = has_column ? base + shading / model.geomc.LAYER_WIDTH(j0, i) : base;
}

// Stage 3: food, ingestion, grazing, predation, respiration and mortality of
// every zooplankton group in cell (k, i).
void zooplankton_rates(Model& model, int k, int i) {
  auto& g = model.global;
  const auto& c = model.kinetic;
  const auto& l = model.logicc;
  auto& z = model.zooplanktonc;
  const int groups = g.ZOOPLANKTON_GROUP_COUNT;
  const Real dissolved_oxygen = c.DO_CONCENTRATION(k, i);
  const auto Z = [&](int j) { return c.ZOOPLANKTON_CONCENTRATION(k, i, j); };
  const auto A = [&](int j) { return c.ALGAE_CONCENTRATION(k, i, j); };

  for (g.ZOOPLANKTON_INDEX = 1; g.ZOOPLANKTON_INDEX <= groups; ++g.ZOOPLANKTON_INDEX) {
    const int jz = g.ZOOPLANKTON_INDEX;
    Real food = c.LPOM_CONCENTRATION(k, i) * z.ZOOPLANKTON_POM_PREFERENCE(jz);
    for (int jp = 1; jp <= groups; ++jp) food += z.ZOOPLANKTON_PREY_PREFERENCE(jp, jz) * Z(jp);
    for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
      if (l.ALGAL_GROUP_ACTIVE(ja)) food += z.ZOOPLANKTON_ALGAE_PREFERENCE(ja, jz) * A(ja);
    }
    z.ZOOPLANKTON_TOTAL_FOOD(k, i, jz) = food;
    Real present = Z(jz) - z.ZOOPLANKTON_FOOD_THRESHOLD(jz) >= 0.0 ? 1.0 : 0.0;
    z.ZOOPLANKTON_RESPIRATION_RATE(k, i, jz) = c.DO_PRESENT_SWITCH(k, i) *
                                               z.ZOOPLANKTON_RISING_TEMPERATURE_FACTOR(k, i, jz) *
                                               z.ZOOPLANKTON_MAX_RESPIRATION_RATE(jz) * present;
    const bool low_oxygen = dissolved_oxygen < FEEDING_OXYGEN_MINIMUM;
    if (food <= 0.0 || low_oxygen) {
      z.ZOOPLANKTON_INGESTION_RATE(k, i, jz) = 0.0;
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) z.ZOOPLANKTON_ALGAE_GRAZING(k, i, ja, jz) = 0.0;
      for (int jp = 1; jp <= groups; ++jp) z.ZOOPLANKTON_PREDATION(k, i, jp, jz) = 0.0;
      if (low_oxygen) present *= 2.0;  // oxygen stress doubles mortality
    } else {
      const Real ingestion = std::max(0.0, (food - z.ZOOPLANKTON_FOOD_THRESHOLD(jz)) *
                                               z.ZOOPLANKTON_TEMPERATURE_FACTOR(k, i, jz) *
                                               z.ZOOPLANKTON_MAX_INGESTION_RATE(jz) /
                                               (food + z.ZOOPLANKTON_FOOD_HALF_SATURATION(jz)));
      z.ZOOPLANKTON_INGESTION_RATE(k, i, jz) = ingestion;
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
        z.ZOOPLANKTON_ALGAE_GRAZING(k, i, ja, jz) =
            ingestion * Z(jz) * (A(ja) * z.ZOOPLANKTON_ALGAE_PREFERENCE(ja, jz) / food);
      }
      for (int jp = 1; jp <= groups; ++jp) {
        z.ZOOPLANKTON_PREDATION(k, i, jp, jz) =
            ingestion * Z(jz) * (Z(jp) * z.ZOOPLANKTON_PREY_PREFERENCE(jp, jz) / food);
      }
    }
    z.ZOOPLANKTON_MORTALITY_RATE(k, i, jz) =
        present * std::max(1.0 - z.ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR(k, i, jz), ZOOPLANKTON_MORTALITY_FLOOR) *
        z.ZOOPLANKTON_MAX_MORTALITY_RATE(jz);
  }
}

// The earlier active group whose limitation an algal group repeats, one per
// limitation, or 0 where the group forms its own. A group given the same light
// saturation as an earlier group sees the same light down every column, and
// one given the same half-saturation of a nutrient is limited by it alike: its
// column takes that group's values, formed just before in the same column.
struct SharedLimitations {
  int light = 0, phosphorus = 0, nitrogen = 0, silica = 0;
};

std::vector<SharedLimitations> shared_limitations(const Model& model) {
  const int groups = model.global.ALGAL_GROUP_COUNT;
  const auto& c = model.kinetic;
  const auto& active = model.logicc.ALGAL_GROUP_ACTIVE;
  const auto earlier = [&](int ja, const Array<Real, 1>& parameter) {
    for (int jb = 1; jb < ja; ++jb) {
      if (active(jb) && parameter(jb) == parameter(ja)) return jb;
    }
    return 0;
  };
  std::vector<SharedLimitations> shared(static_cast<std::size_t>(groups) + 1);
  for (int ja = 1; ja <= groups; ++ja) {
    if (!active(ja)) continue;
    shared[static_cast<std::size_t>(ja)] =
        SharedLimitations{earlier(ja, c.ALGAE_LIGHT_SATURATION), earlier(ja, c.ALGAE_P_HALF_SATURATION),
                          earlier(ja, c.ALGAE_N_HALF_SATURATION), earlier(ja, c.ALGAE_SI_HALF_SATURATION)};
  }
  return shared;
}

// Stage 4: limitation and rates of algal group ja in the column of segment i,
// whose layers let through 1 + transmission(k) of the light that reaches them.
void column_algal_rates(Model& model, int ja, int i, const std::vector<Real>& transmission,
                        const SharedLimitations& shared) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& c = model.kinetic;
  const auto& l = model.logicc;
  const auto& w = model.kinetics_work;
  auto& kn = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& H2 = geomc.H2;
  const auto& B = geomc.SURFACE_WIDTH;
  const auto& C = c.ALGAE_CONCENTRATION;
  const Real v = c.ALGAE_SETTLING_VELOCITY(ja);
  const Real p_half = c.ALGAE_P_HALF_SATURATION(ja);
  const Real n_half = c.ALGAE_N_HALF_SATURATION(ja);
  const Real si_half = c.ALGAE_SI_HALF_SATURATION(ja);
  const Real max_growth = c.ALGAE_MAX_GROWTH_RATE(ja);
  const Real max_respiration = c.ALGAE_MAX_RESPIRATION_RATE(ja);
  const Real max_mortality = c.ALGAE_MAX_MORTALITY_RATE(ja);
  const Real max_excretion = c.ALGAE_MAX_EXCRETION_RATE(ja);

  ColumnLight light((1.0 - model.surfhe.SURFACE_ABSORBED_FRACTION(jw)) * model.surfhe.SRON(jw) *
                    model.shadec.SHADE(i) / c.ALGAE_LIGHT_SATURATION(ja));
  // The column's cells, bound once for the group.
  using In = LayerColumn<const Real, 2>;
  using Group = LayerColumn<Real, 3>;
  const In EXT(c.EXT, i), thickness(H2, i), top_width(B, i), PO4(c.PO4_CONCENTRATION, i),
      SOLIDS_SORBED(c.PO4_SOLIDS_SORBED_FRACTION, i), IRON_SORBED(c.PO4_IRON_SORBED_FRACTION, i),
      NH4(c.NH4_CONCENTRATION, i), NO3(c.NO3_CONCENTRATION, i), DSI(c.DSI_CONCENTRATION, i),
      DO_PRESENT(c.DO_PRESENT_SWITCH, i);
  const LayerColumn<const Real, 3> algae(C, i, ja), TEMPERATURE(w.ALGAE_TEMPERATURE_FACTOR, i, ja),
      RISING(w.ALGAE_RISING_TEMPERATURE_FACTOR, i, ja), FALLING(w.ALGAE_FALLING_TEMPERATURE_FACTOR, i, ja);
  const Group ALLIM(kn.ALLIM, i, ja), APLIM(kn.APLIM, i, ja), ANLIM(kn.ANLIM, i, ja),
      SILICA_LIMITATION(kn.ALGAL_SILICA_LIMITATION, i, ja), GROWTH(kn.ALGAE_GROWTH_RATE, i, ja),
      RESPIRATION(kn.ALGAE_RESPIRATION_RATE, i, ja), MORTALITY(kn.ALGAE_MORTALITY_RATE, i, ja),
      EXCRETION(kn.ALGAE_EXCRETION_RATE, i, ja), NET_SETTLING(kn.ALGAE_NET_SETTLING, i, ja);
  // The limitations of the groups this one repeats (its own where it repeats none).
  const auto of = [ja](int twin) { return twin > 0 ? twin : ja; };
  const LayerColumn<const Real, 3> SHARED_LIGHT(kn.ALLIM, i, of(shared.light)),
      SHARED_P(kn.APLIM, i, of(shared.phosphorus)), SHARED_N(kn.ANLIM, i, of(shared.nitrogen)),
      SHARED_SILICA(kn.ALGAL_SILICA_LIMITATION, i, of(shared.silica));
  const int kb = KB(i);
  for (int k = kt; k <= kb; ++k) {
    const Real optical_depth = EXT(k) * thickness(k);
    const Real dissolved = 1.0 - SOLIDS_SORBED(k) - IRON_SORBED(k);
    ALLIM(k) = shared.light > 0 ? SHARED_LIGHT(k)
                                : light.next_layer(optical_depth, transmission[static_cast<std::size_t>(k)]);
    if (p_half != 0.0 && l.PHOSPHATE_ON) {
      APLIM(k) = shared.phosphorus > 0 ? SHARED_P(k) : monod(dissolved * PO4(k), p_half);
    }
    if (n_half != 0.0 && l.NITROGEN_ON) ANLIM(k) = shared.nitrogen > 0 ? SHARED_N(k) : monod(NH4(k) + NO3(k), n_half);
    if (si_half != 0.0 && l.SILICA_ON) {
      SILICA_LIMITATION(k) = shared.silica > 0 ? SHARED_SILICA(k) : monod(DSI(k), si_half);
    }
    const Real limitation = std::min({APLIM(k), ANLIM(k), SILICA_LIMITATION(k), ALLIM(k)});
    const Real temperature = TEMPERATURE(k);
    GROWTH(k) = limitation * max_growth * temperature;
    RESPIRATION(k) = max_respiration * temperature * DO_PRESENT(k);
    MORTALITY(k) = max_mortality * (RISING(k) + 1.0 - FALLING(k));
    EXCRETION(k) = std::min(temperature * max_excretion * (1.0 - ALLIM(k)), GROWTH(k));

    // Net settling through the top faces of the cell, each carried by its top width.
    const Real area = settling_area(model, k, i);
    Real settling;
    if (v < 0.0) {
      if (k == kt && k == kb) {
        settling = 0.0;  // a one-cell column: nothing rises in from below, nothing leaves through the surface
      } else if (k == kb) {
        settling = v * algae(k) * top_width(k) / area;
      } else if (k == kt) {
        settling = -v * algae(k + 1) * top_width(k + 1) * geomc.DLX(i) / geomc.CELL_VOLUME(k, i);
      } else {
        settling = -v * (algae(k + 1) * top_width(k + 1) / area - algae(k) * top_width(k) / area);
      }
    } else if (k == kt) {
      settling = -v * algae(k) * top_width(k) / area;
    } else {
      settling = v * (algae(k - 1) - algae(k)) * top_width(k) / area;
    }
    NET_SETTLING(k) = settling;
  }
}

// Stage 4 over the branch: every active algal group, column by column. The
// transmission of each layer, exp(-EXT x H) - 1, is the same for every group
// and is formed once per column; so is each limitation that groups share.
void algal_rates(Model& model) {
  auto& g = model.global;
  const int kt = g.KT;
  const auto& l = model.logicc;
  const auto& KB = model.geomc.KB;
  bool any_active = false;
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) any_active = any_active || l.ALGAL_GROUP_ACTIVE(ja);
  if (!any_active) return;
  std::vector<Real> transmission(static_cast<std::size_t>(g.LAYER_COUNT) + 1);
  const std::vector<SharedLimitations> shared = shared_limitations(model);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;
    const LayerColumn<const Real, 2> EXT(model.kinetic.EXT, i), thickness(model.geomc.H2, i);
    for (int k = kt; k <= KB(i); ++k) {
      transmission[static_cast<std::size_t>(k)] = ColumnLight::transmission_less_one(EXT(k) * thickness(k));
    }
    for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
      if (!l.ALGAL_GROUP_ACTIVE(ja)) continue;
      column_algal_rates(model, ja, i, transmission, shared[static_cast<std::size_t>(ja)]);
    }
  }
}

// Stage 5: light in each column, limitations and rates of macrophyte group m
// over the branch.
void macrophyte_rates(Model& model, int m) {
  auto& g = model.global;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& c = model.kinetic;
  auto& mc = model.macrophytec;
  auto& LIGHT = model.kinetics_work.MACROPHYTE_LAYER_LIGHT;
  const auto& KB = model.geomc.KB;
  const auto& H2 = model.geomc.H2;
  auto& GROWTH = mc.MACROPHYTE_GROWTH_RATE;
  auto& RESPIRATION = mc.MACROPHYTE_RESPIRATION_RATE;
  auto& MORTALITY = mc.MACROPHYTE_MORTALITY_RATE;
  auto& COLUMN_LIMITATION = mc.MACROPHYTE_COLUMN_LIMITATION;
  auto& CO2_LIMITATION = mc.MACROPHYTE_LIMITATION_FACTOR_1;
  auto& N_LIMITATION = mc.MACROPHYTE_LIMITATION_FACTOR_2;
  auto& P_LIMITATION = mc.MACROPHYTE_LIMITATION_FACTOR_3;
  const int layers = g.LAYER_COUNT;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    for (int k = 1; k <= layers; ++k) {
      for (int j = 1; j <= layers; ++j) GROWTH(j, k, i, m) = 0.0;
      RESPIRATION(k, i, m) = 0.0;
      MORTALITY(k, i, m) = 0.0;
    }
  }
  if (!mc.MACROPHYTE_ON(jw, m)) return;

  const Real saturation = mc.MACROPHYTE_LIGHT_SATURATION(m);
  const Real max_growth = mc.MACROPHYTE_MAX_GROWTH_RATE(m);
  // Nutrient and carbon limitations of cell (k, i); phosphorus or nitrogen
  // taken wholly from the sediment never limits.
  struct Nutrients {
    Real p, n, co2;
  };
  const auto nutrients = [&](int k, int i) {
    Nutrients x{1.0, 1.0, CO2_LIMITATION(k, i, m)};
    if (mc.MACROPHYTE_P_HALF_SATURATION(m) != 0.0 && mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION(m) < 1.0) {
      const Real dissolved = 1.0 - c.PO4_SOLIDS_SORBED_FRACTION(k, i) - c.PO4_IRON_SORBED_FRACTION(k, i);
      x.p = monod(dissolved * c.PO4_CONCENTRATION(k, i), mc.MACROPHYTE_P_HALF_SATURATION(m));
    }
    if (mc.MACROPHYTE_N_HALF_SATURATION(m) != 0.0 && mc.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION(m) < 1.0) {
      x.n = monod(c.NH4_CONCENTRATION(k, i), mc.MACROPHYTE_N_HALF_SATURATION(m));
    }
    if (mc.MACROPHYTE_CO2_HALF_SATURATION(m) != 0.0) {
      x.co2 = monod(c.CARBON_DIOXIDE(k, i), mc.MACROPHYTE_CO2_HALF_SATURATION(m));
      CO2_LIMITATION(k, i, m) = x.co2;
    }
    return x;
  };
  // Monod light limitation of an element lit from above with `top` W/m2,
  // from its mean light (the top light where the element absorbs nothing);
  // leaves the light at its bottom in the column.
  const auto light_through = [&](int j, int k, int i, Real top) {
    const Real optical_depth = mc.MACROPHYTE_COLUMN_EXTINCTION(j, k, i) * H2(k, i);
    const Real bottom = top * std::exp(-optical_depth);
    const Real mean = optical_depth == 0.0 ? top : (top - bottom) / optical_depth;
    LIGHT(j, k) = bottom;
    COLUMN_LIMITATION(j, k, i, m) = mean / (saturation + mean);
    return COLUMN_LIMITATION(j, k, i, m);
  };
  const auto respiration_and_mortality = [&](int k, int i) {
    RESPIRATION(k, i, m) =
        mc.MACROPHYTE_TEMPERATURE_FACTOR(k, i, m) * mc.MACROPHYTE_MAX_RESPIRATION_RATE(m) * c.DO_PRESENT_SWITCH(k, i);
    MORTALITY(k, i, m) = mc.MACROPHYTE_MAX_MORTALITY_RATE(m) * (mc.MACROPHYTE_RISING_TEMPERATURE_FACTOR(k, i, m) + 1.0 -
                                                                mc.MACROPHYTE_FALLING_TEMPERATURE_FACTOR(k, i, m));
  };

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < kt) continue;  // a dry segment keeps the cleared rates
    const Real surface_light = (1.0 - model.surfhe.SURFACE_ABSORBED_FRACTION(jw)) * model.surfhe.SRON(jw) *
                               model.shadec.SHADE(i);
    const Real temperature = mc.MACROPHYTE_TEMPERATURE_FACTOR(kt, i, m);
    const int j0 = first_column(model, i);
    if (j0 <= KB(i)) {
      const Nutrients x = nutrients(kt, i);
      for (int j = j0; j <= KB(i); ++j) {
        const Real light = light_through(j, kt, i, surface_light);
        GROWTH(j, kt, i, m) = temperature * max_growth * std::min({x.co2, light, x.n, x.p});
      }
      N_LIMITATION(kt, i, m) = x.n;
      P_LIMITATION(kt, i, m) = x.p;
    }
    respiration_and_mortality(kt, i);
    for (int k = kt + 1; k <= KB(i); ++k) {
      const Nutrients x = nutrients(k, i);
      for (int j = k; j <= KB(i); ++j) {
        const Real light = light_through(j, k, i, LIGHT(j, k - 1));
        GROWTH(j, k, i, m) = max_growth * mc.MACROPHYTE_TEMPERATURE_FACTOR(k, i, m) * std::min({x.co2, light, x.n, x.p});
      }
      N_LIMITATION(k, i, m) = x.n;
      P_LIMITATION(k, i, m) = x.p;
      respiration_and_mortality(k, i);
    }
  }
}

}  // namespace

void KINETIC_RATES(Model& model) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const bool zooplankton = model.logicc.ZOOPLANKTON_ACTIVE;
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < g.KT) continue;
    column_rates(model, i);
    const LightColumn light(model, i);
    for (int k = g.KT; k <= KB(i); ++k) {
      light_extinction(model, light, k, i);
      if (zooplankton) zooplankton_rates(model, k, i);
    }
  }
  algal_rates(model);
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) macrophyte_rates(model, m);
}

}  // namespace q5
