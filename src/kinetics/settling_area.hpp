// The area a settling rate of cell (k, i) is taken per, so that what settles
// out of one cell is what the cell below and the bed receive. The transport
// applies a cell's kinetic rate over the cell's volume at the end of the
// step; what settles through a face is a flux (velocity x concentration x
// width), so it is divided by that same end-of-step area. Below the surface
// the cells keep their areas through the step; the surface cell's moves with
// the level.
#pragma once

#include "state/model.hpp"

namespace q5 {

inline Real settling_area(const Model& model, int k, int i) {
  return k == model.global.KT ? model.geomc.LAYER_AREA_NEW(k, i) : model.geomc.LAYER_AREA(k, i);
}

}  // namespace q5
