// The program on the example case with withdrawal output at the dam segment:
// it ends normally and its withdrawal files are the golden ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// The data rows of a withdrawal file: the text after the day of each line
// below the three heading lines, split at the commas.
std::vector<std::vector<double>> data_rows(const std::string& file) {
  std::istringstream text(testing::read_text_file(file));
  std::vector<std::vector<double>> rows;
  std::string line;
  for (int n = 0; std::getline(text, line); ++n) {
    if (n < 3) continue;
    std::vector<double> row;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

TEST(WithdrawalOutputRun, TheExampleWritesTheGoldenFilesOfItsDamSegment) {
  testing::TempDir dir;
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "outlets      OFF", "outlets       ON");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");

  const fs::path golden = fs::path(Q5_TEST_DATA_DIR) / "withdrawal_output" / "example_dam";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(golden)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::read_text_file(name), testing::read_text_file(entry.path().string()));
    ++files;
  }
  EXPECT_EQ(files, 6);  // flow, temperature and dissolved solids of the segment and of its one outlet
  EXPECT_FALSE(fs::exists("dwo_15.opt"));

  // With one outlet the combined rows repeat it: the total, the individual
  // column and the outlet's own row agree, and so do the mean temperatures.
  const auto flows = data_rows("qwo_15.opt");
  const auto outlet_flows = data_rows("qwo_str1_seg15.opt");
  const auto temperatures = data_rows("two_15.opt");
  const auto outlet_temperatures = data_rows("two_str1_seg15.opt");
  ASSERT_EQ(flows.size(), 32u);  // the first step and every day 122..152
  ASSERT_EQ(outlet_flows.size(), flows.size());
  for (std::size_t n = 0; n < flows.size(); ++n) {
    SCOPED_TRACE(flows[n][0]);
    ASSERT_EQ(flows[n].size(), 3u);
    EXPECT_EQ(flows[n][1], flows[n][2]);
    EXPECT_NEAR(flows[n][1], outlet_flows[n][1], 5e-4);
    EXPECT_EQ(temperatures[n][1], outlet_temperatures[n][1]);
    EXPECT_EQ(temperatures[n][1], temperatures[n][2]);
  }
}

}  // namespace
}  // namespace q5
