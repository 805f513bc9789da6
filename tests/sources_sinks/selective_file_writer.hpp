// Test support: "q5_selective.npt" in the plain layout, and dynamic target
// files, written from tables.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace q5::testing {

// Turns tables into the fixed-width text of a selective withdrawal file, so that a test sets just
// the fields it cares about. The structs carry usable defaults, and their words are stored already
// padded to eight columns because they are appended as they stand. The text of the tower sections
// comes first and is shared with the blended layout; the splits and critical temperatures follow,
// and the write functions put the result on disk. Section counts are taken from the vector sizes,
// so they agree with the lines that follow.
struct TowerLine {
  std::string kind = "      ST";
  int branch = 1;
  int outlet = 1;
  std::string yearly = "     OFF";
  double start = 0.0;
  double end = 1000.0;
  double target = 15.0;
  std::vector<double> ports;
  int monitor_segment = 0;
  double monitor_depth = 0.0;
  std::string dynamic = "     OFF";
  std::string submerge = "     OFF";
};

struct SplitLine {
  std::string kind = "      ST";
  int branch = 1;
  std::string yearly = "     OFF";
  double start = 0.0;
  double end = 1000.0;
  double target = 15.0;
  int count = 2;
  int first = 2;
  int second = 3;
  std::string dry = "      ON";
};

// The ON/OFF words do not filter the output: towers or splits listed under an OFF word are still
// counted and written.
struct SelectiveFile {
  double output_interval = 1.0;
  std::string tower_word = "      ON";
  double update_interval = 1.0;
  std::vector<TowerLine> towers;
  std::string split_word = "      ON";
  std::vector<SplitLine> splits;
  std::vector<std::vector<double>> critical;  // one row per critical temperature, one value per water body
};

// Eight is a minimum width: 1000.0 fills the field as "1000.000", while 10000.0 takes nine
// characters and shifts every later field of its line. Values are rounded to three decimals.
inline std::string real8(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.3f", v);
  return text;
}
inline std::string int8(int v) {
  char text[32];
  std::snprintf(text, sizeof text, "%8d", v);
  return text;
}

// Lines 1-7 and the tower, monitoring and submerge sections, the same in
// both layouts.
inline std::string selective_tower_sections_text(double output_interval, const std::string& tower_word,
                                                 double update_interval, const std::vector<TowerLine>& towers) {
  std::string s = "selective withdrawal\nof a test\n\noutput  " + real8(output_interval) + "\n\n\n";
  s += "control " + tower_word + int8(static_cast<int>(towers.size())) + real8(update_interval) + "\n\n\n";
  for (const auto& t : towers) {
    s += "tower   " + t.kind + int8(t.branch) + int8(t.outlet) + t.yearly + real8(t.start) + real8(t.end) +
         real8(t.target) + int8(static_cast<int>(t.ports.size()));
    for (const double p : t.ports) s += real8(p);
    s += "\n";
  }
  s += "\n\n";
  for (const auto& t : towers) s += "monitor " + int8(t.monitor_segment) + real8(t.monitor_depth) + t.dynamic + "\n";
  s += "\n\n";
  for (const auto& t : towers) s += "submerge" + t.submerge + "\n";
  return s;
}

inline std::string selective_file_text(const SelectiveFile& f) {
  std::string s = selective_tower_sections_text(f.output_interval, f.tower_word, f.update_interval, f.towers);
  s += "\n\nsplit   " + f.split_word + int8(static_cast<int>(f.splits.size())) + "\n\n\n";
  for (const auto& p : f.splits) {
    s += "split   " + p.kind + int8(p.branch) + p.yearly + real8(p.start) + real8(p.end) + real8(p.target) +
         int8(p.count) + int8(p.first) + int8(p.second) + p.dry + "\n";
  }
  s += "\n\ncritical" + int8(static_cast<int>(f.critical.size())) + "\n\n\n";
  for (const auto& row : f.critical) {
    s += "crit    ";
    for (const double v : row) s += real8(v);
    s += "\n";
  }
  return s;
}

inline void write_selective_file(const SelectiveFile& f, const std::string& name = "q5_selective.npt") {
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // reader opens it.
  std::ofstream(name, std::ios::binary) << selective_file_text(f);
}

// "dynselective"j".npt": three heading lines, then (day, target) records.
inline void write_dynamic_file(int j, const std::vector<std::pair<double, double>>& records) {
  std::string s = "targets\nday target\n\n";
  for (const auto& [day, target] : records) s += real8(day) + real8(target) + "\n";
  std::ofstream("dynselective" + std::to_string(j) + ".npt", std::ios::binary) << s;
}

}  // namespace q5::testing
