#include "support/two_branch_grid.hpp"

#include "support/control_file_writer.hpp"

namespace q5::testing {

namespace {

bool computational(int i) { return (i >= 2 && i <= 7) || (i >= 10 && i <= 15); }

}  // namespace

// Ten 8-column fields a line, two heading lines a block.
std::string two_branch_bathymetry(const std::string& title, const std::vector<double>& surface) {
  std::string text = title + "\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_field(values[n]);
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 500.0));
  block(surface);
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 1.571));
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 70.0));
  block(std::vector<double>(TWO_BRANCH_LAYERS, 1.0));
  for (int i = 1; i <= TWO_BRANCH_SEGMENTS; ++i) {
    std::vector<double> widths(TWO_BRANCH_LAYERS, 0.0);
    if (computational(i))
      for (int k = 2; k <= TWO_BRANCH_LAYERS - 1; ++k) widths[static_cast<std::size_t>(k - 1)] = 100.0;
    block(widths);
  }
  return text;
}

std::string constant_series(const std::string& title, const std::string& value) {
  return title + "\nday, value\n\n" + real_field(120.0) + value + "\n" + real_field(400.0) + value + "\n";
}

std::string two_branches(const std::string& first, const std::string& second) {
  return data_line("branch 1", {first}) + "\n" + data_line("branch 2", {second});
}

}  // namespace q5::testing
