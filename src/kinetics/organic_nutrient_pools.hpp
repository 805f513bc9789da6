// Kinetics of the phosphorus and nitrogen held in the four organic-matter
// pools, g/m3/s of P or N in every active cell of the current branch. Each
// pool follows its organic matter with a stoichiometry of its own: what
// enters carries the content of its source (the algal, epiphyton, macrophyte
// or zooplankton group's own P or N fraction), what leaves by decay,
// conversion and settling carries the cell's ratio of the pool to its organic
// matter (LDOM_P_FRACTION .. RPOM_N_FRACTION, set by KINETIC_RATES). The
// phosphorus and nitrogen that leave a labile pool by conversion arrive in
// its refractory pool at the labile ratio. LPOM-P and LPOM-N take no
// epiphyton input: that goes with the epiphyton to the sediment.
//
// One family for the eight members; each clears the slots it sums over
// groups in every layer of the branch's segments first (algal and epiphyton
// slots 74/75 or 79/80 and the macrophyte source of LDOM-X; slot 76 or 81,
// the macrophyte source and the two zooplankton arrays of LPOM-X; the
// macrophyte source of RPOM-X), writes its net settling (slots 77/78, 82/83)
// and its net rate cell by cell, and runs the segment loop in SEGMENT_INDEX.
#pragma once

namespace q5 {

class Model;

void LDOM_P_KINETICS(Model& model);
void RDOM_P_KINETICS(Model& model);
void LPOM_P_KINETICS(Model& model);
void RPOM_P_KINETICS(Model& model);
void LDOM_N_KINETICS(Model& model);
void RDOM_N_KINETICS(Model& model);
void LPOM_N_KINETICS(Model& model);
void RPOM_N_KINETICS(Model& model);

}  // namespace q5
