// The grid shared by the generated two-branch cases: one water body of 16
// segments and 15 layers of 1 m, branch 1 over segments 2-7 and branch 2 over
// 10-15, every computational cell 100 m wide, and the small input files they
// write.
#pragma once

#include <string>
#include <vector>

namespace q5::testing {

inline constexpr int TWO_BRANCH_SEGMENTS = 16;
inline constexpr int TWO_BRANCH_LAYERS = 15;

// Fixed-form bathymetry of the grid, with the initial water surface of each
// segment (TWO_BRANCH_SEGMENTS values).
std::string two_branch_bathymetry(const std::string& title, const std::vector<double>& surface);

// A time series holding one value from day 120 to day 400; `value` is its
// 8-column field.
std::string constant_series(const std::string& title, const std::string& value);

// A time series that holds `before` from day 120 to `day`, goes over to
// `after` within `ramp` days and holds it to day 400.
std::string stepped_series(const std::string& title, double before, double day, double ramp, double after);

// Two data lines of a card, one per branch.
std::string two_branches(const std::string& first, const std::string& second);

// Cards #1-#118 of the example's control file `example_control`, rewritten
// for the grid: its dimensions (card 2), the period to `end_day` (card 6),
// the water body (card 13), the branches' switches (cards 17 and 63) and
// the example's dam outlet in branch `outlet_branch`, none in the other
// (cards 23-35). The counts (card 3) and the branch lines (card 12) are the
// case's.
std::string two_branch_cards_1_118(std::string example_control, double end_day, int outlet_branch);

}  // namespace q5::testing
