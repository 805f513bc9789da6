// The per-update kinetics of a reservoir with two algal groups, one
// epiphyton group and dissolved oxygen on one branch of 200 computational
// segments x 30 layers of 1 m: ALGAE_KINETICS of both groups,
// EPIPHYTON_KINETICS and DISSOLVED_OXYGEN_KINETICS with the surface transfer
// of every segment (river formulas by the automatic choice), on the rates
// that KINETIC_RATES left. Reported per active cell and update.
#include <benchmark/benchmark.h>

#include "kinetics/algae_kinetics.hpp"
#include "kinetics/dissolved_oxygen_kinetics.hpp"
#include "kinetics/epiphyton_kinetics.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

using q5::Real;

// Builds one synthetic river reach in memory and times the kinetics calls on it, so no input files
// are read. build() fills a fresh model in a fixed order: counts, arrays, geometry, coefficients,
// concentrations, and last the temperature multipliers and rates that depend on them. The
// benchmark function then calls the kinetics repeatedly on that same model, with its argument
// choosing which calls run. The calls share state only through the model, and nothing is reset
// between iterations.
constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;

// One water body and branch (segments 2..201, layers 2..31), every cell
// 100 m long and 1 m thick, widths narrowing from 200 m at the surface.
void build(q5::Model& model) {
  auto& g = model.global;
  // The extra 2 gives one border segment and one border layer on each side: with 200 and 30 the
  // arrays run to 202 and 32, while the active cells are 2..201 and 2..31. The counts must be in
  // place before the arrays are created, because the loops below index up to SEGMENTS + 2.
  g.WATER_BODY_COUNT = 1, g.BRANCH_COUNT = 1, g.SEGMENT_COUNT = SEGMENTS + 2, g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1, g.DATE_LIST_CAPACITY = 1;
  g.ALGAL_GROUP_COUNT = 2, g.EPIPHYTON_GROUP_COUNT = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  q5::KINETICS(model);
  // The kinetics calls receive only the model and at most a group number, so the water body,
  // surface layer and segment range they work on have to be set here beforehand.
  g.JW = 1, g.KT = 2, g.BRANCH_INDEX = 1, g.UPSTREAM_SEGMENT = 2, g.DOWNSTREAM_SEGMENT = SEGMENTS + 1;
  g.DLT = 300.0;
  auto& geomc = model.geomc;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1, geomc.KTI(i) = 2, geomc.FACE_BOTTOM_LAYER(i) = LAYERS + 1, geomc.DLX(i) = 100.0;
    for (int k = 2; k <= LAYERS + 1; ++k) {
      // Layer 2 is 200 m wide and layer 31 is 200 - 5 * 29 = 55 m, so the width stays positive
      // down to the bed; a much larger LAYERS would drive it to zero at k = 42.
      const Real width = 200.0 - 5.0 * (k - 2);
      geomc.H1(k, i) = geomc.H2(k, i) = 1.0;
      geomc.SURFACE_WIDTH(k, i) = geomc.LAYER_WIDTH(k, i) = geomc.FACE_WIDTH(k, i) = width;
      // With layers 1 m thick, width times height equals the width, so one number serves as both.
      // The volume below is that area times the 100 m segment length, 20000 m3 at the surface and
      // 5500 m3 at the bed.
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_FULL(k, i) = geomc.BHR1(k, i) = width;
      geomc.CELL_VOLUME(k, i) = 100.0 * width;
    }
  }
  geomc.BRANCH_HYDRAULIC_SLOPE(1) = 0.0002;
  auto& kn = model.kinetic;
  // The type name is right-aligned in eight characters, three blanks and five letters; keep the
  // padding.
  kn.WATER_BODY_TYPE(1) = "   RIVER", kn.REAERATION_EQUATION(1) = 0;
  kn.OXYGEN_HALF_SATURATION = 0.2, kn.ORGANIC_MATTER_OXYGEN_RATIO(1) = 1.4, kn.NITRIFICATION_OXYGEN_RATIO(1) = 4.57;
  kn.NITRIFICATION_TEMPERATURE_T1(1) = kn.DENITRIFICATION_TEMPERATURE_T1(1) = 4.0;
  kn.ORGANIC_MATTER_TEMPERATURE_T1(1) = kn.SEDIMENT_TEMPERATURE_T1(1) = 4.0;
  kn.NITRIFICATION_TEMPERATURE_T2(1) = kn.DENITRIFICATION_TEMPERATURE_T2(1) = 25.0;
  kn.ORGANIC_MATTER_TEMPERATURE_T2(1) = kn.SEDIMENT_TEMPERATURE_T2(1) = 25.0;
  kn.NITRIFICATION_TEMPERATURE_K1(1) = kn.DENITRIFICATION_TEMPERATURE_K1(1) = 0.1;
  kn.ORGANIC_MATTER_TEMPERATURE_K1(1) = kn.SEDIMENT_TEMPERATURE_K1(1) = 0.1;
  kn.NITRIFICATION_TEMPERATURE_K2(1) = kn.DENITRIFICATION_TEMPERATURE_K2(1) = 0.99;
  kn.ORGANIC_MATTER_TEMPERATURE_K2(1) = kn.SEDIMENT_TEMPERATURE_K2(1) = 0.99;
  // One temperature curve for algae and epiphyton alike: the fraction is 0.1 at 5 degrees, 0.99
  // from 15 to 25 and 0.1 again at 35. The arrays come in by reference and only element n is
  // written.
  const auto group = [](auto& t1, auto& t2, auto& t3, auto& t4, auto& k1, auto& k2, auto& k3, auto& k4, int n) {
    t1(n) = 5.0, t2(n) = 15.0, t3(n) = 25.0, t4(n) = 35.0, k1(n) = 0.1, k2(n) = 0.99, k3(n) = 0.99, k4(n) = 0.1;
  };
  // Both groups get identical coefficients; they differ only in their concentrations, 1.0 and 0.5,
  // set further down.
  for (int ja = 1; ja <= 2; ++ja) {
    group(kn.ALGAE_TEMPERATURE_T1, kn.ALGAE_TEMPERATURE_T2, kn.ALGAE_TEMPERATURE_T3, kn.ALGAE_TEMPERATURE_T4,
          kn.ALGAE_TEMPERATURE_K1, kn.ALGAE_TEMPERATURE_K2, kn.ALGAE_TEMPERATURE_K3, kn.ALGAE_TEMPERATURE_K4, ja);
    // Rates are written per day and divided by 86400 to give per second, so 2.0 per day is stored
    // as about 2.3e-5.
    kn.ALGAE_MAX_GROWTH_RATE(ja) = 2.0 / 86400.0, kn.ALGAE_MAX_RESPIRATION_RATE(ja) = 0.04 / 86400.0;
    kn.ALGAE_MAX_EXCRETION_RATE(ja) = 0.04 / 86400.0, kn.ALGAE_MAX_MORTALITY_RATE(ja) = 0.1 / 86400.0;
    kn.ALGAE_SETTLING_VELOCITY(ja) = 0.1 / 86400.0, kn.ALGAE_LIGHT_SATURATION(ja) = 75.0;
    kn.ALGAE_P_HALF_SATURATION(ja) = 0.003, kn.ALGAE_N_HALF_SATURATION(ja) = 0.014;
    kn.ALGAE_OXYGEN_PRODUCTION_RATIO(ja) = 1.1, kn.ALGAE_OXYGEN_RESPIRATION_RATIO(ja) = 1.4;
    model.logicc.ALGAL_GROUP_ACTIVE(ja) = true;
  }
  group(kn.EPIPHYTON_TEMPERATURE_T1, kn.EPIPHYTON_TEMPERATURE_T2, kn.EPIPHYTON_TEMPERATURE_T3,
        kn.EPIPHYTON_TEMPERATURE_T4, kn.EPIPHYTON_TEMPERATURE_K1, kn.EPIPHYTON_TEMPERATURE_K2,
        kn.EPIPHYTON_TEMPERATURE_K3, kn.EPIPHYTON_TEMPERATURE_K4, 1);
  kn.EPIPHYTON_MAX_GROWTH_RATE(1) = 1.5 / 86400.0, kn.EPIPHYTON_MAX_RESPIRATION_RATE(1) = 0.1 / 86400.0;
  kn.EPIPHYTON_MAX_EXCRETION_RATE(1) = 0.05 / 86400.0, kn.EPIPHYTON_MAX_MORTALITY_RATE(1) = 0.1 / 86400.0;
  kn.EPIPHYTON_LIGHT_SATURATION(1) = 75.0, kn.EPIPHYTON_BIOMASS_HALF_SATURATION(1) = 10.0;
  kn.EPIPHYTON_P_HALF_SATURATION(1) = 0.003, kn.EPIPHYTON_N_HALF_SATURATION(1) = 0.014;
  kn.EPIPHYTON_P_FRACTION(1) = 0.005, kn.EPIPHYTON_N_FRACTION(1) = 0.08;
  kn.EPIPHYTON_OXYGEN_PRODUCTION_RATIO(1) = 1.1, kn.EPIPHYTON_OXYGEN_RESPIRATION_RATIO(1) = 1.4;
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
  model.logicc.WQ_CONSTITUENTS_ACTIVE = true;
  model.logicc.PHOSPHATE_ON = model.logicc.NITROGEN_ON = true;
  model.surfhe.WATER_EXTINCTION(1) = 0.45, model.surfhe.SURFACE_ABSORBED_FRACTION(1) = 0.45;
  model.surfhe.SRON(1) = 350.0;
  model.shadec.SHADE.fill(1.0);
  kn.PRESSURE_FACTOR.fill(1.0);
  model.main.QC.fill(40.0);
  model.surfhe.WIND_SPEED_10M.fill(3.0);
  kn.SOD_RATE.fill(0.5 / 86400.0);
  for (auto* a : {&kn.ALLIM, &kn.APLIM, &kn.ANLIM, &kn.ALGAL_SILICA_LIMITATION}) a->fill(1.0);
  for (auto* a : {&kn.EPIPHYTON_LIGHT_LIMITATION, &kn.EPIPHYTON_PHOSPHORUS_LIMITATION,
                  &kn.EPIPHYTON_NITROGEN_LIMITATION, &kn.EPIPHYTON_SILICA_LIMITATION}) {
    a->fill(1.0);
  }
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    for (int k = 2; k <= LAYERS + 1; ++k) {
      // Runs from 21.2 degrees in layer 2 to 9.6 in layer 31. Layers down to 17 lie on the flat
      // part of the growth curve and those from 18 on its rising limb, below 15 degrees.
      model.trans.T1(k, i) = 22.0 - 0.4 * k;
      // Falls from 8.6 to 2.8 at the bed, so oxygen stays positive and well above the
      // half-saturation of 0.2 in every layer.
      kn.DO_CONCENTRATION(k, i) = 9.0 - 0.2 * k;
      kn.PO4_CONCENTRATION(k, i) = 0.02;
      kn.NH4_CONCENTRATION(k, i) = 0.05;
      kn.NO3_CONCENTRATION(k, i) = 0.3;
      kn.ALGAE_CONCENTRATION(k, i, 1) = 1.0;
      kn.ALGAE_CONCENTRATION(k, i, 2) = 0.5;
      kn.EPIPHYTON_AREAL_BIOMASS(k, i, 1) = 2.0;
    }
  }
  // Both calls must follow the temperatures, concentrations and coefficients above, and the
  // multipliers come before the rates. They run once here, outside the timed loop.
  q5::TEMPERATURE_RATE_MULTIPLIERS(model);
  q5::KINETIC_RATES(model);
}

// Argument: 0 the whole update, 1 the two algal groups, 2 epiphyton, 3 oxygen.
void AlgaeEpiphytonOxygen(benchmark::State& state) {
  q5::Model model;
  build(model);
  const auto part = state.range(0);
  for (auto _ : state) {
    if (part == 0 || part == 1) {
      q5::ALGAE_KINETICS(model, 1);
      q5::ALGAE_KINETICS(model, 2);
    }
    if (part == 0 || part == 2) q5::EPIPHYTON_KINETICS(model, 1);
    // With part 3 no algal or epiphyton call precedes this one, so it works on what build() left
    // in the model.
    if (part == 0 || part == 3) q5::DISSOLVED_OXYGEN_KINETICS(model);
    benchmark::DoNotOptimize(model.kinetic.KINETIC_SOURCE_SINK.data());
  }
  const double cells = static_cast<double>(SEGMENTS) * LAYERS;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
  // The rate flag divides the cell count by the elapsed time and the invert flag turns that into
  // seconds per cell. For example, 1000 iterations of 6000 cells in 0.06 s give 1e-8, which the
  // console prints as 10n.
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * cells,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(AlgaeEpiphytonOxygen)->ArgName("part")->Arg(0)->Arg(1)->Arg(2)->Arg(3);
