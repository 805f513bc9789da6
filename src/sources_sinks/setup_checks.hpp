// Set-up of the sources and sinks: the component's work arrays and the checks
// of every item it will place, made once before the first step.
//
// Refused, each with a line in "q5.err" naming the item (FATAL_ERROR then
// ends the run before any step):
// - a tributary or withdrawal whose segment lies in no branch;
// - a " SPECIFY" range whose top lies below its bottom, below the bed of the
//   tributary's segment, or whose bottom lies above the top of the grid;
// - a withdrawal or outlet with no receiving layer: its top-layer limit below
//   its bottom-layer limit, or below the bottom layer of its segment;
// - a line-sink outlet without a positive width;
// - a spillway, gate, pipe or pump with no layer to draw from at its upstream
//   segment (or, for reverse flow, at its receiving segment);
// - a spillway or gate head exponent that is not positive (its coefficient
//   not 0): a zero head would give flow or an infinite discharge;
// - a pipe with a negative diameter, roughness or minor loss, a length that is
//   not positive, or inverts that differ by its length or more.
// A withdrawal or branch outlet whose centre line lies at or below the bed of
// its segment draws from the bottom layer, one above the top of the grid from
// the surface layer: a line in "q5.wrn" for each.
#pragma once

namespace q5 {

class Model;

// Creates the work arrays and checks the items. Requires the grid (INITGEOM)
// and the structure links of the set-up (the final STRUCTURE_COUNT).
void set_up_sources_and_sinks(Model& model);

// Creates (anew) the component's work arrays only.
void create_sources_sinks_work(Model& model);

// Releases the component's work arrays (those that exist).
void release_sources_sinks_work(Model& model);

}  // namespace q5
