// The derived measures of a reservoir with 3 algal, 2 zooplankton, 2 CBOD and
// 2 suspended-solids groups on one branch of 200 computational segments x 30
// layers: one DERIVED_CONSTITUENTS call per water-quality step. Reported per
// active cell and step.
#include <benchmark/benchmark.h>

#include "kinetics/derived_constituents.hpp"
#include "kinetics/kinetics_work.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

using q5::Real;

// Fills a model with plausible, nonzero concentrations and composition fractions for several
// biological groups, then times repeated calls that derive summary measures from them. Setup
// happens once per run before the timed loop, and the loop itself changes no input.
constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;

void build(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1, g.BRANCH_COUNT = 1, g.SEGMENT_COUNT = SEGMENTS + 2, g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1, g.DATE_LIST_CAPACITY = 1;
  g.ALGAL_GROUP_COUNT = 3, g.ZOOPLANKTON_GROUP_COUNT = 2, g.CBOD_GROUP_COUNT = 2, g.SUSPENDED_SOLIDS_COUNT = 2;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  q5::KINETICS(model);
  auto& geomc = model.geomc;
  // Here the extent is given through the water body and branch arrays instead of the
  // current-segment globals: branch 1 is both first and last, the surface is layer 2 and the
  // segments are 2 to 201.
  geomc.WATER_BODY_FIRST_BRANCH(1) = geomc.WATER_BODY_LAST_BRANCH(1) = 1;
  geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
  geomc.CUS(1) = 2, geomc.DS(1) = SEGMENTS + 1;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1;
    for (int k = 2; k <= LAYERS + 1; ++k) geomc.H2(k, i) = 1.0;
  }
  auto& kn = model.kinetic;
  auto& l = model.logicc;
  kn.ORGANIC_MATTER_C_FRACTION(1) = 0.45, kn.ORGANIC_MATTER_OXYGEN_RATIO(1) = 1.4;
  kn.PRESSURE_FACTOR.fill(1.0);
  for (int ja = 1; ja <= 3; ++ja) {
    l.ALGAL_GROUP_ACTIVE(ja) = true;
    kn.ALGAE_C_FRACTION(ja) = 0.45, kn.ALGAE_P_FRACTION(ja) = 0.005, kn.ALGAE_N_FRACTION(ja) = 0.08;
    kn.ALGAE_CHLOROPHYLL_RATIO(ja) = 65.0;
  }
  l.ZOOPLANKTON_ACTIVE = true;
  for (int jz = 1; jz <= 2; ++jz) {
    model.zooplanktonc.ZOOPLANKTON_C_FRACTION(jz) = 0.45;
    model.zooplanktonc.ZOOPLANKTON_P_FRACTION(jz) = 0.01;
    model.zooplanktonc.ZOOPLANKTON_N_FRACTION(jz) = 0.08;
  }
  for (int jcb = 1; jcb <= 2; ++jcb) {
    l.CBOD_GROUP_ACTIVE(jcb) = true;
    // Group 1 does not settle and group 2 does, so the two CBOD groups cover both a zero and a
    // positive settling velocity.
    kn.CBOD_C_FRACTION(jcb) = 0.32, kn.CBOD_SETTLING_VELOCITY(jcb) = jcb == 1 ? 0.0 : 1e-5;
  }
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    for (int k = 2; k <= LAYERS + 1; ++k) {
      model.trans.T1(k, i) = 22.0 - 0.4 * k;
      // Gives each constituent its own value, for example 0.15 for number 5, so none is zero. The
      // count is not assigned in build() directly; it is available only after the constituent
      // layout call.
      for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) kn.CONCENTRATION_NONNEGATIVE(k, i, jc) = 0.1 + 0.01 * jc;
      // Kept after the general fill, so that the oxygen profile of 8.6 down to 2.8 stands even if
      // the two arrays share storage.
      kn.DO_CONCENTRATION(k, i) = 9.0 - 0.2 * k;
      for (int ja = 1; ja <= 3; ++ja) {
        kn.ALGAE_GROWTH_RATE(k, i, ja) = 1.5 / 86400.0, kn.ALGAE_RESPIRATION_RATE(k, i, ja) = 0.05 / 86400.0;
      }
      // Every organic matter pool gets the same phosphorus and nitrogen fractions as the algae,
      // 0.005 and 0.08.
      kn.LDOM_P_FRACTION(k, i) = kn.RDOM_P_FRACTION(k, i) = kn.LPOM_P_FRACTION(k, i) = kn.RPOM_P_FRACTION(k, i) = 0.005;
      kn.LDOM_N_FRACTION(k, i) = kn.RDOM_N_FRACTION(k, i) = kn.LPOM_N_FRACTION(k, i) = kn.RPOM_N_FRACTION(k, i) = 0.08;
    }
  }
}

void DerivedConstituents(benchmark::State& state) {
  q5::Model model;
  build(model);
  for (auto _ : state) {
    q5::DERIVED_CONSTITUENTS(model);
    benchmark::DoNotOptimize(model.kinetic.DERIVED_CONSTITUENT_VALUES.data());
  }
  const double cells = static_cast<double>(SEGMENTS) * LAYERS;
  // An iteration counts as 200 * 30 = 6000 items, the active cells only; border segments and
  // layers are left out.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * cells,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(DerivedConstituents);
