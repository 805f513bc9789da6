// WQCONSTITUENTS: the water-quality step of one accepted time step, called by
// the time loop after the temperature step when CONSTITUENTS_ON.
//
// First pass, water body by water body and branch by branch (JW, KT,
// BRANCH_INDEX, UPSTREAM_SEGMENT = CUS, DOWNSTREAM_SEGMENT = DS set before
// each call): on every step the first-order sediment (with its decay-rate
// update when switched on) and the standing biomass; when
// KINETICS_UPDATE_DUE the temperature multipliers and rates (with a kinetic
// constituent active) and the kinetics of every active constituent by the
// dispatch of constituent_kinetics_dispatch.hpp; on every step the external
// sources and sinks of every active constituent. Only once
// the first pass is complete everywhere (internal heads add to other
// branches' cells), the transport pass, constituent by constituent, then
// water body by water body and branch by branch.
//
// A constituent without kinetics travels conservatively. A non-finite new concentration ends the transport pass as a
// fatal error (FATAL_ERROR, END_MESSAGE; see constituent_transport.hpp).
#pragma once

namespace q5 {

class Model;

void WQCONSTITUENTS(Model& model);

}  // namespace q5
