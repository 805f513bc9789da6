// Test support for the constituent kinetics: branch 1 of the set-up fixture
// (segments 2-5 of water body 1) ready for the rates and the group
// operations, with temperature curves that are defined everywhere.
//
// Surface layer 2, bottom layer 4; segment 3 is dry (KB = 1 < KT, no width).
// Layers 1 m thick with top widths 10, 8 and 6 m in layers 2-4, so the bed
// strips are 2, 2 and 6 m; segments 100 m long. Water at 20 deg C, sun of
// 300 W/m2 with no shade and half of it absorbed at the surface, water
// extinction 0.45 1/m. Algal group 1 and epiphyton group 1 (in water body 1)
// are switched on; the coefficients are typical of a reservoir, per second.
#pragma once

#include "init/setup_fixture.hpp"
#include "kinetics/kinetics_work.hpp"

namespace q5::testing {

constexpr int DRY_SEGMENT = 3;

// Temperature curves of water body jw that are defined at every
// temperature, and its oxygen ratios.
inline void set_water_body_curves(Model& model, int jw) {
  auto& kn = model.kinetic;
  const auto curve = [jw](auto& t1, auto& t2, auto& k1, auto& k2) {
    t1(jw) = 4.0, t2(jw) = 25.0, k1(jw) = 0.1, k2(jw) = 0.99;
  };
  curve(kn.NITRIFICATION_TEMPERATURE_T1, kn.NITRIFICATION_TEMPERATURE_T2, kn.NITRIFICATION_TEMPERATURE_K1,
        kn.NITRIFICATION_TEMPERATURE_K2);
  curve(kn.DENITRIFICATION_TEMPERATURE_T1, kn.DENITRIFICATION_TEMPERATURE_T2, kn.DENITRIFICATION_TEMPERATURE_K1,
        kn.DENITRIFICATION_TEMPERATURE_K2);
  curve(kn.ORGANIC_MATTER_TEMPERATURE_T1, kn.ORGANIC_MATTER_TEMPERATURE_T2, kn.ORGANIC_MATTER_TEMPERATURE_K1,
        kn.ORGANIC_MATTER_TEMPERATURE_K2);
  curve(kn.SEDIMENT_TEMPERATURE_T1, kn.SEDIMENT_TEMPERATURE_T2, kn.SEDIMENT_TEMPERATURE_K1,
        kn.SEDIMENT_TEMPERATURE_K2);
  kn.ORGANIC_MATTER_OXYGEN_RATIO(jw) = 1.4;
  kn.NITRIFICATION_OXYGEN_RATIO(jw) = 4.57;
  kn.OXYGEN_HALF_SATURATION = 0.2;
}

inline void make_kinetics_branch(Model& model, const SetupCounts& counts = {}) {
  make_setup_model(model, counts);
  KINETICS(model);
  auto& g = model.global;
  g.CONSTITUENTS_ON = true;
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = 5;
  g.DLT = 600.0;
  auto& geomc = model.geomc;
  geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
  for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    const bool dry = i == DRY_SEGMENT;
    geomc.KB(i) = dry ? 1 : 4;
    geomc.KTI(i) = 2;
    geomc.FACE_BOTTOM_LAYER(i) = geomc.KB(i);
    geomc.DLX(i) = 100.0;
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      const Real width = !dry && 2 <= k && k <= 4 ? 14.0 - 2.0 * k : 0.0;
      geomc.H1(k, i) = geomc.H2(k, i) = 1.0;
      geomc.SURFACE_WIDTH(k, i) = geomc.LAYER_WIDTH(k, i) = geomc.FACE_WIDTH(k, i) = width;
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = geomc.LAYER_AREA_FULL(k, i) = width;
      geomc.BHR1(k, i) = width;
      geomc.CELL_VOLUME(k, i) = 100.0 * width;
    }
  }
  auto& kn = model.kinetic;
  for (int jw = 1; jw <= 2; ++jw) {
    set_water_body_curves(model, jw);
    kn.WATER_BODY_TYPE(jw) = "    LAKE";
    kn.REAERATION_EQUATION(jw) = 6;
    model.surfhe.WATER_EXTINCTION(jw) = 0.45;
    model.surfhe.SURFACE_ABSORBED_FRACTION(jw) = 0.5;
    model.surfhe.SRON(jw) = 300.0;
  }
  const auto group_curve = [](auto& t1, auto& t2, auto& t3, auto& t4, auto& k1, auto& k2, auto& k3, auto& k4, int n) {
    t1(n) = 5.0, t2(n) = 15.0, t3(n) = 25.0, t4(n) = 35.0;
    k1(n) = 0.1, k2(n) = 0.99, k3(n) = 0.99, k4(n) = 0.1;
  };
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    group_curve(kn.ALGAE_TEMPERATURE_T1, kn.ALGAE_TEMPERATURE_T2, kn.ALGAE_TEMPERATURE_T3, kn.ALGAE_TEMPERATURE_T4,
                kn.ALGAE_TEMPERATURE_K1, kn.ALGAE_TEMPERATURE_K2, kn.ALGAE_TEMPERATURE_K3, kn.ALGAE_TEMPERATURE_K4, ja);
    kn.ALGAE_MAX_GROWTH_RATE(ja) = 2.0 / 86400.0;
    kn.ALGAE_MAX_RESPIRATION_RATE(ja) = 0.04 / 86400.0;
    kn.ALGAE_MAX_EXCRETION_RATE(ja) = 0.04 / 86400.0;
    kn.ALGAE_MAX_MORTALITY_RATE(ja) = 0.1 / 86400.0;
    kn.ALGAE_SETTLING_VELOCITY(ja) = 0.1 / 86400.0;
    kn.ALGAE_LIGHT_SATURATION(ja) = 75.0;
    kn.ALGAE_OXYGEN_PRODUCTION_RATIO(ja) = 1.1;
    kn.ALGAE_OXYGEN_RESPIRATION_RATIO(ja) = 1.4;
  }
  group_curve(kn.EPIPHYTON_TEMPERATURE_T1, kn.EPIPHYTON_TEMPERATURE_T2, kn.EPIPHYTON_TEMPERATURE_T3,
              kn.EPIPHYTON_TEMPERATURE_T4, kn.EPIPHYTON_TEMPERATURE_K1, kn.EPIPHYTON_TEMPERATURE_K2,
              kn.EPIPHYTON_TEMPERATURE_K3, kn.EPIPHYTON_TEMPERATURE_K4, 1);
  kn.EPIPHYTON_MAX_GROWTH_RATE(1) = 1.5 / 86400.0;
  kn.EPIPHYTON_MAX_RESPIRATION_RATE(1) = 0.1 / 86400.0;
  kn.EPIPHYTON_MAX_EXCRETION_RATE(1) = 0.05 / 86400.0;
  kn.EPIPHYTON_MAX_MORTALITY_RATE(1) = 0.1 / 86400.0;
  kn.EPIPHYTON_LIGHT_SATURATION(1) = 75.0;
  kn.EPIPHYTON_BIOMASS_HALF_SATURATION(1) = 10.0;
  kn.EPIPHYTON_P_FRACTION(1) = 0.005;
  kn.EPIPHYTON_N_FRACTION(1) = 0.08;
  kn.EPIPHYTON_OXYGEN_PRODUCTION_RATIO(1) = 1.1;
  kn.EPIPHYTON_OXYGEN_RESPIRATION_RATIO(1) = 1.4;

  auto& l = model.logicc;
  l.WQ_CONSTITUENTS_ACTIVE = true;
  l.ALGAL_GROUP_ACTIVE(1) = true;
  l.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
  model.trans.T1.fill(20.0);
  model.main.T2.fill(20.0);
  model.shadec.SHADE.fill(1.0);
  kn.PRESSURE_FACTOR.fill(1.0);
  kn.ALLIM.fill(1.0), kn.APLIM.fill(1.0), kn.ANLIM.fill(1.0), kn.ALGAL_SILICA_LIMITATION.fill(1.0);
  kn.EPIPHYTON_LIGHT_LIMITATION.fill(1.0), kn.EPIPHYTON_PHOSPHORUS_LIMITATION.fill(1.0);
  kn.EPIPHYTON_NITROGEN_LIMITATION.fill(1.0), kn.EPIPHYTON_SILICA_LIMITATION.fill(1.0);
}

}  // namespace q5::testing
