/*
 * Generates a one-branch case of any number of segments and layers in a given directory, starting
 * from the example's files. The group counts are settled first, because the control cards, the
 * constituent numbering and the output description all depend on them. The example's cards before
 * #119 are edited in place, and ControlFile supplies the rest, steered by a callback that answers
 * for single fields. Files that depend on the grid or the constituent count are generated; the
 * others are copied.
 */
#include "support/scaled_example_case.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

// Checks first so that a missing example file stops the run with its path in the message.
std::string read_file(const fs::path& path) {
  if (!fs::exists(path)) throw std::runtime_error("cannot read " + path.string());
  return read_text_file(path.string());
}

void write_file(const fs::path& path, const std::string& text) { write_text_file(path.string(), text); }

// Replaces the first line that starts with `start` by `line`.
void replace_line(std::string& text, const std::string& start, const std::string& line) {
  // The leading newline ties the match to the start of a line, which also means that the very
  // first line of the text can't be replaced. The newline that ends the replaced line stays.
  const std::size_t found = text.find('\n' + start);
  if (found == std::string::npos) throw std::runtime_error("the example has no line \"" + start + "\"");
  const std::size_t at = found + 1;
  text.replace(at, text.find('\n', at) - at, line);
}

// 8-column fields of a data line after its label.
std::string fields(const std::string& label, const std::vector<int>& values) {
  std::string line = label;
  // Pads or cuts the label to eight columns: "grid" gets four blanks, "branch 1" fits exactly.
  line.resize(8, ' ');
  for (int v : values) line += int_field(v);
  return line;
}

// The width is a minimum: a longer number widens its field and pushes the following ones to the
// right. Width 0 gives the bare number.
std::string real_text(double value, int decimals, int width = 8) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// Bottom active layer of segment i: from a third of the depth upstream to the
// layer above the bottom boundary layer at the dam.
int bottom_layer(const ScaledCase& c, int i) {
  const int first = c.layers / 3 + 1;
  const int last = c.layers - 1;
  // Multiplies before the integer division, since dividing first would give 0 for the segments
  // short of the dam. With 12 layers and 11 segments the bottom runs from layer 5 at segment 2 to
  // layer 11 at segment 10; segment 5 gets 5 + 6 * 3 / 8 = 7. The max avoids dividing by zero when
  // there are three segments.
  return first + (last - first) * (i - 2) / std::max(c.segments - 3, 1);
}

// Fixed-form bathymetry: ten 8-column fields a line, two heading lines a block.
std::string bathymetry(const ScaledCase& c, double surface) {
  std::string text = "Bathymetry of the scaled example\n";
  const auto block = [&](const std::vector<double>& values, int decimals) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_text(values[n], decimals);
      // Ends the line after each tenth value and after the last one; a block of exactly 20 values
      // therefore gets two lines and no empty third.
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  const std::size_t segments = static_cast<std::size_t>(c.segments);
  block(std::vector<double>(segments, 500.0), 3);
  block(std::vector<double>(segments, surface), 3);
  block(std::vector<double>(segments, 1.571), 3);
  // Must agree with the control file: 0.03 goes with the MANN line that write_scaled_example_case
  // sets, 70 with the example's own body line.
  block(std::vector<double>(segments, c.manning_friction ? 0.03 : 70.0), 3);
  block(std::vector<double>(static_cast<std::size_t>(c.layers), 1.0), 3);
  for (int i = 1; i <= c.segments; ++i) {
    // Widths that stay 0 mark inactive cells: the two boundary segments, layer 1 and the layers
    // below the segment's bottom.
    std::vector<double> widths(static_cast<std::size_t>(c.layers), 0.0);
    const bool boundary = i == 1 || i == c.segments;
    if (!boundary) {
      const int kb = bottom_layer(c, i);
      // The top width grows linearly from 120 at segment 2 to 640 at the last active segment; with
      // 11 segments, segment 6 has 120 + 520 * 4 / 8 = 380.
      const double top = 120.0 + 520.0 * (i - 2) / std::max(c.segments - 3, 1);
      for (int k = 2; k <= kb; ++k) {
        // Narrows linearly downward from the full width in layer 2, and stays above a fifth of it.
        // With the bottom in layer 5, that layer has 1 - 0.8 * 3 / 4 = 0.4 of the top width.
        widths[static_cast<std::size_t>(k - 1)] = top * (1.0 - 0.8 * (k - 2) / std::max(kb - 1, 1));
      }
    }
    block(widths, 3);
  }
  return text;
}

}  // namespace

// "graph.npt" for any constituent count.
std::string output_description(int constituents) {
  const auto line = [](const std::string& name) {
    std::string text = name;
    // A fixed length keeps the text that follows in the same columns, whether the number has one
    // digit or two.
    text.resize(44, ' ');
    return text + " (F10.3)    1.000     0.0     0.0      ON\n";
  };
  std::string text = "Output description\nName, units\nHydrodynamic quantities\n";
  for (int j = 1; j <= 15; ++j) text += line("Hydro " + std::to_string(j) + ", -");
  text += "Constituents\nName, units\n";
  for (int j = 1; j <= constituents; ++j) text += line("Constituent " + std::to_string(j) + ", g/m^3");
  text += "Derived constituents\nName, units\n";
  for (int j = 1; j <= 23; ++j) text += line("Derived " + std::to_string(j) + ", -");
  return text;
}



std::string shade_for_segments(const fs::path& example_dir, int segments) {
  const std::string example = read_file(example_dir / "shade.npt");
  std::istringstream lines(example);
  std::string text, line, segment_line;
  for (int n = 0; n < 3 && std::getline(lines, line); ++n) text += line + "\n";
  std::getline(lines, segment_line);  // segment 1: the values every segment takes
  // Swaps the segment number in the first eight columns and keeps the rest of segment 1's row.
  for (int i = 1; i <= segments; ++i) text += int_field(i) + segment_line.substr(8) + "\n";
  return text;
}

std::string wind_sheltering_for_segments(int segments) {
  std::string text = "Wind sheltering of the scaled example\nDay, coefficient of every segment\n\n";
  for (double day : {120.0, 400.0}) {
    std::string line = real_text(day, 3);
    for (int i = 1; i <= segments; ++i) {
      // Nine coefficients a line; the rest continue on lines with eight blanks in place of the
      // day. With 20 segments a day takes three lines, of 9, 9 and 2. The test i > 1 prevents a
      // break before the first value.
      if (i > 1 && (i - 1) % 9 == 0) {
        text += line + "\n";
        line = std::string(8, ' ');
      }
      line += real_text(1.0, 2);
    }
    text += line + "\n";
  }
  return text;
}


void write_scaled_example_case(const fs::path& example_dir, const fs::path& dir, const ScaledCase& c) {
  // every_group takes precedence: it gives three groups of each kind and disregards the
  // oxygen_and_algae settings. With neither flag the counts are 0.
  const int groups = c.every_group ? 3 : 0;
  const bool oxygen_and_algae = !c.every_group && c.oxygen_and_algae;
  const int algae = oxygen_and_algae ? c.algal_groups : groups;
  const int solids = oxygen_and_algae ? c.suspended_solids_groups : groups;
  const bool tracer = oxygen_and_algae && c.tracer_and_dissolved_gas;
  // The tracer and the dissolved gas come first as generics 1 and 2, and the extra generics follow
  // them.
  const int generics = oxygen_and_algae ? (tracer ? 2 : 0) + c.extra_generics : groups;
  const int cbod = oxygen_and_algae ? c.cbod_groups : groups;
  const int zooplankton = oxygen_and_algae ? c.zooplankton_groups : groups;
  std::string control = read_file(example_dir / "q5_con.npt");
  replace_line(control, "grid ", fields("grid", {1, 1, c.segments, c.layers, 1}) + "     OFF");
  const int macrophytes = oxygen_and_algae && c.macrophytes ? 1 : groups;
  const int epiphyton = oxygen_and_algae ? c.epiphyton_groups : groups;
  replace_line(control, "groups ", fields("groups", {generics, solids, algae, epiphyton, cbod, macrophytes, zooplankton}));
  // The numbers are part of the search text so that the match is the branch's geometry row and not
  // another line labelled "branch 1". The last segment is a boundary, so the branch ends one
  // before it.
  replace_line(control, "branch 1       2      15",
               fields("branch 1", {2, c.segments - 1, 0, 0, 1, 1, 1}) + "  0.0000  0.0000");
  if (c.manning_friction) {
    replace_line(control, "body 1     1.000   1.000   0.300",
                 "body 1     1.000   1.000   0.300  11.500   0.010   1.000    MANN   0.001");
  }
  // Cuts the example off before card 119; the writer's cards are appended further down.
  control.resize(control.find("Card 119 "));

  ControlFile writer;
  auto& d = writer.dims;
  d.water_bodies = 1, d.branches = 1, d.segments = c.segments, d.layers = c.layers;
  d.structures = 1, d.date_capacity = 10;
  d.algae = groups;
  d.epiphyton = epiphyton;
  d.macrophytes = macrophytes;
  d.cbod = cbod;
  d.zooplankton = zooplankton;
  d.generics = generics;
  d.suspended_solids = solids;
  if (c.every_group) {
    writer.cards_119_237.constituents = "      ON";
    // 200 entries are more than the 43 constituents that three groups of each kind make.
    writer.cards_119_237.constituent_switch.assign(200, "      ON");
  }
  if (oxygen_and_algae) {
    // Dissolved solids, the generics, the suspended solids, the ten nutrients
    // and organic matter, the algal groups, dissolved oxygen, then inorganic
    // carbon and alkalinity.
    d.algae = algae;
    d.epiphyton = epiphyton;
    // Constituent numbers count from 1 and shift with the group counts. With 2 generics and one
    // group each of solids, CBOD, algae and zooplankton: solids 4, nutrients 5 to 10, organic
    // matter 11 to 14, CBOD with its P and N 15 to 17, algae 18, oxygen 19, inorganic carbon 20,
    // alkalinity 21, zooplankton 22, pools 23 to 30.
    const int first_solids = 2 + generics;
    const int first_cbod = 12 + generics + solids;
    const int first_algae = first_cbod + 3 * cbod, oxygen = first_algae + algae;
    const int tic = oxygen + 1, alkalinity = oxygen + 2;
    const int first_zooplankton = alkalinity + 1, first_pool = first_zooplankton + zooplankton;
    const bool carbonate = c.carbonate_ph;
    auto& cards = writer.cards_119_237;
    cards.constituents = "      ON";
    cards.constituent_switch.assign(static_cast<std::size_t>(first_pool + 7), "     OFF");
    // Both ends are included, and a range whose last lies below its first switches nothing on, as
    // happens with no CBOD or zooplankton groups.
    const auto switch_on = [&](int first, int last) {
      for (int jc = first; jc <= last; ++jc) cards.constituent_switch[static_cast<std::size_t>(jc - 1)] = "      ON";
    };
    switch_on(first_cbod, first_algae - 1);
    switch_on(first_zooplankton, first_pool - 1);
    for (int jc = 1; jc < first_solids; ++jc) cards.constituent_switch[static_cast<std::size_t>(jc - 1)] = "      ON";
    for (int jc = first_algae; jc <= oxygen; ++jc) cards.constituent_switch[static_cast<std::size_t>(jc - 1)] = "      ON";
    for (int jc = first_solids; jc < first_solids + solids; ++jc) {
      cards.constituent_switch[static_cast<std::size_t>(jc - 1)] = "      ON";
    }
    // Phosphate, ammonium, nitrate, dissolved and particulate silica, iron.
    const int first_nutrient = first_solids + solids, last_nutrient = first_nutrient + 5;
    const double nutrients[] = {0.02, 0.05, 0.3, 3.0, 0.2, 0.1};
    const bool with_nutrients = c.inorganic_nutrients;
    if (with_nutrients) {
      for (int jc = first_nutrient; jc <= last_nutrient; ++jc) {
        cards.constituent_switch[static_cast<std::size_t>(jc - 1)] = "      ON";
      }
    }
    // LDOM, RDOM, LPOM, RPOM and the eight P and N pools.
    const int first_organic = last_nutrient + 1;
    const double organic[] = {1.0, 2.0, 0.5, 1.0};
    const bool with_organic = c.organic_matter;
    // The pools split up the organic matter, so they stay off without it.
    const bool with_pools = with_organic && c.organic_pools;
    if (with_organic) switch_on(first_organic, first_organic + 3);
    if (with_pools) switch_on(first_pool, first_pool + 7);
    if (carbonate) {
      cards.constituent_switch[static_cast<std::size_t>(tic - 1)] = "      ON";
      cards.constituent_switch[static_cast<std::size_t>(alkalinity - 1)] = "      ON";
    }
    constexpr double PLANTS = 0.1;  // g/m3 of macrophytes at the start
    const bool resuspension = c.resuspension, sediment = c.sediment, plants = c.macrophytes;
    const double tracer_settling = c.tracer_settling;
    const bool inert_epiphyton = c.inert_epiphyton, kept = c.nutrients_kept_in_the_water;
    // The starting concentration of constituent `item` where the case gives one.
    const auto initial = [=](int item) -> std::optional<double> {
      if (item == oxygen) return 9.0;
      if (item >= first_algae && item < oxygen) return 0.5;
      if (item >= first_solids && item < first_solids + solids) return 5.0;
      if (with_nutrients && item >= first_nutrient && item <= last_nutrient) return nutrients[item - first_nutrient];
      if (with_organic && item >= first_organic && item < first_organic + 4) return organic[item - first_organic];
      // The pools at the fixed contents of card #179 (P 0.005, N 0.08).
      if (with_pools && item >= first_pool && item < first_pool + 8) {
        const int n = item - first_pool;
        // n % 4 finds the compartment that the pool belongs to; the first four pools are P, the
        // last four N. Pool n = 5 is the N of RDOM: 2.0 * 0.08 = 0.16.
        return organic[n % 4] * (n < 4 ? 0.005 : 0.08);
      }
      if (item >= first_cbod && item < first_algae) {
        // The CBOD numbers run through all groups, then their P, then their N. With two groups,
        // offsets 0 and 1 start at 2.0, 2 and 3 at 0.008, 4 and 5 at 0.12.
        const int block = (item - first_cbod) / std::max(cbod, 1);
        return block == 0 ? 2.0 : block == 1 ? 0.008 : 0.12;
      }
      if (item >= first_zooplankton && item < first_pool) return 0.1;
      if (tracer && item == 2) return 1.0;
      if (tracer && item == 3) return 14.0;
      if (carbonate && item == tic) return 30.0;
      if (carbonate && item == alkalinity) return 120.0;
      return std::nullopt;
    };
    // Taken after the last switch is set, since both the inflow columns and the inflow switches of
    // card #132 follow this copy.
    const std::vector<std::string> switches = cards.constituent_switch;
    const bool inflow_constituents = c.inflow_constituents;
    if (inflow_constituents) {
      std::string values;
      for (std::size_t jc = 1; jc <= switches.size(); ++jc) {
        if (switches[jc - 1] != "      ON") continue;
        // Columns go in ascending constituent number, at 1.5 times the start value, so oxygen
        // enters at 13.5. A constituent without a start value gets 0 to hold its column.
        values += "," + real_text(1.5 * initial(static_cast<int>(jc)).value_or(0.0), 4, 0);
      }
      write_file(dir / "inflow_concentration_branch_1.npt",
                 "$inflow concentrations of the scaled example\nday, each simulated constituent (g/m3)\n\n120.0" +
                     values + "\n400.0" + values + "\n");
    }
    const auto own_field = c.field;
    // Captures by copy because control_file_text runs after this block's locals are gone. The
    // first match wins, so the order of the tests matters.
    cards.field = [=](int card, int item, int field, FieldKind) -> std::optional<std::string> {
      if (own_field) {
        // The case's own callback is asked first and overrides everything below; an empty answer
        // falls through.
        if (auto text = own_field(card, item, field)) return text;
      }
      if (kept && ((card == 145 && field == 5) || (card == 154 && field == 5) || (card == 178 && field == 4) ||
                   (card == 183 && field == 1) || (card == 184 && field == 1) || (card == 186 && field <= 2) ||
                   (card == 189 && field == 2))) {
        return real_field(0.0);
      }
      if (plants && card == 165 && item == 1 && field == 1) return word_field("      ON");
      if (epiphyton > 0 && (card == 148 || card == 149)) return word_field("      ON");
      if (inert_epiphyton && card == 154 && field <= 5) return real_field(0.0);
      if (plants && card == 169 && item == 1 && field == 1) return real_field(PLANTS);
      if (plants && card == 174 && field == 4) return real_field(0.3);
      if (card == 144 && field == 2 && resuspension) return word_field("      ON");
      if (card == 144 && field == 3) return real_field(0.1);
      if (card == 197 && (field == 1 || field == 9) && sediment) return word_field("      ON");
      // #143, the generic coefficients: the gas exchanges at the oxygen
      // transfer velocity toward the nitrogen saturation.
      if (card == 143 && tracer && item == 2 && field == 6) return real_field(1.0);
      if (card == 143 && tracer && item == 2 && field == 7) return real_field(-1.0);
      // On card #143 the item is the generic's number, not the constituent's: item 1 is the
      // tracer, which is constituent 2 on card #128.
      if (card == 143 && tracer && item == 1 && field == 4) return real_field(tracer_settling);
      // Must stay behind the other tests for card #143, as it zeroes whatever they leave.
      if (card == 143) return real_field(0.0);
      if (carbonate && card == 122 && item == 20 && field == 1) return std::string("      ON");  // pH
      // #132, the inflow switch of each constituent: the simulated ones.
      if (inflow_constituents && card == 132 && item <= static_cast<int>(switches.size()) &&
          switches[static_cast<std::size_t>(item - 1)] == "      ON") {
        return word_field("      ON");
      }
      if (card != 128) return std::nullopt;  // initial concentrations, one row per constituent
      if (const auto value = initial(item)) return real_field(*value);
      return std::nullopt;
    };
  } else if (c.field) {
    // Without the oxygen and algae setup, the case's own callback alone decides on fields.
    const auto own_field = c.field;
    writer.cards_119_237.field = [=](int card, int item, int field, FieldKind) { return own_field(card, item, field); };
  }
  writer.cards_119_237.wq_update_interval = c.wq_update_interval;
  if (c.limiting_factor_output) writer.cards_119_237.limiting_factor_output = "      ON";
  // Needs the dimensions, switches and callback complete, since the text is generated here.
  const std::string written = control_file_text(writer);
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_file(dir / "q5_con.npt", control);

  // Dissolved solids, generics, suspended solids, ten nutrients and organic
  // matter, CBOD with its P and N, algae, DO, TIC, alkalinity, zooplankton and
  // the eight organic P and N pools.
  const int constituents = 1 + generics + solids + 10 + 3 * cbod + algae + 3 + zooplankton + 8;
  // Counts constituents that are switched off as well, because the description has a line for
  // each; without any groups that makes 22.
  write_file(dir / "graph.npt", output_description(constituents));
  // The surface lies 0.8 m below the top of layers - 2 active layers of 1 m above 100 m; with 15
  // layers that is 112.2 m.
  write_file(dir / "bathymetry_1.npt", bathymetry(c, 100.0 + c.layers - 2 - 0.8));
  write_file(dir / "shade.npt", shade_for_segments(example_dir, c.segments));
  write_file(dir / "wind_sheltering.npt", wind_sheltering_for_segments(c.segments));
  for (const char* name : {"meteorology_1.npt", "inflow_branch_1.npt", "inflow_temperature_branch_1.npt",
                           "inflow_concentration_branch_1.npt", "outflow_branch_1.npt"}) {
    // The inflow concentrations were already generated above, and the overwriting copy would
    // replace them with the example's.
    if (oxygen_and_algae && c.inflow_constituents && std::string(name) == "inflow_concentration_branch_1.npt") continue;
    fs::copy_file(example_dir / name, dir / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace q5::testing
