/*
 * Zeroes a layer-by-segment slot over the current branch, either around the active layers or
 * through the full depth.
 */
#include "kinetics/branch_cell_clears.hpp"

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

void clear_unvisited_cells(const Model& model, const Span<Real, 2>& slot) {
  const auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const int kt = g.KT;
  const int layers = g.LAYER_COUNT;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    const LayerColumn<Real, 2> cells(slot, i);
    const bool active = KB(i) >= kt;
    // A dry segment gets bounds that make the first loop cover every layer and the second none.
    // With 10 layers, KT = 3 and KB = 7, layers 1-2 and 8-10 are cleared.
    const int first_visited = active ? kt : layers + 1;
    const int last_visited = active ? KB(i) : layers;
    for (int k = 1; k < first_visited; ++k) cells(k) = 0.0;
    for (int k = last_visited + 1; k <= layers; ++k) cells(k) = 0.0;
  }
}

void clear_branch_cells(const Model& model, const Span<Real, 2>& slot) {
  const auto& g = model.global;
  const int layers = g.LAYER_COUNT;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    const LayerColumn<Real, 2> cells(slot, i);
    for (int k = 1; k <= layers; ++k) cells(k) = 0.0;
  }
}

}  // namespace q5
