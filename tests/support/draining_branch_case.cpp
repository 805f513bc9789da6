/*
 * Generates the input files of a one-branch reservoir whose outlet can draw more than the inflow
 * brings. The control file is spliced from two sources: the example's cards up to #118, patched by
 * set_card_line, and the later cards from the control-file writer. Both halves and the bathymetry
 * have to describe the same grid, which is why they share SEGMENTS and LAYERS. Output goes to
 * relative paths, so the current directory must be set before the call.
 */
#include "support/draining_branch_case.hpp"

#include <optional>
#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"
#include "support/two_branch_grid.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

constexpr int SEGMENTS = 14;
constexpr int LAYERS = 16;
constexpr double INFLOW = 10.0;       // m3/s
// Used for the stored water on card #14 and for the inflow temperature file, so the inflow by
// itself neither warms nor cools the reservoir.
constexpr double START = 10.0;        // deg C of the water and the inflow
constexpr double RIVER_WIDTH = 50.0;  // m, of the one-layer river's layer 2

// Lengths of segments 1..14 (m); the end segments as their neighbours.
const std::vector<double> LENGTHS = {600, 600, 500, 800, 1000, 700, 900, 500, 650, 850, 1000, 750, 550, 550};

// Bottom layer of computational segment i: 6 at segment 2 to 15 at the dam.
int bottom_layer(int i) { return 6 + (9 * (i - 2) + 5) / 11; }

// Fixed-form bathymetry: ten 8-column fields a line, two heading lines a block.
std::string bathymetry(const DrainingBranchCase& c) {
  std::string text = "Bathymetry of the draining-branch case\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_field(values[n]);
      // The second condition ends a short last line without adding an empty one after a full line:
      // 14 segments give lines of 10 and 4 values, 16 layers give 10 and 6.
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  // The blocks are told apart by position: four with a value per segment, one with a value per
  // layer, then one block of layer widths for each segment.
  block(LENGTHS);
  block(std::vector<double>(SEGMENTS, c.surface));
  block(std::vector<double>(SEGMENTS, 1.571));
  block(std::vector<double>(SEGMENTS, 70.0));
  block(std::vector<double>(LAYERS, 1.0));
  for (int i = 1; i <= SEGMENTS; ++i) {
    // Boundary segments 1 and 14 keep these zeros in every layer, yet still get a block so that
    // the later blocks stay in step.
    std::vector<double> widths(LAYERS, 0.0);
    if (c.one_layer_river && i != 1 && i != SEGMENTS) {
      widths[1] = RIVER_WIDTH;
    } else if (i != 1 && i != SEGMENTS) {
      // The + 5 in bottom_layer makes its integer division by 11 round to the nearest layer:
      // segment 7 gives 6 + 50 / 11 = 10. The result is at least 6, so kb - 2 below is never zero.
      const int kb = bottom_layer(i);
      // At segment 2, top is 60 m and kb is 6: layer 2 gets 60 m, layer 6 gets 12 m, and layer 1
      // gets 60 * 1.2 = 72 m.
      const double top = 60.0 + 80.0 * (i - 2) / 11.0;
      // layer 1, above the grid, continues the sides: the top half of layer
      // 2 widens up to it
      for (int k = 1; k <= kb; ++k) widths[static_cast<std::size_t>(k - 1)] = top * (1.0 - 0.8 * (k - 2) / (kb - 2));
    }
    block(widths);
  }
  return text;
}

// A constant series needs two points; days 120 and 400 bracket a run that starts on day 121, so
// end_day should not pass 400.
std::string series(const std::string& title, double value) {
  return title + "\nday, value\n\n" + real_field(120.0) + real_field(value) + "\n" + real_field(400.0) +
         real_field(value) + "\n";
}

// Cards #1-#118 of the example, rewritten for the case.
std::string cards_1_118(const fs::path& example_dir, const DrainingBranchCase& c) {
  std::string control = read_text_file((example_dir / "q5_con.npt").string());
  // Cuts the example just before card #119, where the writer's cards are appended later. The
  // heading must be present, since resize throws when find returns npos.
  control.resize(control.find("Card 119 "));
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  const auto W = [](const std::string& w) { return word_field(w); };
  set_card_line(control, "Card 2 ", 0, data_line("grid", {I(1), I(1), I(SEGMENTS), I(LAYERS), I(1), W("     OFF")}));
  set_card_line(control, "Card 6 ", 0, data_line("period", {R(121.0), R(c.end_day), I(2023)}));
  // Replaces the whole card, so the date capacity of 10 is repeated here; it has to agree with
  // d.date_capacity, from which the later cards are written.
  if (c.initial_levels)
    set_card_line(control, "Card 5 ", 0,
                  data_line("options", {I(10), W("     OFF"), W("     OFF"), W("     OFF"), W("     OFF"), W("      ON")}));
  // two active layers at least: a segment falls dry with its last but one
  // (the one-layer river needs one)
  const int minimum_layers = c.one_layer_river ? 1 : c.minimum_layers;
  // Slopes are written with four decimals because the default of 1.0e-4 would become 0.000 with
  // three. The last field repeats the bed slope only when initial_levels is set.
  set_card_line(control, "Card 12 ", 0,
                data_line("branch 1", {I(2), I(SEGMENTS - 1), I(0), I(0), I(1), I(1), I(minimum_layers), R(c.slope, 4),
                                       R(c.initial_levels ? c.slope : 0.0, 4)}));
  std::vector<std::string> state = {R(START), R(0.0), W("   FRESH")};
  // The fourth field is added only for sloping sides; otherwise the line ends after the third.
  if (c.trapezoidal) state.push_back(W("    TRAP"));
  set_card_line(control, "Card 14 ", 0, data_line("body 1", state));
  set_card_line(control, "Card 15 ", 0,
                data_line("body 1", {W("      ON"), W("      ON"), W("      ON"), W("     OFF"), W("     OFF"),
                                     W("     OFF")}));
  // 15 is also bottom_layer(13), the bed layer at the dam. The one-layer river gets the same
  // number.
  set_card_line(control, "Cards 28-29", 0, data_line("branch 1", {I(LAYERS - 1)}));
  set_card_line(control, "Cards 32-33", 0, data_line("branch 1", {R(c.one_layer_river ? 113.5 : 101.0)}));
  // no snapshot; every output segment inside the grid
  set_card_line(control, "Card 66 ", 0, data_line("body 1", {W("     OFF"), I(1), I(1)}));
  set_card_line(control, "Cards 71-72", 0, data_line("body 1", {I(SEGMENTS - 1)}));
  for (const char* card : {"Cards 83-84", "Cards 90-91"})
    set_card_line(control, card, 0, data_line("body 1", {I(SEGMENTS - 1)}));
  set_card_line(control, "Card 110 ", 0, data_line("series", {I(SEGMENTS - 1)}));
  set_card_line(control, "Card 115 ", 0, data_line("outlets", {I(SEGMENTS - 1)}));
  return control;
}

}  // namespace

void write_draining_branch_case(const fs::path& example_dir, const DrainingBranchCase& c) {
  std::string control = cards_1_118(example_dir, c);
  ControlFile writer;
  auto& d = writer.dims;
  // These counts repeat cards #2 and #5 of the patched half; a change in one place needs the same
  // change in the other.
  d.segments = SEGMENTS, d.layers = LAYERS, d.structures = 1, d.date_capacity = 10;
  // dissolved solids, carried by the inflow
  writer.cards_119_237.constituents = "      ON";
  writer.cards_119_237.constituent_switch = {"      ON"};
  // The inflow concentration file uses the same value, so the inflow neither dilutes nor enriches
  // the water.
  writer.cards_119_237.initial_concentration = c.tracer;
  writer.cards_119_237.field = [](int card, int, int, FieldKind) -> std::optional<std::string> {
    if (card == 132) return word_field("      ON");
    return std::nullopt;
  };
  // The writer produces a whole control file, but only the text from the first heading line of
  // card #119 is kept. The search string must match what CardText::headings writes, including its
  // four spaces.
  const std::string written = control_file_text(writer);
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_text_file("q5_con.npt", control);

  write_text_file("bathymetry_1.npt", bathymetry(c));
  for (const char* name : {"graph.npt", "shade.npt", "wind_sheltering.npt", "meteorology_1.npt"})
    fs::copy_file(example_dir / name, name, fs::copy_options::overwrite_existing);
  write_text_file("inflow_branch_1.npt", series("upstream inflow (m3/s)", INFLOW));
  write_text_file("inflow_temperature_branch_1.npt", series("inflow temperature (C)", START));
  write_text_file("inflow_concentration_branch_1.npt", series("inflow dissolved solids (g/m3)", c.tracer));
  const std::string title = "outflow of the dam outlet (m3/s)";
  // Only the outlet changes at refill_day. With the default outflow the net balance goes from 10 -
  // 30 = -20 m3/s to +10 m3/s.
  write_text_file("outflow_branch_1.npt", c.refill_day > 0.0 ? stepped_series(title, c.outflow, c.refill_day, 0.01, 0.0)
                                                             : series(title, c.outflow));
}

}  // namespace q5::testing
