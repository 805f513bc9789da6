// The surface heat budget of the temperature step: exchange with the
// atmosphere, short wave absorbed layer by layer, and exchange with the bed.
// Heat rates are temperature x volume per second (deg C m3/s: W divided by
// WATER_DENSITY_SPECIFIC_HEAT) added to HEAT_SOURCE_SINK; cumulative terms
// per branch are deg C m3.
#pragma once

namespace q5 {

class Model;

// Water body JW (surface heat exchange on): the clear-sky short wave SRON
// and sun position unless the short wave is read from file, and, for the
// term-by-term method, the atmospheric long wave LWRad(JW) (W/m2).
void surface_terms_of_water_body(Model& model);

// Segment SEGMENT_INDEX of branch BRANCH_INDEX of water body JW with surface
// layer KT, over the step DLT:
//   1. SHADING when the segment's shade is dynamic;
//   2.-4. unless ice covered: the surface exchange (term by term, writing
//      SWSolar and NetRad, or by equilibrium temperature) and the
//      penetration of the short wave below the surface layer, with the share
//      BOTTOM_SOLAR_ABSORPTION of what reaches the bottom kept as heat;
//      SURFACE_HEAT(JB) accumulates what stays in the water;
//   5. exchange with the sediment below each layer (SEDIMENT_HEAT(JB)).
// Keeps each layer's short-wave transmission for the next segment in
// LAYER_SOLAR_EXPONENT and LAYER_SOLAR_TRANSMISSION (transport work arrays).
void surface_heat_budget(Model& model);

}  // namespace q5
