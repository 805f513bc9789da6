// The optional standing-biomass file "q5_turven.npt".
#pragma once

namespace q5 {
class Model;

// Sets STANDING_BIOMASS_FILE_PRESENT; when the file exists, reads per water
// body the labile and then the refractory stock: simulation word, output
// word, initial amount (>= 0 uniform, -1 vertical profile, < -1 longitudinal
// profile) and decay rate (per day). Each block follows two header lines;
// fields 1-4 of a line from column 9. The file is read and closed on the
// current NEXT_FILE_UNIT, which is not advanced. Without the file the words
// stay blank and the amounts and rates zero.
void read_standing_biomass_file(Model& model);

}  // namespace q5
