// The boundary columns of the current branch at the start of its part of a
// step attempt: the branch range, the upstream inflow QIN/TIN/CIN, the
// temperature and concentrations of the end columns CUS-1 and DS+1, and the
// density of the end column of a head boundary.
//
// A flow boundary upstream takes the inflow of the file and from inside the
// grid (flow-weighted), the structure outflow of another branch, or the water
// of the branch it continues; a flow boundary downstream repeats the last
// segment; a head boundary takes the column of its head segment (internal) or
// the head profiles of its files (external), and its density from them. A
// column joined to a branch of another water body takes that body's layers
// remapped by elevation (transport/waterbody_hydro.hpp), and a branch of
// another water body joining a segment adds its momentum there the same way.
#pragma once

namespace q5 {

class Model;

// For the current JW, BRANCH_INDEX (JB) and KT: sets UPSTREAM_SEGMENT = CUS,
// DOWNSTREAM_SEGMENT = DS, BRANCH_LOOP_FIRST_SEGMENT (CUS-1 at an upstream
// head, else CUS) and BRANCH_LOOP_LAST_SEGMENT (DS+1 at a downstream head,
// else DS); writes
//   QIN(JB) m3/s, TIN(JB) deg C, CIN(.,JB) g/m3 (they keep their values when
//       the first segment has no active layer),
//   T1, T2 (deg C), CONCENTRATION (and at head boundaries CONCENTRATION_NEW and
//       CONCENTRATION_NONNEGATIVE) (g/m3) of the end columns,
//   WATER_DENSITY (kg/m3) of the end column of a head boundary.
void set_branch_boundaries(Model& model);

// Momentum that branches joining the current branch bring into its faces
// I = first .. last-1, added to
//   BRANCH_INFLOW_MOMENTUM(K,I) along the channel (m3/s2 per m of length),
//   LATERAL_INFLOW_MOMENTUM(K,I) across it (m3/s),
// from the volumes that passed each joining end in the last accepted step;
// then LATERAL_INFLOW_SHEAR(K,I) = rho (coefficient / 8) (lateral flow / (H2 DLX))^2.
// Both sums were zeroed at the start of the attempt by the sources and sinks.
void add_junction_momentum(Model& model);

}  // namespace q5
