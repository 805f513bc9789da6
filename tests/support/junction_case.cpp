/*
 * Builds a complete case in the current directory. The control file is joined from two sources,
 * the example's cards rewritten by cards_1_118 and the later cards from ControlFile; the
 * bathymetry comes from the shared two-branch grid, and the remaining inputs are copied from the
 * example, changed or generated as constant series. Since output paths are relative, a relative
 * example_dir is resolved against that same directory.
 */
#include "support/junction_case.hpp"

#include <string>
#include <vector>

#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"
#include "support/two_branch_grid.hpp"

namespace q5::testing {

namespace {

namespace fs = std::filesystem;

constexpr int SEGMENTS = TWO_BRANCH_SEGMENTS;
constexpr int LAYERS = TWO_BRANCH_LAYERS;

// Cards #1-#118 of the example, rewritten for the case: the dam outlet in
// branch 1, which branch 2 joins at segment 5.
std::string cards_1_118(const fs::path& example_dir, const JunctionCase& c) {
  std::string control = two_branch_cards_1_118(read_text_file((example_dir / "q5_con.npt").string()), c.end_day, 1);
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  set_card_line(control, "Card 3 ", 0, data_line("counts", {I(0), I(1), I(0), I(0), I(0), I(0), I(0), I(0)}));
  // branch 2 ends in segment 5 of branch 1
  set_card_line(control, "Card 12 ", 0,
                data_line("branch 1", {I(2), I(7), I(0), I(0), I(1), I(1), I(1), R(0.0, 4), R(0.0, 4)}) + "\n" +
                    data_line("branch 2", {I(10), I(15), I(0), I(5), I(1), I(0), I(1), R(0.0, 4), R(0.0, 4)}));
  return control;
}

// The example's meteorology without wind (columns 25-32 of its data lines),
// so that the inflows alone drive the water.
std::string calm_meteorology(const fs::path& example_dir) {
  const std::string text = read_text_file((example_dir / "meteorology_1.npt").string());
  std::string calm;
  std::size_t start = 0;
  // Copies the text line by line, leaving the first three lines and those too short to hold the
  // whole field as they are.
  for (int line = 1; start < text.size(); ++line) {
    const std::size_t end = text.find('\n', start);
    std::string l = text.substr(start, end - start);
    if (line > 3 && l.size() >= 32) l.replace(24, 8, real_field(0.0, 2));
    calm += l + "\n";
    // The last line may lack a newline. Without this break, npos + 1 would wrap to 0 and the loop
    // would start over from the top.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return calm;
}

}  // namespace

void write_junction_case(const fs::path& example_dir, const JunctionCase& c) {
  std::string control = cards_1_118(example_dir, c);
  ControlFile writer;
  auto& d = writer.dims;
  // The dimensions must be set before control_file_text, which builds the cards from the writer.
  d.water_bodies = 1, d.branches = 2, d.segments = SEGMENTS, d.layers = LAYERS, d.date_capacity = 10;
  const std::string written = control_file_text(writer);
  // Drops whatever the writer puts ahead of card #119, as the rewritten example supplies those
  // cards. If the marker were not found, substr would throw std::out_of_range.
  control += written.substr(written.find("HEAD    #119 line 1"));
  write_text_file("q5_con.npt", control);

  write_text_file("bathymetry_1.npt", two_branch_bathymetry("Bathymetry of the junction case",
                                                             std::vector<double>(SEGMENTS, 112.2)));
  for (const char* name : {"graph.npt", "shade.npt", "wind_sheltering.npt"})
    fs::copy_file(example_dir / name, name, fs::copy_options::overwrite_existing);
  write_text_file("meteorology_1.npt", calm_meteorology(example_dir));
  // Both branches take the example's branch 1 series, so the two inflows differ in their flow and
  // not in temperature.
  for (const char* branch : {"1", "2"}) {
    const std::string b = branch;
    fs::copy_file(example_dir / "inflow_temperature_branch_1.npt", "inflow_temperature_branch_" + b + ".npt",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(example_dir / "inflow_concentration_branch_1.npt", "inflow_concentration_branch_" + b + ".npt",
                  fs::copy_options::overwrite_existing);
  }
  write_text_file("inflow_branch_1.npt", constant_series("upstream inflow of branch 1", real_field(c.main_inflow)));
  write_text_file("inflow_branch_2.npt",
                  constant_series("upstream inflow of branch 2", real_field(c.tributary_inflow)));
  // The outlet draws the sum of the two inflows, by default 10 + 20 = 30 m3/s, so inflow and
  // outflow balance.
  write_text_file("outflow_branch_1.npt",
                  constant_series("outflow of the dam outlet", real_field(c.main_inflow + c.tributary_inflow)));
  write_text_file("outflow_branch_2.npt", constant_series("outflow of branch 2 (no outlet)", real_field(0.0)));
}

}  // namespace q5::testing
