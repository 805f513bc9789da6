// ASSEMBLE_CONSTITUENT_SOURCES: the external sources and sinks of constituent
// CONSTITUENT_INDEX in branch BRANCH_INDEX of water body JW (KT,
// UPSTREAM_SEGMENT = CUS, DOWNSTREAM_SEGMENT = DS set), added to
// CONSTITUENT_SOURCE_SINK (g/s) in eight terms, in this order:
//   1 tributary slots (a negative flow leaves at the cell's CONCENTRATION_NEW),
//   2 the distributed tributary, into the surface layer,
//   3 withdrawal slots with a flow other than 0, at CONCENTRATION,
//   4 precipitation, into the surface layer,
//   5 the upstream inflow, from the series or, where the branch continues
//     another one end to end, through the boundary face upwind by its velocity,
//   6 the outlet structures at the downstream end,
//   7 the upstream head (upwind by the layer flow; flow 0 takes IU-1) and,
//     for an internal head within the water body, the previous step's
//     transport taken from the head segment spread over this step; for one
//     in another water body, the flux link's transport with this step's link
//     flows, remapped onto that body's layers (transport/waterbody_flux.hpp),
//   8 the downstream head likewise (flow 0 takes ID).
// A tributary or withdrawal placed upstream of CUS acts on CUS. Writes the
// head fluxes (K, c, JB) (g/s).
#pragma once

namespace q5 {

class Model;

void ASSEMBLE_CONSTITUENT_SOURCES(Model& model);

}  // namespace q5
