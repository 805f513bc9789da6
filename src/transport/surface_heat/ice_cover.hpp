// Ice cover of one segment: formation on a surface cell cooled below
// freezing (the simple model: cooled to the card's formation threshold or to
// freezing), growth and melt of an existing cover from its heat balance (the
// top melt by the heat the surface takes in at 0 deg C over the step), the
// heat it exchanges with the surface cell and, with the water balance
// ("    ONWB"), the water it takes from or gives back to the surface cell.
#pragma once

namespace q5 {

class Model;

// Ice step of segment SEGMENT_INDEX of branch BRANCH_INDEX (water body JW,
// surface layer KT, step DLT), detailed or simple by ICE_DETAIL_ON(JW).
// Writes ICETH (m), ICE_COVERED, OPEN_WATER_FACTOR, HEAT_SOURCE_SINK(KT, I)
// (deg C m3/s) and ICE_HEAT(JB) (deg C m3); with the water balance also
// SEGMENT_ICE_VOLUME (m3), ICE_MELT_FLOW (m3/s, positive into the water) and
// VOLICE(JB) (m3). The detailed model writes LWRad(JW) and NetRad(I) (W/m2).
void ice_step(Model& model);

}  // namespace q5
