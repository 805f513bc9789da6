/*
 * Generates the input files of a reservoir with a main branch and a tributary branch that joins it
 * at a chosen segment. column() is the single source of the geometry, and bathymetry() turns it
 * into layer widths. The control file joins the example's patched cards up to #118 to the writer's
 * later ones, and the counts in both halves must agree. An optional refill day switches the main
 * inflow and the dam outlet together. Files are written to the current directory.
 */
#include "support/drying_junction_case.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_branch_grid.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

// Segments 2 to 15 form the main branch and 18 to 21 the tributary. That leaves 1, 16, 17 and 22
// as boundary segments, one at each end of each branch.
constexpr int SEGMENTS = 22;
constexpr int LAYERS = 15;
constexpr int MAIN_LAST = 15;                  // the dam segment
constexpr int TRIBUTARY_FIRST = 18, TRIBUTARY_LAST = 21;
// Layers count downward from the top, so a larger number is a deeper bed: the main branch steps
// down from 5 to 11 to 14 on its way to the dam.
constexpr int SHALLOW_BED = 5, DEEP_BED = 11, DAM_BED = 14;  // bottom layers of the main branch
constexpr int BASIN_FIRST = 12;                // first segment of the basin at the dam
constexpr double DEEP_WIDTH = 150.0, BASIN_WIDTH = 400.0, TRIBUTARY_WIDTH = 40.0;  // m
constexpr double START = 10.0;                 // deg C of the water and the inflows

// Width (m) and bottom layer of computational segment i; 0 outside the branches.
struct Column {
  double width = 0.0;
  int bed = 0;
};
// The tests run in order, and the shallow reach comes first: a shallow_last of 12 or more would
// take segments from the basin, and one of 11 leaves no deep reach.
Column column(const DryingJunctionCase& c, int i) {
  if (i >= 2 && i <= c.shallow_last) {
    // Widens evenly from 123 m at segment 2 to 150 m at shallow_last, where it meets DEEP_WIDTH.
    // With shallow_last = 8, segment 5 gets 123 + 27 * 3 / 6 = 136.5 m. The max avoids a division
    // by zero when shallow_last is 2.
    const double full = 123.0 + 27.0 * (i - 2) / std::max(c.shallow_last - 2, 1);
    // A positive shallow_width replaces the taper by one uniform width.
    return {c.shallow_width > 0.0 ? c.shallow_width : full, SHALLOW_BED};
  }
  if (i > c.shallow_last && i < BASIN_FIRST) return {DEEP_WIDTH, DEEP_BED};
  if (i >= BASIN_FIRST && i <= MAIN_LAST) return {BASIN_WIDTH, DAM_BED};
  if (i >= TRIBUTARY_FIRST && i <= TRIBUTARY_LAST) return {TRIBUTARY_WIDTH, c.tributary_bed};
  // Boundary segments get bed 0, so the width loop in bathymetry() does not run for them and their
  // block is all zeros.
  return {};
}

// Fixed-form bathymetry: ten 8-column fields a line, two heading lines a block.
std::string bathymetry(const DryingJunctionCase& c) {
  std::string text = "Bathymetry of the drying-junction case\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_field(values[n]);
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  block(std::vector<double>(SEGMENTS, 500.0));
  block(std::vector<double>(SEGMENTS, c.surface));
  block(std::vector<double>(SEGMENTS, 1.571));
  block(std::vector<double>(SEGMENTS, 70.0));
  block(std::vector<double>(LAYERS, 1.0));
  for (int i = 1; i <= SEGMENTS; ++i) {
    std::vector<double> widths(LAYERS, 0.0);
    const Column col = column(c, i);
    // Each column has vertical sides, and layer 1 stays at zero width. Layer k is stored at index
    // k - 1, so tributary_bed must not exceed LAYERS.
    for (int k = 2; k <= col.bed; ++k) widths[static_cast<std::size_t>(k - 1)] = col.width;
    block(widths);
  }
  return text;
}

// Cards #1-#118 of the example, rewritten for the case.
std::string cards_1_118(const fs::path& example_dir, const DryingJunctionCase& c) {
  // Nothing here cuts the text at card #119, so the helper's result has to end before that card.
  // The calls below then overwrite individual lines of it.
  std::string control = two_branch_cards_1_118(read_text_file((example_dir / "q5_con.npt").string()), c.end_day, 1);
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  const auto W = [](const std::string& w) { return word_field(w); };
  set_card_line(control, "Card 2 ", 0, data_line("grid", {I(1), I(2), I(SEGMENTS), I(LAYERS), I(1), W("     OFF")}));
  // The tributary is a branch of its own, counted on card #2, so the tributary count in the first
  // field stays 0. The second field is the one structure, the dam outlet.
  set_card_line(control, "Card 3 ", 0, data_line("counts", {I(0), I(1), I(0), I(0), I(0), I(0), I(0), I(0)}));
  // two active layers at least in either branch; the tributary ends at its head
  set_card_line(control, "Card 12 ", 0,
                data_line("branch 1", {I(2), I(MAIN_LAST), I(0), I(0), I(1), I(1), I(2), R(0.0, 4), R(0.0, 4)}) +
                    "\n" +
                    data_line("branch 2", {I(TRIBUTARY_FIRST), I(TRIBUTARY_LAST), I(0), I(c.junction), I(1), I(0),
                                           I(2), R(0.0, 4), R(0.0, 4)}));
  set_card_line(control, "Card 14 ", 0, data_line("body 1", {R(START), R(0.0), W("   FRESH")}));
  set_card_line(control, "Card 15 ", 0,
                data_line("body 1", {W("      ON"), W("      ON"), W("      ON"), W("     OFF"), W("     OFF"),
                                     W("     OFF")}));
  // no snapshot; every output segment the dam
  set_card_line(control, "Card 66 ", 0, data_line("body 1", {W("     OFF"), I(1), I(1)}));
  set_card_line(control, "Cards 71-72", 0, data_line("body 1", {I(MAIN_LAST)}));
  for (const char* card : {"Cards 83-84", "Cards 90-91"})
    set_card_line(control, card, 0, data_line("body 1", {I(MAIN_LAST)}));
  set_card_line(control, "Card 110 ", 0, data_line("series", {I(MAIN_LAST)}));
  set_card_line(control, "Card 115 ", 0, data_line("outlets", {I(MAIN_LAST)}));
  return control;
}

}  // namespace

void write_drying_junction_case(const fs::path& example_dir, const DryingJunctionCase& c) {
  std::string control = cards_1_118(example_dir, c);
  ControlFile writer;
  auto& d = writer.dims;
  // Repeats the counts written to cards #2 and #3 above, since the writer sizes the later cards
  // from these.
  d.water_bodies = 1, d.branches = 2, d.segments = SEGMENTS, d.layers = LAYERS, d.structures = 1,
  d.date_capacity = 10;
  // dissolved solids, carried by the inflows
  writer.cards_119_237.constituents = "      ON";
  writer.cards_119_237.constituent_switch = {"      ON"};
  writer.cards_119_237.initial_concentration = c.tracer;
  // Supplies a text for card #132 only and returns nullopt for every other card.
  writer.cards_119_237.field = [](int card, int, int, FieldKind) -> std::optional<std::string> {
    if (card == 132) return word_field("      ON");
    return std::nullopt;
  };
  const std::string written = control_file_text(writer);
  // Drops the writer's own cards #1-#118, whose place the patched example text takes.
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_text_file("q5_con.npt", control);

  write_text_file("bathymetry_1.npt", bathymetry(c));
  for (const char* name : {"graph.npt", "meteorology_1.npt"})
    fs::copy_file(example_dir / name, name, fs::copy_options::overwrite_existing);
  // Shade and wind sheltering are rebuilt for this grid's 22 segments, while the two files above
  // are copied unchanged.
  write_text_file("shade.npt", shade_for_segments(example_dir, SEGMENTS));
  write_text_file("wind_sheltering.npt", wind_sheltering_for_segments(SEGMENTS));
  const auto series = [](const std::string& title, double value) { return constant_series(title, real_field(value)); };
  // a series that steps from `before` to `after` at the refill day
  const auto refilled = [&](const std::string& title, double before, double after) {
    // Without a refill day the series stays at `before` throughout and `after` is ignored.
    if (c.refill_day <= 0.0) return series(title, before);
    return stepped_series(title, before, c.refill_day, 0.001, after);
  };
  write_text_file("inflow_branch_1.npt",
                  refilled("upstream inflow of the main branch (m3/s)", c.main_inflow, c.refill_inflow));
  // The tributary inflow stays constant through the refill; only the main inflow and the outlet
  // step.
  write_text_file("inflow_branch_2.npt", series("upstream inflow of the tributary (m3/s)", c.tributary_inflow));
  for (const char* branch : {"1", "2"}) {
    const std::string b = branch;
    write_text_file("inflow_temperature_branch_" + b + ".npt", series("inflow temperature (C)", START));
    write_text_file("inflow_concentration_branch_" + b + ".npt", series("inflow dissolved solids (g/m3)", c.tracer));
  }
  write_text_file("outflow_branch_1.npt", refilled("outflow of the dam outlet (m3/s)", c.outlet_flow, 0.0));
  // Branch 2 has no outlet but still gets an outflow file, with zero flow.
  write_text_file("outflow_branch_2.npt", series("outflow of the tributary (no outlet)", 0.0));
}

}  // namespace q5::testing
