// The program with phosphate, ammonium, nitrate, both silica species and
// iron simulated: on the example case beside dissolved solids alone the run
// ends normally, and with no oxygen simulated the bed releases phosphate,
// which the mass balance of the final snapshot accounts for; on a generated
// reservoir with oxygen and two algal groups the run ends normally and the
// algae, limited by the nutrients the water holds and by the light, show
// limiting factors that differ from cell to cell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

// The number after "=" on the line that follows `label`'s last heading line
// "     <label>" in `text`, and the percent error three lines further.
struct Balance {
  double mass = -1.0;
  double percent_error = 1e9;
};
Balance last_balance(const std::string& text, const std::string& label) {
  const std::regex block("\n +" + label + " *\n +Spatially integrated mass +\\[CMBRS\\] = +([-+.0-9E]+) g *\n"
                         ".*\n.*\n +Percent error += +([-+.0-9E]+) %");
  Balance b;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), block); it != std::sregex_iterator(); ++it) {
    b.mass = std::stod((*it)[1]);
    b.percent_error = std::stod((*it)[2]);
  }
  return b;
}

TEST(NutrientRun, TheExampleWithTheInorganicNutrientsEndsNormallyAndKeepsItsBalance) {
  testing::TempDir dir;
  testing::copy_example_case();
  for (const char* name : {"     PO4", "     NH4", "     NO3", "     DSI", "     PSI", "      FE"}) {
    testing::replace_once("q5_con.npt", std::string(name) + "     OFF", std::string(name) + "      ON");
  }
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_TRUE(std::regex_search(console, std::regex("\nNormal termination at [^\n]*\n$"))) << console;
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  const Balance phosphate = last_balance(listing, "Phosphate");
  EXPECT_GT(phosphate.mass, 1000.0);  // g released by the anoxic bed in a month
  EXPECT_LT(std::abs(phosphate.percent_error), 1e-4);
  const Balance silica = last_balance(listing, "Dissolved silicon");
  EXPECT_GT(silica.mass, 0.0);
  EXPECT_LT(std::abs(silica.percent_error), 1e-4);
}

// The rows of the last limiting-factor table of algal group `group` in the
// snapshot listing: the text after the layer number and depth.
std::vector<std::string> last_limiting_table(const std::string& listing, int group) {
  const std::string title = "Algal group " + std::to_string(group) + " limiting factor";
  const std::size_t at = listing.rfind(title);
  std::vector<std::string> rows;
  if (at == std::string::npos) return rows;
  std::istringstream in(listing.substr(at));
  std::string line;
  std::getline(in, line);  // the title
  while (std::getline(in, line)) {
    if (line.find("Layer  Depth") != std::string::npos || line.empty()) continue;
    static const std::regex row("^ +[0-9]+ +[-0-9.]+(.*)$");
    std::smatch m;
    if (!std::regex_match(line, m, row)) break;
    rows.push_back(m[1]);
  }
  return rows;
}

TEST(NutrientRun, AReservoirWithOxygenTwoAlgalGroupsAndTheNutrientsEndsNormally) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16,
                                                         .layers = 15,
                                                         .oxygen_and_algae = true,
                                                         .algal_groups = 2,
                                                         .inorganic_nutrients = true,
                                                         .limiting_factor_output = true});
  // Snapshots at noon, when the light reaches into the water.
  testing::replace_once("q5_con.npt", "one list per water body\n\nbody 1   121.000\nCards 69-70",
                        "one list per water body\n\nbody 1   121.500\nCards 69-70");
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_TRUE(std::regex_search(console, std::regex("\nNormal termination at [^\n]*\n$"))) << console;
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  for (const int group : {1, 2}) {
    const std::vector<std::string> rows = last_limiting_table(listing, group);
    ASSERT_GE(rows.size(), 3u) << "group " << group;
    std::set<std::string> cells;
    for (const std::string& row : rows) {
      std::istringstream words(row);
      for (std::string cell; words >> cell;) cells.insert(cell);
    }
    EXPECT_GE(cells.size(), 3u) << "group " << group << ": " << rows.front();
    // Somewhere the water's phosphate or nitrogen, not the light, limits growth.
    EXPECT_TRUE(cells.count("P") + cells.count("N") > 0) << "group " << group << ": " << rows.front();
  }
}

}  // namespace
}  // namespace q5
