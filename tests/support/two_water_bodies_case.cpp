/*
 * Builds the input files of a run with two linked water bodies by editing the example's control
 * file as text and generating or copying the files around it. The control text first passes
 * through cards_1_118, which rewrites its cards in place and in a fixed order: a single-line card
 * is changed first and doubled for the second item afterwards. write_two_water_bodies_case then
 * appends the later cards from a ControlFile writer, whose dimensions must match those of card 2.
 * With receiver_first the two bodies trade numbers, and the cards, the bathymetry files and the
 * flow files all have to follow that swap.
 */
#include "support/two_water_bodies_case.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/nutrient_constituents.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

// These sizes go both into card 2 and into the writer's dimensions, so the two halves of the
// control file describe the same grid.
constexpr int SEGMENTS = 16;
constexpr int LAYERS = 15;
constexpr double SURFACE = 111.5;

// The range of 1 to 8 or 9 to 16 holds 8 segments, of which the first and last are boundaries,
// leaving 6 computational ones. The bottom elevation does not reach the bathymetry file; it is
// passed on through card 13.
struct Body {
  int first_segment, last_segment;  // the water body's range, boundary segments included
  double bottom, layer_height, width;
};
constexpr Body RIVER{1, 8, 106.25, 0.5, 40.0};
constexpr Body RESERVOIR{9, 16, 100.0, 1.0, 100.0};
constexpr Body RIVER_ON_RESERVOIR_LAYERS{1, 8, RESERVOIR.bottom, RESERVOIR.layer_height, RIVER.width};

// Card 13 and the bathymetry both take the river from here, so its bottom elevation and its layer
// heights change together under like_grids.
const Body& river(const TwoWaterBodiesCase& c) { return c.like_grids ? RIVER_ON_RESERVOIR_LAYERS : RIVER; }

// Data line n of the card whose first heading line starts with `heading`.
std::string card_line(const std::string& text, const std::string& heading, int n) {
  // The leading line break ties the heading to the start of a line. Callers end single-card
  // headings with a space, so that "Card 2 " does not match "Card 21 ".
  std::size_t at = text.find("\n" + heading);
  if (at == std::string::npos) throw std::runtime_error("no card " + heading + " in the control file");
  at += 1;
  // Two heading lines come before the data, so n = 0 skips two line ends and n = 1 skips three.
  for (int skip = 0; skip < 2 + n; ++skip) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) - at);
}

// Fixed-form bathymetry of one water body: ten 8-column fields a line, two
// heading lines a block.
std::string bathymetry(const Body& body, double surface = SURFACE) {
  std::string text = "Bathymetry of the two-water-body case\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_field(values[n]);
      // A line ends after each tenth value and after the last one, with a single break when both
      // coincide: 15 layers give lines of 10 and 5 values, 8 segments one line of 8.
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  // The range serves only to count segments and find the boundary ones; no segment number is
  // written. As both bodies have 8 segments, either file also fits the other body's place when
  // receiver_first swaps them.
  const std::size_t segments = static_cast<std::size_t>(body.last_segment - body.first_segment + 1);
  block(std::vector<double>(segments, 500.0));
  block(std::vector<double>(segments, surface));
  block(std::vector<double>(segments, 1.571));
  block(std::vector<double>(segments, 70.0));
  block(std::vector<double>(LAYERS, body.layer_height));
  for (int i = body.first_segment; i <= body.last_segment; ++i) {
    std::vector<double> widths(LAYERS, 0.0);
    const bool boundary = i == body.first_segment || i == body.last_segment;
    // Boundary segments keep zero width in every layer. Elsewhere layers 1 and 15 stay zero and
    // layers 2 to 14 get the body's width, at indices 1 to 13.
    if (!boundary)
      for (int k = 2; k <= LAYERS - 1; ++k) widths[static_cast<std::size_t>(k - 1)] = body.width;
    block(widths);
  }
  return text;
}

std::string series(const std::string& title, const std::string& value) {
  // The value is inserted as it stands, so it must already be an 8-column field. Repeating it on
  // days 120 and 400 keeps it constant around the run's start on day 121.
  return title + "\nday, value\n\n" + real_field(120.0) + value + "\n" + real_field(400.0) + value + "\n";
}

// The example's single line of a per-water-body or per-branch card, written
// once for item 1 and once for item 2 under `label` ("body" or "branch"), with
// `second` in place of the fields of item 2 when given.
void two_items(std::string& control, const std::string& heading, const std::string& label,
               const std::optional<std::string>& second = std::nullopt) {
  const std::string first = card_line(control, heading, 0);
  std::string other = second ? data_line(label + " 2", {*second}) : first;
  // Only the 8-column label changes, and it must keep its width or the fields behind it would
  // shift: "body 2" gets two blanks, "branch 2" none. The label can therefore have at most 6
  // characters.
  if (!second) other.replace(0, 8, std::string(label + " 2").append(8 - label.size() - 2, ' '));
  set_card_line(control, heading, 0, first + "\n" + other);
}

// Cards #1-#118 of the example, rewritten for the case.
std::string cards_1_118(const fs::path& example_dir, const TwoWaterBodiesCase& c) {
  std::string control = read_text_file((example_dir / "q5_con.npt").string());
  // The example's text is cut off here because the writer supplies everything from card 119 on.
  // Without this heading, find returns npos and resize throws.
  control.resize(control.find("Card 119 "));
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  const auto W = [](const std::string& w) { return word_field(w); };
  set_card_line(control, "Card 2 ", 0, data_line("grid", {I(2), I(2), I(SEGMENTS), I(LAYERS), I(1), W("     OFF")}));
  set_card_line(control, "Card 6 ", 0, data_line("period", {R(121.0), R(c.end_day), I(2023)}));
  if (c.largest_step != 0.0) set_card_line(control, "Card 9 ", 0, data_line("max step", {R(c.largest_step, 1)}));
  if (c.step_fraction != 0.0) set_card_line(control, "Card 10 ", 0, data_line("fraction", {R(c.step_fraction)}));
  two_items(control, "Card 11 ", "body");
  // the river's downstream head: mid-reservoir, or the reservoir's first segment,
  // whose upstream end then continues the river; or none, the reservoir
  // beginning at a head in the river
  const int river_head = c.reservoir_leaves_river ? 0 : c.end_to_end ? 10 : 12;
  const int reservoir_head = c.reservoir_leaves_river ? 5 : c.end_to_end ? 7 : 0;
  const std::string river_branch =
      data_line("branch 1", {I(2), I(7), I(0), I(river_head), I(1), I(0), I(1), R(c.river_slope, 4), R(0.0, 4)});
  const std::string reservoir_branch =
      data_line("branch 2", {I(10), I(15), I(reservoir_head), I(0), I(0), I(1), I(1), R(0.0, 4), R(0.0, 4)});
  const std::string river_body = data_line("body 1", {R(44.5), R(122.8), R(river(c).bottom), I(1), I(1), I(1)});
  const std::string reservoir_body = data_line("body 2", {R(44.5), R(122.8), R(RESERVOIR.bottom), I(2), I(2), I(2)});
  // Here the heads are written directly, with river_head and reservoir_head unused: the
  // reservoir's upstream end names segment 15 and the river's downstream end names segment 2.
  if (c.receiver_first) {
    // the reservoir over segments 2..7 continuing the river's last segment 15
    set_card_line(control, "Card 12 ", 0,
                  data_line("branch 1", {I(2), I(7), I(15), I(0), I(0), I(1), I(1), R(0.0, 4), R(0.0, 4)}) + "\n" +
                      data_line("branch 2", {I(10), I(15), I(0), I(2), I(1), I(0), I(1), R(c.river_slope, 4),
                                             R(0.0, 4)}));
    set_card_line(control, "Card 13 ", 0,
                  data_line("body 1", {R(44.5), R(122.8), R(RESERVOIR.bottom), I(1), I(1), I(1)}) + "\n" +
                      data_line("body 2", {R(44.5), R(122.8), R(river(c).bottom), I(2), I(2), I(2)}));
  } else {
    set_card_line(control, "Card 12 ", 0, river_branch + "\n" + reservoir_branch);
    set_card_line(control, "Card 13 ", 0, river_body + "\n" + reservoir_body);
  }
  // Cards 15, 16 and 21 still have one line at this point; the doubling further down carries these
  // settings over to body 2.
  if (c.uniform_water) {  // no evaporation, no heat exchange with the air or the bed
    set_card_line(control, "Card 15 ", 0,
                  data_line("body 1", {W("      ON"), W("      ON"), W("      ON"), W("     OFF"), W("     OFF"),
                                       W("     OFF")}));
    set_card_line(control, "Card 16 ", 0, data_line("body 1", {W("      ON"), W("      ON"), W("      ON"), W("     OFF")}));
    std::string mixing = card_line(control, "Card 21 ", 0);
    // After the 8-column label the third field starts at 8 + 2 * 8 = 24, and 16 columns cover the
    // third and fourth fields.
    mixing.replace(24, 16, R(0.0) + R(10.0));  // bed heat coefficient 0, bed at 10 C
    set_card_line(control, "Card 21 ", 0, mixing);
  }
  if (c.nutrients) {  // no evaporation
    std::string balances = card_line(control, "Card 15 ", 0);
    // Column offset 40 is the fifth field, 8 + 4 * 8, the same one that uniform_water switches off
    // above. The other balances keep the example's settings.
    balances.replace(40, 8, W("     OFF"));
    set_card_line(control, "Card 15 ", 0, balances);
  }
  for (const char* card : {"Card 14 ", "Card 15 ", "Card 16 ", "Card 18 ", "Card 19 ", "Card 20 ", "Card 21 ",
                           "Card 22 "})
    two_items(control, card, "body");
  two_items(control, "Card 17 ", "branch");
  // outlets: none in the river, the dam outlet of the example in the reservoir
  const int river_outlets = 0, reservoir_outlets = 1;
  set_card_line(control, "Card 23 ", 0,
                data_line("branch 1", {I(c.receiver_first ? reservoir_outlets : river_outlets) + W("     OFF")}) +
                    "\n" +
                    data_line("branch 2", {I(c.receiver_first ? river_outlets : reservoir_outlets) + W("     OFF")}));
  // The branch without an outlet gets a line with only its label. The example's line goes to the
  // reservoir's branch, relabelled when that is branch 2.
  for (const char* card : {"Cards 24-25", "Cards 26-27", "Cards 28-29", "Cards 30-31", "Cards 32-33", "Cards 34-35"})
    set_card_line(control, card, 0,
                  c.receiver_first ? card_line(control, card, 0) + "\nbranch 2"
                                   : "branch 1\n" + card_line(control, card, 0).replace(0, 8, "branch 2"));
  two_items(control, "Card 63 ", "branch");
  for (int n = 0; n < 15; ++n) {  // the snapshot quantities: one switch per water body
    const std::string line = card_line(control, "Cards 64-65", n);
    // The last 8 columns are the existing switch, so appending them gives body 2 the same setting.
    // The line must end exactly with that field. The number of lines does not change, so n stays
    // valid.
    set_card_line(control, "Cards 64-65", n, line + line.substr(line.size() - 8));
  }
  // output per water body: no snapshot, the screen lines, one segment of each
  // water body in the output kinds that are off
  set_card_line(control, "Card 66 ", 0,
                data_line("body 1", {W("     OFF"), I(1), I(1)}) + "\n" + data_line("body 2", {W("     OFF"), I(1), I(1)}));
  // Segments 5 and 12 lie inside the ranges 2 to 7 and 10 to 15, which hold whichever body is
  // numbered first.
  set_card_line(control, "Cards 71-72", 0, data_line("body 1", {I(5)}) + "\n" + data_line("body 2", {I(12)}));
  for (const char* card : {"Cards 67-68", "Cards 69-70", "Card 73 ", "Cards 74-75", "Cards 76-77", "Card 78 ",
                           "Cards 79-80", "Cards 81-82", "Card 85 ", "Cards 86-87", "Cards 88-89", "Card 92 ",
                           "Cards 93-94", "Cards 95-96", "Card 97 ", "Cards 98-99", "Cards 100-101", "Card 102 ",
                           "Cards 103-104", "Cards 105-106"})
    two_items(control, card, "body");
  if (c.nutrients) {
    for (int jw = 1; jw <= 2; ++jw) {  // lines 0 and 1: the water bodies' lines written above
      const std::string body = "body " + std::to_string(jw);
      set_card_line(control, "Card 97 ", jw - 1, data_line(body, {W("      ON"), I(1), W("     OFF")}));
      set_card_line(control, "Cards 100-101", jw - 1, data_line(body, {R(0.25)}));
    }
  }
  for (const char* card : {"Cards 83-84", "Cards 90-91"})
    set_card_line(control, card, 0, data_line("body 1", {I(5)}) + "\n" + data_line("body 2", {I(15)}));
  return control;
}

}  // namespace

void write_two_water_bodies_case(const fs::path& example_dir, const TwoWaterBodiesCase& c) {
  std::string control = cards_1_118(example_dir, c);
  ControlFile writer;
  auto& d = writer.dims;
  d.water_bodies = 2, d.branches = 2, d.segments = SEGMENTS, d.layers = LAYERS;
  d.structures = 1, d.date_capacity = 10;
  // dissolved solids, 100 g/m3 at the start in both water bodies
  writer.cards_119_237.constituents = "      ON";
  writer.cards_119_237.constituent_switch = {"      ON"};
  // The same 100 g/m3 as the inflow series of uniform_water; a different value would break the
  // uniform concentration.
  writer.cards_119_237.initial_concentration = 100.0;
  writer.cards_119_237.field = [](int card, int, int, FieldKind) -> std::optional<std::string> {
    if (card == 132) return word_field("      ON");  // the branch inflows carry it
    return std::nullopt;
  };
  if (c.nutrients) nutrient_constituents(writer, 0);
  const std::string written = control_file_text(writer);
  // Whatever the writer puts before its card 119 is dropped, as those cards come from the edited
  // example. If the marker is not found, substr throws.
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_text_file("q5_con.npt", control);

  const std::string river_bathymetry = bathymetry(river(c));
  // The surge raises only the reservoir: 0.2 would start it at 111.7 m against the river's 111.5
  // m.
  const std::string reservoir_bathymetry = bathymetry(RESERVOIR, SURFACE + c.reservoir_surge);
  write_text_file("bathymetry_1.npt", c.receiver_first ? reservoir_bathymetry : river_bathymetry);
  write_text_file("bathymetry_2.npt", c.receiver_first ? river_bathymetry : reservoir_bathymetry);
  // Overwriting lets a case be written again into the same directory; without it copy_file fails
  // on an existing target.
  for (const char* name : {"graph.npt", "shade.npt", "wind_sheltering.npt"})
    fs::copy_file(example_dir / name, name, fs::copy_options::overwrite_existing);
  for (const char* jw : {"1", "2"})
    fs::copy_file(example_dir / "meteorology_1.npt", std::string("meteorology_") + jw + ".npt",
                  fs::copy_options::overwrite_existing);
  // Both branches get temperature and concentration files, including the reservoir's, whose
  // upstream inflow is zero.
  for (const char* branch : {"1", "2"}) {
    const std::string b = branch;
    if (c.nutrients) {
      write_text_file("inflow_concentration_branch_" + b + ".npt", nutrient_inflow_concentrations(0));
    }
    if (c.uniform_water) {
      write_text_file("inflow_temperature_branch_" + b + ".npt", series("inflow temperature (C)", real_field(10.0)));
      write_text_file("inflow_concentration_branch_" + b + ".npt",
                      series("inflow dissolved solids (g/m3)", real_field(100.0)));
    } else {
      if (c.river_inflow_temperature != 0.0)
        write_text_file("inflow_temperature_branch_" + b + ".npt",
                        series("inflow temperature (C)", real_field(c.river_inflow_temperature)));
      else
        fs::copy_file(example_dir / "inflow_temperature_branch_1.npt", "inflow_temperature_branch_" + b + ".npt",
                      fs::copy_options::overwrite_existing);
      // With nutrients the concentration file was already written at the top of the loop, and this
      // copy would overwrite it.
      if (!c.nutrients)
        fs::copy_file(example_dir / "inflow_concentration_branch_1.npt", "inflow_concentration_branch_" + b + ".npt",
                      fs::copy_options::overwrite_existing);
    }
  }
  // These numbers must follow the order of the branch lines in card 12, or the river's inflow
  // would enter the reservoir's branch.
  const std::string river_branch_number = c.receiver_first ? "2" : "1";
  const std::string reservoir_branch_number = c.receiver_first ? "1" : "2";
  const bool sloshing = c.reservoir_surge != 0.0;
  if (sloshing)
    write_text_file("inflow_branch_" + river_branch_number + ".npt", series("no inflow of the river", real_field(0.0)));
  else
    fs::copy_file(example_dir / "inflow_branch_1.npt", "inflow_branch_" + river_branch_number + ".npt",
                  fs::copy_options::overwrite_existing);
  write_text_file("inflow_branch_" + reservoir_branch_number + ".npt",
                  series("no upstream inflow of the reservoir", real_field(0.0)));
  write_text_file("outflow_branch_" + river_branch_number + ".npt",
                  series("outflow of the river (no outlet)", real_field(0.0)));
  // A surge overrides outlet_flow with zero, so that only the difference in level between the
  // bodies drives the water.
  write_text_file("outflow_branch_" + reservoir_branch_number + ".npt",
                  series("outflow of the dam outlet", real_field(sloshing ? 0.0 : c.outlet_flow)));
}

}  // namespace q5::testing
