// The second pass of a hydrodynamic step attempt, branch by branch.
//
// For every water body in order and every branch of it in order: the
// implicit water surface (water_surface), the new surface-layer geometry
// (surface_geometry), the pressure with the new surface and the placement of
// the branch inflow (velocity_update, branch_inflow_placement), the new
// velocities with implicit vertical viscosity (velocity_update), then
// continuity, flow error and vertical velocity (continuity). A branch sees the
// new surface and velocities of every branch handled before it in the pass.
//
// The folder uses core (arrays, TRIDIAG), io (formatted warning lines) and
// state (the records, DENSITY, GRID_AREA1 and GRID_AREA2, the warning sinks).
//
// Glossary of the shorthand of the second-pass files:
//   EL(k,I)  LAYER_TOP_ELEVATION; B(k,I) LAYER_WIDTH; H(k) LAYER_HEIGHT(k,JW)
//   IU, ID   CUS(JB), DS(JB); IU-1 and ID+1 are the branch's ghost segments
//   COSA     BRANCH_SLOPE_COSINE, SINA BRANCH_SLOPE_SINE; DXC SEGMENT_CENTRE_DISTANCE
//   UHS, UHB, UHW  UPSTREAM_HEAD_SEGMENT, _BRANCH, _WATER_BODY (DHS, DHB, DHW downstream)
// Other names of arrays used here: BATHYMETRY_LAYER_WIDTH is FACE_WIDTH,
// BATHYMETRY_LAYER_AREA is FACE_AREA_FULL, EXPOSED_BOTTOM_WIDTH is
// MACROPHYTE_COLUMN_WIDTH, MACROPHYTE_SURFACE_ELEMENT_ON is
// MACROPHYTE_SURFACE_LAYER_ACTIVE, the pipe node depths are the
// PIPE_NODE_ELEVATION arrays.
#pragma once

namespace q5 {

class Model;

// Preconditions: the first pass of the same attempt has left its per-face
// sums (FACE_AREA_OVER_DENSITY_SUM, FACE_EXPLICIT_MOMENTUM_SUM), the partial
// SURFACE_SYSTEM_RHS and the momentum terms of every branch; WATER_DENSITY
// and CELL_SOURCE_FLOW of the attempt are in place.
// Writes Z, ELWS, KTI, the new surface geometry (H1, BHR1, LAYER_AREA_NEW,
// CENTRE_DISTANCE_NEW, SURFACE_WIDTH, SURFACE_LAYER_MEAN_WIDTH, CELL_VOLUME,
// FACE_LAYER_THICKNESS of KT), U (m/s), VERTICAL_VELOCITY (m/s), Q, QC (m3/s),
// QERR (%), the head-layer flows, QIN of continuing branches and the branch
// inflow fractions. Leaves JW, KT, BRANCH_INDEX and the branch range at the
// last branch.
void hydro_second_pass(Model& model);

}  // namespace q5
