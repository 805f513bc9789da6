// A run that is stopped from outside goes on from what it left: killed
// outright (SIGKILL, as by a power cut of the process) some hours after its
// third dated restart file, it continues from its last dated file to the
// straight run's files; stopped by SIGTERM between two dated files, it
// writes the final "rso.opt" after the step it finished, and continues from
// that file to the straight run's files and state. The example case over
// five days, with water quality updated at every step, a snapshot every half
// day, daily contour ("flowbal.opt") and profile files and dated restart
// files every day from day 122. The stopped runs run in a child process
// that stops itself at a given day after its periodic output, so that where
// it stops does not depend on timing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::replace_once;

// The case; without the snapshot listing when `snapshots` is false.
void set_up_case(bool snapshots = true) {
  testing::copy_example_case();
  if (!snapshots) {
    replace_once("q5_con.npt", "Card 66  snapshot output per water body: switch, number of dates, number of segments\n\nbody 1        ON",
                 "Card 66  snapshot output per water body: switch, number of dates, number of segments\n\nbody 1       OFF");
  }
  replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 126.000");
  replace_once("q5_con.npt", "quality       ON     OFF      10", "quality       ON     OFF       1");
  replace_once("q5_con.npt", "restart      OFF       0     OFF", "restart       ON       1     OFF");
  replace_once("q5_con.npt", "Card 117  restart output: dates (Julian)\n\n\n",
               "Card 117  restart output: dates (Julian)\n\ndates    122.000\n");
  replace_once("q5_con.npt", "Card 118  restart output: intervals (days)\n\n\n",
               "Card 118  restart output: intervals (days)\n\nfreq       1.000\n");
  replace_once("q5_con.npt", "snapshot output: intervals (days), one list per water body\n\nbody 1     7.000",
               "snapshot output: intervals (days), one list per water body\n\nbody 1     0.500");
  replace_once("q5_con.npt",
               "Card 78  profile output per water body: switch, number of dates, number of segments\n\nbody 1       OFF",
               "Card 78  profile output per water body: switch, number of dates, number of segments\n\nbody 1        ON");
  replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");  // contour
}

// Runs the case in the current folder in a child process whose periodic
// output is followed by `after_output`; returns the child's wait status.
int run_child(const std::function<void(Model&)>& after_output) {
  const pid_t child = fork();
  if (child == 0) {
    int status = EXIT_FAILURE;
    {
      std::ofstream console("console.txt");
      StepCalls calls = landed_step_calls();
      calls.periodic_output = [after_output, output = calls.periodic_output](Model& m) {
        output(m);
        after_output(m);
      };
      status = run_program(console, calls);
    }
    std::_Exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// The state of restart file `name` of both folders, bit for bit, record by
// record (but for the processor times, normalised_state).
void expect_same_state(const fs::path& straight, const fs::path& restarted, const std::string& name) {
  const auto a = testing::records_of(testing::normalised_state(straight, name));
  const auto b = testing::records_of(testing::normalised_state(restarted, name));
  ASSERT_EQ(a.size(), b.size()) << name;
  for (std::size_t n = 0; n < a.size(); ++n) EXPECT_TRUE(a[n] == b[n]) << "record " << n + 1 << " of " << name;
}

// The restarted run against the straight run: the final state and the dated
// files written after `first_dated_day`, and every other file.
void expect_straight_run(const fs::path& straight, const fs::path& restarted, Real restart_day, int first_dated_day) {
  expect_same_state(straight, restarted, "rso.opt");
  std::vector<std::string> not_compared = {"console.txt", "q5_con.npt", "q5.wrn", "rso.opt"};
  for (int day = 122; day <= 126; ++day) {
    const std::string name = "rso" + std::to_string(day) + ".opt";
    not_compared.push_back(name);
    if (day >= first_dated_day && fs::exists(straight / name)) expect_same_state(straight, restarted, name);
  }
  // The version file, the snapshot listing, the time-series file, "wl.opt",
  // the profile and contour files and "flowbal.opt".
  EXPECT_GE(testing::expect_files_of_straight_run(straight, restarted, restart_day, not_compared), 7);
}

// The straight runs, with and without the snapshot listing, made once for
// the tests of this file; each test stops a run of its own and restarts it.
class RestartAfterStop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir;
    for (const bool snapshots : {true, false}) {
      fs::create_directory(straight(snapshots));
      fs::current_path(straight(snapshots));
      set_up_case(snapshots);
      straight_status_[snapshots ? 0 : 1] = testing::run_program_process();
    }
    fs::current_path(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(straight_status_[0], EXIT_NORMAL);
    ASSERT_EQ(straight_status_[1], EXIT_NORMAL);
  }
  void TearDown() override { fs::current_path(folder_->path()); }

  static fs::path straight(bool snapshots = true) {
    return folder_->path() / (snapshots ? "straight" : "straight_without_snapshots");
  }
  // A fresh folder of the case, made the working folder.
  static fs::path case_folder(const std::string& name, bool snapshots = true) {
    const fs::path folder = folder_->path() / name;
    fs::create_directory(folder);
    fs::current_path(folder);
    set_up_case(snapshots);
    return folder;
  }

  static testing::TempDir* folder_;
  static int straight_status_[2];
};

testing::TempDir* RestartAfterStop::folder_ = nullptr;
int RestartAfterStop::straight_status_[2] = {-1, -1};

TEST_F(RestartAfterStop, AKilledRunContinuesFromItsLastDatedFileToTheStraightRunsFiles) {
  const fs::path killed = case_folder("killed");
  const int status = run_child([](Model& m) {
    if (m.global.JDAY >= 124.6) std::raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  for (const char* name : {"rso122.opt", "rso123.opt", "rso124.opt"}) EXPECT_TRUE(fs::exists(name)) << name;
  ASSERT_FALSE(fs::exists("rso125.opt"));
  ASSERT_FALSE(fs::exists("rso.opt"));

  testing::RestartPoint point;
  testing::normalised_state(killed, "rso124.opt", &point);
  ASSERT_GE(point.jday, 124.0);
  testing::restart_from("rso124.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");

  expect_straight_run(straight(), killed, point.jday, 125);
}

TEST_F(RestartAfterStop, ARunStoppedBySigtermWritesTheFinalFileFromWhichItContinuesAsTheStraightRun) {
  // Without the snapshot listing: its continuation after the last block
  // (where a stopped run always is) is not yet the straight run's.
  const fs::path stopped = case_folder("stopped", false);
  const int status = run_child([](Model& m) {
    static bool raised = false;
    if (m.global.JDAY >= 123.3 && !raised) {
      raised = true;
      std::raise(SIGTERM);
    }
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), EXIT_SIGNAL_BASE + SIGTERM);
  EXPECT_NE(testing::read_text_file("q5.err").find("Run stopped by SIGTERM on day 123.3"), std::string::npos);
  ASSERT_TRUE(fs::exists("rso.opt"));
  ASSERT_FALSE(fs::exists("rso124.opt"));

  testing::RestartPoint point;
  testing::normalised_state(stopped, "rso.opt", &point);
  ASSERT_GE(point.jday, 123.3);
  ASSERT_LT(point.jday, 123.4);
  fs::rename("rso.opt", "rso_stopped.opt");
  fs::remove("q5.err");
  testing::restart_from("rso_stopped.opt");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");

  expect_straight_run(straight(false), stopped, point.jday, 124);
}

}  // namespace
}  // namespace q5
