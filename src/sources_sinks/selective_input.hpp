// The reader of "q5_selective.npt": its fixed 8-column fields (columns 1-8 of
// a data line ignored, field n in columns 8n+1..8n+8), sections each after
// two heading lines.
//
// The first sections (output interval, tower control, tower, monitoring and
// submerge lines) and the critical temperatures are the same in both
// selective-withdrawal variants and are read into a SelectiveTowerState;
// the split sections belong to the plain variant. Every value that later
// indexes a table is checked here: a malformed field, an early end, a port
// count outside 0..10, a branch, structure or withdrawal number outside its
// table, a monitoring point outside the grid or not watched by the
// withdrawal output, and a tower count whose dynamic-file units (1009 + j)
// would reach the output units from 1950 are q5::InputError naming the file,
// line and field.
#pragma once

#include "io/card_reader.hpp"
#include "state/records/selective1.hpp"

namespace q5 {

class Model;

// First unit of the dynamic target files (tower j on 1009 + j) and of the
// output files; the first must stay below the second.
inline constexpr Int SELECTIVE_DYNAMIC_UNIT_BASE = 1009;
inline constexpr Int SELECTIVE_FIRST_OUTPUT_UNIT = 1950;

// Lines 1-7 and the tower, monitoring and submerge sections. Creates the
// tower arrays, the tower levels (0), the flow fractions (0) and
// WATER_BODY_VOLUME; sets NEXT_SELECTIVE_OUTPUT_DAY and NEXT_TOWER_UPDATE_DAY
// to START_DAY. TOWER_ELEVATIONS(j, count + 1) gets the outlet's present
// elevation. The monitoring points are checked only when towers are on.
void read_selective_tower_sections(const Model& model, io::CardReader& cards, SelectiveTowerState& s);

// The split header line and the split lines (plain variant). Creates the
// split arrays; SPLIT_OUTLET_COUNT becomes 2; SPLIT_OUTLETS_BY_ELEVATION
// holds each pair with the higher centre line first.
void read_selective_split_sections(const Model& model, io::CardReader& cards, SELECTIVE1& s);

// The count of critical temperatures and their lines (one real per water
// body from column 9, `values_per_line` a line: 100 in the plain layout, 10
// in the blended one); creates CRITICAL_TEMPERATURE and
// CRITICAL_TEMPERATURE_VOLUME (W, C).
inline constexpr int PLAIN_CRITICAL_VALUES_PER_LINE = 100;
inline constexpr int BLENDED_CRITICAL_VALUES_PER_LINE = 10;
void read_critical_temperatures(const Model& model, io::CardReader& cards, SelectiveTowerState& s,
                                int values_per_line);

}  // namespace q5
