// Kinetics of the four organic-matter pools, g/m3/s of organic matter in
// every active cell of the current branch (JW, KT, UPSTREAM_SEGMENT ..
// DOWNSTREAM_SEGMENT), from the decay and conversion fluxes KINETIC_RATES
// left for the branch:
//   LDOM: excretion and the dissolved share of algal and epiphyton mortality,
//         the dissolved share of macrophyte mortality, less its decay and its
//         conversion to RDOM;
//   RDOM: the conversion from LDOM less its decay;
//   LPOM: the particulate share of algal and epiphyton mortality, the labile
//         particulate share of macrophyte mortality, net settling, what
//         zooplankton leave unassimilated or die into less the LPOM they eat,
//         less its decay and its conversion to RPOM;
//   RPOM: the conversion from LPOM, the refractory particulate share of
//         macrophyte mortality and net settling, less its decay.
// Macrophyte terms are masses spread over DLX x LAYER_AREA_FULL of the cell.
// Each clears the flux slots it sums over groups (slots 45, 46, 104; 50, 51,
// 105 and the two zooplankton arrays; 106) in every layer of the branch's
// segments first, writes its net rate (LDOM_KINETIC_SOURCE ..
// RPOM_KINETIC_SOURCE) and settling slots (52, 53) cell by cell, and runs
// the segment loop in SEGMENT_INDEX (LPOM its zooplankton loop in
// ZOOPLANKTON_INDEX).
#pragma once

namespace q5 {

class Model;

void LDOM_KINETICS(Model& model);
void RDOM_KINETICS(Model& model);
void LPOM_KINETICS(Model& model);
void RPOM_KINETICS(Model& model);

}  // namespace q5
