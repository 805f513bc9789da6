// The inorganic-nutrient kinetics of one branch of 200 segments x 30 active
// layers with 2 algal, 1 epiphyton, 1 macrophyte, 2 CBOD and 2 zooplankton
// groups, every group on: phosphate, ammonium, nitrate, dissolved and
// particulate silica and iron, on rates filled as a kinetics update leaves
// them. Reported per active cell and update (all six operations).
#include <benchmark/benchmark.h>

#include "kinetics/kinetics_work.hpp"
#include "kinetics/nitrogen_kinetics.hpp"
#include "kinetics/phosphate_kinetics.hpp"
#include "kinetics/silica_iron_kinetics.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

// Active sizes only: the arrays get two more in each direction, so active segments are 2..201 and
// active layers 2..31, or 6000 cells.
constexpr int SEGMENTS = 200;
constexpr int LAYERS = 30;

// Layers 2..31 of 1 m, top widths narrowing from 60 m by 1.5 m a layer.
void build(q5::Model& model) {
  auto& g = model.global;
  // The counts must be set before the layout and array calls below, which size the model from
  // them. A group added here also needs its coefficients and rates filled further down.
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS + 2;
  g.LAYER_COUNT = LAYERS + 2;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  g.SUSPENDED_SOLIDS_COUNT = 1;
  g.ALGAL_GROUP_COUNT = 2;
  g.EPIPHYTON_GROUP_COUNT = 1;
  g.MACROPHYTE_GROUP_COUNT = 1;
  g.CBOD_GROUP_COUNT = 2;
  g.ZOOPLANKTON_GROUP_COUNT = 2;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);
  g.CONSTITUENTS_ON = true;
  q5::create_kinetic_flux_arrays(model);
  // Called before the fills below, so that they have the last word on the coefficients and rates
  // the timed operations read.
  q5::KINETICS(model);
  // The six operations take only the model, so the part of the grid they cover is given through
  // these shared indices: layers from 2 down to `KB`, segments 2 to 201.
  g.JW = 1;
  g.KT = 2;
  g.BRANCH_INDEX = 1;
  g.UPSTREAM_SEGMENT = 2;
  g.DOWNSTREAM_SEGMENT = SEGMENTS + 1;

  auto& geomc = model.geomc;
  for (int i = 1; i <= SEGMENTS + 2; ++i) {
    geomc.KB(i) = LAYERS + 1;
    geomc.KTI(i) = 2;
    geomc.DLX(i) = 100.0;
    for (int k = 1; k <= LAYERS + 2; ++k) {
      const bool water = 2 <= k && k <= LAYERS + 1;
      geomc.H2(k, i) = 1.0;
      geomc.SURFACE_WIDTH(k, i) = water ? 60.0 - 1.5 * k : 0.0;
      // Subtracting 0.75, half the narrowing per layer, gives the mean of a layer's top width and
      // the next one's: in layer 2, 57 - 0.75 = 56.25, midway between 57 and 55.5.
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_FULL(k, i) = water ? 60.0 - 1.5 * k - 0.75 : 0.0;
    }
  }

  auto& l = model.logicc;
  auto& c = model.kinetic;
  auto& mc = model.macrophytec;
  l.ALGAL_GROUP_ACTIVE.fill(true);
  l.EPIPHYTON_GROUP_ACTIVE.fill(true);
  l.ZOOPLANKTON_ACTIVE = true;
  l.CBOD_P_GROUP_ACTIVE(1) = l.CBOD_N_GROUP_ACTIVE(1) = true;
  mc.MACROPHYTE_ON.fill(true);
  c.STANDING_BIOMASS_FILE_PRESENT = true;
  // Option 2 and its half-saturation are set for the first algal group only; the second keeps the
  // values it already had.
  c.ALGAE_AMMONIUM_PREFERENCE_OPTION(1) = 2;
  c.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(1) = 0.05;
  c.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(1) = 2;
  // The pointers in a braced list must all have the same type, so an array of another type needs
  // its own loop or a direct `fill`.
  for (auto* a : {&c.ALGAE_N_HALF_SATURATION, &c.EPIPHYTON_N_HALF_SATURATION}) a->fill(0.01);
  for (auto* a : {&c.ALGAE_P_FRACTION, &c.EPIPHYTON_P_FRACTION, &c.CBOD_P_FRACTION}) a->fill(0.005);
  for (auto* a : {&c.ALGAE_N_FRACTION, &c.EPIPHYTON_N_FRACTION, &c.CBOD_N_FRACTION}) a->fill(0.08);
  for (auto* a : {&c.ALGAE_SI_FRACTION, &c.EPIPHYTON_SI_FRACTION}) a->fill(0.18);
  mc.MACROPHYTE_P_FRACTION.fill(0.005);
  mc.MACROPHYTE_N_FRACTION.fill(0.08);
  mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION.fill(0.5);
  mc.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION.fill(0.5);
  model.zooplanktonc.ZOOPLANKTON_P_FRACTION.fill(0.005);
  model.zooplanktonc.ZOOPLANKTON_N_FRACTION.fill(0.08);
  c.PO4_SEDIMENT_RELEASE_FRACTION.fill(0.001);
  c.NH4_SEDIMENT_RELEASE_FRACTION.fill(0.001);
  c.DSI_SEDIMENT_RELEASE_FRACTION.fill(0.1);
  c.FE_SEDIMENT_RELEASE_FRACTION.fill(0.3);
  c.NO3_SEDIMENT_UPTAKE_RATE.fill(1e-6);
  c.PBSI_DECAY_RATE.fill(3e-6);
  c.PBSI_SETTLING_VELOCITY.fill(1e-5);
  c.FE_SETTLING_VELOCITY.fill(2e-5);
  c.DSI_PARTITION_COEFFICIENT.fill(0.1);
  c.ORGANIC_MATTER_SI_FRACTION.fill(0.18);

  // Concentrations, and the rates and fluxes an update leaves.
  c.CONCENTRATION_NONNEGATIVE.fill(0.5);
  for (auto* a : {&c.ALGAE_GROWTH_RATE, &c.ALGAE_RESPIRATION_RATE, &c.ALGAE_MORTALITY_RATE,
                  &c.EPIPHYTON_GROWTH_RATE, &c.EPIPHYTON_RESPIRATION_RATE}) {
    a->fill(1e-6);
  }
  for (auto* a : {&c.CBOD_DECAY_RATE, &model.zooplanktonc.ZOOPLANKTON_RESPIRATION_RATE, &mc.MACROPHYTE_RESPIRATION_RATE})
    a->fill(1e-6);
  mc.MACROPHYTE_GROWTH_RATE.fill(2e-6);
  mc.MACROPHYTE_COLUMN_MASS.fill(10.0);
  c.EPIPHYTON_CONCENTRATION.fill(0.3);
  c.KINETIC_FLUX.fill(1e-7);
  // Both factors are above zero, so terms scaled by either one contribute in every cell.
  c.AEROBIC_FACTOR.fill(0.9);
  c.ANAEROBIC_FACTOR.fill(0.1);
  for (auto* a : {&c.LPOM_P_FRACTION, &c.RPOM_P_FRACTION, &c.LDOM_P_FRACTION, &c.RDOM_P_FRACTION}) a->fill(0.005);
  for (auto* a : {&c.LPOM_N_FRACTION, &c.RPOM_N_FRACTION, &c.LDOM_N_FRACTION, &c.RDOM_N_FRACTION}) a->fill(0.08);
  // This factor lives in the work arrays rather than in `model.kinetic`, and has to be filled
  // separately because no kinetics update runs in the timed loop.
  model.kinetics_work.DENITRIFICATION_TEMPERATURE_FACTOR.fill(0.8);
}

// The inputs are filled once and the loop never applies the sources to the concentrations, so
// there is no time stepping and no reset between iterations.
void InorganicNutrientKinetics(benchmark::State& state) {
  q5::Model model;
  build(model);
  for (auto _ : state) {
    q5::PHOSPHATE_KINETICS(model);
    q5::AMMONIUM_KINETICS(model);
    q5::NITRATE_KINETICS(model);
    q5::DISSOLVED_SILICA_KINETICS(model);
    q5::PARTICULATE_SILICA_KINETICS(model);
    q5::IRON_KINETICS(model);
    benchmark::DoNotOptimize(model.kinetic.KINETIC_SOURCE_SINK.data());
  }
  // One iteration counts as 200 * 30 = 6000 items, however many of the six operations touch a
  // cell.
  state.SetItemsProcessed(state.iterations() * SEGMENTS * LAYERS);
  // With no 1e-9 factor the inverted rate is in seconds per cell, which the console prints with a
  // prefix: 60 us an iteration gives 1e-8 s, shown as 10n.
  state.counters["ns_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * SEGMENTS * LAYERS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// No unit is chosen, so the time column is in ns for one pass over all 6000 cells.
BENCHMARK(InorganicNutrientKinetics);
