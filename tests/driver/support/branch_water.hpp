// The water a branch holds and what enters and leaves it over a step, for
// tests that check each step's volume change against its flows.
#pragma once

#include "state/model.hpp"

namespace q5::testing {

// The water of branch jb's computational segments (m3).
inline double branch_volume(const Model& m, int jb) {
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  double v = 0.0;
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
    for (int k = kt; k <= geomc.KB(i); ++k) v += geomc.LAYER_AREA(k, i) * geomc.DLX(i);
  return v;
}

// Branch jb's inflows less its outflows (m3/s): upstream inflow, the cells'
// sources and sinks (structure withdrawals and inflows among them), the
// outlets.
inline double branch_net_inflow(const Model& m, int jb) {
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  double q = m.tvdc.QIN(jb);
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
    for (int k = kt; k <= geomc.KB(i); ++k) q += m.main.CELL_SOURCE_FLOW(k, i);
  for (int k = 1; k <= m.global.LAYER_COUNT; ++k) q -= m.structures.QOUT(k, jb);
  return q;
}

}  // namespace q5::testing
