/*
 * Writes the bed model's results as text tables when an output is due. TESK_WRITE_BED_OUTPUT
 * drives the other three writers: the elevation blocks follow one switch, the porosity block and
 * the totals share another, and the bottom-layer table goes to its own file on every call. Model
 * results are only read here; the one value kept between calls is the counter that spaces the
 * bottom-layer headers.
 */
#include <string>

#include "io/format.hpp"
#include "sediment/tesk_output.hpp"
#include "sediment/tesk_output_rows.hpp"
#include "sediment/tesk_output_steps.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
// The bottom-layer file repeats its segment header after this many calls
// without one (so on the 11th, 22nd, ... call).
constexpr Int kBottomLayerCallsPerHeader = 10;
constexpr Real kPercent = 100.0;
}  // namespace

// The segment numbers are written with I10, so value_edit needs a width of 10, as F10.4 has, for
// values to stand under their segments.
void write_bed_elevation_blocks(Model& model, std::string_view time_edit, std::string_view value_edit) {
  const auto& t = model.teskvars;
  const Real jday = model.global.JDAY;
  auto& file = model.units.text(TESKVARS::TESK_OUTPUT_FILE_UNIT);
  const TeskRows rows(model.global.SEGMENT_COUNT);
  file.write_line("Bed elevation(m)");
  TeskRows::time_line(file, jday, time_edit);
  rows.segment_row(file, "I10");
  rows.value_row(file, value_edit, [&](Int i) { return t.SEDIMENT_LAYER_THICKNESS(i); });
  file.write_line("Bed elevation layer(m)");
  TeskRows::time_line(file, jday, time_edit);
  rows.segment_row(file, "I10");
  rows.value_row(file, value_edit, [&](Int i) { return t.BOTTOM_LAYER_BED_CHANGE(i); });
}

void write_bed_porosity_block(Model& model, std::string_view value_edit) {
  const auto& t = model.teskvars;
  auto& file = model.units.text(TESKVARS::TESK_OUTPUT_FILE_UNIT);
  const TeskRows rows(model.global.SEGMENT_COUNT);
  file.write_line("Bed porosity (%)");
  TeskRows::time_line(file, model.global.JDAY, "F8.2");
  rows.segment_row(file, "I10");
  // Porosity is stored as a fraction, so 0.35 is printed as 35.0000 under F10.4.
  rows.value_row(file, value_edit, [&](Int i) { return kPercent * t.BED_POROSITY(i); });
}

// Prints the totals as last stored, without summing anew. The sediment total counts solids only,
// thickness x width x length x (1 - porosity), so it excludes the pore water on the next line.
void write_bed_totals(Model& model) {
  const auto& t = model.teskvars;
  auto& file = model.units.text(TESKVARS::TESK_OUTPUT_FILE_UNIT);
  io::write_formatted(file, "('Total Volume of Sediments = ',E14.6,' m3')", {t.TOTAL_SEDIMENT_VOLUME});
  io::write_formatted(file, "('Total Porewater Volume = ',E14.6,' m3')", {t.TOTAL_PORE_WATER_VOLUME});
  io::write_formatted(file, "('Total Porewater Removed = ',E14.6,' m3')", {t.TOTAL_PORE_WATER_REMOVED});
}

void TESK_WRITE_BED_OUTPUT(Model& model) {
  auto& t = model.teskvars;
  const auto& g = model.global;
  // The files open at the diagenesis' first call, which only comes with
  // water quality: without it the first output call opens them.
  if (!model.units.is_open(TESKVARS::BOTTOM_LAYER_FILE_UNIT)) TESK_OPEN_OUTPUT_FILES(model);
  if (t.BED_ELEVATION_OUTPUT_ON) write_bed_elevation_blocks(model, "F14.6", "F10.4");  // 1
  if (t.BED_POROSITY_OUTPUT_ON) {                                                     // 2, 3
    write_bed_porosity_block(model, "F10.4");
    write_bed_totals(model);
  }
  auto& bottom = model.units.text(TESKVARS::BOTTOM_LAYER_FILE_UNIT);                  // 4
  const TeskRows rows(g.SEGMENT_COUNT);
  bottom.write_line("Bottom Layer (KB)");
  TeskRows::time_line(bottom, g.JDAY, "F8.2");
  t.BOTTOM_LAYER_OUTPUT_COUNTER += 1;                                                 // 5
  // The counter is raised before this test: at 11 it returns to 0 and the header is written, then
  // the next ten calls pass without one.
  if (t.BOTTOM_LAYER_OUTPUT_COUNTER > kBottomLayerCallsPerHeader) {
    t.BOTTOM_LAYER_OUTPUT_COUNTER = 0;
    bottom.write_line(std::string(80, '_'));
    rows.segment_row(bottom, "I5");
  }
  // KB is read at each call because a layer added under a sunken bed moves the bottom cell.
  const auto& kb = model.geomc.KB;                                                    // 6
  rows.integer_row(bottom, "I5", [&](Int i) { return kb(i); });
}

}  // namespace q5
