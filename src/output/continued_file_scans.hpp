// Positions of the output files whose records a day field alone does not
// find, for a restarted run that continues them (see io/record_scan.hpp for
// the plain day scan). Each takes the file open for appending, reads it from
// its start and leaves it so that the next line written replaces the first
// record after the restart point and cuts off the rest; each returns false
// when it reached the end of the file, which then stays at its end.
#pragma once

#include <string_view>

#include "io/text_file.hpp"
#include "state/model.hpp"

namespace q5 {

// The restart point as a record of a file shows it: JDAY rounded as the
// file's day descriptor writes it (say "F10.3"). A record written by the
// step that wrote the restart file carries this day, and the continued run
// never writes it again, so it stays.
Real day_as_written(Real jday, std::string_view descriptor);

// The snapshot listing: blocks whose "Number of iterations [NIT] =" count
// (columns 4-31, the count in 32-41) is at most `nit` stay; the file is
// positioned at the banner of the first later block, `lines_above_count`
// lines above its count line (22, or 24 with the limiting-step lines). A line
// with the label but no whole number in the count field is not a count line.
bool position_snapshot_after_step(io::TextFile& file, Int nit, int lines_above_count);

}  // namespace q5
