// The lines of the selective withdrawal's outlet files, field by field.
#pragma once

#include <string>
#include <vector>

#include "driver/support/restart_case.hpp"

namespace q5::testing {

// The fields of an outlet line after its day: 10 columns each.
inline std::vector<double> outlet_fields(const std::string& line) {
  std::vector<double> v;
  for (std::size_t at = 10; at + 10 <= line.size(); at += 10) v.push_back(std::stod(line.substr(at, 10)));
  return v;
}

}  // namespace q5::testing
