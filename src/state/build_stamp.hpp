// The build stamp: the date and time at which the program was built, as
// "Mmm dd yyyy hh:mm:ss" (three-letter English month, two-digit day, four-digit
// year, 24-hour time), blank-padded to 40 characters.
#pragma once

#include "core/text.hpp"

namespace q5 {

// The stamp of this build, taken from the compiler's date and time of the
// build of build_stamp.cpp.
Text<40> build_stamp();

// The stamp from the compiler's texts: `date` as "Mmm dd yyyy" (the day may be
// blank-padded, "Jan  5 2024"; the blank becomes a 0) and `time` as "hh:mm:ss".
Text<40> format_build_stamp(const char* date, const char* time);

}  // namespace q5
