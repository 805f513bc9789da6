// Checks at set-up of the input that the sun's path needs.
#pragma once

namespace q5 {

class Model;

// The position of every water body on control card #13: a latitude of -90 to
// 90 degrees and a longitude of -180 to 360 degrees (west longitudes may be
// given as 0 to 360). An input error of "q5_con.npt" names the water body,
// the value and its range.
void check_water_body_positions(const Model& model);

}  // namespace q5
