/*
 * Writes comma-separated rows of temperature, constituents and derived constituents by layer for
 * the listed segments of a water body. The heading is written by its own function; each due output
 * then fills the text grid CELL_TEXT_TABLE_SNAPSHOT one quantity at a time and prints it before
 * the next quantity overwrites it. The grid is set to the below-bottom marker once per output, and
 * fills stop at each segment's bottom, so the marker survives from quantity to quantity.
 */
#include "output/spreadsheet_file.hpp"

#include <string_view>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

// The marker of a cell below the bottom of its segment.
const Text<10> BELOW_BOTTOM("    -99.00");

// Cells (K, j) of layers KT .. KB(I_j) of every listed segment, formatted.
template <class Value>
void fill_cells(Model& model, Int jw, const io::Format& descriptor, Value&& value) {
  // Columns of the grid follow the list position j, while bottoms and values are looked up by the
  // segment number i.
  auto& cells = model.prec.CELL_TEXT_TABLE_SNAPSHOT;
  const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (Int j = 1; j <= model.logicc.SPREADSHEET_SEGMENT_COUNT(jw); ++j) {
    const Int i = model.main.SPREADSHEET_OUTPUT_SEGMENTS(j, jw);
    for (Int k = kt; k <= model.geomc.KB(i); ++k) cells(k, j) = cell_text(descriptor, value(k, i));
  }
}

// The rows of one quantity, layers KT .. WATER_BODY_MAX_BOTTOM_LAYER(jw).
void write_rows(Model& model, Int jw, const io::Format& format, std::string_view label) {
  const auto& geomc = model.geomc;
  const auto& cells = model.prec.CELL_TEXT_TABLE_SNAPSHOT;
  const auto& DEPTH = geomc.DEPTH_TO_LAYER_CENTRE;
  io::TextFile& file = model.units.text(model.main.SPREADSHEET_OUTPUT_UNIT(jw));
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  // The third field of a row is the depth at this one segment; the elevations further along use
  // each segment's own depth.
  const Int id = geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw));
  const Int n = model.logicc.SPREADSHEET_SEGMENT_COUNT(jw);
  std::vector<io::Item> items;
  for (Int k = kt; k <= geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw); ++k) {
    // Each row is rebuilt from three leading items and then gains two per segment, so three
    // segments give 3 + 6 = 9 items, in step with the repeated pair in the format.
    items = {label, model.global.JDAY, DEPTH(k, id)};
    for (Int j = 1; j <= n; ++j) {
      const Int i = model.main.SPREADSHEET_OUTPUT_SEGMENTS(j, jw);
      // The elevation is computed for layers below the segment's bottom as well; only the value
      // beside it shows the marker.
      items.emplace_back(geomc.ELWS(i) - DEPTH(k, i));
      items.emplace_back(cells(k, j));
    }
    format.write(file, items);
  }
}

}  // namespace

void write_spreadsheet_heading(Model& model, Int jw) {
  auto& labels = model.namesc.SPREADSHEET_SEGMENT_LABELS;
  const Int n = model.logicc.SPREADSHEET_SEGMENT_COUNT(jw);
  std::vector<io::Item> items = {"Constituent,", "Julian_day,", "Depth,"};
  for (Int j = 1; j <= n; ++j) {
    // A7 in the heading format has room for "Seg_" and three digits.
    labels(j) = "Seg_" + name_number(model.main.SPREADSHEET_OUTPUT_SEGMENTS(j, jw));
    items.emplace_back(labels(j));
  }
  static const io::Format heading("(A,A,A,1000('Elevation,',A7,','))");
  heading.write(model.units.text(model.main.SPREADSHEET_OUTPUT_UNIT(jw)), items);
}

void write_spreadsheet_rows(Model& model, Int jw) {
  const auto& g = model.global;
  const auto& kinetic = model.kinetic;
  const auto& names = model.namesc;
  const auto& logicc = model.logicc;
  auto& geomc = model.geomc;
  const auto& T2 = model.main.T2;
  const auto& C = kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& D = kinetic.DERIVED_CONSTITUENT_VALUES;
  model.prec.CELL_TEXT_TABLE_SNAPSHOT.fill(BELOW_BOTTOM);

  // A reference into the model: the value is raised here and never lowered, and it must be up to
  // date before write_rows uses it as its last layer.
  auto& max_bottom = geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw);
  for (Int j = 1; j <= logicc.SPREADSHEET_SEGMENT_COUNT(jw); ++j) {
    const Int kb = geomc.KB(model.main.SPREADSHEET_OUTPUT_SEGMENTS(j, jw));
    if (kb > max_bottom) max_bottom = kb;
  }
  static const io::Format f10_2("(F10.2)");
  static const io::Format f10_3("(F10.3)");
  // Temperature is written with its label at natural width, the other quantities with theirs in a
  // 38-character field.
  static const io::Format temperature_row("(A,',',2(F10.3,','),1000(F10.3,',',A,','))");
  static const io::Format quantity_row("(A38,',',2(F10.3,','),1000(F10.3,',',A,','))");
  // Temperature has no output switch and appears in each output, with two decimals where the other
  // quantities have three.
  fill_cells(model, jw, f10_2, [&](Int k, Int i) { return T2(k, i); });
  write_rows(model, jw, temperature_row, "Temperature");

  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const Int jc = kinetic.ACTIVE_CONSTITUENT_LIST(n);
    if (!logicc.CONSTITUENT_OUTPUT_ON(jc, jw)) continue;
    const Real multiplier = names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc);
    fill_cells(model, jw, f10_3, [&](Int k, Int i) { return C(k, i, jc) * multiplier; });
    write_rows(model, jw, quantity_row, names.CONSTITUENT_COLUMN_NAMES(jc).view());
  }
  // Derived constituents are left out altogether when constituents are off, whatever their list
  // and switches say.
  if (!g.CONSTITUENTS_ON) return;
  for (Int n = 1; n <= model.main.DERIVED_OUTPUT_COUNT(jw); ++n) {
    const Int jd = names.DERIVED_OUTPUT_LIST(n, jw);
    if (!logicc.DERIVED_OUTPUT_ON(jd, jw)) continue;
    const Real multiplier = names.DERIVED_OUTPUT_MULTIPLIERS(jd);
    fill_cells(model, jw, f10_3, [&](Int k, Int i) { return D(k, i, jd) * multiplier; });
    write_rows(model, jw, quantity_row, names.DERIVED_COLUMN_NAMES(jd).view());
  }
}

}  // namespace q5
