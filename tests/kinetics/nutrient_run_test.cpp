// The program on the example case with phosphate, ammonium, nitrate, both
// silica species and iron simulated beside dissolved solids: the run ends
// normally, and with no oxygen simulated the bed releases phosphate, which
// the mass balance of the final snapshot accounts for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"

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

}  // namespace
}  // namespace q5
