// The example case with several outlet structures at its dam in place of
// its one outlet: the cards of branch 1's outlets rewritten for them, and the
// dam's outflow series divided among them by fixed shares.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "sources_sinks/selective_file_writer.hpp"

namespace q5::testing {

struct DamOutlet {
  double elevation;  // centre line (m)
  double share;      // part of the dam's scheduled outflow
  int top_layer = 2;
  int bottom_layer = 14;
};

// In the current folder, which holds the example case.
inline void set_dam_outlets(const std::vector<DamOutlet>& outlets) {
  const auto row = [&](auto&& field) {
    std::string s = "branch 1";
    for (const auto& o : outlets) s += field(o);
    return s + "\n";
  };
  const std::string count = int8(static_cast<int>(outlets.size()));
  replace_once("q5_con.npt", "counts         0       1       0", "counts         0" + count + "       0");
  replace_once("q5_con.npt", "branch 1       1     OFF\n", "branch 1" + count + "     OFF\n");
  replace_once("q5_con.npt", "one list per branch\n\nbranch 1     OFF\n",
               "one list per branch\n\n" + row([](const DamOutlet&) { return std::string("     OFF"); }));
  replace_once("q5_con.npt", "branch 1       2\n", row([](const DamOutlet& o) { return int8(o.top_layer); }));
  replace_once("q5_con.npt", "branch 1      14\n", row([](const DamOutlet& o) { return int8(o.bottom_layer); }));
  replace_once("q5_con.npt", "branch 1 105.000\n", row([](const DamOutlet& o) { return real8(o.elevation); }));
  replace_once("q5_con.npt", "branch 1   6.000\n", row([](const DamOutlet&) { return std::string("   6.000"); }));
  std::istringstream series(read_text_file("outflow_branch_1.npt"));
  std::string rewritten;
  std::string line;
  for (int n = 1; std::getline(series, line); ++n) {
    if (n > 3 && line.size() >= 16) {
      const double q = std::stod(line.substr(8, 8));
      line = line.substr(0, 8);
      for (const auto& o : outlets) line += real8(q * o.share);
    }
    rewritten += line + "\n";
  }
  std::ofstream("outflow_branch_1.npt", std::ios::binary | std::ios::trunc) << rewritten;
}

}  // namespace q5::testing
