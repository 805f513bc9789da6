// Moving the fish through the grid, one fish and one sub-step at a time.
//
// A fish's place is a cell (segment FIMP, layer FKMP, branch FNBP, water body
// JR) and a position in it: FXLOC (m downstream of the upstream face), FYLOC
// (m from the left bank), FZLOC (m below the top of the layer). The fields are
// read at any point by bilinear interpolation of the node values of the cell
// (SPLINE); a fish senses them at five points (front, below, behind, above,
// itself). A passive particle is carried by the sampled velocity and the
// lateral outflow of its cell and takes a random walk scaled by the model's
// dispersion; the location update then brings it back into a valid cell:
// reflections at the banks, the bed, the water surface and closed ends, moves
// through segments and layers, the exits through a lateral outflow and the
// downstream end of the boundary branch, and the crossing of junctions where
// a tributary joins (TAG124578 from one side, TAG369 from both).
//
// Every operation works on the current-fish variables of FISHY. The stops
// end the run at once (fish_files.hpp).
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

// Step 3 of a fish call: one sub-step of fish `fn`, from its row of FISHES
// back into it.
void move_fish(Model& model, Int fn);

// The branch of the segment FIMP into FNBP; stops when no branch holds it.
void FINDNEWBR(Model& model);

// SPLINE_VALUE of node field SPLINE_FIELD at (SPLINE_X, SPLINE_Z) of cell
// (SPLINE_LAYER, SPLINE_SEGMENT); a point beyond a closed end, the bed or the
// surface is moved onto it, and the four inputs are left where it was read.
void SPLINE(Model& model);
// FISHHV, FISHVV, FISHTP, FISHDO at the five sensing points of the fish.
void sample_fish_fields(Model& model);
// LATERAL_FLOW_VELOCITY of the fish's cell (m/s, positive where water leaves).
void lateral_flow_velocity(Model& model);

// The passive particle's step: advection, the depth velocity and the random
// walk, leaving the new position in the start cell's coordinates.
void particle_step(Model& model);

// The location update after a move of a fish in the system.
void update_fish_location(Model& model);
// A fish whose segment has fallen dry behind the upstream end of its branch
// goes into the branch's current first segment (FIMP, FXLOC) and, from its
// own layer and place in it, into that segment's water column by the rules of
// the vertical move (FKMP, FZLOC) and within its banks (FYLOC). Needs JR and
// KTWBF of the fish; nothing changes for a fish in an active segment.
void return_to_active_segment(Model& model);

// The junction crossing of case JUNCTION_CASE: one side joining (1, 2, 4, 5,
// 7, 8) or both sides (3, 6, 9).
void TAG124578(Model& model);
void TAG369(Model& model);

}  // namespace q5
