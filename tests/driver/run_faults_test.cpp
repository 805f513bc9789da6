// Faults that arise while the program runs, on the example case run as a
// process: a file system that fills up, a stop signal, an outlet that draws
// the reservoir dry. None ends in an abort, a cut line or a normal end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Every file of the folder that holds anything ends with a whole line
// (the unformatted vector-plot and restart files aside).
void expect_whole_lines(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.file_size() == 0) continue;
    const std::string name = entry.path().filename().string();
    if (name.rfind("vpl", 0) == 0 || name.rfind("rso", 0) == 0) continue;
    const std::string text = testing::read_text_file(entry.path().string());
    EXPECT_EQ(text.back(), '\n') << name << " ends in the middle of a line";
  }
}

// A file system of 200 KiB mounted on a folder for the life of the object.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const fs::path& folder) : folder_(folder) {
    fs::create_directory(folder_);
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=200k") == 0) {
      mounted_ = true;
    } else {
      reason_ = std::string("cannot mount a 200 KiB tmpfs here (") + std::strerror(errno) + ")";
    }
  }
  ~TinyFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string reason_;
};

TEST(RunFaults, AFullFileSystemEndsWithTheFirstFailedWriteAndTheOutputFailureStatus) {
  testing::TempDir dir;
  const fs::path disk = dir.path() / "disk";
  TinyFileSystem tiny(disk);
  if (!tiny.mounted()) GTEST_SKIP() << tiny.reason();
  fs::current_path(disk);
  testing::copy_example_case_the_program_runs();
  // the console goes outside the full disk
  const std::string command = std::string("\"") + Q5_PROGRAM + "\" > ../console.txt 2>&1";
  const int status = std::system(command.c_str());
  fs::current_path(dir.path());
  ASSERT_TRUE(WIFEXITED(status)) << "the program did not exit: signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), EXIT_OUTPUT_FAILURE);
  const std::string console = testing::read_text_file("console.txt");
  const auto lines = lines_of(console);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Cannot write( to)? file \"[^\"]+\": No space left on device")))
      << console;
  EXPECT_EQ(console.find("terminate"), std::string::npos) << console;
  EXPECT_EQ(console.find("Normal termination"), std::string::npos) << console;
}

// Starts the program in the current folder with its console in "console.txt".
pid_t start_program() {
  const pid_t pid = fork();
  if (pid == 0) {
    if (freopen("console.txt", "w", stdout) == nullptr) _exit(127);
    dup2(fileno(stdout), fileno(stderr));
    execl(Q5_PROGRAM, Q5_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits until `file` holds `text`; false after `seconds`.
bool wait_for_text(const std::string& file, const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(file) && testing::read_text_file(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(RunFaults, AStopSignalEndsTheRunOnWholeLinesWithOneLineNamingTheDay) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    testing::TempDir dir;
    testing::copy_example_case_the_program_runs();
    // steps of a second make the month of the run long enough to be stopped
    testing::replace_once("q5_con.npt", "max step   600.0", "max step     1.0");
    const pid_t pid = start_program();
    ASSERT_GT(pid, 0);
    // the console line of the first step is there while the run goes on
    const bool shown = wait_for_text("console.txt", "JDAY = ", 60.0);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(shown) << "no console line while the program ran";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    const std::regex stopped("Run stopped by " + name + " on day 121\\.\\d{3}");
    const auto console = lines_of(testing::read_text_file("console.txt"));
    ASSERT_FALSE(console.empty());
    EXPECT_TRUE(std::regex_match(console.back(), stopped)) << console.back();
    const auto errors = lines_of(testing::read_text_file("q5.err"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(std::regex_match(errors[0], stopped)) << errors[0];
    // the snapshot listing ends with the statistics, the message their second line
    const std::string listing = testing::read_text_file("snapshot_1.opt");
    EXPECT_NE(listing.find("\n" + console.back() + "\n\nRuntime statistics\n"), std::string::npos);
    expect_whole_lines(dir.path());
  }
}

// Waits for the child `pid` to end; false (and the child killed) after `seconds`.
bool wait_bounded(pid_t pid, int& status, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The snapshot file stands with a lease of this process on it, as a file
// server holds one for a client that has the file open: the program's open
// of it for writing waits until the lease is given up, or until the system
// breaks it (45 s by default). A SIGTERM meanwhile ends the run at once,
// through the orderly end, with 128 + 15, naming the file it waited on.
TEST(RunFaults, AStopSignalEndsARunThatWaitsInAnOpen) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  std::ofstream("snapshot_1.opt") << "an earlier listing\n";
  const int held = open("snapshot_1.opt", O_RDONLY);
  ASSERT_GE(held, 0);
  // the break of the lease is told to its holder by SIGIO, which would end it
  const auto previous_sigio = std::signal(SIGIO, SIG_IGN);
  if (fcntl(held, F_SETLEASE, F_RDLCK) != 0) {
    const std::string reason = std::strerror(errno);
    close(held);
    std::signal(SIGIO, previous_sigio);
    GTEST_SKIP() << "no lease can be taken here (" << reason << ")";
  }
  const pid_t pid = start_program();
  ASSERT_GT(pid, 0);
  // the program waits in the open once the lease is being broken
  bool waiting = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!waiting && std::chrono::steady_clock::now() < until) {
    waiting = fcntl(held, F_GETLEASE) == F_UNLCK;
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = wait_bounded(pid, status, 15.0);
  close(held);
  std::signal(SIGIO, previous_sigio);
  ASSERT_TRUE(waiting) << "the program never opened the snapshot file";
  ASSERT_TRUE(ended) << "the run went on waiting in the open after SIGTERM";
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  const auto console = lines_of(testing::read_text_file("console.txt"));
  ASSERT_FALSE(console.empty());
  EXPECT_TRUE(std::regex_match(console.back(), std::regex("Run stopped by SIGTERM on day 121\\.000 while waiting to "
                                                          "(create|open) file \"snapshot_1\\.opt\"")))
      << console.back();
  EXPECT_NE(testing::read_text_file("q5.err").find(console.back()), std::string::npos);
}

// The example's outlet at 100 m3/s, eight times the inflow, empties the
// reservoir in three days; it cannot go on drawing from the bed.
TEST(RunFaults, AnOutletDrawingAnEmptyReservoirEndsTheRunWithItsBalanceClosed) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  std::string outflow = testing::read_text_file("outflow_branch_1.npt");
  for (auto at = outflow.find("   12.00\n"); at != std::string::npos; at = outflow.find("   12.00\n", at)) {
    outflow.replace(at, 8, "  100.00");
  }
  std::ofstream("outflow_branch_1.npt", std::ios::binary | std::ios::trunc) << outflow;
  EXPECT_EQ(testing::run_program_process(), EXIT_RUNTIME_ERROR);
  const auto console = lines_of(testing::read_text_file("console.txt"));
  ASSERT_FALSE(console.empty());
  EXPECT_EQ(console.back(), "Runtime error - see q5.err");
  const auto errors = lines_of(testing::read_text_file("q5.err"));
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(std::regex_match(errors[0], std::regex("Outlet 1 of branch 1: the outlets draw 100\\.00 m3/s from segment 15, "
                                                     "which holds [0-9.]+ m3 and gains 11\\.00 m3/s, less than they take in "
                                                     "the smallest step of 1\\.0 s, on day 12[34]\\.\\d{3}")))
      << errors[0];
  // the water body's own balance at the end: within 1 %
  const std::string listing = testing::read_text_file("snapshot_1.opt");
  const std::string label = "Percent error            = ";
  const auto at = listing.rfind(label);
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(std::fabs(std::stod(listing.substr(at + label.size(), 15))), 1.0);
}

}  // namespace
}  // namespace q5
