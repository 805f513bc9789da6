/*
 * Supplies the grid shared by the two-branch cases: its bathymetry, simple time series and the
 * first 118 control cards. The segment ranges in computational, the widths and the cards must
 * describe the same two branches. Text is built from fixed-width fields, so values handed over as
 * strings must already be formatted.
 */
#include "support/two_branch_grid.hpp"

#include <utility>

#include "support/control_file_writer.hpp"

namespace q5::testing {

namespace {

// Segments 1, 8, 9 and 16 are the boundary columns around the branches and get zero widths.
bool computational(int i) { return (i >= 2 && i <= 7) || (i >= 10 && i <= 15); }

}  // namespace

// Ten 8-column fields a line, two heading lines a block.
std::string two_branch_bathymetry(const std::string& title, const std::vector<double>& surface) {
  std::string text = title + "\n";
  const auto block = [&](const std::vector<double>& values) {
    text += "heading\n\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += real_field(values[n]);
      // The second test ends a short last line: 16 values give lines of 10 and 6, while 20 values
      // get no extra break.
      if ((n + 1) % 10 == 0 || n + 1 == values.size()) text += "\n";
    }
  };
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 500.0));
  // Needs one elevation per segment, boundary columns included, as the block's length follows the
  // vector.
  block(surface);
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 1.571));
  block(std::vector<double>(TWO_BRANCH_SEGMENTS, 70.0));
  block(std::vector<double>(TWO_BRANCH_LAYERS, 1.0));
  for (int i = 1; i <= TWO_BRANCH_SEGMENTS; ++i) {
    std::vector<double> widths(TWO_BRANCH_LAYERS, 0.0);
    // Layers count from 1, so layer k sits at index k - 1; layers 1 and 15 stay at zero width as
    // boundaries.
    if (computational(i))
      for (int k = 2; k <= TWO_BRANCH_LAYERS - 1; ++k) widths[static_cast<std::size_t>(k - 1)] = 100.0;
    block(widths);
  }
  return text;
}

std::string constant_series(const std::string& title, const std::string& value) {
  return title + "\nday, value\n\n" + real_field(120.0) + value + "\n" + real_field(400.0) + value + "\n";
}

std::string stepped_series(const std::string& title, double before, double day, double ramp, double after) {
  // For before 2, day 122, ramp 0.5 and after 5 the rows are 120: 2, 122: 2, 122.5: 5 and 400: 5.
  // Days rise only if day is after 120, ramp is positive and their sum is below 400.
  return title + "\nday, value\n\n" + real_field(120.0) + real_field(before) + "\n" + real_field(day) +
         real_field(before) + "\n" + real_field(day + ramp) + real_field(after) + "\n" + real_field(400.0) +
         real_field(after) + "\n";
}

std::string two_branches(const std::string& first, const std::string& second) {
  return data_line("branch 1", {first}) + "\n" + data_line("branch 2", {second});
}

std::string two_branch_cards_1_118(std::string control, double end_day, int outlet_branch) {
  // Cuts off card 119 and what follows, for the caller to append its own. Without that heading,
  // find returns npos and resize throws length_error.
  control.resize(control.find("Card 119 "));
  const auto I = [](int v) { return int_field(v); };
  const auto R = [](double v, int decimals = 3) { return real_field(v, decimals); };
  const auto W = [](const std::string& w) { return word_field(w); };
  // Puts value on the line of the branch with the outlet and other on the remaining one; an
  // outlet_branch other than 1 means branch 2.
  const auto in_outlet_branch = [&](const std::string& value, const std::string& other) {
    return outlet_branch == 1 ? two_branches(value, other) : two_branches(other, value);
  };
  set_card_line(control, "Card 2 ", 0,
                data_line("grid", {I(1), I(2), I(TWO_BRANCH_SEGMENTS), I(TWO_BRANCH_LAYERS), I(1), W("     OFF")}));
  set_card_line(control, "Card 6 ", 0, data_line("period", {R(121.0), R(end_day), I(2023)}));
  set_card_line(control, "Card 13 ", 0, data_line("body 1", {R(44.5), R(122.8), R(100.0), I(1), I(2), I(1)}));
  set_card_line(control, "Card 17 ", 0,
                two_branches(W("      ON") + W("     OFF") + W("     OFF"), W("      ON") + W("     OFF") + W("     OFF")));
  set_card_line(control, "Card 23 ", 0, in_outlet_branch(I(1) + W("     OFF"), I(0) + W("     OFF")));
  const std::pair<const char*, std::string> outlet_lists[] = {
      {"Cards 24-25", W("     OFF")}, {"Cards 26-27", I(2)},     {"Cards 28-29", I(14)},
      {"Cards 30-31", W("        ")}, {"Cards 32-33", R(105.0)}, {"Cards 34-35", R(6.0)}};
  // The branch without an outlet keeps a line with its label alone, in step with its count of 0 on
  // card 23.
  for (const auto& [card, value] : outlet_lists) set_card_line(control, card, 0, in_outlet_branch(value, ""));
  set_card_line(control, "Card 63 ", 0, two_branches(W("     OFF"), W("     OFF")));
  return control;
}

}  // namespace q5::testing
