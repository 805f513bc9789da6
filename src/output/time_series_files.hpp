// The time-series files: one comma-separated file per location (a segment and
// a depth below the surface, or -k for layer k), each row the hydrodynamic
// state, the surface heat terms and the water-quality values of one cell.
#pragma once

#include <string>
#include <vector>

#include "state/model.hpp"

namespace q5 {

// File name of location n: the time-series base name up to its last ".",
// "_", n, "_seg", the segment, ".opt".
std::string time_series_file_name(const Model& model, Int n);

// The heading of location n's file: the 11 title lines and the column line.
std::vector<std::string> time_series_heading(const Model& model, Int n);

// Opens every location's file and writes its heading.
void write_time_series_headings(Model& model);

// One row per location at the current day; a location whose depth lies at or
// below the bottom of its water column gets no row this time.
void write_time_series_rows(Model& model);

}  // namespace q5
