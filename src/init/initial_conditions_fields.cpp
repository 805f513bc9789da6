// INITCOND steps 4-8: temperature, constituents, inorganic carbon from pH,
// epiphyton and the macrophyte values of the longitudinal-profile file.
#include <string>

#include "boundary/tic_calc.hpp"
#include "init/initial_conditions_steps.hpp"
#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5::initial_conditions {

namespace {
// ON right-aligned in eight characters, the form the constituent switches are compared with.
const Word kOn = "      ON";
}

// Step 4: T1 (deg C) of every cell from its source; T2 := T1. A cell of a
// selection of none keeps its earlier value (refused above for a fresh run).
void set_temperature(WaterBodyPass& pass) {
  Model& model = pass.model;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& l = model.logicc;
  const auto& KB = model.geomc.KB;
  const auto& INITIAL_TEMPERATURE = model.trans.INITIAL_TEMPERATURE;
  const auto& TEMPERATURE_VERTICAL_PROFILE = model.main.TEMPERATURE_VERTICAL_PROFILE;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  const bool uniform = l.INITIAL_TEMPERATURE_UNIFORM(jw);
  const bool vertical = l.INITIAL_TEMPERATURE_VERTICAL(jw);
  const bool longitudinal = l.INITIAL_TEMPERATURE_LONGITUDINAL(jw);
  // Checked before any cell is written, so an invalid selection leaves the temperatures untouched.
  require_source(pass, "initial temperature", INITIAL_TEMPERATURE(jw), uniform, vertical, longitudinal);

  // The records go straight into T1. The loop below then changes nothing in T1 for this source and
  // only copies it to T2, so the read has to come first.
  if (longitudinal) {
    read_longitudinal_block(pass.longitudinal_file(), model, jw, "temperature", BlockHeading::CommaOnly,
                            [&](int k, int i, Real v) { T1(k, i) = v; });
  }
  pass.for_each_segment([&](int i) {
    for (int k = kt; k <= KB(i); ++k) {
      if (uniform) T1(k, i) = INITIAL_TEMPERATURE(jw);
      // The profile has one value per layer and water body, so every segment gets the same
      // temperature in a given layer.
      if (vertical) T1(k, i) = TEMPERATURE_VERTICAL_PROFILE(k, jw);
      // This copy is also what the pH conversion in step 6 reads as the cell temperature.
      T2(k, i) = T1(k, i);
    }
  });
}

// Step 5: every active constituent (g/m3) in CONCENTRATION_NONNEGATIVE, then
// copied to CONCENTRATION_NEW and CONCENTRATION.
void set_constituents(WaterBodyPass& pass) {
  Model& model = pass.model;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& l = model.logicc;
  const auto& k_ = model.kinetic;
  const auto& KB = model.geomc.KB;
  const auto& ACTIVE_CONSTITUENT_LIST = k_.ACTIVE_CONSTITUENT_LIST;
  const auto& INITIAL_CONCENTRATION = k_.INITIAL_CONCENTRATION;
  const auto& CONSTITUENT_VERTICAL_PROFILE = model.main.CONSTITUENT_VERTICAL_PROFILE;
  auto& CONCENTRATION_NONNEGATIVE = model.kinetic.CONCENTRATION_NONNEGATIVE;
  auto& CONCENTRATION_NEW = model.kinetic.CONCENTRATION_NEW;
  auto& CONCENTRATION = model.kinetic.CONCENTRATION;

  for (int n = 1; n <= k_.ACTIVE_CONSTITUENT_COUNT; ++n) {
    // The list turns a position into a constituent number: with 1, 4, 9 in the list, n = 2 gives
    // constituent 4. All arrays below are indexed by that number, not by n.
    const int jc = ACTIVE_CONSTITUENT_LIST(n);
    model.global.CONSTITUENT_INDEX = jc;
    // These flags take the constituent first and the water body second; the epiphyton and
    // macrophyte flags take the water body first.
    const bool uniform = l.INITIAL_CONSTITUENT_UNIFORM(jc, jw);
    const bool vertical = l.INITIAL_CONSTITUENT_VERTICAL(jc, jw);
    const bool longitudinal = l.INITIAL_CONSTITUENT_LONGITUDINAL(jc, jw);
    require_source(pass, "initial concentration of constituent " + std::to_string(jc), INITIAL_CONCENTRATION(jc, jw),
                   uniform, vertical, longitudinal);
    // As for temperature, file records are stored before the cell loop, which then carries them
    // into the other two concentration arrays.
    if (longitudinal) {
      read_longitudinal_block(pass.longitudinal_file(), model, jw, "constituent " + std::to_string(jc),
                              BlockHeading::CommaOnly,
                              [&](int k, int i, Real v) { CONCENTRATION_NONNEGATIVE(k, i, jc) = v; });
    }
    pass.for_each_segment([&](int i) {
      for (int k = kt; k <= KB(i); ++k) {
        if (uniform) CONCENTRATION_NONNEGATIVE(k, i, jc) = INITIAL_CONCENTRATION(jc, jw);
        if (vertical) CONCENTRATION_NONNEGATIVE(k, i, jc) = CONSTITUENT_VERTICAL_PROFILE(k, jc, jw);
        CONCENTRATION_NEW(k, i, jc) = CONCENTRATION_NONNEGATIVE(k, i, jc);
        CONCENTRATION(k, i, jc) = CONCENTRATION_NONNEGATIVE(k, i, jc);
      }
    });
  }
}

// Step 6: where the inorganic-carbon values are pH, the total inorganic
// carbon (g C/m3) of each cell from its pH, alkalinity and the buffering
// species; a negative result is stored as 0. A pH, or an alkalinity that is
// simulated, of exactly 0 is warned about, cell by cell.
void set_inorganic_carbon_from_ph(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& g = model.global;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& KB = model.geomc.KB;
  const auto& T2 = model.main.T2;
  auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  auto& CONCENTRATION_NEW = model.kinetic.CONCENTRATION_NEW;
  auto& CONCENTRATION = model.kinetic.CONCENTRATION;
  const int tic = g.TIC_CONSTITUENT_INDEX;
  const int alk = g.ALK_CONSTITUENT_INDEX;
  // Looked up once, since the switch does not vary by cell. It keeps a run without simulated
  // alkalinity from warning about zero alkalinity in each cell.
  const bool alkalinity_simulated = model.namesc.CONSTITUENT_SWITCH(alk) == kOn;

  pass.for_each_segment([&](int i) {
    for (int k = kt; k <= KB(i); ++k) {
      // On entry the inorganic-carbon slot holds pH, and the same slot receives the carbon below.
      // The pH must therefore be read first, and the step can run only once per set-up: a second
      // pass would take carbon for pH.
      const Real ph = C(k, i, tic);
      const Real alkalinity = C(k, i, alk);
      // The labile and refractory parts are added, so the routine gets one dissolved and one
      // particulate organic matter value.
      const Real carbon = TIC_CALC(model, T2(k, i), C(k, i, g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX), ph, alkalinity,
                                   C(k, i, g.NH4_CONSTITUENT_INDEX), C(k, i, g.PO4_CONSTITUENT_INDEX),
                                   C(k, i, g.LDOM_CONSTITUENT_INDEX) + C(k, i, g.RDOM_CONSTITUENT_INDEX),
                                   C(k, i, g.LPOM_CONSTITUENT_INDEX) + C(k, i, g.RPOM_CONSTITUENT_INDEX), jw);
      // A result of -0.2 becomes 0. A NaN fails the comparison and is stored unchanged.
      C(k, i, tic) = carbon < 0.0 ? 0.0 : carbon;
      // Tests the saved copy, because the cell itself now holds carbon. A warning does not stop
      // the conversion, and the computed value stays stored.
      if (ph == 0.0) {
        write_warning(model, io::free_form_line({"Initial pH value is missing or zero for segment ", i, " and layer ", k}));
      }
      if (alkalinity == 0.0 && alkalinity_simulated) {
        write_warning(model,
                      io::free_form_line({"Initial alkalinity value is missing or zero for segment ", i, " and layer ", k}));
      }
      // Step 5 copied the pH into these two arrays, so both must be overwritten or they would
      // still hold pH in place of carbon.
      CONCENTRATION_NEW(k, i, tic) = C(k, i, tic);
      CONCENTRATION(k, i, tic) = C(k, i, tic);
    }
  });
}

// Step 7: epiphyton areal biomass (g/m2). Uniform and vertical values fill
// every layer 1 .. LAYER_COUNT of each active segment, longitudinal records
// the layers KT .. KB(I).
void set_epiphyton(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& g = model.global;
  const int jw = pass.jw;
  const auto& l = model.logicc;
  const auto& INITIAL_EPIPHYTON = model.kinetic.INITIAL_EPIPHYTON;
  const auto& EPIPHYTON_VERTICAL_PROFILE = model.main.EPIPHYTON_VERTICAL_PROFILE;
  auto& EPIPHYTON_BIOMASS = model.kinetic.EPIPHYTON_AREAL_BIOMASS;

  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    // Skipped before the source check, so an unusable initial value for an inactive group is not
    // refused.
    if (!l.EPIPHYTON_GROUP_ACTIVE(jw, je)) continue;
    const bool uniform = l.INITIAL_EPIPHYTON_UNIFORM(jw, je);
    const bool vertical = l.INITIAL_EPIPHYTON_VERTICAL(jw, je);
    const bool longitudinal = l.INITIAL_EPIPHYTON_LONGITUDINAL(jw, je);
    require_source(pass, "initial epiphyton of group " + std::to_string(je), INITIAL_EPIPHYTON(jw, je), uniform,
                   vertical, longitudinal);
    // Layers without a record keep the value they had, since the full-depth loop below writes
    // nothing for this source.
    if (longitudinal) {
      read_longitudinal_block(pass.longitudinal_file(), model, jw, "epiphyton group " + std::to_string(je),
                              BlockHeading::CommaOnly, [&](int k, int i, Real v) { EPIPHYTON_BIOMASS(k, i, je) = v; });
    }
    pass.for_each_segment([&](int i) {
      // With 30 layers, surface layer 5 and bottom layer 20, a uniform value of 10 goes into
      // layers 1 to 30, not just 5 to 20. Unlike the constituents, there is no second array to
      // keep in step.
      for (int k = 1; k <= g.LAYER_COUNT; ++k) {
        if (uniform) EPIPHYTON_BIOMASS(k, i, je) = INITIAL_EPIPHYTON(jw, je);
        if (vertical) EPIPHYTON_BIOMASS(k, i, je) = EPIPHYTON_VERTICAL_PROFILE(k, jw, je);
      }
    });
  }
}

// Step 8: the macrophyte records of the longitudinal-profile file into
// MACROPHYTE_LONGITUDINAL_PROFILE (g/m3), used by the columns of step 13.
void read_macrophyte_profiles(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& g = model.global;
  const int jw = pass.jw;
  const auto& mc = model.macrophytec;
  auto& MACROPHYTE_LONGITUDINAL_PROFILE = model.macrophytec.MACROPHYTE_LONGITUDINAL_PROFILE;

  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mc.MACROPHYTE_ON(jw, m)) continue;
    // The check covers all three sources although only one is read here, so a bad selection is
    // refused before the columns are built.
    require_source(pass, "initial macrophyte of group " + std::to_string(m), mc.INITIAL_MACROPHYTE(jw, m),
                   mc.INITIAL_MACROPHYTE_UNIFORM(jw, m), mc.INITIAL_MACROPHYTE_VERTICAL(jw, m),
                   mc.INITIAL_MACROPHYTE_LONGITUDINAL(jw, m));
    // Uniform and vertical sources need no work at this point: set_macrophyte_columns takes them
    // directly from INITIAL_MACROPHYTE and the vertical profile.
    if (!mc.INITIAL_MACROPHYTE_LONGITUDINAL(jw, m)) continue;
    // Values are stored by cell and group. The column step later looks them up at the layer where
    // each column stands on the bed, or at the surface layer for columns that start above it.
    read_longitudinal_block(pass.longitudinal_file(), model, jw, "macrophyte group " + std::to_string(m),
                            BlockHeading::CommaOnly,
                            [&](int k, int i, Real v) { MACROPHYTE_LONGITUDINAL_PROFILE(k, i, m) = v; });
  }
}

}  // namespace q5::initial_conditions
