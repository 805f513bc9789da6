// The output files of a restarted run: every file the control file switches
// on is reopened under its fresh-run name and unit, keeps what the earlier
// run wrote up to the restart point (JDAY and NIT as the restart file left
// them) and is positioned so that the continued run's first record replaces
// the earliest later one and everything after it. A file that is missing or
// empty gets the heading of a fresh run.
//
// Order: per water body its snapshot listing, spreadsheet, profile and
// contour files; the vector-plot stream; the withdrawal files of each
// listed segment and of the outlets drawing from it; the ancillary layer
// files, then the ancillary constituent files; the time-series files;
// "flowbal.opt"; "massbal.opt"; "wl.opt". Each file keeps the records dated up to the
// restart day as its day field writes it, the snapshot listing its blocks up
// to the restart step.
#pragma once

#include <string>
#include <vector>

#include "state/model.hpp"

namespace q5 {

void continue_output_files(Model& model);

// The switched-on outputs whose files a restarted run cannot continue yet
// (their writers or their positioning are not part of the program), named
// for the start-up's refusal.
std::vector<std::string> outputs_not_continued_on_restart(const Model& model);

}  // namespace q5
