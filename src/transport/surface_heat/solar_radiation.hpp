// Position of the sun over a water body and the clear-sky short wave.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Sun position of water body JW at the Julian day `day`: EQUATION_OF_TIME
// (hours), SOLAR_HOUR_ANGLE(JW) and SOLAR_DECLINATION(JW) (rad) and
// SOLAR_ALTITUDE(JW) (degrees), from LATITUDE and LONGITUDE (degrees).
void solar_position(Model& model, Real day);

// SOLAR_RADIATION: the sun position at `day`, then SRON(JW) (W/m2), the
// short wave under the cloud cover CLOUD(JW) (0-10); 0 with the sun at or
// below the horizon.
void SOLAR_RADIATION(Model& model, const Real& day);

}  // namespace q5
