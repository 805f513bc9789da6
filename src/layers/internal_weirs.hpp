// The layers an internal weir blocks follow the surface: its top layer is
// the surface layer unless the input names one, its bottom layer the input
// layer or, for an input depth, the first layer whose bottom lies deeper.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// Re-derives INTERNAL_WEIR_TOP_LAYER, INTERNAL_WEIR_BOTTOM_LAYER and sets
// INTERNAL_WEIR_CELL in the blocked cells, for the weirs of water body JW
// with surface layer KT.
void rederive_internal_weirs(Model& model);

}  // namespace q5::layers
