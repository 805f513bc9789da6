// GAS_TRANSFER: the surface gas-transfer velocity of one segment, the oxygen
// transfer velocity at the temperature of its surface cell, in m/s.
//
// Each water body chooses a family of formulas by its type word and one of
// them by its equation number (control card #200):
//   "   RIVER": a reaeration rate KA (1/day) from the mean depth H, velocity U
//     (and in feet H', U'), flow Q and branch slope S of the downstream face,
//     turned into a velocity KA x H (m/day);
//   "    LAKE": a velocity (m/day) from the wind W at 10 m;
//   " ESTUARY": the river's automatic choice (x H), or a velocity from U, H
//     and W.
// The result is raised to a floor of 0.6 m/day (an unknown word or equation,
// a dry downstream face or an undefined result take the floor) and corrected
// by 1.024^(T - 20).
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

class Model;

enum class ReaerationFamily { river, lake, estuary, unknown };

// The family of a type word, compared as the whole right-justified word.
ReaerationFamily reaeration_family(const Word& type);

// Whether the family's table holds the equation: river 0-10, lake 1-14,
// estuary 0-2.
bool reaeration_formula_exists(ReaerationFamily family, int equation);

// What the transfer velocity of one surface depends on.
struct SurfaceExchange {
  ReaerationFamily family = ReaerationFamily::unknown;
  int equation = 0;
  Real c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;  // user coefficients
  Real wind = 0.0;            // wind speed at 10 m (m/s)
  Real face_flow = 0.0;       // flow through the downstream face, QC (m3/s)
  Real face_area = 0.0;       // flow area of the downstream face (m2)
  Real face_width = 0.0;      // face width in the layer that holds the surface (m)
  Real slope = 0.0;           // hydraulic slope of the branch (-)
  Real surface_width = 0.0;   // width at the water surface (m)
  Real temperature = 20.0;    // surface-cell temperature (deg C)
};

// The transfer velocity (m/s) of the surface `s` describes.
Real surface_transfer_velocity(const SurfaceExchange& s);

// REAERATION_COEFFICIENT(SEGMENT_INDEX) for the segment, water body JW,
// surface layer KT and branch BRANCH_INDEX set by the caller; reads T1 of the
// surface cell, the wind, QC, BHR1 over KT..FACE_BOTTOM_LAYER, FACE_WIDTH at
// KTI, the branch slope and the surface width.
void GAS_TRANSFER(Model& model);

// At start-up, with water quality on: one "q5.wrn" line for each water body
// whose reaeration type word or equation selects no formula (its surfaces
// then take the floor of 0.6 m/day), naming the water body, the word and the
// number.
void warn_unknown_reaeration_formulas(Model& model);

}  // namespace q5
