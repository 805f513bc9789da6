// One call of the sources and sinks on a large grid: one sloping branch of
// 498 computational segments and 100 layers of 1 m (the grid of the
// grid-geometry benchmark), stratified, with an outlet at the dam, ten
// tributaries (density, elevation and column placement), five withdrawals,
// evaporation and precipitation. Reports the cost per active cell of a call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "init/grid_geometry.hpp"
#include "init/structure_links.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "sources_sinks/setup_checks.hpp"
#include "sloping_branch_bathymetry.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace {

// Here the counts include the border entries, so the computational segments are 2 to 499.
constexpr int SEGMENTS = 500;
constexpr int LAYERS = 100;
constexpr int TRIBUTARIES = 10;
constexpr int WITHDRAWALS = 5;

// The calls depend on their order: counts, arrays, bathymetry, INITGEOM, then the structures, with
// the outlet count set before link_structures.
void build_case(q5::Model& model) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = SEGMENTS;
  g.LAYER_COUNT = LAYERS;
  g.TRIBUTARY_COUNT = TRIBUTARIES;
  g.WITHDRAWAL_COUNT = WITHDRAWALS;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  q5::lay_out_constituents(model);
  q5::create_shared_arrays(model);
  q5::associate_named_views(model);

  q5::bench::set_sloping_branch_bathymetry(model, SEGMENTS, LAYERS);
  auto& geomc = model.geomc;
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.SURFACE_WIDTH.begin());
  // Starting values beyond any real one: a minimum taken against 1e10 yields the 1 m layers and
  // 500 m segments, and a maximum taken against -1000 yields the actual deviation.
  geomc.MIN_LAYER_HEIGHT = 1.0e10;
  geomc.MIN_SEGMENT_LENGTH = 1.0e10;
  geomc.WATER_BODY_SURFACE_LAYER.fill(2);
  geomc.WATER_BODY_MAX_DEVIATION.fill(-1000.0);

  auto& l = model.logicc;
  auto& st = model.structures;
  l.TRIBUTARIES_PRESENT = true;
  l.WITHDRAWALS_PRESENT = true;
  l.FRESH_WATER(1) = true;
  l.EVAPORATION_ON(1) = true;
  l.PRECIPITATION_ON(1) = true;
  // Tributaries enter at segments 40 to 400 with flows of 5 to 50, 275 in total. The remainder of
  // jt / 3 picks the placement: 3, 6 and 9 by density, 1, 4, 7 and 10 between elevations 70 and
  // 50, and 2, 5 and 8 with neither flag.
  for (int jt = 1; jt <= TRIBUTARIES; ++jt) {
    st.ITR(jt) = 40 * jt;
    st.QTR(jt) = 5.0 * jt;
    st.TTR(jt) = 4.0 + jt;
    st.TRIBUTARY_PLACEMENT_BY_DENSITY(jt) = jt % 3 == 0;
    st.TRIBUTARY_PLACEMENT_SPECIFIED(jt) = jt % 3 == 1;
    st.TRIBUTARY_TOP_ELEVATION(jt) = 70.0;
    st.TRIBUTARY_BOTTOM_ELEVATION(jt) = 50.0;
  }
  for (int jwd = 1; jwd <= WITHDRAWALS; ++jwd) {
    st.WITHDRAWAL_SEGMENT(jwd) = 90 * jwd;
    st.QWD(jwd) = 2.0;
    st.WITHDRAWAL_ELEVATION(jwd) = 60.0;
    st.WITHDRAWAL_TOP_LAYER(jwd) = 2;
    st.WITHDRAWAL_BOTTOM_LAYER(jwd) = LAYERS - 1;
  }
  q5::INITGEOM(model);
  st.BRANCH_OUTLET_COUNT(1) = 1;
  q5::link_structures(model);
  st.QSTR(1, 1) = 100.0;
  st.STRUCTURE_ELEVATION(1, 1) = 40.0;
  st.STRUCTURE_TOP_LAYER(1, 1) = 2;
  st.STRUCTURE_BOTTOM_LAYER(1, 1) = LAYERS - 1;
  st.STRUCTURE_POINT_SINK(1, 1) = true;
  q5::create_sources_sinks_work(model);
  // Temperature falls 0.2 per layer, from 24.6 at k = 2 to 5.2 at k = 99. The density-placed
  // inflows of 7, 10 and 13 degrees match layers 90, 75 and 60, so they enter at different depths.
  for (int i = 1; i <= SEGMENTS; ++i)
    for (int k = 1; k <= LAYERS; ++k) model.main.T2(k, i) = 25.0 - 0.2 * k;
  g.DLT = 60.0;
  model.surfhe.WIND_FUNCTION_CONSTANT(1) = 9.2;
  model.surfhe.TDEW(1) = 10.0;
  model.tvdc.PR(1) = 1.0e-8;
}

void BM_Hydroinout(benchmark::State& state) {
  auto model = std::make_unique<q5::Model>();
  build_case(*model);
  long cells = 0;
  // Counts layers 2 to KB(i) of each active segment, and needs the bottom layers and segment
  // bounds that build_case has prepared.
  for (int i = model->geomc.CUS(1); i <= model->geomc.DS(1); ++i) cells += model->geomc.KB(i) - 1;
  for (auto _ : state) {
    // Every call starts from zero source flow, so no flow carries over from the iteration before;
    // the clearing is inside the timed loop and part of the reported cost.
    model->main.CELL_SOURCE_FLOW.fill(0.0);
    q5::HYDROINOUT(*model);
    benchmark::DoNotOptimize(model->main.CELL_SOURCE_FLOW.data());
  }
  state.counters["active_cells"] = static_cast<double>(cells);
  // This flag multiplies by the iteration count itself, so the cells of a single call are passed;
  // inverted, it gives seconds per cell.
  state.counters["per_cell"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_Hydroinout)->Unit(benchmark::kMicrosecond);

}  // namespace
