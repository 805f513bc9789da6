// The surface-layer geometry of one branch after its new water surface.
//
// Only layer KT changes: thickness H1 = H(KT) - Z, the area under the new
// surface, the width at it, the mean width, the cell volume, the thickness
// and area at each downstream face, the water-surface elevation and the layer
// KTI holding the surface. A surface that crosses a layer boundary of a
// stepwise-rectangular water body moves KTI one layer at a time and rescales
// Z so that the volume above the crossed boundary is kept over the new
// layer's width; trapezoidal water bodies take the area routines.
#pragma once

namespace q5 {

class Model;

// For the current branch (JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT,
// DOWNSTREAM_SEGMENT set), segments IU-1..ID+1.
// Writes Z (m), KTI, H1(KT,.) (m), CENTRE_DISTANCE_NEW(KT,.) (m),
// LAYER_AREA_NEW(KT,.) (m2), SURFACE_WIDTH (m), SURFACE_LAYER_MEAN_WIDTH (m),
// CELL_VOLUME(KT,.) (m3), FACE_LAYER_THICKNESS(KT,.) (m), BHR1(KT,.) (m2),
// ELWS (m), BRANCH_VOLUME_CHANGE(JB) (m3), the layer-2 warning, and the
// macrophyte surface element of each segment.
void update_surface_geometry(Model& model);

}  // namespace q5
