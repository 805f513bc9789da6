// A run with restart output on leaves a dated restart file on each date of
// its schedule and the final "rso.opt", and the final file is the state the
// run ended with: read into a fresh model of the same case and written again,
// it gives the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "input/input.hpp"
#include "input/restart_further_input.hpp"
#include "input/restart_input.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

std::string bytes_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RestartFiles, ARunWritesItsDatedFilesAndTheFinalStateItEndedWith) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  // Dated files every 10 days from day 130: days 130, 140 and 150 of the
  // run from 121 to 152.
  testing::replace_once("q5_con.npt", "restart      OFF       0     OFF", "restart       ON       1     OFF");
  testing::replace_once("q5_con.npt", "Card 117  restart output: dates (Julian)\n\n\n",
                        "Card 117  restart output: dates (Julian)\n\ndates    130.000\n");
  testing::replace_once("q5_con.npt", "Card 118  restart output: intervals (days)\n\n\n",
                        "Card 118  restart output: intervals (days)\n\nfreq      10.000\n");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  for (const char* name : {"rso130.opt", "rso140.opt", "rso150.opt", "rso.opt"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("rso120.opt"));
  EXPECT_FALSE(std::filesystem::exists("rso.opt.tmp"));

  auto m = std::make_unique<Model>();
  m->units.open_text(m->global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(*m);
  m->global.RESTART_IN = true;
  m->global.JDAY = m->global.START_DAY;
  m->namesc.RESTART_IN_FILE_NAME = "rso.opt";
  read_restart_file(*m);
  take_further_restart_records(*m, FurtherRestartMoment::AfterSetUp);
  take_further_restart_records(*m, FurtherRestartMoment::AfterComponentSetUps);
  EXPECT_GE(m->global.JDAY, m->global.END_DAY);
  RESTART_OUTPUT(*m, "again.opt");
  EXPECT_EQ(bytes_of("again.opt"), bytes_of("rso.opt"));
}

}  // namespace
}  // namespace q5
