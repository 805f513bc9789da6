// The program on a generated reservoir with dissolved oxygen and one algal
// group, with the kinetic-flux output of algal oxygen production and
// reaeration on, the oxygen saturation and chlorophyll derived and the
// nutrient budget kept: the run ends normally, the flux files report, day by
// day, the oxygen the algae produced in daylight, the derived measures
// follow the water and the algal phosphorus leaving grows every day.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FluxOutputRun, FluxesDerivedMeasuresAndBudgetOfAGeneratedReservoirRunToNormalTermination) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 125.000");
  testing::replace_once("q5_con.npt",
                        "kinetic-flux output per water body: switch, number of dates\n\nbody 1       OFF",
                        "kinetic-flux output per water body: switch, number of dates\n\nbody 1        ON");
  testing::replace_once("q5_con.npt", "KF55         OFF", "KF55          ON");  // algal oxygen production
  testing::replace_once("q5_con.npt", "KF64         OFF", "KF64          ON");  // reaeration
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");  // contours
  testing::replace_once("q5_con.npt", "%DO          OFF", "%DO           ON");
  testing::replace_once("q5_con.npt", "CHLA         OFF", "CHLA          ON");
  Real lowest_saturation = 1e30, highest_saturation = -1e30, lowest_chlorophyll = 1e30;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& kn = m.kinetic;
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      for (int k = m.geomc.WATER_BODY_SURFACE_LAYER(1); k <= m.geomc.KB(i); ++k) {
        lowest_saturation = std::min(lowest_saturation, kn.DO_PERCENT_SATURATION(k, i));
        highest_saturation = std::max(highest_saturation, kn.DO_PERCENT_SATURATION(k, i));
        lowest_chlorophyll = std::min(lowest_chlorophyll, kn.CHLOROPHYLL_A(k, i));
      }
    }
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();

  const auto lines = lines_of(testing::read_text_file("kflux_jw1.opt"));
  ASSERT_GE(lines.size(), 4u);  // the header and a row per day
  const auto header = fields_of(lines[0]);
  ASSERT_GE(header.size(), 4u);
  // Columns: day, elapsed days, algal production, reaeration, then the
  // fluxes every output lists. The first row closes the first step, at
  // midnight; every later row closes a whole day with its daylight.
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const auto values = fields_of(lines[row]);
    ASSERT_EQ(values.size(), header.size()) << lines[row];
    if (row > 1) {
      EXPECT_GT(std::stod(values[2]), 0.0) << lines[row];
    }
    EXPECT_GE(std::stod(values[2]), 0.0) << lines[row];
  }
  EXPECT_FALSE(testing::read_text_file("kinetic_flux_1.opt").empty());
  // The phosphorus of the algae leaving through the dam adds up day by day.
  const auto balance = lines_of(testing::read_text_file("massbal.opt"));
  ASSERT_GE(balance.size(), 4u);
  ASSERT_EQ(fields_of(balance[0])[5], "OutflowTP(kg)");
  Real outflow = 0.0;
  for (std::size_t row = 1; row < balance.size(); ++row) {
    const Real now = std::stod(fields_of(balance[row])[5]);
    EXPECT_GT(now, outflow) << balance[row];
    outflow = now;
  }
  // Oxygen starts at 9 g/m3, near saturation; the sediment demand may empty
  // a bottom cell, with an overshoot of one step at most.
  EXPECT_GT(lowest_saturation, -1.0);
  EXPECT_GT(highest_saturation, 70.0);
  EXPECT_LT(highest_saturation, 200.0);
  EXPECT_GT(lowest_chlorophyll, 0.0);
}

}  // namespace
}  // namespace q5
