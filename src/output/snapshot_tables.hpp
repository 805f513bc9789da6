// The layer-by-layer part of a water body's snapshot listing (OUTPUT): four
// single-line surface tables, then one profile table per quantity switched on
// (one row per layer, one column per listed segment, each cell a 10-character
// text), the macrophyte column and limitation tables and the algal and
// epiphyton limiting-factor tables.
//
// Columns are the list positions f..n, where f follows the last inactive
// position of the water body's first branch. Every call starts a new page at
// its first profile table; a later table starts one when the estimated line
// count of the page has passed 72.
#pragma once

#include <string>

#include "io/text_file.hpp"
#include "state/model.hpp"

namespace q5 {

// Page state of one call: a new page is due, and the lines since the last
// page heading.
struct SnapshotPage {
  bool new_page = true;
  Int line_count = 0;
};

// Writes the tables for water body jw; stores f in SNAPSHOT_FIRST_ACTIVE_POSITION(jw).
void OUTPUT(Model& model, Int jw);

// The first listed position shown as a column.
Int snapshot_first_position(const Model& model, Int jw);

// The page heading when due and the line count of one table.
void count_snapshot_table(Model& model, io::TextFile& file, Int kt, SnapshotPage& page);

// The date line of a table: month, day, year, the label, the whole day, the
// hours and the title.
std::string snapshot_hours_text(Real jday);

// The text of the limiting factor of a cell: the smallest of the four factors
// written F8.4 followed by its letter (" P", " N", " C" or " S", " L"), equal
// factors resolving in that order; false when no factor equals the minimum (a
// factor that is not a number).
bool limiting_factor_text(Real p, Real n, Real c_or_s, Real l, char third_letter, Text<10>& text);

// The tables of the macrophyte group m at position p, and the algal and
// epiphyton limiting-factor tables (snapshot_limitation_tables.cpp).
void write_macrophyte_tables(Model& model, io::TextFile& file, Int jw, Int m, Int s, SnapshotPage& page);
void write_limiting_factor_tables(Model& model, io::TextFile& file, Int jw, Int first, SnapshotPage& page);

}  // namespace q5
