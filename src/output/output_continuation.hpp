// The output files of a restarted run: every file the control file switches
// on is reopened under its fresh-run name and unit, keeps what the earlier
// run wrote up to the restart point (JDAY and NIT as the restart file left
// them) and is positioned so that the continued run's first record replaces
// the earliest later one and everything after it. A file that is missing or
// empty gets the heading of a fresh run.
//
// Order: per water body its kinetic-flux table and rates files, snapshot
// listing, spreadsheet, profile and contour files; the vector-plot stream;
// the withdrawal files of each listed segment and of the outlets drawing
// from it; the ancillary layer files, then the ancillary constituent files;
// the time-series files; "flowbal.opt"; "massbal.opt"; "wl.opt". Each file
// keeps the records dated up to the restart day as its day field writes it,
// the snapshot listing its blocks up to the restart step. The kinetic-flux
// tables take up their page count where the kept tables left it, so that
// the continued run starts a page where the earlier run did.
#pragma once

#include "state/model.hpp"

namespace q5 {

void continue_output_files(Model& model);

}  // namespace q5
