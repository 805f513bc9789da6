// Geometry of one branch derived from its layer widths: the widths of the two
// end segments beyond the branch (taken from a connected segment, matched by
// elevation across water bodies), the bottom widths and full areas of every
// layer, the values at the downstream faces, the cell volumes and the depths.
// The grid set-up derives them once from the bathymetry; the vegetation
// derives them again from the widths its plants narrow, and the sediment bed
// after it has added a layer under a sunken bed.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

namespace grid {

// LAYER_WIDTH(K, US-1) for K = 1..LAYER_COUNT-1 of branch jb of water body jw:
// the widths of US when the branch end is attached to nothing, of the
// connected segment UPSTREAM_HEAD_SEGMENT when it lies in the same water body,
// else the thickness-weighted mean width of the connected layers that each
// layer overlaps at the face between them (both columns carried half a
// segment along their slopes). Where the connected bed lies above a layer,
// KB(US-1) := that layer - 1 and FACE_BOTTOM_LAYER(US-1) := min(KB(US), it),
// and the layers below keep their widths. Reads JW for the layer heights.
// Throws InputError naming the bathymetry file when the connected bed lies
// above layer 2.
void set_upstream_end_widths(Model& model, int jw, int jb);

// The same for LAYER_WIDTH(K, DS+1) from DOWNSTREAM_HEAD_SEGMENT (attached
// only through a downstream internal head); a cut-off sets KB(DS+1) and
// FACE_BOTTOM_LAYER(DS).
void set_downstream_end_widths(Model& model, int jw, int jb);

// LAYER_BOTTOM_WIDTH (m) of layers 1..L-1 of segment i, linear between the
// layer centres, and LAYER_AREA_FULL = LAYER_AREA (m2) of layers 1..L-1:
// width x height, or with trapezoidal layers the integral of a width running
// from the top width through the mid-height width to the bottom width (the
// bed narrowing to half the bottom layer's width); LAYER_AREA_FULL(L) := that
// of L-1.
void set_bottom_widths_and_areas(Model& model, int jw, int i);

// Values at the downstream face of segments US-1..DS of branch jb, linear
// between the centres of the segment and its downstream neighbour:
// CENTRE_DISTANCE, FACE_LAYER_THICKNESS (m), FACE_WIDTH (m), FACE_AREA_FULL
// and BHR2 (m2); the end segment DS+1 takes its own values.
void set_downstream_faces(Model& model, int jb, int kt);

// CELL_VOLUME (m3: width x thickness x length, the surface cell its area x
// length) and DEPTH_TO_LAYER_BOTTOM, DEPTH_TO_LAYER_CENTRE (m below the
// surface) of segments US..DS of branch jb, and of US-1 at an upstream head
// boundary.
void set_volumes_and_depths(Model& model, int jb, int kt);

// LAYER_BED_WIDTH (MACROPHYTE_COLUMN_WIDTH, m) of segment i: the step
// between each layer's width and the one below it, the whole width in the
// bottom layer KB, 0 below it.
void set_bed_widths(Model& model, int i);

// LAYER_AREA(KT, i) (m2) from the bottom of layer KT up to the water surface
// Z(i), SURFACE_WIDTH(KT, i) (m) and SURFACE_LAYER_MEAN_WIDTH(i) (m) of
// segment i of branch jb in water body jw: rectangular layers the water in
// layer KTI and the full layers below it down to KT, trapezoidal layers
// through GRID_AREA1 (sets JW and SEGMENT_INDEX). Reads H2(KT, i).
void set_surface_layer(Model& model, int jw, int jb, int kt, int i);

// Width (m) of full layer k (above or at KT = kt) of segment i within the
// surface cell: SAVED_LAYER_WIDTH, which keeps the placeholder width of a
// lowered bottom, narrowed as the layer widths are by the plants' porosity
// of the surface column when plants narrow the grid. Every surface-cell area
// takes its full layers from here, so that the hydrodynamics, the narrowing
// and the layer changes agree on one cell volume.
Real full_layer_width(const Model& model, int k, int i, int kt);

// Area (m2) of the surface cell KT = kt of rectangular segment i at its
// water level Z(i), with the surface in layer KTI(i), from the widths in
// force: the water in layer KTI above its bottom and the full layers below
// it down to KT. The hydrodynamics' surface geometry builds the new-level
// area by this rule; the narrowing measures by it the water it takes.
Real rectangular_surface_area(const Model& model, int jw, int jb, int kt, int i);

}  // namespace grid
}  // namespace q5
