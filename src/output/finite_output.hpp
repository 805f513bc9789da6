// The check, at an output time, that the fields about to be written are
// finite numbers.
//
// A NaN or an infinity formed anywhere in a step spreads through the later
// steps and into every file; the transport finds one in its own fields
// only. Before the first file of an output time is written, the fields that
// the files carry are looked at over the active cells of every branch
// (segments CUS..DS, layers KT..KB): ELWS; U, VERTICAL_VELOCITY, T2,
// WATER_DENSITY, VERTICAL_EDDY_VISCOSITY and the k and epsilon of
// TURBULENCE_K_EPSILON; CONCENTRATION of every active constituent when water
// quality is on; DERIVED_CONSTITUENT_VALUES of the derived constituents
// switched on for the water body. The cost is one pass over those cells per
// output time, nothing in the steps between.
#pragma once

namespace q5 {
class Model;

// True when every value looked at is finite. Otherwise the first one found
// is a fatal error of the run naming the array, the cell and the day
// ("Non-finite value NaN of U in layer 5 of segment 7 on day 123.456"),
// END_MESSAGE is set, and false is returned: nothing of this output time
// may be written.
bool output_fields_finite(Model& model);

// The same look at the fields, without a word to any file: true when every
// value is finite.
bool fields_finite(const Model& model);

}  // namespace q5
