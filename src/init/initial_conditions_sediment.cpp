// INITCOND steps 9-12: the first-order sediment compartment with its
// phosphorus, nitrogen and carbon, the sediment multiplier, and the two
// standing-biomass stocks.
#include <string>

#include "init/initial_conditions_steps.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5::initial_conditions {

// Step 9: the decay rate of every cell of each branch, boundary segments
// included; with the compartment on, the sediment of every cell from its
// source, per unit of cell volume (g/m3: the value read is per unit of bed
// area, divided by the layer thickness H2).
void set_sediment(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& g = model.global;
  const auto& l = model.logicc;
  const auto& geomc = model.geomc;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& KB = geomc.KB;
  const auto& H2 = geomc.H2;
  const auto& INITIAL_SEDIMENT = model.kinetic.INITIAL_SEDIMENT;
  const auto& SEDIMENT_VERTICAL_PROFILE = model.main.SEDIMENT_VERTICAL_PROFILE;
  const auto& SEDIMENT_DECAY_RATE = model.kinetic.SEDIMENT_DECAY_RATE;
  auto& SEDIMENT_CELL_DECAY_RATE = model.kinetic.SEDIMENT_CELL_DECAY_RATE;
  auto& FIRST_ORDER_SEDIMENT = model.kinetic.FIRST_ORDER_SEDIMENT;

  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
      for (int k = 1; k <= g.LAYER_COUNT; ++k) SEDIMENT_CELL_DECAY_RATE(k, i) = SEDIMENT_DECAY_RATE(jw);
    }
  }
  if (!l.SEDIMENT_ON(jw)) return;
  const bool uniform = l.INITIAL_SEDIMENT_UNIFORM(jw);
  const bool vertical = l.INITIAL_SEDIMENT_VERTICAL(jw);
  const bool longitudinal = l.INITIAL_SEDIMENT_LONGITUDINAL(jw);
  require_source(pass, "initial sediment", INITIAL_SEDIMENT(jw), uniform, vertical, longitudinal);
  if (longitudinal) {
    read_longitudinal_block(pass.longitudinal_file(), model, jw, "sediment", BlockHeading::BothForms,
                            [&](int k, int i, Real v) { FIRST_ORDER_SEDIMENT(k, i) = v; });
  }
  pass.for_each_segment([&](int i) {
    for (int k = kt; k <= KB(i); ++k) {
      if (uniform) FIRST_ORDER_SEDIMENT(k, i) = INITIAL_SEDIMENT(jw);
      if (vertical) FIRST_ORDER_SEDIMENT(k, i) = SEDIMENT_VERTICAL_PROFILE(k, jw);
    }
    for (int k = kt; k <= KB(i); ++k) FIRST_ORDER_SEDIMENT(k, i) = FIRST_ORDER_SEDIMENT(k, i) / H2(k, i);
  });
}

// Step 10: sediment phosphorus, nitrogen and carbon (g/m3) as the water
// body's fractions of the sediment; the thickness is divided out once.
void set_sediment_nutrients(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& l = model.logicc;
  const auto& k_ = model.kinetic;
  const int jw = pass.jw;
  const int kt = pass.kt;
  if (!l.SEDIMENT_ON(jw)) return;
  const auto& KB = model.geomc.KB;
  const auto& H2 = model.geomc.H2;
  const auto& FIRST_ORDER_SEDIMENT = k_.FIRST_ORDER_SEDIMENT;
  const auto& SEDIMENT_VERTICAL_PROFILE = model.main.SEDIMENT_VERTICAL_PROFILE;
  const Real initial = k_.INITIAL_SEDIMENT(jw);
  const bool uniform = l.INITIAL_SEDIMENT_UNIFORM(jw);
  const bool vertical = l.INITIAL_SEDIMENT_VERTICAL(jw);
  const bool longitudinal = l.INITIAL_SEDIMENT_LONGITUDINAL(jw);

  const auto fill = [&](Array<Real, 2>& target, Real fraction) {
    pass.for_each_segment([&](int i) {
      for (int k = kt; k <= KB(i); ++k) {
        if (uniform) target(k, i) = (fraction * initial) / H2(k, i);
        if (vertical) target(k, i) = (fraction * SEDIMENT_VERTICAL_PROFILE(k, jw)) / H2(k, i);
        if (longitudinal) target(k, i) = fraction * FIRST_ORDER_SEDIMENT(k, i);
      }
    });
  };
  fill(model.kinetic.FIRST_ORDER_SEDIMENT_P, k_.ORGANIC_MATTER_P_FRACTION(jw));
  fill(model.kinetic.FIRST_ORDER_SEDIMENT_N, k_.ORGANIC_MATTER_N_FRACTION(jw));
  fill(model.kinetic.FIRST_ORDER_SEDIMENT_C, k_.ORGANIC_MATTER_C_FRACTION(jw));
}

// Step 11: the sediment and its P, N and C of every layer of every segment
// of the water body (inactive ones included) times INITIAL_SEDIMENT_MULTIPLIER.
void apply_sediment_multiplier(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& geomc = model.geomc;
  const int jw = pass.jw;
  const Real factor = model.kinetic.INITIAL_SEDIMENT_MULTIPLIER(jw);
  const int first = geomc.US(geomc.WATER_BODY_FIRST_BRANCH(jw));
  const int last = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
  for (auto* stock : {&model.kinetic.FIRST_ORDER_SEDIMENT, &model.kinetic.FIRST_ORDER_SEDIMENT_P,
                      &model.kinetic.FIRST_ORDER_SEDIMENT_N, &model.kinetic.FIRST_ORDER_SEDIMENT_C}) {
    for (int i = first; i <= last; ++i) {
      for (int k = 1; k <= model.global.LAYER_COUNT; ++k) (*stock)(k, i) *= factor;
    }
  }
}

void refuse_standing_biomass_profiles(const WaterBodyPass& pass) {
  const auto& l = pass.model.logicc;
  const int jw = pass.jw;
  const auto refuse = [&](const char* stock) {
    throw InputError({"q5_con.npt", 0, "water body " + std::to_string(jw), std::string("initial ") + stock,
                      "0 or more, or below -1 (the vertical-profile file holds no standing-biomass profile)", "-1"});
  };
  if (l.LABILE_BIOMASS_ON(jw) && l.INITIAL_LABILE_BIOMASS_VERTICAL(jw)) refuse("labile standing biomass");
  if (l.REFRACTORY_BIOMASS_ON(jw) && l.INITIAL_REFRACTORY_BIOMASS_VERTICAL(jw)) refuse("refractory standing biomass");
}

// Step 12: the labile, then the refractory standing stock (g/m3), uniform or
// from the longitudinal-profile file (a heading per branch in the comma
// form); no thickness division, no multiplier.
void set_standing_biomass(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& l = model.logicc;
  const auto& k_ = model.kinetic;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& KB = model.geomc.KB;

  struct Stock {
    const char* name;
    bool on, uniform, vertical, longitudinal;
    Real initial;
    const Array<Real, 2>& profile;
    Array<Real, 2>& cells;
  };
  const Stock stocks[] = {
      {"labile standing biomass", l.LABILE_BIOMASS_ON(jw), l.INITIAL_LABILE_BIOMASS_UNIFORM(jw),
       l.INITIAL_LABILE_BIOMASS_VERTICAL(jw), l.INITIAL_LABILE_BIOMASS_LONGITUDINAL(jw), k_.INITIAL_LABILE_BIOMASS(jw),
       model.main.LABILE_BIOMASS_VERTICAL_PROFILE, model.kinetic.LABILE_STANDING_BIOMASS},
      {"refractory standing biomass", l.REFRACTORY_BIOMASS_ON(jw), l.INITIAL_REFRACTORY_BIOMASS_UNIFORM(jw),
       l.INITIAL_REFRACTORY_BIOMASS_VERTICAL(jw), l.INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL(jw),
       k_.INITIAL_REFRACTORY_BIOMASS(jw), model.main.REFRACTORY_BIOMASS_VERTICAL_PROFILE,
       model.kinetic.REFRACTORY_STANDING_BIOMASS},
  };
  for (const auto& stock : stocks) {
    if (!stock.on) continue;
    require_source(pass, std::string("initial ") + stock.name, stock.initial, stock.uniform, stock.vertical,
                   stock.longitudinal);
    auto& cells = stock.cells;
    if (stock.longitudinal) {
      read_longitudinal_block(pass.longitudinal_file(), model, jw, stock.name, BlockHeading::CommaPerBranch,
                              [&](int k, int i, Real v) { cells(k, i) = v; });
    }
    pass.for_each_segment([&](int i) {
      for (int k = kt; k <= KB(i); ++k) {
        if (stock.uniform) cells(k, i) = stock.initial;
        if (stock.vertical) cells(k, i) = stock.profile(k, jw);
      }
    });
  }
}

}  // namespace q5::initial_conditions
