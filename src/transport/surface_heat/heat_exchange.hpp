// Heat exchange between the water surface and the atmosphere, one segment at
// a time (current water body JW, current segment SEGMENT_INDEX = I).
//
// Term by term: SURFACE_HEAT_TERMS gives the evaporative, conductive and
// back-radiation fluxes at a surface temperature; the caller adds the short
// wave and the atmospheric long wave. By equilibrium temperature:
// EQUILIBRIUM_TEMPERATURE gives the temperature at which the net exchange
// vanishes and the coefficient that relaxes the surface toward it.
// Fluxes are W/m2, positive when they carry heat away from the water.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Vapour pressure (mm Hg) over water at t (deg C).
Real vapour_pressure_over_water(Real t);
// Vapour pressure (mm Hg) of a surface at t: the ice form below 0 deg C.
Real surface_vapour_pressure(Real t);

// Incoming atmospheric long wave (W/m2) from the air temperature ta (deg C)
// and the cloud cover (0-10).
Real atmospheric_long_wave(Real ta, Real cloud);

// EvapF(I), ConducF(I), BackRad(I) (W/m2) at the surface temperature ts
// (deg C) from TAIR, TDEW, WIND_SPEED_2M(I) and the wind function of JW.
void SURFACE_HEAT_TERMS(Model& model, const Real& ts);

// ET(I) (deg C) and CSHE(I) (m/s: the exchange coefficient divided by
// WATER_DENSITY_SPECIFIC_HEAT), iterated in English units from TDEW, TAIR,
// SRON x SHADE(I) and the wind at 2 m.
void EQUILIBRIUM_TEMPERATURE(Model& model);

// Temperature conversions between deg F and deg C.
Real DEG_C(const Real& f);
Real DEG_F(const Real& c);

}  // namespace q5
