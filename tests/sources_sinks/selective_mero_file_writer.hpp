// Test support: "q5_selective.npt" in the blended layout, written from
// tables, and the groups' dynamic target files.
#pragma once

#include <type_traits>
#include <utility>

#include "sources_sinks/selective_file_writer.hpp"

namespace q5::testing {

// Builds the blended layout on top of the shared tower sections: a blending line, one line per
// group, seven list sections with one line per group each, then the critical temperatures. A
// group's lists all get the same length, which follows from its outlet count, so a test may fill
// in a few entries and leave the rest to be padded. The count can also be set apart from the
// listed outlets, which is how tests produce bad counts.
struct GroupLine {
  std::string kind = "      ST";
  int branch = 1;
  std::string yearly = "     OFF";
  double start = 0.0;
  double end = 1000.0;
  double target = 15.0;
  std::string dynamic = "     OFF";
  std::string dry = "      ON";
  // Far from the small negative counts that tests write on purpose, such as -2, which must reach
  // the file unchanged.
  static constexpr int AS_LISTED = -1000;
  int count = AS_LISTED;  // the count written; AS_LISTED: the number of outlets listed
  std::string even = "     OFF";
  std::vector<int> outlets = {1, 2};
  // per outlet; a missing entry is written as 0
  std::vector<double> float_depth, minimum_flow, minimum_head, maximum_head, maximum_flow;
  std::vector<int> priority;
  int outlet_count() const { return count != AS_LISTED ? count : static_cast<int>(outlets.size()); }
  // list fields written: none for a negative count
  int list_length() const { return outlet_count() > 0 ? outlet_count() : 0; }
};

struct BlendedFile {
  double output_interval = 1.0;
  std::string tower_word = "     OFF";
  double update_interval = 1.0;
  std::vector<TowerLine> towers;
  std::string blending_word = "      ON";
  double blending_interval = 1.0;
  double tolerance = 0.05;
  std::vector<GroupLine> groups;
  std::vector<std::vector<double>> critical;  // one row per critical temperature, one value per water body
};

// Pads or cuts the values to the list length: outlets {1, 2} with a count of 11 give 1, 2 and nine
// zeros, with a count of 1 just the 1, and with a negative count the line holds its label alone.
template <class T>
std::string group_list_line(const GroupLine& g, const std::vector<T>& values) {
  std::string s = "list    ";
  for (int n = 0; n < g.list_length(); ++n) {
    const T v = n < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(n)] : T{};
    if constexpr (std::is_integral_v<T>) s += int8(v);
    else s += real8(v);
  }
  return s + "\n";
}

inline std::string blended_file_text(const BlendedFile& f) {
  std::string s = selective_tower_sections_text(f.output_interval, f.tower_word, f.update_interval, f.towers);
  s += "\n\nblend   " + f.blending_word + int8(static_cast<int>(f.groups.size())) + real8(f.blending_interval) +
       real8(f.tolerance) + "\n\n\n";
  for (const auto& g : f.groups) {
    s += "group   " + g.kind + int8(g.branch) + g.yearly + real8(g.start) + real8(g.end) + real8(g.target) +
         g.dynamic + g.dry + int8(g.outlet_count()) + g.even + "\n";
  }
  // Takes a pointer to a GroupLine member, so one generic lambda serves the integer and the real
  // lists. The order of the calls below is the order of the sections in the file.
  const auto section = [&](auto member) {
    s += "\n\n";
    for (const auto& g : f.groups) s += group_list_line(g, g.*member);
  };
  section(&GroupLine::outlets);
  section(&GroupLine::float_depth);
  section(&GroupLine::minimum_flow);
  section(&GroupLine::priority);
  section(&GroupLine::minimum_head);
  section(&GroupLine::maximum_head);
  section(&GroupLine::maximum_flow);
  s += "\n\ncritical" + int8(static_cast<int>(f.critical.size())) + "\n\n\n";
  for (const auto& row : f.critical) {
    // Ten values at most go on a line: a row of 12 water bodies becomes a line of ten and a line
    // of two, each with its own label.
    for (std::size_t i = 0; i < row.size(); i += 10) {
      s += "crit    ";
      for (std::size_t j = i; j < row.size() && j < i + 10; ++j) s += real8(row[j]);
      s += "\n";
    }
  }
  return s;
}

inline void write_blended_file(const BlendedFile& f) {
  std::ofstream("q5_selective.npt", std::ios::binary) << blended_file_text(f);
}

// "dynsplit_selective"k".npt": three heading lines, then (day, target) records.
inline void write_group_dynamic_file(int k, const std::vector<std::pair<double, double>>& records) {
  std::string s = "targets\nday target\n\n";
  for (const auto& [day, target] : records) s += real8(day) + real8(target) + "\n";
  std::ofstream("dynsplit_selective" + std::to_string(k) + ".npt", std::ios::binary) << s;
}

}  // namespace q5::testing
