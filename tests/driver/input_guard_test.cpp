// Runs of the example that would destroy their inputs or end normally when
// they went wrong: an output file named after an input or after another
// output, an output that stands as a FIFO, a socket or a directory, an output
// named after a restart file or the version file, a file-size limit, a
// surface far above the grid, impossible weather, a FIFO or a loop of links
// named as an input. Each ends with a non-zero status and a message naming
// the file, card or place, never with "Normal termination" nor a hang (each
// run is bounded); every input and restart file is byte for byte as before,
// no unfinished ".tmp" file is left, and no file ends in part of a line.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;

// These are line numbers in the example's "q5_con.npt", counted from 1, which testing::set_columns
// overwrites in place. They follow the layout of that file: a line added or taken out above one of
// them shifts it, and the cases would then write their value into another card. Values start at
// column 9, after the label, except on the options line.
constexpr int kSnapshotNameLine = 830;  // card #230 of the example, water body 1
constexpr int kShadeNameLine = 755;     // card #205 of the example
constexpr int kContourSwitchLine = 255;  // card #97 of the example, water body 1
constexpr int kWithdrawalSwitchLine = 288;  // card #112 of the example
constexpr int kBathymetryNameLine = 758;    // card #206 of the example, water body 1
constexpr int kOptionsLine = 25;            // card #5 of the example

// Pieces of the expected messages, in plain text. They hold dots, parentheses and "#", so a case
// passes the joined text through `quoted` before it is used as a regular expression.
const std::string kControl = "Input error in file \"q5_con.npt\", ";
const std::string kSnapshotCard = kControl + "card #230 (snapshot file of water body 1): ";
const std::string kNotRead = "expected an output file that is not a file the run reads, found ";
const std::string kRegular =
    "expected an output file that is a regular file or a character device such as /dev/null, found ";

// A pH-buffering file with every buffering off and no organic-matter group.
void write_ph_buffering_file() {
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the program starts. Although every switch in it is OFF, the case that uses it expects
  // the pH-buffering report to count among the run's output files.
  std::ofstream("pH_buffering.npt", std::ios::binary | std::ios::trunc)
      << "pH buffering\n\n\nPH           OFF     OFF\n\n\nBUFFER       OFF     OFF     OFF\n\n\n"
         "OM          MONO       0     OFF\n\n\nDENSITY\n\n\nPKA\n\n\nPKSD\n";
}

// The 72 blanks after the name wipe what is left of a longer name in the card. Without them a
// short name such as "wl.opt" would keep the tail of the old one.
void name_snapshot_file(const std::string& name) {
  testing::set_columns("q5_con.npt", kSnapshotNameLine, 9, name + std::string(72, ' '));
}

// Every record's value (columns 9-16) of the example's inflow times `factor`.
void scale_inflow(double factor) {
  // The whole file is read into memory first, because the last statement truncates the same file
  // before it writes the new text.
  std::istringstream in(testing::read_text_file("inflow_branch_1.npt"));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (++n > 3 && line.size() >= 16) {
      std::ostringstream value;
      value.setf(std::ios::fixed);
      value.precision(1);
      // The width pads a short number but does not cut a long one. An inflow of 25.0 times 1.0e4
      // gives "250000.0", exactly eight characters; 100.0 would give "1000000.0", nine, and run
      // past the column. With one decimal the field holds values up to 999999.9.
      value.width(8);
      value << std::stod(line.substr(8, 8)) * factor;
      // The day in columns 1-8 is kept and the new value follows it; whatever stood after column
      // 16 is dropped.
      line = line.substr(0, 8) + value.str();
    }
    text += line + "\n";
  }
  std::ofstream("inflow_branch_1.npt", std::ios::binary | std::ios::trunc) << text;
}

// The bytes of every regular file of the folder.
std::map<std::string, std::string> regular_files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    // The link test has to come first, because is_regular_file() follows links: a link to an input
    // would be stored a second time, and the loop of links, which cannot be resolved, would make
    // it throw. FIFOs, sockets and folders are left out as well, since reading a FIFO without a
    // writer would hang the test. A hard link is a regular file and is kept under each of its
    // names.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    files[entry.path().filename().string()] = testing::read_text_file(entry.path().string());
  }
  return files;
}

// Runs the program under a limit on the size of each file it writes, in the blocks of the shell's
// `ulimit -f`. The limit is set in the child shell, so the test process keeps its own. `exec` puts
// the program in the shell's place, which makes the status the program's own. A program ended by a
// signal, as SIGXFSZ does by default at the limit, gives -1 and so matches no expected exit
// status.
int run_with_file_size_limit(int blocks) {
  const std::string command =
      "ulimit -f " + std::to_string(blocks) + " && exec \"" + std::string(Q5_PROGRAM) + "\" > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program as a process with its console in "console.txt", killed when it
// has not ended after a minute (an open that waits for a reader): -2 then.
int run_program_bounded() {
  // fork and exec are used in place of std::system so that the test holds the program's own
  // process id and can kill it. The child leaves by _exit, which runs none of the test's exit
  // handlers and does not flush output buffers copied from the parent.
  const pid_t pid = fork();
  if (pid == 0) {
    if (freopen("console.txt", "w", stdout) == nullptr) _exit(127);
    // stderr is made a copy of the descriptor that stdout has just been given, so both share one
    // file position in "console.txt" and neither overwrites the other's text. The order matters:
    // copied before freopen, stderr would still go to the test's own console.
    dup2(fileno(stdout), fileno(stderr));
    execl(Q5_PROGRAM, Q5_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the program still runs, so the loop looks every 10 ms
  // and stops as soon as it has ended. The steady clock keeps the minute right when the system
  // time is changed.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      // A waiting call after the kill collects the ended process, so that no zombie is left behind
      // for the later cases. -2 keeps a hang apart from -1, a program that ended by a signal of
      // its own.
      waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A UNIX socket bound at `name` (the file stays after the descriptor goes).
void bind_socket(const std::string& name) {
  // ASSERT_GE returns from this function only, which is why it is void; the calling case carries
  // on, but the test is already marked as failed.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // std::string::copy writes no closing zero. The address starts out all zero and the copy stops
  // one byte short of the array, so the path stays terminated; a longer name would be cut.
  name.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A run of the example with one dated restart file on day 122, so that
// "rso122.opt" and "rso.opt" stand in the folder, and restart output on.
void with_restart_files() {
  // The run needs the example's own file names, so a case must call this before it renames an
  // output; otherwise this first run would be refused and the restart files would not appear. The
  // dated file takes the whole day into its name: day 122.000 gives "rso122.opt".
  testing::write_one_dated_restart_file("122.000");
  ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL);
  ASSERT_TRUE(fs::exists("rso122.opt"));
  ASSERT_TRUE(fs::exists("rso.opt"));
  // Removed so that a "q5.wrn" found later comes from the run under test and not from this
  // preparing run.
  fs::remove("q5.wrn");
}

// One case of the table: `apply` spoils a fresh copy of the example in the current folder, `run`
// starts the program, and `status` is the exit status it must give. `named` may match anywhere in
// the file `where`, so it need not cover the whole message. Cases that could block on opening a
// file choose run_program_bounded, and those with a size limit bring their own runner.
struct Guard {
  const char* name;
  std::function<void()> apply;
  int status;
  std::string named;                 // regular expression of the message
  const char* where = "console.txt";  // the file that holds it
  std::function<int()> run = testing::run_program_process;
};

// Expected messages come in two forms: plain text passed through `quoted`, and regular expressions
// written by hand where a number may vary. `met` and `inflow` belong to the second form and have
// their dots escaped already, so they must not be quoted again.
TEST(InputGuard, EachEndsWithAnErrorNamingItsPlaceAndLeavesTheInputsAsTheyWere) {
  const std::string met = "Input error in file \"meteorology_1\\.npt\", ";
  const std::string inflow = "Input error in file \"inflow_branch_1\\.npt\", ";
  const auto quoted = [](std::string text) {  // a literal text as a regular expression
    // In the replacement `$&` stands for the matched character and the backslash before it is
    // literal, so "q5_con.npt" becomes "q5_con\.npt" and "(shade file)" becomes "\(shade file\)".
    // Unescaped, the parentheses would form a group and the message's own parentheses would not
    // match.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  };
  const Guard guards[] = {
      {"snapshot file named after the control file", [] { name_snapshot_file("q5_con.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead + "\"q5_con.npt\", the control file")},
      {"snapshot file named after the bathymetry", [] { name_snapshot_file("bathymetry_1.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"bathymetry_1.npt\", the file of card #206 (bathymetry file of water body 1)")},
      {"snapshot file named after the output descriptions", [] { name_snapshot_file("graph.npt"); },
       EXIT_INPUT_ERROR, quoted(kSnapshotCard + kNotRead + "\"graph.npt\", the output-description file")},
      {"snapshot file named after the meteorology by another path",
       [] { name_snapshot_file("./meteorology_1.npt"); }, EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"./meteorology_1.npt\", the same file as \"meteorology_1.npt\", the file of card #207 "
              "(meteorology file of water body 1)")},
      {"snapshot file a hard link to the shade file",
       [] {
         // A hard link has no target to follow: both names are equal entries for one file.
         // Comparing names or resolved paths cannot link the two; only the identity of the file
         // itself can.
         fs::create_hard_link("shade.npt", "shading_copy.opt");
         name_snapshot_file("shading_copy.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead +
              "\"shading_copy.opt\", the same file as \"shade.npt\", the file of card #205 (shade file)")},
      {"snapshot file named after the restart input",
       [] {
         // The steps depend on each other: the first run writes "rso122.opt" and must end
         // normally, then restart_from makes that file an input, and only then is the snapshot
         // given its name.
         testing::write_one_dated_restart_file("122.000");
         ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL);
         testing::restart_from("rso122.opt");
         fs::remove("q5.wrn");
         name_snapshot_file("rso122.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kNotRead + "\"rso122.opt\", the file of card #201 (restart input file)")},
      {"snapshot file and water-level file of one name", [] { name_snapshot_file("wl.opt"); }, EXIT_INPUT_ERROR,
       quoted(kControl +
              "the water-level file (time-series output, card #236): expected an output file apart from the "
              "other output files, found \"wl.opt\", the file of card #230 (snapshot file of water body 1)")},
      {"snapshot file and water-level file of one path, neither there yet", [] { name_snapshot_file("./wl.opt"); },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "the water-level file (time-series output, card #236): expected an output file apart from the "
              "other output files, found \"wl.opt\", the same file as \"./wl.opt\", the file of card #230 "
              "(snapshot file of water body 1)")},
      {"snapshot file a FIFO",
       [] {
         ASSERT_EQ(mkfifo("pipe.opt", 0644), 0);
         name_snapshot_file("pipe.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard + kRegular + "\"pipe.opt\", a FIFO (named pipe)"), "console.txt", run_program_bounded},
      {"snapshot file a socket",
       [] {
         bind_socket("socket.opt");
         name_snapshot_file("socket.opt");
       },
       EXIT_INPUT_ERROR, quoted(kSnapshotCard + kRegular + "\"socket.opt\", a socket"), "console.txt",
       run_program_bounded},
      {"snapshot file a directory",
       [] {
         fs::create_directory("folder.opt");
         name_snapshot_file("folder.opt");
       },
       EXIT_INPUT_ERROR, quoted(kSnapshotCard + kRegular + "\"folder.opt\", a directory"), "console.txt",
       run_program_bounded},
      {"warning file a FIFO", [] { ASSERT_EQ(mkfifo("q5.wrn", 0644), 0); }, EXIT_OUTPUT_FAILURE,
       quoted("Cannot write to file \"q5.wrn\": it is a FIFO (named pipe), not a regular file or a character "
              "device such as /dev/null"),
       "console.txt", run_program_bounded},
      {"snapshot file named rso.opt with restart output on",
       [] {
         // "rso.opt" already exists here, but this run does not restart from it. The clash
         // expected is therefore between two outputs, not between an output and an input.
         with_restart_files();
         name_snapshot_file("rso.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "the final restart file (restart output, card #116): expected an output file apart from the other "
              "output files, found \"rso.opt\", the file of card #230 (snapshot file of water body 1)")},
      {"snapshot file named as the dated restart file of day 122",
       [] {
         with_restart_files();
         name_snapshot_file("rso122.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard +
              "expected an output file apart from the restart files, found \"rso122.opt\", a dated restart file of "
              "the run (restart output, card #116)")},
      {"snapshot file named as the temporary of the dated restart file of day 122",
       [] {
         // No run comes before this one, so neither "rso122.opt" nor its temporary exists yet. The
         // refusal has to come from the names that the restart dates give, not from files found in
         // the folder.
         testing::write_one_dated_restart_file("122.000");
         name_snapshot_file("rso122.opt.tmp");
       },
       EXIT_INPUT_ERROR,
       quoted(kSnapshotCard +
              "expected an output file apart from the restart files, found \"rso122.opt.tmp\", a dated restart file "
              "of the run (restart output, card #116)")},
      {"snapshot file named as the volume-balance file",
       [] {
         testing::set_columns("q5_con.npt", kContourSwitchLine, 9, "      ON");
         name_snapshot_file("flowbal.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "the volume-balance file: expected an output file apart from the other output files, found "
              "\"flowbal.opt\", the file of card #230 (snapshot file of water body 1)")},
      {"bathymetry named as the withdrawal file of the outlet of segment 15",
       [] {
         // The withdrawal file has a fixed name that no card sets, so the clash is made from the
         // other side: the input is renamed to it. The bathymetry card must follow the rename, or
         // the run would stop on a missing input instead.
         testing::set_columns("q5_con.npt", kWithdrawalSwitchLine, 9, "      ON");
         fs::rename("bathymetry_1.npt", "qwo_str1_seg15.opt");
         testing::set_columns("q5_con.npt", kBathymetryNameLine, 9, "qwo_str1_seg15.opt" + std::string(72, ' '));
       },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "a withdrawal file of an outlet of segment 15 (withdrawal output, card #112): " + kNotRead +
              "\"qwo_str1_seg15.opt\", the file of card #206 (bathymetry file of water body 1)")},
      {"bathymetry named as the check table of the initial levels",
       [] {
         // The switch takes columns 49-56 and the word must fill them right-justified: the
         // initial-level block runs for "      ON" but not for "ON      ". Without it the check
         // table would not be among the outputs.
         testing::set_columns("q5_con.npt", kOptionsLine, 49, "      ON");
         fs::rename("bathymetry_1.npt", "init_wl_u_check.dat");
         testing::set_columns("q5_con.npt", kBathymetryNameLine, 9, "init_wl_u_check.dat" + std::string(72, ' '));
       },
       EXIT_INPUT_ERROR,
       quoted(kControl + "the check table of the initial levels (initial levels, card #5): " + kNotRead +
              "\"init_wl_u_check.dat\", the file of card #206 (bathymetry file of water body 1)")},
      {"bathymetry named as the pH-buffering report",
       [] {
         write_ph_buffering_file();
         fs::rename("bathymetry_1.npt", "ph_buffering.opt");
         testing::set_columns("q5_con.npt", kBathymetryNameLine, 9, "ph_buffering.opt" + std::string(72, ' '));
       },
       EXIT_INPUT_ERROR,
       quoted(kControl + "the pH-buffering report: " + kNotRead +
              "\"ph_buffering.opt\", the file of card #206 (bathymetry file of water body 1)")},
      {"snapshot file named as the version file",
       [] {
         ASSERT_EQ(testing::run_program_process(), EXIT_NORMAL);
         ASSERT_TRUE(fs::exists("Q5CodeCompilerVersion.opt"));
         name_snapshot_file("Q5CodeCompilerVersion.opt");
       },
       EXIT_INPUT_ERROR,
       quoted(kControl +
              "the version file: expected an output file apart from the other output files, found "
              "\"Q5CodeCompilerVersion.opt\", the file of card #230 (snapshot file of water body 1)")},
      // the version file, "q5.wrn" and "q5.err" are written before the inputs
      // are all read: an input under their names is refused before it is replaced
      {"shade file named as the version file",
       [] {
         // The shade card is changed along with the rename so that the file is still a valid
         // input, and the only thing wrong is the name it shares with the version file.
         fs::rename("shade.npt", "Q5CodeCompilerVersion.opt");
         testing::set_columns("q5_con.npt", kShadeNameLine, 9, "Q5CodeCompilerVersion.opt" + std::string(72, ' '));
       },
       EXIT_INPUT_ERROR,
       quoted(kControl + "the version file: " + kNotRead +
              "\"Q5CodeCompilerVersion.opt\", the file of card #205 (shade file)")},
      {"warning file a hard link to the meteorology", [] { fs::create_hard_link("meteorology_1.npt", "q5.wrn"); },
       EXIT_INPUT_ERROR,
       quoted(kControl + "the warning file: " + kNotRead +
              "\"q5.wrn\", the same file as \"meteorology_1.npt\", the file of card #207 (meteorology file of water "
              "body 1)")},
      {"error file a symbolic link to the bathymetry", [] { fs::create_symlink("bathymetry_1.npt", "q5.err"); },
       EXIT_INPUT_ERROR,
       quoted(kControl + "the error file: " + kNotRead +
              "\"q5.err\", the same file as \"bathymetry_1.npt\", the file of card #206 (bathymetry file of water "
              "body 1)")},
      {"a file-size limit", [] {}, EXIT_OUTPUT_FAILURE, R"(Cannot write( to)? file "[^"]+": File too large)",
       "console.txt", [] { return run_with_file_size_limit(40); }},
      {"a file-size limit that the restart file reaches", [] { testing::write_one_dated_restart_file("121.100"); },
       EXIT_OUTPUT_FAILURE, R"(Cannot write( to)? file "rso121\.opt\.tmp": File too large)", "console.txt",
       [] { return run_with_file_size_limit(60); }},
      {"an inflow ten thousand times the example's", [] { scale_inflow(1.0e4); }, EXIT_RUNTIME_ERROR,
       R"(Water surface of segment \d+ at \d+\.\d{3} m is above the top of the grid, 126\.000 m \(the top of )"
       R"(layer 2 raised by the depth of the grid\), at day 121\.\d{3})",
       "q5.err"},
      {"air temperature of -300 C", [] { testing::set_columns("meteorology_1.npt", 4, 9, " -300.00"); },
       EXIT_INPUT_ERROR,
       met + R"(line 4, record 1, air temperature \(value 1\): expected an air temperature from -100 to 100 )"
             R"(\(C\), found -300\.0)"},
      {"dew point of 500 C", [] { testing::set_columns("meteorology_1.npt", 5, 17, "  500.00"); }, EXIT_INPUT_ERROR,
       met + R"(line 5, record 2, dew point \(value 2\): expected a dew point from -100 to 100 \(C\), found 500\.0)"},
      {"wind of 1e6 m/s during the run", [] { testing::set_columns("meteorology_1.npt", 12, 25, " 1.0E+06"); },
       EXIT_INPUT_ERROR,
       met + R"(line 12, record of day 121\.000, wind speed \(value 3\): expected a wind speed from 0 to 100 )"
             R"(\(m/s\), found 1000000\.0)"},
      {"air temperature of 1e30 C", [] { testing::set_columns("meteorology_1.npt", 4, 9, " 1.0E+30"); },
       EXIT_INPUT_ERROR, met + R"(line 4, record 1, air temperature \(value 1\): .*found 1\.0+E\+30)"},
      {"an inflow of NaN", [] { testing::set_columns("inflow_branch_1.npt", 4, 9, "     NaN"); }, EXIT_INPUT_ERROR,
       inflow + R"(line 4, record 1, .*columns 9-16: expected a number, found '     NaN')"},
      {"an inflow beyond every real number", [] { testing::set_columns("inflow_branch_1.npt", 5, 9, "1.0E+999"); },
       EXIT_INPUT_ERROR, inflow + R"(line 5, record 2, .*columns 9-16: expected a number, found '1\.0E\+999')"},
      {"a FIFO named as the meteorology",
       [] {
         // mkfifo fails when the name exists, so the real file has to go first.
         fs::remove("meteorology_1.npt");
         ASSERT_EQ(mkfifo("meteorology_1.npt", 0644), 0);
       },
       EXIT_INPUT_ERROR,
       R"(Input error in file "meteorology_1\.npt": expected an existing file, found a FIFO \(named pipe\))"},
      {"a loop of symbolic links named as the shade file",
       [] {
         fs::remove("shade.npt");
         // Each link points at the other, so following either one never reaches a file. Creating a
         // link to a name that does not exist yet is allowed, which lets the first one be made
         // before the second.
         fs::create_symlink("shade_link.npt", "shade.npt");
         fs::create_symlink("shade.npt", "shade_link.npt");
       },
       EXIT_INPUT_ERROR, R"(Input error in file "shade\.npt": expected an existing file, found a loop of symbolic links)"},
  };
  // Every case gets a folder and a copy of the example of its own, because the cases rename,
  // remove and replace inputs.
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    testing::TempDir dir;
    testing::copy_example_case();
    g.apply();
    // Taken after `apply`, so the case's own changes belong to the state to be kept, and so do the
    // restart and version files that a preparing run has left. Taken earlier, a renamed bathymetry
    // would be reported as gone.
    const auto before = regular_files();
    const int status = g.run();
    const std::string console = testing::read_text_file("console.txt");
    EXPECT_EQ(status, g.status) << console;
    EXPECT_EQ(console.find("Normal termination"), std::string::npos) << console;
    // A missing file counts as empty text, so the search below fails with the name of the file and
    // the remaining checks still run.
    const std::string text = fs::exists(g.where) ? testing::read_text_file(g.where) : "";
    EXPECT_TRUE(std::regex_search(text, std::regex(g.named))) << g.where << ":\n" << text;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " is left";
      // a file cut at the file-size limit loses the part of a line it ends with
      const std::string name = entry.path().filename().string();
      // With an error code, is_regular_file returns false for the loop of links where the plain
      // form would throw. The order of the conditions matters too: FIFOs and folders drop out
      // before they are read, and empty files before back() is called, which is undefined on an
      // empty string. Files whose names begin with "rso" or "vector" are not held to end in a
      // newline.
      std::error_code ec;
      if (!entry.is_regular_file(ec) || entry.file_size(ec) == 0 || name.rfind("rso", 0) == 0 ||
          name.rfind("vector", 0) == 0) {
        continue;
      }
      EXPECT_EQ(testing::read_text_file(entry.path().string()).back(), '\n') << name << " ends in part of a line";
    }
    for (const auto& [name, bytes] : before) {
      // Leaving these names out does not weaken the link cases: where "q5.wrn" or "q5.err" is a
      // link to an input, that input is still compared under its own name, so a write through the
      // link would show.
      if (name == "console.txt" || name == "q5.wrn" || name == "q5.err") continue;  // written by every run
      // An ASSERT ends the whole test, so after a missing file the remaining cases are not run.
      ASSERT_TRUE(fs::exists(name)) << name << " is gone";
      // The bytes are compared inside EXPECT_TRUE so that a failure prints only the file's name;
      // EXPECT_EQ would print both contents in full.
      EXPECT_TRUE(testing::read_text_file(name) == bytes) << name << " was changed";
    }
  }
}

// A chain of runs: a run that reads a restart file may write the same name
// again, the final "rso.opt" as well as a dated file its schedule gives.
TEST(InputGuard, ARunMayWriteTheRestartFileItReads) {
  for (const std::string read : {"rso.opt", "rso122.opt"}) {
    SCOPED_TRACE(read);
    testing::TempDir dir;
    testing::copy_example_case();
    // This leaves restart output switched on, so the second run reads one of the two files while
    // its own restart output still uses those names. Unlike a snapshot file named after the
    // restart input, this must be accepted.
    with_restart_files();
    testing::restart_from(read);
    const std::string before = testing::read_text_file(read);
    EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
    EXPECT_NE(testing::read_text_file("console.txt").find("Normal termination"), std::string::npos);
    EXPECT_TRUE(fs::exists("rso.opt"));
  }
}

}  // namespace
}  // namespace q5
