// The optional pH-buffering file "pH_buffering.npt" and its report
// "ph_buffering.opt".
#pragma once

#include <string>
#include <vector>

#include "core/text.hpp"
#include "output/output_paths.hpp"

namespace q5 {
class Model;

// Sets PH_BUFFERING_FILE_EXISTS. With water quality on and the file there:
// reads the switch words (pH buffering, alkalinity kinetics; ammonia,
// phosphate and organic-matter buffering; buffer type, group count, POM
// buffering) and per group its site density, pKa and pKa standard deviation;
// sets the six flags; with organic-matter buffering turns the groups into
// sites: type "    DIST" spreads every group's density over 27 sites of pKa
// 0.5 .. 13.5 by a normal distribution of pKa (a standard deviation of zero
// or less is taken as 1, with a warning), any other type gives one site per
// group and becomes " MONO   ". Writes the report. Both files use the current
// NEXT_FILE_UNIT, which is not advanced. Otherwise clears the four buffering
// flags. A group too far outside the site grid to be spread (every weight
// zero) is an error line in "q5.err" and stops the run.
// Preconditions: "q5.err" and "q5.wrn" are open; CONSTITUENTS_ON is set.
void read_ph_buffering_file(Model& model);

// The report's name.
inline constexpr const char* kPhBufferingReportFile = "ph_buffering.opt";

// The report as a file the run writes, for the checks of output names: with
// water quality on and "pH_buffering.npt" there, else none.
std::vector<RunFile> ph_buffering_report_files(const Model& model);

// A word as the report echoes it: without its trailing blanks, its leading
// blanks moved to its end ("      ON" gives "ON" and six blanks).
std::string word_echo(const Word& word);

}  // namespace q5
