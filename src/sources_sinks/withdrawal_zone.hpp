// The withdrawal zone: from which layers of a density-stratified column an
// outflow is drawn, and how much each layer gives.
//
// The zone is centred on the outlet layer and reaches up and down as far as
// the density difference from the outlet layer allows for the outflow: the
// half-height h of a point sink is (f Q / N)^(1/3), of a line sink of width b
// sqrt(2 f Q / (b N)), N = sqrt(g |drho| / (rho dz)) the buoyancy frequency to
// the layer tested and f = 2 for an outlet near the surface or the bottom of
// the zone (within a tenth of its height), 1 elsewhere. Each zone layer gets
// the weight (1 - v^2) x face area, v the density difference from the outlet
// layer over the difference at the zone's edge; its share of the flow is its
// weight over the weight sum.
//
// Glossary: k_o outlet layer, k_t / k_b top (smaller index) and bottom layer of
// the zone; a structure draws from DOWNSTREAM_SEGMENT of BRANCH_INDEX, a lateral
// withdrawal slot WITHDRAWAL_INDEX from SEGMENT_INDEX; KT and JW are the surface
// layer and water body of that column.
//
// Guards of the arithmetic: a negative outflow is taken as no outflow (with one warning
// until the flow turns non-negative again) and its item's flow is set to 0 for
// the step; a zone whose weights sum to zero gives the whole flow to the
// outlet layer, clamped into the zone; a negative height to the tested layer
// counts as zero. A line sink of zero width is refused at set-up.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Outlet js of branch BRANCH_INDEX at DOWNSTREAM_SEGMENT: clears
// OUTLET_LAYER_OUTFLOW, writes its layer flows (m3/s, summing to QSTR(js, JB))
// into OUTLET_LAYER_OUTFLOW and adds them to QOUT(., JB); records the outlet's
// flow-weighted temperature, concentrations and derived values (-99 without
// positive outflow). May set U(k, DS) := 0 (see the code).
void STRUCTURE_WITHDRAWAL_ZONE(Model& model, int js);

// Withdrawal slot WITHDRAWAL_INDEX at SEGMENT_INDEX: clears QSW(., slot), then
// writes its layer flows (m3/s, summing to QWD(slot)) over
// WITHDRAWAL_ZONE_TOP..WITHDRAWAL_ZONE_BOTTOM and the outflow quality of the
// slot (-99 without positive outflow). Does not touch CELL_SOURCE_FLOW.
void LATERAL_WITHDRAWAL_ZONE(Model& model);

// The flow-weighted temperature (deg C) of the zone that outlet js of
// BRANCH_INDEX (at DOWNSTREAM_SEGMENT, surface layer KT) would have with its
// centre line at `trial_elevation` (m) and its present flow; 0 for no flow.
// Overwrites OUTLET_LAYER_WEIGHT and clears OUTLET_LAYER_OUTFLOW only.
void STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(Model& model, int js, Real& estimate, Real trial_elevation);

// The same for withdrawal jwd at SEGMENT_INDEX; also clears QSW(., jwd) and
// stores the zone's top and bottom layers for the withdrawal.
void LATERAL_WITHDRAWAL_ZONE_ESTIMATE(Model& model, int jwd, Real& estimate, Real trial_elevation);

}  // namespace q5
