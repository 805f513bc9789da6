// Initial water levels and velocities of sloping branches from steady,
// uniform flow: the flow through every segment from the boundary flows in
// force at the start day, the normal depth that Manning's equation gives for
// it, levels that never fall going upstream and are held up by downstream
// heads and by weirs and gates at a branch end, and the velocity that carries
// the flow through the new cross-section. Horizontal branches keep their
// levels and stay still.
//
// Glossary:
//   QSSI    steady flow leaving a segment downstream (m3/s)
//   CUS..DS computational segments of a branch in use
//   EL      LAYER_TOP_ELEVATION (m)
//   bed     EL(SAVED_BOTTOM_LAYER+1,I), the bathymetry's bed under segment I,
//           also where the grid lowered the bottom of a dry segment
//   B0      INITIAL_LEVEL_WIDTH, the layer widths as read from the bathymetry (m)
//   sloping a branch with BRANCH_SLOPE > 0 whose two heads do not lie in one
//           branch (BRANCH_HEADS_IN_SAME_BRANCH false)
//
// Every routine sets the current-position indices (JW, KT, BRANCH_INDEX,
// UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT, SEGMENT_INDEX) as it walks the grid;
// NORMAL_DEPTH, MANNINGS_EQN and XSECTIONAL_AREA read them.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Steady flows QSSI (local balance, accumulation along each branch, transfers
// between branches and across spillways and gates), BRANCH_HEADS_IN_SAME_BRANCH,
// and the new levels ELWS of sloping branches (normal depth, the upstream
// sweep, downstream heads, weirs and gates at a branch end) and the linear
// profile of branches whose two heads lie in one branch; the boundary
// segments of those branches take the levels of the segments they adjoin.
// A branch's last segment takes the normal depth of what leaves it, its
// outlets' flow included; a sloping branch whose hydraulic slope is 0 keeps
// its levels, with a warning line.
// Preconditions: the set-up has built the grid and primed the boundary flows;
// QSSI and BRANCH_HEADS_IN_SAME_BRANCH are created.
// Throws InputError naming the segment when a positive steady flow has no
// normal depth (the channel cannot carry it, or its friction is not usable).
void INITIAL_WATER_LEVEL(Model& model);

// ELWS(SEGMENT_INDEX) := the bed plus the normal depth (m) for the
// flow (m3/s): a bracket widened from 0.001 m and 1 m, then bisection to
// 0.01 m from the deep side. A flow of 0 or less has no root; the search then
// climbs from the shallow end to 1 - 1/128 m. A level that does not settle
// within 40 halvings is kept, with a warning line.
// Throws InputError when a positive flow cannot be bracketed.
void NORMAL_DEPTH(Model& model, Real flow);

// Residual of Manning's equation for the current segment at the trial depth
// above the bed (m): flow - A R^0.6667 sqrt(S) / n (m3/s), with A the area
// below the bed plus the depth, R = A / (2 depth + the surface-layer width), S the branch's
// hydraulic slope and n Manning's n or R^(1/6) / Chezy coefficient. A depth
// that holds no water carries no flow.
Real MANNINGS_EQN(Model& model, Real flow, Real depth);

// Cross-sectional area (m2) of the current segment below the elevation (m),
// from the bathymetry widths: the part of the layer holding the elevation
// plus the full layers below it down to SAVED_BOTTOM_LAYER; 0 below the bed.
Real XSECTIONAL_AREA(const Model& model, Real elevation);

// SEGMENT_INITIAL_VELOCITY(I) := QSSI(I) / XSECTIONAL_AREA(ELWS(I)) (m/s), 0
// where the section holds no water, and U(K,I) := that value from the water
// body's surface layer KT down to KB(I), on every sloping branch. Leaves KT at
// the surface layer of the last water body.
// Precondition: the grid has been rebuilt for the new levels; QSSI,
// BRANCH_HEADS_IN_SAME_BRANCH and SEGMENT_INITIAL_VELOCITY are created.
void INITIAL_U_VELOCITY(Model& model);

}  // namespace q5
