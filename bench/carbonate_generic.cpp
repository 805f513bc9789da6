// The carbonate system and one generic constituent on one branch of 200
// computational segments x 30 layers of 1 m, per active cell and update:
// PH_CO2, PH_CO2_BUFFERED with every buffer on and three organic-acid sites,
// TIC_KINETICS with an algal group, CBOD and the surface exchange of every
// segment, ALKALINITY_KINETICS, and GENERIC_CONSTITUENT_KINETICS of a decaying,
// settling total-dissolved-gas constituent.
#include <benchmark/benchmark.h>

#include "kinetics/generic_constituent_kinetics.hpp"
#include "kinetics/inorganic_carbon_kinetics.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/ph_carbonate.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

using q5::Real;

// Prepares one model whose inputs to the carbonate and generic-constituent routines are prescribed
// directly, then times a chosen subset of those routines on it. Rates and fluxes that other
// kinetics would otherwise supply, such as algal growth, CBOD decay, nitrification and reaeration,
// are written as constants by build(), so none of those routines has to run first. The benchmark
// argument selects the calls, and one variant also switches terms off before timing starts.
constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;
constexpr Real DAY = 86400.0;

void build(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1, g.BRANCH_COUNT = 1, g.SEGMENT_COUNT = SEGMENTS + 2, g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1, g.DATE_LIST_CAPACITY = 1;
  // The group counts have to precede the layout and array calls, since the code below writes
  // element 1 of each group's arrays.
  g.ALGAL_GROUP_COUNT = 1, g.CBOD_GROUP_COUNT = 1, g.GENERIC_CONSTITUENT_COUNT = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  q5::KINETICS(model);
  // The timed calls take their water body, surface layer and segment range from these globals, not
  // from arguments.
  g.JW = 1, g.KT = 2, g.BRANCH_INDEX = 1, g.UPSTREAM_SEGMENT = 2, g.DOWNSTREAM_SEGMENT = SEGMENTS + 1;
  auto& geomc = model.geomc;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1, geomc.KTI(i) = 2, geomc.FACE_BOTTOM_LAYER(i) = LAYERS + 1, geomc.DLX(i) = 100.0;
    for (int k = 2; k <= LAYERS + 1; ++k) {
      const Real width = 200.0 - 5.0 * (k - 2);
      geomc.H1(k, i) = geomc.H2(k, i) = 1.0;
      geomc.SURFACE_WIDTH(k, i) = geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_FULL(k, i) = width;
      geomc.CELL_VOLUME(k, i) = 100.0 * width;
    }
  }
  auto& kn = model.kinetic;
  auto& l = model.logicc;
  l.FRESH_WATER(1) = true;
  l.ALGAL_GROUP_ACTIVE(1) = l.CBOD_GROUP_ACTIVE(1) = true;
  kn.ALGAE_C_FRACTION(1) = 0.45, kn.CBOD_C_FRACTION(1) = 0.32, kn.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
  kn.ALKALINITY_KINETICS_ON = true, kn.NO3_SEDIMENT_FRACTION(1) = 0.5;
  kn.AMMONIA_BUFFERING_ON = kn.PHOSPHATE_BUFFERING_ON = kn.OM_BUFFERING_ON = kn.POM_BUFFERING_ON = true;
  kn.OM_BUFFER_SITE_COUNT = 3;
  // These two arrays are created here to match the site count of 3, and must exist before the loop
  // below writes to them.
  kn.OM_BUFFER_SITE_PKA.create(3), kn.OM_BUFFER_SITE_DENSITY.create(3);
  // The three sites get pKa values of 3, 6 and 9, spread over the acid, near-neutral and alkaline
  // range, with equal densities.
  for (int j = 1; j <= 3; ++j) kn.OM_BUFFER_SITE_PKA(j) = 3.0 * j, kn.OM_BUFFER_SITE_DENSITY(j) = 0.01;
  kn.GENERIC_TEMPERATURE_COEFFICIENT(1) = 1.02, kn.GENERIC_FIRST_ORDER_DECAY_RATE(1) = 0.05 / DAY;
  kn.GENERIC_SETTLING_VELOCITY(1) = 0.1 / DAY, kn.GENERIC_LIGHT_DECAY_RATE(1) = 1e-8;
  kn.GENERIC_GAS_EXCHANGE_FACTOR(1) = 1.0, kn.GENERIC_EQUILIBRIUM_CONCENTRATION(1) = -1.0;
  // Names generic constituent 1, the only one in this model, as the gas; it must match the index
  // whose coefficients are set above.
  g.GAS_GENERIC_NUMBER = 1;
  model.surfhe.SURFACE_ABSORBED_FRACTION(1) = 0.45, model.surfhe.SRON(1) = 350.0, model.surfhe.TDEW(1) = 8.0;
  model.shadec.SHADE.fill(1.0);
  kn.PRESSURE_FACTOR.fill(1.0);
  // No oxygen kinetics runs in this benchmark, so the coefficient is prescribed: 1.5 per day,
  // about 1.7e-5 per second.
  kn.REAERATION_COEFFICIENT.fill(1.5 / DAY);
  kn.EXT.fill(0.45);
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    for (int k = 2; k <= LAYERS + 1; ++k) {
      // Both temperature arrays receive the same profile, 21.2 degrees in layer 2 down to 9.6 in
      // layer 31, so a routine gets the same value from either.
      model.trans.T1(k, i) = model.main.T2(k, i) = 22.0 - 0.4 * k;
      kn.TDS_CONCENTRATION(k, i) = 150.0;
      kn.TIC_CONCENTRATION(k, i) = 12.0 + 0.1 * k;
      kn.ALK_CONCENTRATION(k, i) = 50.0;
      kn.NH4_CONCENTRATION(k, i) = 0.05, kn.PO4_CONCENTRATION(k, i) = 0.02;
      kn.LDOM_CONCENTRATION(k, i) = kn.RDOM_CONCENTRATION(k, i) = 2.0;
      kn.LPOM_CONCENTRATION(k, i) = kn.RPOM_CONCENTRATION(k, i) = 1.0;
      kn.DO_CONCENTRATION(k, i) = 9.0 - 0.2 * k, kn.DO_PRESENT_SWITCH(k, i) = 1.0;
      kn.GENERIC_CONCENTRATION(k, i, 1) = 15.0;
      kn.ALGAE_CONCENTRATION(k, i, 1) = 1.0;
      // Growth exceeds respiration by 1.1 per day in every cell, so the algae are net producers at
      // all depths.
      kn.ALGAE_GROWTH_RATE(k, i, 1) = 1.2 / DAY, kn.ALGAE_RESPIRATION_RATE(k, i, 1) = 0.1 / DAY;
      kn.CBOD_CONCENTRATION(k, i, 1) = 3.0, kn.CBOD_DECAY_RATE(k, i, 1) = 0.1 / DAY;
      kn.NH4_ALGAL_NET_FLUX(k, i) = -1e-7, kn.NO3_ALGAL_GROWTH_FLUX(k, i) = 1e-7, kn.NH4_NITRIFICATION_FLUX(k, i) = 2e-8;
    }
  }
}

// Argument: 0 plain pH, 1 buffered pH, 2 inorganic carbon + alkalinity + one
// generic constituent, 3 inorganic carbon and alkalinity, 4 the generic
// constituent alone, 5 a plain first-order decaying tracer (no light, no gas).
void CarbonateGeneric(benchmark::State& state) {
  q5::Model model;
  build(model);
  const auto part = state.range(0);
  // Turns the constituent into a plain tracer by zeroing settling, light decay and gas exchange;
  // the first-order decay of 0.05 per day and its temperature coefficient stay. This has to follow
  // build(), which sets all of them, and it affects only this run's own model.
  if (part == 5) {
    auto& kn = model.kinetic;
    kn.GENERIC_SETTLING_VELOCITY(1) = kn.GENERIC_LIGHT_DECAY_RATE(1) = kn.GENERIC_GAS_EXCHANGE_FACTOR(1) = 0.0;
  }
  auto& ph = model.kinetic.PH_VALUE;
  for (auto _ : state) {
    if (part == 0) q5::PH_CO2(model);
    if (part == 1) q5::PH_CO2_BUFFERED(model);
    if (part == 2 || part == 3) {
      q5::TIC_KINETICS(model);
      q5::ALKALINITY_KINETICS(model);
    }
    if (part == 2 || part == 4 || part == 5) q5::GENERIC_CONSTITUENT_KINETICS(model, 1);
    // Both result arrays are marked as used whatever the part, so the compiler cannot discard the
    // work and each variant carries the same small overhead.
    benchmark::DoNotOptimize(ph.data());
    benchmark::DoNotOptimize(model.kinetic.KINETIC_SOURCE_SINK.data());
  }
  const double cells = static_cast<double>(SEGMENTS) * LAYERS;
  // The counter holds seconds per cell, the inverse of cells per second; the console shows it with
  // an SI prefix, so 2e-8 appears as 20n.
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * cells,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(CarbonateGeneric)->ArgName("part")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5);
