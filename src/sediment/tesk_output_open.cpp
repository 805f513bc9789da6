/*
 * Creates the component's output files and writes their titles, headers and first bed blocks, and
 * lists the names of those files for a check beforehand. Listing and opening test the same output
 * switches separately and go through the files in the same order, so a file added to one must be
 * added to the other. Only the listing tests TESK_ACTIVE; the opening leaves that to its caller.
 */
#include "sediment/tesk_output.hpp"

#include <string>
#include <vector>

#include "io/format.hpp"

#include "sediment/tesk_output_rows.hpp"
#include "sediment/tesk_output_steps.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The diagenesis time series: unit, name and title.
struct Series {
  Int unit;
  const char* name;
  const char* title;
};
// Both the opening and the name list walk this table, so a new row reaches both without further
// change.
constexpr Series kSeries[] = {
    {TESKVARS::SOD_FILE_UNIT, "SOD.opt", " SOD (gO2/m2/d)"},
    {TESKVARS::POC_SEDIMENTS_FILE_UNIT, "POC_Sediments.opt", " POC (mg/l)"},
    {TESKVARS::PON_SEDIMENTS_FILE_UNIT, "PON_Sediments.opt", " PON (mg/l)"},
    {TESKVARS::POP_SEDIMENTS_FILE_UNIT, "POP_Sediments.opt", " POP (mg/l)"},
    {TESKVARS::CH4_SEDIMENTS_FILE_UNIT, "CH4_Sediments.opt", " Dissolved CH4 (mg/l)"},
    {TESKVARS::H2S_SEDIMENTS_FILE_UNIT, "H2S_Sediments.opt", " Dissolved H2S (mg/l)"},
};

io::TextFile& create(Model& model, Int unit, const char* name) {
  return model.units.open_text(unit, name, io::Status::Replace);
}

// Step 1: the diagenesis block files (no header) and the time series, each
// with its title and a "    JDAY" column as wide as the F8.2 day below it.
void open_diagenesis_files(Model& model, const TeskRows& rows) {
  using T = TESKVARS;
  create(model, T::DIAGENESIS_CONSTITUENT_FILE_UNIT, "TESKDiagenesisConstituent.opt");
  create(model, T::DIAGENESIS_SOD_FILE_UNIT, "TESKDiagenesisSOD.opt");
  create(model, T::DIAGENESIS_AEROBIC_LAYER_FILE_UNIT, "TESKDiagenesisAerobicLayer.opt");
  for (const Series& s : kSeries) {
    auto& file = create(model, s.unit, s.name);
    file.write_line(s.title);
    std::vector<io::Item> items;
    items.reserve(static_cast<std::size_t>(rows.segments()));
    for (Int i = 1; i <= rows.segments(); ++i) items.emplace_back(i);
    // The segment count becomes the repeat factor: 3 segments give ('    JDAY',3I10), an 8-column
    // title followed by three 10-column numbers.
    io::write_formatted(file, "('    JDAY'," + std::to_string(rows.segments()) + "I10)", items);
  }
}

// Steps 3-5: "TESKOutput.opt" with its header and first blocks (F8.2 time
// lines and F10.5 values throughout).
void open_bed_file(Model& model) {
  const auto& t = model.teskvars;
  auto& file = create(model, TESKVARS::TESK_OUTPUT_FILE_UNIT, "TESKOutput.opt");
  file.write_line("$The file contains following output:");
  if (t.BED_ELEVATION_OUTPUT_ON) file.write_line("$Bed elevation (m)");
  if (t.BED_POROSITY_OUTPUT_ON) file.write_line("$Bed porosity (%)");
  // The switches are tested a second time because both description lines must stand before the
  // first block.
  if (t.BED_ELEVATION_OUTPUT_ON) write_bed_elevation_blocks(model, "F8.2", "F10.5");
  // The totals depend on the porosity switch alone: a run with only the elevation output gets
  // none.
  if (t.BED_POROSITY_OUTPUT_ON) {
    write_bed_porosity_block(model, "F10.5");
    write_bed_totals(model);
  }
}

// The bed flags start the diagenesis cleared.
void clear_bed_flags(TESKVARS& t) {
  t.BED_MAXIMUM_COMPACTION.fill(false);
  // TESK_PORE_WATER_RELEASE_ENTRY starts a release for a segment whose flag here is true, so a
  // value left over would release water without a new layer.
  t.BED_LAYER_ADDED.fill(false);
  t.PORE_WATER_RELEASE_STARTED.fill(false);
}

}  // namespace

// An active component with every switch off gives the five names of the last loop; with all of
// them on it gives 3 + 6 + 1 + 1 + 5 = 16.
std::vector<std::string> tesk_output_file_names(const Model& model) {
  const auto& t = model.teskvars;
  if (!t.TESK_ACTIVE) return {};
  std::vector<std::string> names;
  if (t.DIAGENESIS_OUTPUT_ON) {
    // This assignment replaces the whole list, so it has to stay ahead of the steps that append.
    names = {"TESKDiagenesisConstituent.opt", "TESKDiagenesisSOD.opt", "TESKDiagenesisAerobicLayer.opt"};
    for (const Series& s : kSeries) names.emplace_back(s.name);
  }
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) names.emplace_back("TESKGenBOD.opt");
  if (t.BED_ELEVATION_OUTPUT_ON || t.BED_POROSITY_OUTPUT_ON) names.emplace_back("TESKOutput.opt");
  for (const char* name : {"TESKBottomLayer.opt", "TESKBubbles.opt", "TESKSedimentGas.opt",
                           "TESKBubblesAtmosphereRelease.opt", "TESKSedDissGas.opt"}) {
    names.emplace_back(name);
  }
  return names;
}

// Must run once and before the first record is written: a second call would empty the files again
// and clear the bed flags in the middle of a run.
void TESK_OPEN_OUTPUT_FILES(Model& model) {
  auto& t = model.teskvars;
  const TeskRows rows(model.global.SEGMENT_COUNT);
  if (t.DIAGENESIS_OUTPUT_ON) open_diagenesis_files(model, rows);                              // 1
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) create(model, TESKVARS::GENERIC_BOD_FILE_UNIT, "TESKGenBOD.opt");  // 2
  if (t.BED_ELEVATION_OUTPUT_ON || t.BED_POROSITY_OUTPUT_ON) open_bed_file(model);             // 3-5
  rows.segment_row(create(model, TESKVARS::BOTTOM_LAYER_FILE_UNIT, "TESKBottomLayer.opt"), "I5");  // 6
  // Set back right after the header row is written, so the calls up to the next repeated header
  // are counted from this one.
  t.BOTTOM_LAYER_OUTPUT_COUNTER = 0;
  clear_bed_flags(t);
  create(model, TESKVARS::BUBBLES_FILE_UNIT, "TESKBubbles.opt").write_line("TESK Sediment Bubbles Output");  // 7
  create(model, TESKVARS::SEDIMENT_GAS_FILE_UNIT, "TESKSedimentGas.opt").write_line("TESK Sediment Bubbles Gas Output");
  create(model, TESKVARS::BUBBLES_ATMOSPHERE_RELEASE_FILE_UNIT, "TESKBubblesAtmosphereRelease.opt")
      .write_line("TESK Bubbles Release to Atmosphere Output");
  create(model, TESKVARS::SEDIMENT_DISSOLVED_GAS_FILE_UNIT, "TESKSedDissGas.opt")
      .write_line("TESK Sediment Dissolved Gas Output");
}

}  // namespace q5
