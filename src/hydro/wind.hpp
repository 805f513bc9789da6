// Wind over the water surface: the wind speed at 2 m of every segment once
// per pass of the time loop, and per branch and step attempt the 10-m wind,
// the fetch, the surface drag coefficient, the kinematic wind stress along
// and across each segment and its decay with depth.
//
// The wind profile is logarithmic over the roughness height z0 of the water
// body: W(z) = WIND_SPEED x WIND_SHELTERING x ln(z/z0) / ln(measurement height/z0).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// WIND_SPEED_2M(I) (m/s) for every segment from CUS of each water body's
// first branch to DS of its last. Once per pass, after the boundary series
// are interpolated; a repeated attempt does not repeat it.
void wind_at_two_metres(Model& model);

// For the current branch (JW, BRANCH_INDEX, KT, BRANCH_LOOP_FIRST_SEGMENT and
// BRANCH_LOOP_LAST_SEGMENT set), every step attempt:
//   WIND_SPEED_10M(I)        m/s, fetch-corrected when the fetch switch is on,
//   FETCH_LENGTH(I)          m, distance the wind has blown over the branch,
//   WIND_DRAG_COEFFICIENT(I) -, from the 10-m wind,
// for I = CUS-1 .. DS+1; and for every face I = first .. last-1
//   WIND_SHEAR_ALONG_CHANNEL(I) m2/s2, signed, positive downstream, 0 under ice,
//   WIND_SHEAR_CROSS_CHANNEL(I) m2/s2, magnitude, 0 under ice,
//   WIND_SHEAR_DEPTH_DECAY(K,I) -, exp(-8 pi^2 depth / (g T^2)) of the wave
//                               period T, at least exp(-30), K = KT..FACE_BOTTOM_LAYER(I).
void branch_wind_stress(Model& model);

// Drag coefficient of the water surface for a 10-m wind w (m/s).
Real wind_drag_coefficient(Real w);

}  // namespace q5
