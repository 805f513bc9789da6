// LAYERADDSUB: after every accepted step, keeps the layer grid of every
// water body in step with its water surface. When the surface has risen far
// into the layer above its surface layer KT a layer is added on top (KT
// decreases), when it has sunk far into KT the surface layer is merged into
// the one below (KT increases); as many passes run as the surface asks, and
// each pass can move the upstream end CUS of a branch. Sets
// SURFACE_LAYER_CHANGED, IZMIN and WATER_BODY_MAX_DEVIATION of every water
// body. When a branch is left without a computational segment it writes the
// error lines, sets FATAL_ERROR and END_MESSAGE and returns at once.
#pragma once

namespace q5 {

class Model;

void LAYERADDSUB(Model& model);

}  // namespace q5
