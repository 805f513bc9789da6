// The example case with the selective withdrawal at its dam, in either
// variant, written into the current folder: the plain one with a tower of
// five ports on the upper outlet and a split of the other two, the blended
// one with a group of four outlets and a tower on a fifth.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/support/dam_outlets.hpp"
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
  replace_once("q5_con.npt", "options       10     OFF", "options       10      ON");
  set_dam_outlets({{.elevation = 112.0, .share = 0.5}, {.elevation = 110.0, .share = 0.25},
                   {.elevation = 103.0, .share = 0.25}});
  std::ofstream("q5_selective.npt", std::ios::binary) << kSelectiveFile;
  std::ofstream("dynselective1.npt", std::ios::binary) << kDynamicFile;
}

// Each outlet's part of the dam's scheduled outflow.
inline constexpr double kShare[] = {0.25, 0.125, 0.125, 0.25, 0.25};

inline void set_up_blended_case() {
  copy_example_case();
  replace_once("q5_con.npt", "options       10     OFF", "options       10    MERO");
  std::vector<DamOutlet> outlets;
  const double elevations[] = {112.0, 108.0, 103.0, 106.0, 110.0};
  for (int n = 0; n < 5; ++n) outlets.push_back({.elevation = elevations[n], .share = kShare[n]});
  set_dam_outlets(outlets);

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
