// The bed-consolidation files: one time series of compaction rates (m/day)
// per consolidation zone, on unit 1210 + zone for the whole run.
//
// Layout: any number of lines holding a "$", then one more line, all of
// them heading; then one record a line, the Julian day in columns 1-8 and
// the rate in columns 9-16 (F8.0 each). The days must rise from record to
// record and bracket every day at which the file is read. The file keeps no
// state but its position: each reading starts at the first record of the
// interval the previous reading found, so later days never rewind it.
#pragma once

#include <string_view>

#include "core/array.hpp"

namespace q5 {

class Model;

// Unit of the consolidation file of zone n is this + n.
inline constexpr Int CONSOLIDATION_FILE_UNIT_BASE = 1210;

// The file name actually opened: the stored name without its trailing
// blanks and without its last remaining character (the input writes one
// character after the name; a name of one character opens an empty name).
std::string_view consolidation_file_name(std::string_view stored);

// Opens the file consolidation_file_name(name) on `unit` and skips its
// heading. A missing file, or one that ends within its heading, is an input
// error naming the file.
void INITIALIZEBEDCONSOLIDATIONFILES(Model& model, Int unit, std::string_view name);

// The rate of the file on `unit` at JDAY, linear between the two records
// whose days bracket JDAY (both ends inclusive, the first such pair from the
// current position), leaving the file at the first record of that pair.
// A malformed field, days that do not rise and a file that ends before a
// record at or after JDAY are input errors naming the file, the line and
// JDAY.
Real READBEDCONSOLIDATIONFILES(Model& model, Int unit);

}  // namespace q5
