// The settings file "q5_envirprf.npt" of the environmental-performance
// statistics, written field by field as a modeller would type it: every field
// an 8-column text, right-justified unless a test writes it otherwise.
#pragma once

#include <fstream>
#include <map>
#include <string>

namespace q5::testing {

// A switch field, then the width and the top, each as written.
struct EnvirpScale {
  std::string on = "      ON";
  std::string width;
  std::string top;
};

struct EnvirpInput {
  std::string intervals = "5";
  std::string window = "     OFF";
  std::string start_day, end_day, first_segment, last_segment;
  EnvirpScale velocity{"      ON", "100", "500"};  // three implied decimals: 0.1 and 0.5 m/s
  EnvirpScale temperature{"      ON", "5.0", "20.0"};
  EnvirpScale depth{"      ON", "2.0", "10.0"};
  int constituents = 0;  // lines written (CONSTITUENT_COUNT)
  int derived = 0;       // lines written (DERIVED_CONSTITUENT_COUNT)
  std::map<int, EnvirpScale> chosen_constituents;  // the others: "     OFF", 1.0, 10.0
  std::map<int, EnvirpScale> chosen_derived;

  static std::string field(const std::string& s) { return s.size() >= 8 ? s : std::string(8 - s.size(), ' ') + s; }
  static std::string item_line(const std::string& name, const EnvirpScale& s) {
    return field(name) + field(s.on) + field(s.width) + field(s.top) + "\n";
  }
  std::string text() const {
    std::string t = "Environmental performance settings\n";
    t += "         N  window   start     end   first    last\n";
    t += "settings" + field(intervals) + field(window) + field(start_day) + field(end_day) + field(first_segment) +
         field(last_segment) + "\n";
    t += "Scales\n          velocity width top   temperature width top   depth width top\n";
    t += "scales  " + field(velocity.on) + field(velocity.width) + field(velocity.top) + field(temperature.on) +
         field(temperature.width) + field(temperature.top) + field(depth.on) + field(depth.width) +
         field(depth.top) + "\n";
    t += "Constituents\n    name  switch   width     top\n";
    const EnvirpScale off{"     OFF", "1.0", "10.0"};
    for (int n = 1; n <= constituents; ++n) {
      const auto it = chosen_constituents.find(n);
      t += item_line("C" + std::to_string(n), it == chosen_constituents.end() ? off : it->second);
    }
    t += "Derived constituents\n    name  switch   width     top\n";
    for (int n = 1; n <= derived; ++n) {
      const auto it = chosen_derived.find(n);
      t += item_line("D" + std::to_string(n), it == chosen_derived.end() ? off : it->second);
    }
    return t;
  }
  void write() const { std::ofstream("q5_envirprf.npt", std::ios::binary | std::ios::trunc) << text(); }
};

}  // namespace q5::testing
