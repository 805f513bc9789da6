// The profile file of a water body: vertical profiles, surface layer to
// bottom, of temperature, the constituents shown and the derived
// constituents at a fixed list of segments, for a plotting program. A
// self-describing heading (dimensions, switches, names, column numbers,
// multipliers, bottom layers, layer heights and the initial profiles), then
// one dated block per due output.
//
// When water body 1's profile segment list starts with -1 no water body gets
// a heading or blocks: water body 1 writes a longitudinal profile file
// instead (longitudinal_profile_file.hpp), the others nothing.
#pragma once

#include "state/model.hpp"

namespace q5 {

// The list of water body 1 marks longitudinal profiles in place of vertical ones.
bool longitudinal_profiles_chosen(const Model& model);

// The number of profile dates from START_DAY to END_DAY by the profile
// schedule of jw, starting at its current date index; 0 without dates.
Int planned_profile_count(const Model& model, Int jw);

// The heading, on a fresh run; sets PLANNED_PROFILE_COUNT and
// PROFILE_OUTPUT_DATE_INDEX(jw) = 1. Writes nothing when longitudinal
// profiles are chosen.
void write_profile_heading(Model& model, Int jw);

// One due profile output of jw, after PROFILE_OUTPUT_COUNT(jw) was raised:
// the dated block, or the longitudinal profile file (jw = 1 only) when those
// are chosen.
void write_profile(Model& model, Int jw);

}  // namespace q5
