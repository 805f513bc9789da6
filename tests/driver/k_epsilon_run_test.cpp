// The two k-epsilon closures over ten days of a reservoir of 16 segments and
// 15 layers at the largest step of 600 s, with the wall function on a smooth
// bed: both stay finite to a normal end, and the bed-friction closure keeps
// the dam's surface temperature within 0.1 deg C of the plain one's on every
// line of the time series (the default mixing length differs by about 0.7).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// Day and surface temperature of every data line of the dam segment's time
// series (its heading lines do not start with a number).
std::vector<std::pair<double, double>> dam_surface_temperatures() {
  std::istringstream in(testing::read_text_file("time_series_1_seg15.opt"));
  std::vector<std::pair<double, double>> series;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> fields = testing::comma_fields(line);
    if (fields.size() < 4) continue;
    char* end = nullptr;
    const double day = std::strtod(fields[0].c_str(), &end);
    if (end == fields[0].c_str()) continue;
    series.push_back({day, std::stod(fields[3])});
  }
  return series;
}

TEST(KEpsilonRun, BothClosuresStayFiniteAtTheLargestStepAndAgreeOnTheSurfaceTemperature) {
  std::vector<std::pair<double, double>> series[2];
  const char* words[2] = {"     TKE", "    TKE1"};
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(words[c]);
    testing::TempDir dir;
    testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", fs::current_path(),
                                       {.segments = 16, .layers = 15});
    testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 131.000");
    testing::replace_once("q5_con.npt", "body 1               IMP   1.000       3   0.000",
                          std::string("body 1  ") + words[c] + "     IMP   1.000       3   9.535");
    ASSERT_EQ(testing::run_program_process(), 0) << testing::read_text_file("console.txt");
    EXPECT_NE(testing::read_text_file("console.txt").find("Normal termination"), std::string::npos);
    series[c] = dam_surface_temperatures();
  }
  ASSERT_EQ(series[0].size(), series[1].size());
  ASSERT_GT(series[0].size(), 70U);  // a line every three hours
  for (std::size_t n = 0; n < series[0].size(); ++n) {
    ASSERT_EQ(series[0][n].first, series[1][n].first);
    EXPECT_NEAR(series[1][n].second, series[0][n].second, 0.1) << "day " << series[0][n].first;
  }
}

}  // namespace
}  // namespace q5
