/*
 * Builds the case in two halves that must describe the same grid and structures: cards_1_118 edits
 * the example's cards, and ControlFile generates the rest from its dimensions.
 * write_structures_case joins them, then writes the bathymetry and the series the cards call for.
 * The options in StructuresCase steer both halves, so a change to a count or a group belongs in
 * both.
 */
#include "support/structures_case.hpp"

#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/nutrient_constituents.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_branch_grid.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

constexpr int SEGMENTS = TWO_BRANCH_SEGMENTS;
constexpr int LAYERS = TWO_BRANCH_LAYERS;

// Cards #1-#118 of the example, rewritten for the case: the dam outlet in
// branch 2, and a pipe, a spillway, a gate and a pump between the branches.
std::string cards_1_118(const fs::path& example_dir, const StructuresCase& c) {
  std::string control = two_branch_cards_1_118(read_text_file((example_dir / "q5_con.npt").string()), c.end_day, 2);
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  const auto W = [](const std::string& w) { return word_field(w); };
  // Segment 0 stands for no weir. The same test sets internal_weirs in the writer's dimensions,
  // and the two counts must agree.
  const int weirs = c.internal_weir_segment == 0 ? 0 : 1;
  set_card_line(control, "Card 3 ", 0, data_line("counts", {I(0), I(1), I(weirs), I(0), I(1), I(1), I(1), I(1)}));
  // The third and fourth numbers are the segments giving the upstream and downstream heads, 0 for
  // none. End to end, branch 1 names 10 and branch 2 names 7, and receiver_head_segment is then
  // ignored.
  set_card_line(control, "Card 12 ", 0,
                data_line("branch 1", {I(2), I(7), I(0), I(c.end_to_end ? 10 : 0), I(1), I(0), I(1), R(0.0, 4),
                                       R(0.0, 4)}) +
                    "\n" +
                    data_line("branch 2", {I(10), I(15), I(c.end_to_end ? 7 : c.receiver_head_segment), I(0), I(0),
                                           I(1), I(1),
                                           R(0.0, 4), R(0.0, 4)}));
  if (weirs == 1) {
    set_card_line(control, "Card 50 ", 0, data_line("weir 1", {I(c.internal_weir_segment)}));
    // layers 7 (107..108 m) to 14, the bottom layer: top and bottom are layer numbers
    set_card_line(control, "Card 51 ", 0, data_line("weir 1", {R(7.0)}));
    set_card_line(control, "Card 52 ", 0, data_line("weir 1", {R(14.0)}));
  }
  // lateral: from segments 7, 5, 6 and 4 into 13, 11, 12 and 11; at the end:
  // all from 7 into 10
  const bool end = c.at_branch_end;
  const auto from = [&](int lateral_segment) { return I(end ? 7 : lateral_segment); };
  const auto to = [&](int lateral_segment) { return I(end ? 10 : lateral_segment); };
  // Chosen by the same flag as the segments, so a structure marked DOWN also runs from 7 to 10.
  const std::string lateral = W(end ? "    DOWN" : "     LAT");
  // One end of a structure: placed by density, with no elevations given, over layers 2 to 14, the
  // full range of layers that have width. The joined text is used for both the upstream and the
  // downstream card.
  const std::string side = W(" DENSITY") + R(0.0) + R(0.0) + I(2) + I(14);
  // The invert falls 0.5 m over the 200 m towards branch 2.
  set_card_line(control, "Card 36 ", 0,
                data_line("pipe 1", {from(7), to(13), R(106.0), R(105.5), R(1.0), R(200.0), R(0.015), R(0.5), lateral,
                                     W("     OFF")}));
  set_card_line(control, "Card 37 ", 0, data_line("pipe 1", {side}));
  set_card_line(control, "Card 38 ", 0, data_line("pipe 1", {side}));
  // The crest of 111.8 m lies 0.4 m below the starting surface of branch 1 and 0.1 m above that of
  // branch 2, so water can spill from the first day.
  set_card_line(control, "Card 39 ", 0,
                data_line("spill 1", {from(5), to(11), R(111.8), R(6.0), R(1.5), R(0.0), R(0.0), lateral}));
  set_card_line(control, "Card 40 ", 0, data_line("spill 1", {side}));
  set_card_line(control, "Card 41 ", 0, data_line("spill 1", {side}));
  set_card_line(control, "Card 42 ", 0, data_line("spill 1", {W("     OFF"), I(1), R(0.0), R(0.0), R(0.0)}));
  set_card_line(control, "Card 43 ", 0,
                data_line("gate 1", {from(6), to(12), R(108.0), R(1.0), R(0.5), R(1.0), R(0.0), R(0.0), R(0.0), lateral}));
  // OPENING goes with gate_settings.npt, whose constant 1.0 is an opening in metres.
  set_card_line(control, "Card 44 ", 0,
                data_line("gate 1", {R(0.0), R(0.0), R(0.0), R(0.0), W(" OPENING"), W("     OFF")}));
  set_card_line(control, "Card 45 ", 0, data_line("gate 1", {side}));
  set_card_line(control, "Card 46 ", 0, data_line("gate 1", {side}));
  set_card_line(control, "Card 47 ", 0, data_line("gate 1", {W("     OFF"), I(1), R(0.0), R(0.0), R(0.0)}));
  // Branch 1 starts at 112.2 m, above the 111 m at which the pump switches on. Days 121 to 200
  // bound its operation, so a longer run needs a later end here.
  set_card_line(control, "Card 48 ", 0,
                data_line("pump 1", {from(4), to(11), R(107.0), R(121.0), R(200.0), R(111.0), R(110.0), R(3.0), lateral,
                                     W("     OFF")}));
  set_card_line(control, "Card 49 ", 0, data_line("pump 1", {side}));
  if (c.nutrients) {
    // The 1 is the single algal group, matching the argument of nutrient_constituents below.
    set_card_line(control, "Card 4 ", 0, data_line("groups", {I(0), I(0), I(1), I(0), I(0), I(0), I(0)}));
    std::string balances = data_line("body 1", {W("      ON"), W("      ON"), W("      ON"), W("     OFF"),
                                                W("     OFF"), W("     OFF")});
    set_card_line(control, "Card 15 ", 0, balances);  // no evaporation
    set_card_line(control, "Card 97 ", 0, data_line("body 1", {W("      ON"), I(1), W("     OFF")}));
    set_card_line(control, "Cards 100-101", 0, data_line("body 1", {R(0.25)}));
  }
  return control;
}

}  // namespace

void write_structures_case(const fs::path& example_dir, const StructuresCase& c) {
  // Built first, because the generated cards are appended to this text.
  std::string control = cards_1_118(example_dir, c);
  ControlFile writer;
  auto& d = writer.dims;
  // These repeat the counts of cards 2 and 3, since the writer sizes its own cards by them.
  d.water_bodies = 1, d.branches = 2, d.segments = SEGMENTS, d.layers = LAYERS;
  d.structures = 1, d.gates = 1, d.spillways = 1, d.pipes = 1, d.pumps = 1, d.date_capacity = 10;
  d.internal_weirs = c.internal_weir_segment == 0 ? 0 : 1;
  // Has to come before control_file_text, which turns the writer's state into text.
  if (c.nutrients) nutrient_constituents(writer, 1);
  const std::string written = control_file_text(writer);
  // Keeps only the writer's cards from #119 on. If the heading were not found, substr would throw
  // out_of_range rather than join the wrong halves.
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_text_file("q5_con.npt", control);

  std::vector<double> surface;
  // The 0.5 m step between the branches gives the structures a head difference at the start. With
  // 1 m layers over a bed at 100 m, 112.2 lies in layer 2 and 111.7 in layer 3.
  for (int i = 1; i <= SEGMENTS; ++i) surface.push_back(i <= 8 ? 112.2 : 111.7);
  write_text_file("bathymetry_1.npt", two_branch_bathymetry("Bathymetry of the two-branch structures case", surface));
  // dissolved solids, ten nutrients and organic matter, the algae, DO, TIC, ALK, eight pools
  if (c.nutrients) write_text_file("graph.npt", output_description(1 + 10 + 1 + 3 + 8));
  // With nutrients on, graph.npt has just been written for 23 constituents, and copying the
  // example's would overwrite it. The std::string makes the comparison one of text, not of
  // pointers.
  for (const char* name : {"graph.npt", "shade.npt", "wind_sheltering.npt", "meteorology_1.npt"})
    if (!(c.nutrients && std::string(name) == "graph.npt"))
      fs::copy_file(example_dir / name, name, fs::copy_options::overwrite_existing);
  // every branch without an upstream head reads an inflow: branch 2's is none
  for (const char* branch : {"1", "2"}) {
    const std::string b = branch;
    // Branch 2 gets branch 1's temperatures under its own file name; its inflow is zero.
    fs::copy_file(example_dir / "inflow_temperature_branch_1.npt", "inflow_temperature_branch_" + b + ".npt",
                  fs::copy_options::overwrite_existing);
    if (c.nutrients)
      write_text_file("inflow_concentration_branch_" + b + ".npt", nutrient_inflow_concentrations(1));
    else
      fs::copy_file(example_dir / "inflow_concentration_branch_1.npt", "inflow_concentration_branch_" + b + ".npt",
                    fs::copy_options::overwrite_existing);
  }
  fs::copy_file(example_dir / "inflow_branch_1.npt", "inflow_branch_1.npt", fs::copy_options::overwrite_existing);
  write_text_file("inflow_branch_2.npt", constant_series("no upstream inflow of branch 2", real_field(0.0)));
  write_text_file("outflow_branch_1.npt", constant_series("outflow of branch 1 (no outlet)", real_field(0.0)));
  write_text_file("outflow_branch_2.npt",
                  constant_series("outflow of the outlet of branch 2", real_field(c.outlet_flow)));
  write_text_file("gate_settings.npt", constant_series("gate opening (m)", real_field(1.0)));
}

}  // namespace q5::testing
