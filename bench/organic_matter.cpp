// One kinetics update of the organic matter on a branch of 200 segments x 30
// layers with 2 algal, 1 epiphyton, 1 macrophyte, 2 CBOD and 2 zooplankton
// groups: the four organic-matter pools, their eight phosphorus and nitrogen
// pools, the CBOD, CBOD-P and CBOD-N of both groups, and the zooplankton
// source once per zooplankton constituent, as the water-quality step calls
// them; with and without the macrophyte group. Reported per active cell and
// update.
#include <benchmark/benchmark.h>

#include "kinetics/cbod_kinetics.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/organic_matter_kinetics.hpp"
#include "kinetics/organic_nutrient_pools.hpp"
#include "kinetics/zooplankton_kinetics.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;
constexpr int GROUPS = 2;  // algal, CBOD and zooplankton groups

void make_branch(q5::Model& model, bool macrophytes) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS + 2;
  g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  g.ALGAL_GROUP_COUNT = GROUPS;
  g.EPIPHYTON_GROUP_COUNT = 1;
  g.MACROPHYTE_GROUP_COUNT = 1;
  g.CBOD_GROUP_COUNT = GROUPS;
  g.ZOOPLANKTON_GROUP_COUNT = GROUPS;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  q5::KINETICS(model);
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = SEGMENTS + 1;
  auto& geomc = model.geomc;
  auto& k_ = model.kinetic;
  auto& mc = model.macrophytec;
  auto& z = model.zooplanktonc;
  auto& l = model.logicc;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1;
    geomc.KTI(i) = 2;
    geomc.DLX(i) = 200.0;
    for (int k = 1; k <= LAYERS + 2; ++k) {
      const double width = k <= LAYERS + 1 ? 20.0 + 4.0 * (LAYERS + 1 - k) : 0.0;
      geomc.SURFACE_WIDTH(k, i) = width;
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_FULL(k, i) = width;
    }
  }
  k_.CONCENTRATION_NONNEGATIVE.fill(1.0);
  k_.KINETIC_FLUX.fill(1e-7);  // the decay and conversion fluxes of the rates
  for (auto* ratio : {&k_.LDOM_P_FRACTION, &k_.RDOM_P_FRACTION, &k_.LPOM_P_FRACTION, &k_.RPOM_P_FRACTION}) {
    ratio->fill(0.005);
  }
  for (auto* ratio : {&k_.LDOM_N_FRACTION, &k_.RDOM_N_FRACTION, &k_.LPOM_N_FRACTION, &k_.RPOM_N_FRACTION}) {
    ratio->fill(0.08);
  }
  k_.CBOD_DECAY_RATE.fill(1e-6);
  k_.EPIPHYTON_CONCENTRATION.fill(2.0);
  k_.POM_SETTLING_VELOCITY(1) = 0.5 / 86400.0;
  for (int j = 1; j <= GROUPS; ++j) {
    l.ALGAL_GROUP_ACTIVE(j) = l.CBOD_GROUP_ACTIVE(j) = l.CBOD_P_GROUP_ACTIVE(j) = l.CBOD_N_GROUP_ACTIVE(j) = true;
    k_.CBOD_SETTLING_VELOCITY(j) = 0.1 / 86400.0;
    k_.ALGAE_POM_FRACTION(j) = 0.8;
    z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY(j) = 0.5;
    z.ZOOPLANKTON_POM_PREFERENCE(j) = 0.5;
  }
  l.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
  l.ZOOPLANKTON_ACTIVE = true;
  mc.MACROPHYTE_ON(1, 1) = macrophytes;
  mc.MACROPHYTE_POM_FRACTION(1) = 0.6;
  mc.MACROPHYTE_LABILE_POM_FRACTION(1) = 0.3;
  mc.MACROPHYTE_MORTALITY_RATE.fill(1e-6);
  mc.MACROPHYTE_COLUMN_MASS.fill(10.0);
  z.ZOOPLANKTON_TOTAL_FOOD.fill(3.0);
  z.ZOOPLANKTON_INGESTION_RATE.fill(1e-5);
  z.ZOOPLANKTON_RESPIRATION_RATE.fill(1e-6);
  z.ZOOPLANKTON_MORTALITY_RATE.fill(1e-6);
  z.ZOOPLANKTON_PREDATION.fill(1e-8);
}

void OrganicMatterUpdate(benchmark::State& state) {
  q5::Model model;
  make_branch(model, state.range(0) != 0);
  for (auto _ : state) {
    q5::LDOM_KINETICS(model);
    q5::RDOM_KINETICS(model);
    q5::LPOM_KINETICS(model);
    q5::RPOM_KINETICS(model);
    for (int jc = 1; jc <= GROUPS; ++jc) q5::CBOD_KINETICS(model, jc);
    for (int jc = 1; jc <= GROUPS; ++jc) q5::CBOD_P_KINETICS(model, jc);
    for (int jc = 1; jc <= GROUPS; ++jc) q5::CBOD_N_KINETICS(model, jc);
    for (int jz = 1; jz <= GROUPS; ++jz) q5::ZOOPLANKTON_KINETICS(model);
    q5::LDOM_P_KINETICS(model);
    q5::RDOM_P_KINETICS(model);
    q5::LPOM_P_KINETICS(model);
    q5::RPOM_P_KINETICS(model);
    q5::LDOM_N_KINETICS(model);
    q5::RDOM_N_KINETICS(model);
    q5::LPOM_N_KINETICS(model);
    q5::RPOM_N_KINETICS(model);
    benchmark::DoNotOptimize(model.kinetic.LPOM_N_KINETIC_SOURCE(LAYERS, SEGMENTS));
  }
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Argument 1: the macrophyte group is simulated; 0: it is not (the cost of its column sums).
BENCHMARK(OrganicMatterUpdate)->Arg(1)->Arg(0);
