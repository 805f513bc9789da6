// Test support: the control-file cards #6-#118 (run time, water bodies,
// branches, structures, withdrawals, tributaries and output control).
//
// Fields that the reader only stores are written as sentinels that name their
// card, item and field (sentinel_real, sentinel_int, sentinel_word), so a test
// can tell that each value landed where its card puts it. Fields with a
// meaning the reader checks or uses (segments, counts, branch ranges,
// roughness) come from the description below.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace q5::testing {

// 1000 card + 20 item + field (item < 50, field < 20), a whole number: exact
// in its 8-column field. For list cards the field is the position in the list.
double sentinel_real(int card, int item, int field);
// A field that must hold a fraction (0 to 1) gets a code of its own in that
// range: (20 * item + field) / 1000.
double sentinel_fraction(int card, int item, int field);
int sentinel_int(int card, int item, int field);
// "C<card>:<20 item + field>", right-justified in 8 columns.
std::string sentinel_word(int card, int item, int field);

struct BranchLayout {
  int us = 2, ds = 4;  // computational segments
  int outlets = 0;     // card #23
};

// What the writer puts on these cards; the defaults give a valid file for
// the counts of the Dimensions.
struct Cards6to118 {
  double start_day = 60.0, end_day = 61.5;
  int calendar_year = 2009;
  double dltmin = 1.0;
  std::string timestep_interpolation = "      ON";
  int timestep_count = 1;  // schedule entries k: day start+k-1, step 100k s, fraction 0.9
  // Non-empty: the largest steps (card #9) and the fractions (card #10) of
  // entries 1, 2, ... in place of the defaults above.
  std::vector<double> maximum_steps, fractions;

  // Empty: the branches share the segments evenly in consecutive blocks, each
  // with a boundary segment at both ends.
  std::vector<BranchLayout> branches;
  // Empty: water body j holds branch j, the last one all remaining branches.
  std::vector<std::pair<int, int>> water_body_branches;
  std::vector<double> wind_roughness;  // card #21 per water body; empty: 0.0
  std::vector<double> wall_roughness;  // card #22 per water body; empty: 0.05 j

  // Output control. date counts per water body (empty: 0 for every kind and body).
  std::vector<int> snapshot_dates, screen_dates, profile_dates, spreadsheet_dates, vector_dates, contour_dates,
      flux_dates;
  std::vector<std::vector<int>> snapshot_segments, profile_segments, spreadsheet_segments;  // per water body
  int time_series_dates = 0;
  std::vector<std::pair<int, double>> time_series_locations;  // segment, depth (m; -k: layer k)
  int withdrawal_output_dates = 0;
  std::vector<int> withdrawal_output_segments;
  int restart_dates = 0;
  std::string restart_in = "     OFF";

  // Segment of every weir, withdrawal, tributary and structure (a valid one).
  int structure_segment = 2;
};

// The layout the writer uses for `branches` / `water_body_branches` when the
// description leaves them empty.
std::vector<BranchLayout> branch_layouts(const Cards6to118& cards, int branch_count, int segment_count);
std::vector<std::pair<int, int>> water_body_ranges(const Cards6to118& cards, int water_body_count, int branch_count);

}  // namespace q5::testing
