// HYDROINOUT: the sources and sinks of every cell, once per step attempt.
//
// In this order: the densities of all cells; the branch outlets and what
// their outflow carries; the internal inflow of branches fed by another
// branch's outflow; the slot counts of the attempt; then per branch
// evaporation, precipitation, tributary placement, the distributed tributary,
// the lateral withdrawals and the exchange at internal heads; last the inflow
// momentum of the tributary slots.
//
// Precondition: CELL_SOURCE_FLOW holds no contribution of an earlier attempt
// (the end-of-step update and the repeat path clear it); this step only adds
// to it. Water crossing an internal head into another water body is placed in
// that body's layers by the flow links (transport/waterbody_inout.hpp).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Writes (m3/s unless stated): WATER_DENSITY (kg/m3) and
// TOTAL_INORGANIC_SUSPENDED_SOLIDS (g/m3) of the branches' cells,
// CELL_SOURCE_FLOW (added to), LATERAL_INFLOW_MOMENTUM, BRANCH_INFLOW_MOMENTUM,
// QOUT, BRANCH_TOTAL_OUTFLOW, OUTFLOW_TEMPERATURE (deg C),
// OUTFLOW_CONCENTRATION (g/m3), INTERNAL_INFLOW with its temperature and
// concentrations, the slot counts and presence flags, the tributary placement,
// QSW and the zones of the withdrawals, EV, BRANCH_PRECIPITATION_FLOW and the
// per-segment evaporation, precipitation and distributed-tributary flows.
// Leaves the position indices (JW, KT, branch, segment, ...) changed.
void HYDROINOUT(Model& model);

// Mixes an added flow q (m3/s) carrying the heat sum `heat` (deg C m3/s) and
// the mass sums OUTFLOW_MASS_SUM (g/s, per active constituent) into the
// internal inflow of branch jr, flow-weighted; nothing when q is 0. When the
// new total is 0 the internal inflow's temperature and concentrations keep
// their values.
void mix_into_internal_inflow(Model& model, int jr, Real q, Real heat);

}  // namespace q5
