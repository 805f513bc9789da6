// Test support: the example case turned into a case with every kind of
// source and sink of a branch: two tributaries (one placed by density, one
// between the elevations 111 m and 107 m at segment 12), a withdrawal of
// 1.5 m3/s at segment 14, a distributed tributary of 0.8 m3/s and
// precipitation of 2e-7 m/s, with the example's upstream inflow, outlet and
// evaporation; temperature only (water quality off, no constituent inflows).
#pragma once

#include <filesystem>

namespace q5::testing {

// Copies the example case from `example_dir` into the current directory and
// rewrites its control file and series for the case above.
void write_sources_sinks_case(const std::filesystem::path& example_dir);

}  // namespace q5::testing
