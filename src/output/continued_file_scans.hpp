// Positions of the output files whose records a day field alone does not
// find, for a restarted run that continues them (see io/record_scan.hpp for
// the plain day scan). Each takes the file open for appending, reads it from
// its start and leaves it so that the next line written replaces the first
// record after the restart point and cuts off the rest; each returns false
// when it reached the end of the file, which then stays at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/binary_stream.hpp"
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
// What the steps after the restart point wrote between the blocks goes too:
// the file is positioned earlier at the empty line above a layer notice
// whose "NIT = " count is `nit` or more (a step writes the count of the steps
// before it; the segment notices follow their layer notice), or above the
// end text of the run that wrote it (its "Runtime statistics" line, three
// lines below the empty line that opens it).
bool position_snapshot_after_step(io::TextFile& file, Int nit, int lines_above_count);

// The kinetic-flux table: each table opens with an empty line and its date
// line ("New date " and the F10.3 day in columns 10-19), and the tables that
// start a page carry before them an empty line and the 11 title lines. A page
// heading is recognised by the ten title lines of the control file as written
// (A72), `title_lines`; the eleventh holds the clock of the run that wrote it
// and is not compared. Tables dated up to `last_kept_day` stay; the file is
// positioned at the first line of the first later table, its page heading
// included.
// Each table that stays is reported to `kept`, in file order, once its first
// row has been read: its day, whether it carries the page heading and the
// layer of its first row (its KT; 0 when the table has no row).
struct KeptFluxTable {
  Real day = 0.0;
  bool with_page_heading = false;
  Int first_layer = 0;
};
bool position_flux_table_after_day(io::TextFile& file, const std::vector<std::string>& title_lines,
                                   Real last_kept_day, const std::function<void(const KeptFluxTable&)>& kept = {});

// The classic contour file: each record opens with its date line, "New date "
// and the F12.4 day in columns 10-21.
bool position_contour_after_day(io::TextFile& file, Real last_kept_day);

// The contour file in the point-zone form: each zone opens with its line
// 'ZONE T="' and the F9.3 day in columns 9-17; `zones_kept` counts the zones
// that stay, so that the zone numbers of the continued run go on from them.
bool position_point_zones_after_day(io::TextFile& file, Real last_kept_day, Int& zones_kept);

// The profile file: the `heading_lines` lines of its heading are passed; then
// each record opens with the only line that holds a comma, its date line,
// with the F8.3 day in columns 1-8.
bool position_profile_after_day(io::TextFile& file, int heading_lines, Real last_kept_day);

// The spreadsheet file: one heading line, then rows whose day follows the
// first field: columns 13-22 of the temperature rows ("Temperature,"),
// columns 40-49 of the rows whose first field is a 38-character name (which
// may itself hold commas).
bool position_spreadsheet_after_day(io::TextFile& file, Real last_kept_day);

// The vector-plot stream: a header of `header_bytes`, then records of
// `record_bytes` each opening with the day as a 4-byte real. Records dated up
// to `last_kept_day` (as a 4-byte real) stay; the stream is positioned at the
// first later record, or at an incomplete last record, and the next write
// cuts it there. false when every whole record stays (it is positioned at
// their end) or the file is shorter than its header (left as it is).
bool position_vector_records_after_day(io::BinaryStream& stream, std::uint64_t header_bytes,
                                       std::uint64_t record_bytes, Real last_kept_day);

// The byte counts of the vector-plot header and of one of its records for
// the model's counts and grid.
std::uint64_t vector_header_bytes(const Model& model);
std::uint64_t vector_record_bytes(const Model& model);

}  // namespace q5
