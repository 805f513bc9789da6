#include "transport/cell_outflow_courant.hpp"

#include <algorithm>

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

void cell_outflow_courant_numbers(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const Real dlt = g.DLT;
  const int kt = g.KT;
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    const int kb = geomc.KB(i);
    const LayerColumn<const Real, 2> U_up(model.main.U, i - 1), U(model.main.U, i), W(model.main.VERTICAL_VELOCITY, i);
    const LayerColumn<const Real, 2> BHR1_up(geomc.BHR1, i - 1), BHR1(geomc.BHR1, i), b(geomc.LAYER_BOTTOM_WIDTH, i);
    const LayerColumn<const Real, 2> A(geomc.LAYER_AREA, i), source(model.main.CELL_SOURCE_FLOW, i);
    const LayerColumn<Real, 2> courant(model.transport_work.CELL_OUTFLOW_COURANT, i);
    const Real per_metre = 1.0 / geomc.DLX(i);
    // Per metre of the segment (m2/s), first through the segment faces and
    // to the sinks: upstream against the flow, downstream with it.
    for (int k = kt; k <= kb; ++k) {
      courant(k) = (std::max(-U_up(k), 0.0) * BHR1_up(k) + std::max(U(k), 0.0) * BHR1(k) + std::max(-source(k), 0.0)) *
                   per_metre;
    }
    // Then through the layer faces, W positive downward: down out of the
    // cell above a face, up out of the cell below it.
    for (int k = kt; k <= kb - 1; ++k) {
      courant(k) += std::max(W(k), 0.0) * b(k);
      courant(k + 1) += std::max(-W(k), 0.0) * b(k);
    }
    for (int k = kt; k <= kb; ++k) courant(k) = dlt * courant(k) / A(k);
  }
}

}  // namespace q5
