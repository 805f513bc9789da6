// Test support for the diagenesis and the bubbles: the set-up fixture's grid
// (three branches, 15 segments, 6 layers) with the sediment component active
// and typical coefficients of a lake bed, set as its reader leaves them.
//
// Every segment: surface layer 2, bottom layer 4, layers 1 m thick and 10 m
// wide, 100 m long, layer tops at 100, 99, 98, ... m; water at 10 deg C
// holding 8 g/m3 of oxygen and nothing else. The bed: 0.1 m thick, porosity
// 0.8, solids of 2650 kg/m3, nothing in it at the start; sulfide, methane and
// sulfate are generic constituents 2, 3 and 4 (generic groups 1, 2, 3);
// iron and manganese off; one region of each kind; 10 bubble slots.
#pragma once

#include "init/setup_fixture.hpp"
#include "sediment/tesk_arrays.hpp"
#include "state/model.hpp"

namespace q5::testing {

// `organic_groups` sediment organic groups, on when there are any (the
// fixture has two CBOD groups).
inline void make_diagenesis_model(Model& model, int organic_groups = 0) {
  SetupCounts counts;
  counts.generic = 3;
  make_setup_model(model, counts);
  auto& g = model.global;
  g.CONSTITUENTS_ON = true;
  g.DLT = 600.0;
  g.JDAY = 150.0;
  auto& geo = model.geomc;
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) geo.CUS(jb) = geo.US(jb);
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    geo.WATER_BODY_SURFACE_LAYER(jw) = 2;
    for (int k = 1; k <= g.LAYER_COUNT; ++k) geo.LAYER_HEIGHT(k, jw) = 1.0;
    model.surfhe.DEEP_SEDIMENT_TEMPERATURE(jw) = 10.0;
    model.surfhe.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(jw) = 0.0;
  }
  for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    geo.KB(i) = 4;
    geo.KTI(i) = 2;
    geo.FACE_BOTTOM_LAYER(i) = 4;
    geo.DLX(i) = 100.0;
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      const Real width = 2 <= k && k <= 4 ? 10.0 : 0.0;
      geo.H1(k, i) = geo.H2(k, i) = 1.0;
      geo.LAYER_WIDTH(k, i) = width;
      geo.LAYER_AREA(k, i) = geo.LAYER_AREA_NEW(k, i) = width * 1.0;
      geo.LAYER_TOP_ELEVATION(k, i) = 101.0 - k;
      geo.DEPTH_TO_LAYER_BOTTOM(k, i) = k - 1.0;
    }
  }
  model.trans.T1.fill(10.0);
  const int o2 = g.DO_CONSTITUENT_INDEX;
  for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      model.kinetic.CONCENTRATION_NEW(k, i, o2) = model.kinetic.CONCENTRATION_NONNEGATIVE(k, i, o2) = 8.0;
    }
  }

  auto& t = model.teskvars;
  t.TESK_ON = t.TESK_INPUT_PRESENT = t.TESK_ACTIVE = t.TESK_DIAGENESIS_ON = true;
  t.TESK_DIAGENESIS_FIRST_CALL = t.TESK_BUBBLES_FIRST_CALL = true;
  t.H2S_CONSTITUENT_INDEX = 2, t.CH4_CONSTITUENT_INDEX = 3, t.SO4_CONSTITUENT_INDEX = 4;
  t.H2S_GENERIC_NUMBER = 1, t.CH4_GENERIC_NUMBER = 2, t.SO4_GENERIC_NUMBER = 3;
  t.INITIAL_SEDIMENT_LAYER_THICKNESS = 0.1;
  t.INITIAL_BED_POROSITY = 0.8;
  t.INITIAL_SEDIMENT_PH = 7.0;
  t.SEDIMENT_DENSITY = 2650.0;
  create_bed_model_state(model);
  t.INITIAL_CONDITION_REGION_COUNT = 1;
  t.INITIAL_CONDITION_REGION_FIRST_SEGMENT.create(1);
  t.INITIAL_CONDITION_REGION_LAST_SEGMENT.create(1);
  t.INITIAL_CONDITION_REGION_FIRST_SEGMENT(1) = 1;
  t.INITIAL_CONDITION_REGION_LAST_SEGMENT(1) = g.SEGMENT_COUNT;
  for (auto* list : {&t.INITIAL_SEDIMENT_TEMPERATURE, &t.INITIAL_SEDIMENT_POC, &t.INITIAL_SEDIMENT_PON,
                     &t.INITIAL_SEDIMENT_POP, &t.INITIAL_SEDIMENT_SO4, &t.INITIAL_SEDIMENT_NH4, &t.INITIAL_SEDIMENT_PO4,
                     &t.INITIAL_SEDIMENT_H2S, &t.INITIAL_SEDIMENT_CH4, &t.INITIAL_SEDIMENT_TIC,
                     &t.INITIAL_SEDIMENT_ALKALINITY, &t.INITIAL_SEDIMENT_FE_II, &t.INITIAL_SEDIMENT_FEOOH,
                     &t.INITIAL_SEDIMENT_MN_II, &t.INITIAL_SEDIMENT_MNO2}) {
    list->create(1);
  }
  t.INITIAL_SEDIMENT_TEMPERATURE(1) = 10.0;
  t.PARAMETER_REGION_COUNT = 1;
  t.for_each_parameter_region_list([](auto& list) { list.create(1); });
  t.CH4_SOLUTION_OPTION.create(1);
  t.RESUSPENSION_METHOD.create(1);
  t.PARAMETER_REGION_FIRST_SEGMENT(1) = 1;
  t.PARAMETER_REGION_LAST_SEGMENT(1) = g.SEGMENT_COUNT;
  t.POC_CLASS1_FRACTION(1) = t.PON_CLASS1_FRACTION(1) = t.POP_CLASS1_FRACTION(1) = 0.65;
  t.POC_CLASS2_FRACTION(1) = t.PON_CLASS2_FRACTION(1) = t.POP_CLASS2_FRACTION(1) = 0.2;
  t.PORE_WATER_DIFFUSION_COEFFICIENT(1) = 0.0025;
  t.DIAGENESIS_DO_THRESHOLD(1) = 1.0;
  t.NITRIFICATION_VELOCITY_LOW_DO(1) = 0.1;
  t.NITRIFICATION_VELOCITY_HIGH_DO(1) = 0.13;
  t.DENITRIFICATION_VELOCITY_1_LOW_DO(1) = 0.1;
  t.DENITRIFICATION_VELOCITY_1_HIGH_DO(1) = 0.3;
  t.DENITRIFICATION_VELOCITY_2(1) = 0.25;
  t.CH4_OXIDATION_VELOCITY(1) = 0.7;
  t.NITRIFICATION_NH4_HALF_SATURATION(1) = 0.728;
  t.NITRIFICATION_DO_HALF_SATURATION(1) = 0.37;
  t.PORE_WATER_DIFFUSION_THETA(1) = 1.08;
  t.NITRIFICATION_THETA(1) = 1.123;
  t.DENITRIFICATION_THETA(1) = 1.08;
  t.CH4_OXIDATION_THETA(1) = 1.079;
  t.SO4_METHANOGENESIS_THRESHOLD(1) = 20.0;
  t.H2S_OXIDATION_VELOCITY(1) = 0.2;
  t.H2S_OXIDATION_THETA(1) = 1.08;
  t.H2S_OXIDATION_DO_CONSTANT(1) = 4.0;
  t.PON_DIAGENESIS_RATE_1(1) = t.POC_DIAGENESIS_RATE_1(1) = t.POP_DIAGENESIS_RATE_1(1) = 0.035;
  t.PON_DIAGENESIS_RATE_2(1) = t.POC_DIAGENESIS_RATE_2(1) = t.POP_DIAGENESIS_RATE_2(1) = 0.0018;
  t.PON_DIAGENESIS_THETA_1(1) = t.POC_DIAGENESIS_THETA_1(1) = t.POP_DIAGENESIS_THETA_1(1) = 1.10;
  t.PON_DIAGENESIS_THETA_2(1) = t.POC_DIAGENESIS_THETA_2(1) = t.POP_DIAGENESIS_THETA_2(1) = 1.15;
  t.PON_DIAGENESIS_THETA_3(1) = t.POC_DIAGENESIS_THETA_3(1) = t.POP_DIAGENESIS_THETA_3(1) = 1.17;
  t.PO4_PARTITION_COEFFICIENT_1 = t.PO4_PARTITION_COEFFICIENT_2 = 0.05;
  t.NH4_PKA = 9.25;
  t.H2S_PKA = 7.0;
  t.NH3_HENRY_CONSTANT = 0.016;
  t.CH4_HENRY_CONSTANT = 700.0;
  t.H2S_HENRY_CONSTANT = 9.3;
  t.CO2_HENRY_CONSTANT = 28.0;
  t.BUBBLE_GAS_DIFFUSION_COEFFICIENT = 1e-9;
  t.BUBBLE_SUPPLY_RADIUS = 0.01;
  t.SEDIMENT_YOUNG_MODULUS = 1e5;
  t.SEDIMENT_FRACTURE_TOUGHNESS = 1.0;
  t.CRACK_COEFFICIENT_GAS_PRESSURE = 0.1;
  t.CRACK_PRESSURE_FRACTION = 0.9;
  t.GAS_TO_BUBBLE_FRACTION = 0.05;
  t.BUBBLE_GROUP_COUNT = 10;
  t.BUBBLE_RELEASE_FACTOR = 0.25;
  t.BUBBLE_WATER_TRANSFER_COEFFICIENT = 1e-6;
  t.BUBBLE_RELEASE_MIXING_COEFFICIENT = 1e-4;
  t.PARTICLE_MIXING_VELOCITY = 0.0001;
  t.BURIAL_VELOCITY = 0.00001;
  t.SEDIMENT_ORGANIC_GROUPS_ON = organic_groups > 0;
  t.ORGANIC_GROUP_COUNT = organic_groups;
  create_diagenesis_state(model);
}

}  // namespace q5::testing
