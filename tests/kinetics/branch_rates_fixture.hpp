// Test support for the kinetics of one branch: the set-up fixture's model
// (kinetics work arrays created) with branch 1 of water body 1 current and
// rate curves that give finite temperature factors.
#pragma once

#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "kinetics/kinetics_work.hpp"

namespace q5::testing {

// Rate curves of water body 1 and of every algal and epiphyton group that
// give finite temperature factors; algal light saturation 100 W/m2.
inline void set_rate_curves(Model& model) {
  auto& k_ = model.kinetic;
  k_.NITRIFICATION_TEMPERATURE_T1(1) = 5.0;
  k_.NITRIFICATION_TEMPERATURE_T2(1) = 25.0;
  k_.NITRIFICATION_TEMPERATURE_K1(1) = 0.1;
  k_.NITRIFICATION_TEMPERATURE_K2(1) = 0.99;
  for (auto* t : {&k_.DENITRIFICATION_TEMPERATURE_T1, &k_.ORGANIC_MATTER_TEMPERATURE_T1, &k_.SEDIMENT_TEMPERATURE_T1}) (*t)(1) = 4.0;
  for (auto* t : {&k_.DENITRIFICATION_TEMPERATURE_T2, &k_.ORGANIC_MATTER_TEMPERATURE_T2, &k_.SEDIMENT_TEMPERATURE_T2}) (*t)(1) = 30.0;
  for (auto* t : {&k_.DENITRIFICATION_TEMPERATURE_K1, &k_.ORGANIC_MATTER_TEMPERATURE_K1, &k_.SEDIMENT_TEMPERATURE_K1}) (*t)(1) = 0.1;
  for (auto* t : {&k_.DENITRIFICATION_TEMPERATURE_K2, &k_.ORGANIC_MATTER_TEMPERATURE_K2, &k_.SEDIMENT_TEMPERATURE_K2}) (*t)(1) = 0.99;
  for (int ja = 1; ja <= model.global.ALGAL_GROUP_COUNT; ++ja) {
    k_.ALGAE_TEMPERATURE_T1(ja) = 5.0;
    k_.ALGAE_TEMPERATURE_T2(ja) = 15.0;
    k_.ALGAE_TEMPERATURE_T3(ja) = 25.0;
    k_.ALGAE_TEMPERATURE_T4(ja) = 35.0;
    k_.ALGAE_TEMPERATURE_K1(ja) = 0.1;
    k_.ALGAE_TEMPERATURE_K2(ja) = 0.99;
    k_.ALGAE_TEMPERATURE_K3(ja) = 0.99;
    k_.ALGAE_TEMPERATURE_K4(ja) = 0.1;
    k_.ALGAE_LIGHT_SATURATION(ja) = 100.0;
  }
  for (int je = 1; je <= model.global.EPIPHYTON_GROUP_COUNT; ++je) {
    k_.EPIPHYTON_TEMPERATURE_T1(je) = 5.0;
    k_.EPIPHYTON_TEMPERATURE_T2(je) = 15.0;
    k_.EPIPHYTON_TEMPERATURE_T3(je) = 25.0;
    k_.EPIPHYTON_TEMPERATURE_T4(je) = 35.0;
    k_.EPIPHYTON_TEMPERATURE_K1(je) = 0.1;
    k_.EPIPHYTON_TEMPERATURE_K2(je) = 0.99;
    k_.EPIPHYTON_TEMPERATURE_K3(je) = 0.99;
    k_.EPIPHYTON_TEMPERATURE_K4(je) = 0.1;
  }
}

// Branch 1 of the fixture (segments 2-5), surface layer 2, bottom layer 4;
// segment 3 is dry (KB < KT). Layers 1 m thick, top widths narrowing 10, 8,
// 6 m in layers 2-4; 100 m segments.
class BranchRates : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    KINETICS(model);
    auto& g = model.global;
    g.JW = 1;
    g.KT = 2;
    g.BRANCH_INDEX = 1;
    g.UPSTREAM_SEGMENT = 2;
    g.DOWNSTREAM_SEGMENT = 5;
    auto& geomc = model.geomc;
    for (int i = 1; i <= 15; ++i) {
      geomc.KB(i) = i == 3 ? 1 : 4;
      geomc.KTI(i) = 2;
      geomc.DLX(i) = 100.0;
      for (int k = 1; k <= 6; ++k) {
        geomc.H2(k, i) = 1.0;
        geomc.SURFACE_WIDTH(k, i) = k <= 4 ? 14.0 - 2.0 * k : 0.0;
        geomc.LAYER_WIDTH(k, i) = geomc.SURFACE_WIDTH(k, i);
        geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = geomc.SURFACE_WIDTH(k, i);
        geomc.LAYER_AREA_FULL(k, i) = geomc.LAYER_AREA(k, i);
        geomc.CELL_VOLUME(k, i) = 100.0 * geomc.LAYER_AREA(k, i);
      }
    }
    set_rate_curves(model);
    auto& k_ = model.kinetic;
    model.logicc.ALGAL_GROUP_ACTIVE(1) = true;
    model.trans.T1.fill(20.0);
    k_.OXYGEN_HALF_SATURATION = 0.5;
    model.surfhe.WATER_EXTINCTION(1) = 0.45;
    model.shadec.SHADE.fill(1.0);
  }
  Model model;
};

}  // namespace q5::testing
