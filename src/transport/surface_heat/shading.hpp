// Shading of the water surface of one segment: the fraction SHADE(I) of the
// short wave that reaches it, from the topographic horizon around the
// segment and the vegetation on the bank that faces the sun.
#pragma once

namespace q5 {

class Model;

// SHADE(I) (1 fully exposed, 0 no short wave) of segment SEGMENT_INDEX of
// water body JW with surface layer KT, from the sun position (recomputed from
// JDAY when the water body reads its short wave from file, else the last one
// stored), TOPOGRAPHIC_SHADE_ANGLE, the vegetation of the shade file, ELWS
// and SURFACE_WIDTH(KT, I). Remembers the sunlit bank in SUNLIT_BANK.
void SHADING(Model& model);

}  // namespace q5
