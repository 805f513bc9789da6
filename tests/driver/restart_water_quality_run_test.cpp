// The example reservoir with dissolved oxygen, its kinetics updated every
// step and the reaeration and sediment-oxygen-demand fluxes written every
// day, run straight and run again, in a copy of the straight run's folder,
// from the restart file it wrote half way through a flux interval. The
// restarted run ends in the straight run's state bit for bit: the oxygen
// saturation of both takes the air pressure at the initial water surface.
// Its flux table and "kflux_jw1.opt" continue as the straight run's from the
// restart point: the open interval goes on and the pages break where they
// broke (only the clock line of the page headings differs).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::bytes_of;
using testing::lines_of;
using testing::normalised_state;

constexpr const char* FLUX_TABLE = "kinetic_flux_1.opt";
constexpr const char* FLUX_RATES = "kflux_jw1.opt";

void set_up_straight_run() {
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", "      DO     OFF", "      DO      ON");
  testing::replace_once("q5_con.npt", "quality       ON     OFF      10", "quality       ON     OFF       1");
  testing::write_one_dated_restart_file("136.500");
  testing::replace_once("q5_con.npt", "kinetic-flux output per water body: switch, number of dates\n\nbody 1       OFF",
                        "kinetic-flux output per water body: switch, number of dates\n\nbody 1        ON");
  for (const char* flux : {"    DORS", " DOSODUS"}) {
    testing::replace_once("q5_con.npt", std::string(flux) + "     OFF", std::string(flux) + "      ON");
  }
}

// The lines of a flux table without the clock line of the page headings.
std::vector<std::string> without_clock_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    const auto text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (text.starts_with("Model run at ") || text.starts_with("Model restarted at ")) continue;
    kept.push_back(line);
  }
  return kept;
}

class WaterQualityRestart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir;
    fs::create_directory(straight());
    fs::current_path(straight());
    set_up_straight_run();
    straight_status_ = testing::run_program_process();
    fs::copy(straight(), restarted(), fs::copy_options::recursive);
    fs::current_path(restarted());
    testing::restart_from("rso136.opt");
    restarted_status_ = testing::run_program_process();
    fs::current_path(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(straight_status_, EXIT_NORMAL) << testing::read_text_file(straight() / "console.txt");
    ASSERT_EQ(restarted_status_, EXIT_NORMAL) << testing::read_text_file(restarted() / "console.txt");
  }

  static fs::path straight() { return folder_->path() / "straight"; }
  static fs::path restarted() { return folder_->path() / "restarted"; }

  static testing::TempDir* folder_;
  static int straight_status_;
  static int restarted_status_;
};

testing::TempDir* WaterQualityRestart::folder_ = nullptr;
int WaterQualityRestart::straight_status_ = -1;
int WaterQualityRestart::restarted_status_ = -1;

TEST_F(WaterQualityRestart, EndsInTheStraightRunsStateBitForBit) {
  testing::RestartPoint point;
  normalised_state(straight(), "rso136.opt", &point);
  ASSERT_GE(point.jday, 136.5);
  ASSERT_LT(point.jday, 137.0);
  EXPECT_NE(testing::read_text_file(restarted() / "console.txt").find("Normal termination"), std::string::npos);
  // Every state array of the restart record table, bit for bit (compared as
  // a whole: a difference is not printed byte by byte).
  EXPECT_TRUE(normalised_state(straight(), "rso.opt") == normalised_state(restarted(), "rso.opt"));
}

TEST_F(WaterQualityRestart, TheFluxFilesContinueAsTheStraightRunsFromTheRestartPoint) {
  testing::RestartPoint point;
  normalised_state(straight(), "rso136.opt", &point);
  const auto rates = lines_of(straight() / FLUX_RATES);
  ASSERT_EQ(rates.size(), 1u + 32u);  // the heading, the first step and a row a day
  const auto fluxes = std::count(rates[0].begin(), rates[0].end(), ',') - 2;  // after JDAY and ELTM
  ASSERT_GE(fluxes, 2);

  const auto table = lines_of(straight() / FLUX_TABLE);
  const auto is_date_line = [](const std::string& line) { return line.starts_with("New date "); };
  ASSERT_EQ(std::count_if(table.begin(), table.end(), is_date_line), 32 * fluxes);
  // The first table after the restart point starts no page in the straight
  // run, so a restarted run that started one there would show it: its date
  // line follows the empty line, not the page heading's clock line.
  const auto after = std::find_if(table.begin(), table.end(), [&](const std::string& line) {
    return is_date_line(line) && std::stod(line.substr(9, 10)) > point.jday;
  });
  ASSERT_NE(after, table.end());
  EXPECT_FALSE((after - 2)->starts_with("Model run at ")) << *(after - 2);

  EXPECT_EQ(without_clock_lines(table), without_clock_lines(lines_of(restarted() / FLUX_TABLE)));
  EXPECT_EQ(bytes_of(straight() / FLUX_RATES), bytes_of(restarted() / FLUX_RATES));
}

}  // namespace
}  // namespace q5
