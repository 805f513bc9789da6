// The sediment diagenesis and its bubbles on one branch of 1000 computational
// segments x 10 layers of 1 m, per segment and step: the water-quality
// step's sediment calls (diagenesis with bubble formation, rise velocities,
// release mixing, transport, gas exchange, release to the air) and the bubble
// mixing of every segment in the hydrodynamic step. The beds start rich in
// methane, so they crack and groups form, rise and leave throughout. Also
// reported: the mean number of oxygen-demand passes per segment and step and
// the bubble groups in the water at the end. The second benchmark adds the
// pore-water pH of both layers and resuspension, by wind waves over the
// upstream half and by pick-up over the downstream half.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sediment/tesk_arrays.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

using q5::Real;

// Computational segments and layers; with the border entries the arrays run to 1002 segments and
// 12 layers, and the loops over active cells use 2 to 1001 and 2 to 11.
constexpr int SEGMENTS = 1000;
constexpr int LAYERS = 10;

// Fills a complete model without reading input. Counts come before the arrays sized by them, every
// list is created before it is written, and the diagenesis state is created last, once all
// parameters stand. The flag adds a second parameter region, pore-water pH and resuspension to the
// same base case.
void build(q5::Model& model, bool ph_and_resuspension) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1, g.BRANCH_COUNT = 1, g.SEGMENT_COUNT = SEGMENTS + 2, g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1, g.DATE_LIST_CAPACITY = 1, g.GENERIC_CONSTITUENT_COUNT = 3;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  // The step is 600 s, so 144 calls of sediment_step cover one day.
  g.DLT = 600.0, g.JDAY = 150.0;
  auto& geo = model.geomc;
  geo.US(1) = geo.CUS(1) = 2, geo.DS(1) = SEGMENTS + 1;
  geo.WATER_BODY_FIRST_BRANCH(1) = geo.WATER_BODY_LAST_BRANCH(1) = 1;
  geo.WATER_BODY_SURFACE_LAYER(1) = 2;
  for (int k = 1; k <= LAYERS + 2; ++k) geo.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geo.KB(i) = geo.FACE_BOTTOM_LAYER(i) = LAYERS + 1, geo.KTI(i) = 2, geo.DLX(i) = 100.0;
    for (int k = 1; k <= LAYERS + 2; ++k) {
      geo.H1(k, i) = geo.H2(k, i) = 1.0;
      // Only layers 2 to 11 have width; the border layers 1 and 12 get zero.
      geo.LAYER_WIDTH(k, i) = 2 <= k && k <= LAYERS + 1 ? 20.0 : 0.0;
      // The elevation drops 1 m per layer, from 98 m at k = 2 to 89 m at k = 11, while the depth
      // to the layer bottom grows from 1 m to 10 m.
      geo.LAYER_TOP_ELEVATION(k, i) = 100.0 - k;
      geo.DEPTH_TO_LAYER_BOTTOM(k, i) = k - 1.0;
    }
  }
  model.trans.T1.fill(12.0);
  auto& kn = model.kinetic;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    for (int k = 1; k <= LAYERS + 2; ++k) {
      // Oxygen rises along the branch from 2.002 at segment 2 to 3.001 at segment 1001. The
      // segments therefore differ in their oxygen, and all start above the diagenesis threshold of
      // 1.0 set below.
      kn.CONCENTRATION_NONNEGATIVE(k, i, g.DO_CONSTITUENT_INDEX) = 2.0 + 0.001 * i;
      kn.CONCENTRATION_NONNEGATIVE(k, i, g.NH4_CONSTITUENT_INDEX) = 0.1;
      kn.CONCENTRATION_NONNEGATIVE(k, i, g.NO3_CONSTITUENT_INDEX) = 0.3;
      // The same carbon, nitrogen and phosphorus fluxes are given to every layer, so the supply to
      // the beds does not vary along the branch.
      kn.C_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) = 2e-7, kn.N_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) = 3e-8;
      kn.P_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) = 4e-9;
    }
  }
  model.surfhe.DEEP_SEDIMENT_TEMPERATURE(1) = 8.0, model.surfhe.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(1) = 0.3;
  model.main.VERTICAL_VELOCITY.fill(1e-5);
  model.main.VERTICAL_EDDY_VISCOSITY.fill(1e-4);

  auto& t = model.teskvars;
  t.TESK_ON = t.TESK_INPUT_PRESENT = t.TESK_ACTIVE = t.TESK_DIAGENESIS_ON = t.TESK_BUBBLE_MIXING_ON = true;
  // Both flags start true so that the first sediment_step does the one-time set-up; run makes that
  // call before its timed loop.
  t.TESK_DIAGENESIS_FIRST_CALL = t.TESK_BUBBLES_FIRST_CALL = true;
  // The two numberings must agree with each other: generic constituents 1, 2 and 3, the three
  // counted in GENERIC_CONSTITUENT_COUNT, are constituents 2, 3 and 4 here.
  t.H2S_CONSTITUENT_INDEX = 2, t.CH4_CONSTITUENT_INDEX = 3, t.SO4_CONSTITUENT_INDEX = 4;
  t.H2S_GENERIC_NUMBER = 1, t.CH4_GENERIC_NUMBER = 2, t.SO4_GENERIC_NUMBER = 3;
  t.INITIAL_SEDIMENT_LAYER_THICKNESS = 0.1, t.INITIAL_BED_POROSITY = 0.8, t.INITIAL_SEDIMENT_PH = 7.0;
  t.SEDIMENT_DENSITY = 2650.0, t.SEDIMENT_ALKALINITY_ON = true;
  q5::create_bed_model_state(model);
  // Two initial-condition regions: sulfate-rich (sulfide) upstream, methane downstream.
  const int regions = 2;
  t.INITIAL_CONDITION_REGION_COUNT = regions;
  t.INITIAL_CONDITION_REGION_FIRST_SEGMENT.create(regions), t.INITIAL_CONDITION_REGION_LAST_SEGMENT.create(regions);
  // The regions meet without gap or overlap: 1 to 500 and 501 to 1002, border segments included.
  t.INITIAL_CONDITION_REGION_FIRST_SEGMENT(1) = 1, t.INITIAL_CONDITION_REGION_LAST_SEGMENT(1) = SEGMENTS / 2;
  t.INITIAL_CONDITION_REGION_FIRST_SEGMENT(2) = SEGMENTS / 2 + 1, t.INITIAL_CONDITION_REGION_LAST_SEGMENT(2) = SEGMENTS + 2;
  // One entry per region in each list. The loops below do not assign all of them; iron, manganese,
  // sulfide and methane, for example, keep what create leaves.
  for (auto* list : {&t.INITIAL_SEDIMENT_TEMPERATURE, &t.INITIAL_SEDIMENT_POC, &t.INITIAL_SEDIMENT_PON,
                     &t.INITIAL_SEDIMENT_POP, &t.INITIAL_SEDIMENT_SO4, &t.INITIAL_SEDIMENT_NH4, &t.INITIAL_SEDIMENT_PO4,
                     &t.INITIAL_SEDIMENT_H2S, &t.INITIAL_SEDIMENT_CH4, &t.INITIAL_SEDIMENT_TIC,
                     &t.INITIAL_SEDIMENT_ALKALINITY, &t.INITIAL_SEDIMENT_FE_II, &t.INITIAL_SEDIMENT_FEOOH,
                     &t.INITIAL_SEDIMENT_MN_II, &t.INITIAL_SEDIMENT_MNO2}) {
    list->create(regions);
  }
  for (int r = 1; r <= regions; ++r) {
    t.INITIAL_SEDIMENT_TEMPERATURE(r) = 10.0, t.INITIAL_SEDIMENT_POC(r) = 5000.0, t.INITIAL_SEDIMENT_PON(r) = 600.0;
    t.INITIAL_SEDIMENT_POP(r) = 80.0, t.INITIAL_SEDIMENT_NH4(r) = 3.0, t.INITIAL_SEDIMENT_PO4(r) = 1.0;
    t.INITIAL_SEDIMENT_TIC(r) = 30.0, t.INITIAL_SEDIMENT_ALKALINITY(r) = 100.0;
  }
  // Sulfate is assigned in region 1 only; its 100 lies well above the methanogenesis threshold of
  // 20 set below.
  t.INITIAL_SEDIMENT_SO4(1) = 100.0;
  const int parameter_regions = ph_and_resuspension ? 2 : 1;
  t.PARAMETER_REGION_COUNT = parameter_regions;
  // Sizes the parameter lists in one sweep; the two lists on the next line are created by hand
  // with the same count. All of this must come before the element assignments that follow.
  t.for_each_parameter_region_list([&](auto& list) { list.create(parameter_regions); });
  t.CH4_SOLUTION_OPTION.create(parameter_regions), t.RESUSPENSION_METHOD.create(parameter_regions);
  t.PARAMETER_REGION_FIRST_SEGMENT(1) = 1, t.PARAMETER_REGION_LAST_SEGMENT(1) = SEGMENTS + 2;
  // Classes 1 and 2 together take 0.65 + 0.2 = 0.85 of the carbon, nitrogen and phosphorus,
  // leaving 0.15 outside these two classes.
  t.POC_CLASS1_FRACTION(1) = t.PON_CLASS1_FRACTION(1) = t.POP_CLASS1_FRACTION(1) = 0.65;
  t.POC_CLASS2_FRACTION(1) = t.PON_CLASS2_FRACTION(1) = t.POP_CLASS2_FRACTION(1) = 0.2;
  t.PORE_WATER_DIFFUSION_COEFFICIENT(1) = 0.0025, t.DIAGENESIS_DO_THRESHOLD(1) = 1.0;
  t.NITRIFICATION_VELOCITY_LOW_DO(1) = 0.1, t.NITRIFICATION_VELOCITY_HIGH_DO(1) = 0.13;
  t.DENITRIFICATION_VELOCITY_1_LOW_DO(1) = 0.1, t.DENITRIFICATION_VELOCITY_1_HIGH_DO(1) = 0.3;
  t.DENITRIFICATION_VELOCITY_2(1) = 0.25, t.CH4_OXIDATION_VELOCITY(1) = 0.7;
  t.NITRIFICATION_NH4_HALF_SATURATION(1) = 0.728, t.NITRIFICATION_DO_HALF_SATURATION(1) = 0.37;
  t.PORE_WATER_DIFFUSION_THETA(1) = 1.08, t.NITRIFICATION_THETA(1) = 1.123, t.DENITRIFICATION_THETA(1) = 1.08;
  t.CH4_OXIDATION_THETA(1) = 1.079, t.SO4_METHANOGENESIS_THRESHOLD(1) = 20.0;
  t.H2S_OXIDATION_VELOCITY(1) = 0.2, t.H2S_OXIDATION_THETA(1) = 1.08, t.H2S_OXIDATION_DO_CONSTANT(1) = 4.0;
  t.PON_DIAGENESIS_RATE_1(1) = t.POC_DIAGENESIS_RATE_1(1) = t.POP_DIAGENESIS_RATE_1(1) = 0.035;
  t.PON_DIAGENESIS_RATE_2(1) = t.POC_DIAGENESIS_RATE_2(1) = t.POP_DIAGENESIS_RATE_2(1) = 0.0018;
  t.PON_DIAGENESIS_THETA_1(1) = t.POC_DIAGENESIS_THETA_1(1) = t.POP_DIAGENESIS_THETA_1(1) = 1.10;
  t.PON_DIAGENESIS_THETA_2(1) = t.POC_DIAGENESIS_THETA_2(1) = t.POP_DIAGENESIS_THETA_2(1) = 1.15;
  t.PON_DIAGENESIS_THETA_3(1) = t.POC_DIAGENESIS_THETA_3(1) = t.POP_DIAGENESIS_THETA_3(1) = 1.17;
  t.PO4_PARTITION_COEFFICIENT_1 = t.PO4_PARTITION_COEFFICIENT_2 = 0.05;
  t.NH4_PKA = 9.25, t.H2S_PKA = 7.0;
  t.NH3_HENRY_CONSTANT = 0.016, t.CH4_HENRY_CONSTANT = 700.0, t.H2S_HENRY_CONSTANT = 9.3, t.CO2_HENRY_CONSTANT = 28.0;
  t.BUBBLE_GAS_DIFFUSION_COEFFICIENT = 1e-9, t.BUBBLE_SUPPLY_RADIUS = 0.01, t.SEDIMENT_YOUNG_MODULUS = 1e5;
  t.SEDIMENT_FRACTURE_TOUGHNESS = 1.0, t.CRACK_COEFFICIENT_GAS_PRESSURE = 0.1, t.CRACK_PRESSURE_FRACTION = 0.9;
  t.BUBBLE_RADIUS_LIMIT_ON = true, t.MAXIMUM_BUBBLE_RADIUS = 5.0;
  // With 20 groups per segment, the whole branch can hold at most 20 x 1000 = 20,000 active
  // groups, the upper limit of the groups_in_water counter.
  t.GAS_TO_BUBBLE_FRACTION = 0.05, t.BUBBLE_GROUP_COUNT = 20, t.BUBBLE_RELEASE_FACTOR = 0.25;
  t.BUBBLE_WATER_TRANSFER_COEFFICIENT = 1e-6, t.BUBBLE_RELEASE_MIXING_COEFFICIENT = 1e-4;
  t.PARTICLE_MIXING_VELOCITY = 0.0001, t.BURIAL_VELOCITY = 0.00001;
  if (ph_and_resuspension) {
    // Region 2 starts as a copy of region 1, so both halves share the same rates. The copy has to
    // wait until region 1 is filled, and the segment bounds are set after it.
    t.for_each_parameter_region_list([](auto& list) { list(2) = list(1); });
    t.PARAMETER_REGION_LAST_SEGMENT(1) = SEGMENTS / 2;
    t.PARAMETER_REGION_FIRST_SEGMENT(2) = SEGMENTS / 2 + 1, t.PARAMETER_REGION_LAST_SEGMENT(2) = SEGMENTS + 2;
    // Method 0 is the wind-wave resuspension of segments 1 to 500, method 1 the pick-up of
    // segments 501 to 1002.
    t.RESUSPENSION_METHOD(1) = 0, t.RESUSPENSION_METHOD(2) = 1;
    t.SEDIMENT_PH_ON = t.SEDIMENT_RESUSPENSION_ON = true;
    model.kinetic.AMMONIA_BUFFERING_ON = model.kinetic.PHOSPHATE_BUFFERING_ON = true;
    model.logicc.FRESH_WATER(1) = true;
    t.WAVE_CRITICAL_SHEAR_STRESS = 0.0, t.CRITICAL_SHIELDS_PARAMETER = 0.05;
    t.PARTICLE_SPECIFIC_GRAVITY = 2.65, t.PARTICLE_DIAMETER = 2e-4;
    model.surfhe.WIND_SPEED(1) = 6.0, model.surfhe.PHI(1) = 0.3;
    model.kinetic.POM_SETTLING_VELOCITY(1) = 1e-5, model.kinetic.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    for (int i = 1; i <= SEGMENTS + 2; ++i) {
      model.surfhe.WIND_SHELTERING(i) = 1.0;
      geo.DISTANCE_FROM_UPSTREAM(i, 1) = 100.0 * i, geo.DISTANCE_FROM_DOWNSTREAM(i, 1) = 100.0 * (SEGMENTS + 2 - i);
      for (int k = 2; k <= LAYERS + 1; ++k) {
        // The volume matches the geometry above: 100 m long x 20 m wide x 1 m high = 2000 m3.
        // Change it along with those values.
        geo.SURFACE_WIDTH(k, i) = 20.0, geo.CELL_VOLUME(k, i) = 2000.0;
        // The index k - 1 shifts the fill up by one, so layers 1 to 10 are set rather than 2 to
        // 11.
        model.trans.CELL_VERTICAL_DIFFUSIVITY(k - 1, i) = 1e-4;
        kn.CONCENTRATION_NONNEGATIVE(k, i, g.LPOM_CONSTITUENT_INDEX) = 1.0;
        kn.CONCENTRATION_NONNEGATIVE(k, i, g.RPOM_CONSTITUENT_INDEX) = 1.0;
      }
      // Set in the bottom active layer only, rising from 0.2002 at segment 2 to 0.3001 at segment
      // 1001, so the pick-up differs from segment to segment.
      model.main.BOTTOM_SHEAR_STRESS(LAYERS + 1, i) = 0.2 + 0.0001 * i;
    }
  }
  q5::create_diagenesis_state(model);
  // Beds already holding methane: they crack from the first steps on.
  for (int i = 1; i <= SEGMENTS + 2; ++i) t.SEDIMENT_GAS_ACCUMULATED(2, i) = 150.0 + 0.05 * i;
}

// One step in the order of the water-quality step, followed by the hydrodynamic part. The first
// six calls take the whole model; the bubble mixing works on one segment at a time and gets it
// through the global SEGMENT_INDEX, so that must be set before each call.
void sediment_step(q5::Model& model) {
  q5::TESKSEDIMENTDIAGENESIS(model);
  q5::TESKCALCULATERISEVELOCITY(model);
  q5::TESKBUBBLESRELEASETURBULENCE(model);
  q5::TESKBUBBLESTRANSPORT(model);
  q5::TESKBUBBWATTRANSFER(model);
  q5::TESKBUBBLESRELEASE(model);
  auto& g = model.global;
  // build leaves KT unset, so the surface layer is given here before the mixing of the segments.
  g.KT = 2;
  for (int i = 2; i <= SEGMENTS + 1; ++i) {
    g.SEGMENT_INDEX = i;
    q5::TESKBUBBLESTURBULENCE(model);
  }
}

void run(benchmark::State& state, bool ph_and_resuspension) {
  const auto dir = std::filesystem::temp_directory_path() / "q5_bench_sediment_diagenesis";
  std::filesystem::create_directories(dir);
  // The working directory changes before the model is built, so files opened by relative name land
  // in the scratch folder.
  std::filesystem::current_path(dir);
  q5::Model model;
  build(model, ph_and_resuspension);
  // Outside the timed loop, so the cost of that set-up stays out of the result.
  sediment_step(model);  // the set-up of the first call
  // Despite its name, this ends up holding the groups active at the end of the run, not the number
  // formed during it.
  long long groups_formed = 0;
  for (auto _ : state) {
    // Nothing is reset between iterations: each step continues from the beds and bubbles of the
    // step before, so the measured mean depends on how many steps are run.
    sediment_step(model);
    benchmark::DoNotOptimize(model.kinetic.KINETIC_SOURCE_SINK.data());
    benchmark::DoNotOptimize(model.teskvars.DIAGENESIS_STATE.data());
  }
  // One more step segment by segment, counting the oxygen-demand passes.
  long long passes = 0;
  q5::SedimentSegment work;
  for (int i = 2; i <= SEGMENTS + 1; ++i) {
    model.teskvars.TESK_SEGMENT_INDEX = i;
    // Runs the diagenesis alone, without the bubble calls, and reads the pass count left in the
    // work object before the next segment reuses it. It changes the model too, but only after the
    // timing has ended.
    q5::TESK_SEGMENT_DIAGENESIS_ENTRY(model, 1, i, work);
    passes += work.sod_passes;
  }
  for (int i = 2; i <= SEGMENTS + 1; ++i) {
    for (int j = 1; j <= model.teskvars.BUBBLE_GROUP_COUNT; ++j) groups_formed += model.teskvars.BUBBLE_GROUP_ACTIVE(i, j);
  }
  // Elapsed time over iterations x 1000 segments, in seconds: a step of 5 ms gives 5e-6.
  state.counters["s_per_segment_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["sod_passes"] = static_cast<double>(passes) / SEGMENTS;
  state.counters["groups_in_water"] = static_cast<double>(groups_formed);
  model.units.close_all();
}

void SedimentDiagenesis(benchmark::State& state) { run(state, false); }
void SedimentDiagenesisWithPhAndResuspension(benchmark::State& state) { run(state, true); }

}  // namespace

// A fixed number of steps, so that every run follows the same beds through
// the same cracks and groups.
BENCHMARK(SedimentDiagenesis)->Unit(benchmark::kMillisecond)->Iterations(400);
// Both cases run 400 timed steps of 600 s, about 2.8 days of simulated time, so their per-step
// costs cover the same span.
BENCHMARK(SedimentDiagenesisWithPhAndResuspension)->Unit(benchmark::kMillisecond)->Iterations(400);
