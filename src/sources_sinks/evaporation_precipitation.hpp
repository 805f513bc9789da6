// Evaporation and precipitation of the surface cells of one branch.
//
// Evaporation (m3/s) of a surface cell = (Ts - Td) x slope x f(W) x B x DLX /
// 2.45e9, the Dalton form of the evaporative heat flux of the surface heat
// budget divided by the latent heat and density of water: Ts the surface and
// Td the dew-point temperature (deg C), slope = 0.35 + 0.015 Tm + 0.0012 Tm^2
// the slope of the saturation vapour pressure (mm Hg/deg C) at their mean Tm,
// f(W) = a + b W^c the wind function (W/m2 per mm Hg) of the wind W at 2 m, or
// its free-convection form, B the surface width and DLX the segment length
// (m). Condensation and ice-covered cells give no flow. Precipitation (m3/s) =
// the rate PR (m/s) x B x DLX.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Wind function (W/m2 per mm Hg) of water body jw for the wind w (m/s) at 2 m
// over a surface at ts under the air of the water body (deg C).
Real evaporation_wind_function(const Model& model, int jw, Real w, Real ts);

// Evaporation flow (m3/s) from a surface at ts with dew point td through a
// wind function f over the area b x dlx (m2): never negative.
Real evaporation_flow(Real ts, Real td, Real f, Real b, Real dlx);

// For the current water body JW (surface layer KT) and branch BRANCH_INDEX,
// segments CUS..DS, when EVAPORATION_ON(JW):
// SEGMENT_EVAPORATION_FLOW (m3/s), EV(JB) (m3/s, their sum), CELL_SOURCE_FLOW(KT, I) -= it.
void branch_evaporation(Model& model);

// The same when PRECIPITATION_ON(JW): SEGMENT_PRECIPITATION_FLOW (m3/s),
// BRANCH_PRECIPITATION_FLOW(JB) (m3/s, their sum), CELL_SOURCE_FLOW(KT, I) += it.
void branch_precipitation(Model& model);

}  // namespace q5
