// The macrophyte column and limitation tables of one listed segment, and the
// algal and epiphyton limiting-factor tables that end a snapshot.
#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "output/snapshot_tables.hpp"

namespace q5 {

namespace {

// The repeated group 3(A,1X,I0) takes month text and day, comma and year, then label and whole
// days. The title must begin with the word hours, because it directly follows the hour value: a
// JDAY of 64.75 reads 64 days 18.00 hours, then the group.
void write_group_date_line(Model& model, io::TextFile& file, const char* label, const char* title, Int group,
                           const char* tail) {
  const auto& gdayc = model.gdayc;
  const Real jday = model.global.JDAY;
  static const io::Format date_line("(/,1X,3(A,1X,I0),A,F0.2,A,I0,A,/)");
  date_line.write(file, {gdayc.GDAY, gdayc.DAY_OF_MONTH, ",", gdayc.CALENDAR_YEAR, label,
                         static_cast<Int>(std::trunc(jday)), " days ", (jday - std::trunc(jday)) * 24.0, title, group,
                         tail});
}

// The heading text is 13 characters wide, as are the layer and depth fields of the rows (1 + 4 +
// 8), and I10 matches the A10 cells. A change to one width needs the others changed too.
void write_column_numbers(io::TextFile& file, Int first, Int last) {
  std::vector<io::Item> header = {" LAYER  DEPTH"};
  for (Int j = first; j <= last; ++j) header.emplace_back(j);
  static const io::Format format("(A,200I10)");
  format.write(file, header);
}

// A limiting-factor table of a living group: cells of CELL_TEXT_TABLE by
// segment, kept from earlier tables where a factor is not a number.
template <class Factors>
void write_group_table(Model& model, io::TextFile& file, Int jw, Int first, Int group, const char* title,
                       const char* row_format_text, SnapshotPage& page, Factors&& factors) {
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  auto& CELL_TEXT_TABLE = model.prec.CELL_TEXT_TABLE;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  // Both first and last are positions in the list of snapshot segments, not segment numbers: with
  // first 3 and last 5, three segments are printed.
  const Int last = model.logicc.SNAPSHOT_SEGMENT_COUNT(jw);
  count_snapshot_table(model, file, kt, page);
  for (Int p = first; p <= last; ++p) {
    const Int s = main.SNAPSHOT_SEGMENTS(p, jw);
    for (Int k = kt; k <= geomc.KB(s); ++k) {
      Real pf = 0.0, nf = 0.0, sf = 0.0, lf = 0.0;
      factors(k, s, pf, nf, sf, lf);
      Text<10> text;
      if (limiting_factor_text(pf, nf, sf, lf, 'S', text)) CELL_TEXT_TABLE(k, s) = text;
    }
  }
  write_group_date_line(model, file, "    Julian Date", title, group, " limiting factor");
  std::vector<io::Item> header = {"Layer  Depth"};
  for (Int p = first; p <= last; ++p) header.emplace_back(main.SNAPSHOT_SEGMENTS(p, jw));
  static const io::Format header_format("(1X,A,1000I10)");
  header_format.write(file, header);
  // One depth column serves the whole table, taken at the downstream segment of the water body's
  // first branch and not at each listed segment.
  const Int depth_segment = geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw));
  const io::Format row_format(row_format_text);
  // Rows go down to the deepest listed layer, while the loop above sets a segment's cells only to
  // its own KB. Below that the row prints what the shared table already holds.
  for (Int k = kt; k <= main.SNAPSHOT_MAX_BOTTOM_LAYER(jw); ++k) {
    std::vector<io::Item> row = {k, geomc.DEPTH_TO_LAYER_CENTRE(k, depth_segment)};
    for (Int p = first; p <= last; ++p) row.emplace_back(CELL_TEXT_TABLE(k, main.SNAPSHOT_SEGMENTS(p, jw)));
    row_format.write(file, row);
  }
}

}  // namespace

// Prints two tables for group m in segment s, concentrations and then limiting factors, with
// layers as rows and columns numbered kti to kb. Mind the index order: column_text is (layer,
// column), but cell_text and the model's column arrays put the column first.
void write_macrophyte_tables(Model& model, io::TextFile& file, Int jw, Int m, Int s, SnapshotPage& page) {
  const auto& geomc = model.geomc;
  auto& macrophytec = model.macrophytec;
  auto& column_text = macrophytec.MACROPHYTE_COLUMN_TEXT;
  auto& cell_text = macrophytec.MACROPHYTE_CELL_TEXT;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const Int kti = geomc.KTI(s);
  const Int kb = geomc.KB(s);
  const Int depth_segment = geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw));
  // Below the surface layer a layer holds only the columns of its own number
  // and deeper ones.
  auto first_column = [&](Int k) { return k == kt ? kti : k; };

  // Blanking first leaves empty the columns a layer does not hold; otherwise they would show text
  // from the segment or group printed before. Numbers are turned into text so that blank and
  // filled cells share one row format.
  column_text.fill(Text<10>());
  static const io::Format f10_2("(F10.2)");
  for (Int k = kt; k <= kb; ++k) {
    // With kt 5, kti 3 and kb 8, layer 5 fills columns 3 to 8, layer 6 columns 6 to 8, and layer 8
    // only column 8.
    for (Int j = first_column(k); j <= kb; ++j) {
      column_text(k, j) = Text<10>(f10_2.record({macrophytec.MACROPHYTE_COLUMN_CONCENTRATION(j, k, s, m)}));
    }
  }
  count_snapshot_table(model, file, kt, page);
  write_group_date_line(model, file, "    Julian Date ", " hours     Macrophyte Group #", m, " Columns g/m^3");
  static const io::Format segment_line("(7X,'SEGMENT   ',I8)");
  segment_line.write(file, {s});
  write_column_numbers(file, kti, kb);
  static const io::Format row_format("(1X,I4,F8.2,1000A10)");
  for (Int k = kt; k <= kb; ++k) {
    std::vector<io::Item> row = {k, geomc.DEPTH_TO_LAYER_CENTRE(k, depth_segment)};
    for (Int j = kti; j <= kb; ++j) row.emplace_back(column_text(k, j));
    row_format.write(file, row);
  }

  static const io::Format limitation_line("(7X,'MACROPHYTE GROUP #',I0,' LIMITATION SEGMENT   ',I8)");
  limitation_line.write(file, {m, s});
  write_column_numbers(file, kti, kb);
  // This clears the cells of all segments and groups, which is harmless to earlier tables because
  // each is written out before the next call. A cell whose test below fails therefore prints
  // blank, unlike in write_group_table.
  cell_text.fill(Text<10>());
  for (Int k = kt; k <= kb; ++k) {
    for (Int j = first_column(k); j <= kb; ++j) {
      Text<10> text;
      // Only the last of the four factors depends on the column, so any difference between cells
      // of one layer comes from it.
      if (limiting_factor_text(macrophytec.MACROPHYTE_LIMITATION_FACTOR_3(k, s, m),
                               macrophytec.MACROPHYTE_LIMITATION_FACTOR_2(k, s, m),
                               macrophytec.MACROPHYTE_LIMITATION_FACTOR_1(k, s, m),
                               macrophytec.MACROPHYTE_COLUMN_LIMITATION(j, k, s, m), 'C', text)) {
        cell_text(j, k, s, m) = text;
      }
    }
  }
  for (Int k = kt; k <= kb; ++k) {
    std::vector<io::Item> row = {k, geomc.DEPTH_TO_LAYER_CENTRE(k, depth_segment)};
    for (Int j = kti; j <= kb; ++j) row.emplace_back(cell_text(j, k, s, m));
    row_format.write(file, row);
  }
}

// Algal tables are switched by group alone, epiphyton tables by water body and group. The same
// page object goes through all of them, so the count carries on from table to table.
void write_limiting_factor_tables(Model& model, io::TextFile& file, Int jw, Int first, SnapshotPage& page) {
  const auto& g = model.global;
  const auto& kinetic = model.kinetic;
  for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) {
    if (!kinetic.ALGAL_LIMITATION_OUTPUT_ON(a)) continue;
    write_group_table(model, file, jw, first, a, " hours    Algal group ", "(1X,I4,F8.2,1000A)", page,
                      [&](Int k, Int s, Real& p, Real& n, Real& si, Real& l) {
                        p = kinetic.APLIM(k, s, a);
                        n = kinetic.ANLIM(k, s, a);
                        si = kinetic.ALGAL_SILICA_LIMITATION(k, s, a);
                        l = kinetic.ALLIM(k, s, a);
                      });
  }
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
    if (!model.logicc.EPIPHYTON_OUTPUT_ON(jw, e)) continue;
    write_group_table(model, file, jw, first, e, " hours    Epiphyton group ", "(1X,I4,F8.2,1000A10)", page,
                      [&](Int k, Int s, Real& p, Real& n, Real& si, Real& l) {
                        p = kinetic.EPIPHYTON_PHOSPHORUS_LIMITATION(k, s, e);
                        n = kinetic.EPIPHYTON_NITROGEN_LIMITATION(k, s, e);
                        si = kinetic.EPIPHYTON_SILICA_LIMITATION(k, s, e);
                        l = kinetic.EPIPHYTON_LIGHT_LIMITATION(k, s, e);
                      });
  }
}

}  // namespace q5
