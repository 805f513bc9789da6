// The stand-in for the surface-layer adjustment while that component is not
// part of the program: the decision whether a water body needs a surface
// layer added or removed, and a fatal error when it does, so that no run
// goes on with a water surface outside its surface layer.
#pragma once

namespace q5 {
class Model;

// Per water body, with ZMAX the largest Z over CUS..DS of its branches (m):
// a layer is due on top when KT /= 2 and ZMAX < -0.85 x LAYER_HEIGHT(KT-1),
// a layer is due off when KT is above the deepest KB and ZMAX > 0.6 x
// LAYER_HEIGHT(KT), except at low water (KT = LAYER_COUNT - 1, the branch of
// the deepest-surface segment sloping, that segment one layer deep). Sets
// SURFACE_LAYER_CHANGED false and WATER_BODY_MAX_DEVIATION, IZMIN as the
// decision scan does. When a change is due: a line in "q5.err" naming the
// water body, FATAL_ERROR, END_MESSAGE "Runtime error - see q5.err".
void refuse_surface_layer_change(Model& model);

}  // namespace q5
