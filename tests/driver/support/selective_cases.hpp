// The example case with the selective withdrawal at its dam, in either
// variant, written into the current folder: the plain one with a tower of
// five ports on the upper outlet and a split of the other two, the blended
// one with a group of four outlets and a tower on a fifth.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "driver/support/selective_lines.hpp"
#include "sources_sinks/selective_mero_file_writer.hpp"

namespace q5::testing {

// The ports of either variant's tower.
inline const double kPorts[] = {112.0, 110.0, 108.0, 106.0, 104.0};

inline const char* const kSelectiveFile =
    "Selective withdrawal of the Harlow example: a tower on the upper outlet,\n"
    "a split between the middle and the lower outlet\n"
    "output\n"
    "output     1.000\n"
    "tower control: switch, number of towers, update interval (days)\n"
    "control\n"
    "control       ON       1   1.000\n"
    "towers: kind, branch, outlet, yearly, start, end, target, ports, port elevations\n"
    "tower\n"
    "tower         ST       1       1     OFF 121.000 160.000  12.500       5 112.000 110.000 108.000 106.000 104.000\n"
    "monitoring: segment, depth, dynamic target\n"
    "monitor\n"
    "monitor        0   0.000      ON\n"
    "submerge\n"
    "submerge\n"
    "submerge      ON\n"
    "split control: switch, number of splits\n"
    "split\n"
    "split         ON       1\n"
    "splits: kind, branch, yearly, start, end, target, count, outlets, dry word\n"
    "split\n"
    "split         ST       1     OFF 125.000 160.000  11.000       2       3       2     OFF\n"
    "critical temperatures: count\n"
    "critical\n"
    "critical       2\n"
    "critical temperatures, one per water body\n"
    "critical\n"
    "crit      10.000\n"
    "crit      12.000\n";

inline const char* const kDynamicFile =
    "Tower 1 target temperatures\n"
    "day     target\n"
    "\n"
    " 121.000  12.500\n"
    " 135.000  11.500\n"
    " 145.000  13.000\n"
    " 200.000  13.000\n";

// The example with outlets at 112, 110 and 103 m taking half, a quarter and
// a quarter of the dam's outflow, and the selective withdrawal on.
inline void set_up_selective_case() {
  copy_example_case();
  replace_once("q5_con.npt", "counts         0       1       0", "counts         0       3       0");
  replace_once("q5_con.npt", "options       10     OFF", "options       10      ON");
  replace_once("q5_con.npt", "branch 1       1     OFF\n", "branch 1       3     OFF\n");
  replace_once("q5_con.npt", "one list per branch\n\nbranch 1     OFF\n",
                        "one list per branch\n\nbranch 1     OFF     OFF     OFF\n");
  replace_once("q5_con.npt", "branch 1       2\n", "branch 1       2       2       2\n");
  replace_once("q5_con.npt", "branch 1      14\n", "branch 1      14      14      14\n");
  replace_once("q5_con.npt", "branch 1 105.000\n", "branch 1 112.000 110.000 103.000\n");
  replace_once("q5_con.npt", "branch 1   6.000\n", "branch 1   6.000   6.000   6.000\n");
  std::istringstream series(read_text_file("outflow_branch_1.npt"));
  std::string rewritten;
  std::string line;
  for (int n = 1; std::getline(series, line); ++n) {
    if (n > 3 && line.size() >= 16) {
      const double q = std::stod(line.substr(8, 8));
      char fields[40];
      std::snprintf(fields, sizeof fields, "%8.3f%8.3f%8.3f", q / 2.0, q / 4.0, q / 4.0);
      line = line.substr(0, 8) + fields;
    }
    rewritten += line + "\n";
  }
  std::ofstream("outflow_branch_1.npt", std::ios::binary | std::ios::trunc) << rewritten;
  std::ofstream("q5_selective.npt", std::ios::binary) << kSelectiveFile;
  std::ofstream("dynselective1.npt", std::ios::binary) << kDynamicFile;
}

// Each outlet's part of the dam's scheduled outflow.
inline constexpr double kShare[] = {0.25, 0.125, 0.125, 0.25, 0.25};

inline std::string five(const std::string& value) { return value + value + value + value + value; }

inline void set_up_blended_case() {
  copy_example_case();
  replace_once("q5_con.npt", "counts         0       1       0", "counts         0       5       0");
  replace_once("q5_con.npt", "options       10     OFF", "options       10    MERO");
  replace_once("q5_con.npt", "branch 1       1     OFF\n", "branch 1       5     OFF\n");
  replace_once("q5_con.npt", "one list per branch\n\nbranch 1     OFF\n",
                        "one list per branch\n\nbranch 1" + five("     OFF") + "\n");
  replace_once("q5_con.npt", "branch 1       2\n", "branch 1" + five("       2") + "\n");
  replace_once("q5_con.npt", "branch 1      14\n", "branch 1" + five("      14") + "\n");
  replace_once("q5_con.npt", "branch 1 105.000\n", "branch 1 112.000 108.000 103.000 106.000 110.000\n");
  replace_once("q5_con.npt", "branch 1   6.000\n", "branch 1" + five("   6.000") + "\n");
  std::istringstream series(read_text_file("outflow_branch_1.npt"));
  std::string rewritten;
  std::string line;
  for (int n = 1; std::getline(series, line); ++n) {
    if (n > 3 && line.size() >= 16) {
      const double q = std::stod(line.substr(8, 8));
      line = line.substr(0, 8);
      for (const double share : kShare) line += real8(q * share);
    }
    rewritten += line + "\n";
  }
  std::ofstream("outflow_branch_1.npt", std::ios::binary | std::ios::trunc) << rewritten;

  BlendedFile f;
  f.tower_word = "      ON";
  TowerLine tower;
  tower.outlet = 5;
  tower.start = 121.0;
  tower.end = 160.0;
  tower.target = 12.5;
  tower.ports = std::vector<double>(std::begin(kPorts), std::end(kPorts));
  tower.submerge = "      ON";
  f.towers = {tower};
  GroupLine group;
  group.start = 120.0;
  group.end = 160.0;
  group.target = 11.0;
  group.outlets = {1, 2, 3, 4};
  group.float_depth = {3.0};
  group.priority = {0, 1, 1, -1};
  f.groups = {group};
  f.critical = {{10.0}, {12.0}};
  write_blended_file(f);
}

}  // namespace q5::testing
