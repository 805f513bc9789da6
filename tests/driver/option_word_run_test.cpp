// Option words that none of their field's listed words match select the
// field's default: the whole program, run once with the word that asks for
// the default (blank, or the listed word that names it) and once with an
// unlisted word, writes the same output files byte for byte, and the second
// run's "q5.wrn" holds one line per card and item naming the word and what it
// selects, ahead of whatever the first run warned of.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/sources_sinks_case.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

namespace fs = std::filesystem;
using testing::bytes_of;
using testing::lines_of;

// Drives the program through a table of control-file edits. For each entry the parameterized test
// fills two sibling folders, edits one control file towards the default and the other towards the
// unlisted word, runs the program in each and compares what the folders then hold. The enum picks
// the set of input files an entry starts from. File names are relative, so the process's current
// folder has to be switched before anything is written, and it is put back after each run. A
// separate last test runs the example once and checks its exit status, console and first warning.
enum class Base { example, structures, sources_sinks };

// Every occurrence of `from` in the control file is written as the default
// word in one run and as the unlisted word in the other.
struct Replacement {
  // The control file has fixed columns, so a replacement either keeps the length of `from` or only
  // adds a field at the end of a line. Where a word is blanked, as with "     LAT", the default
  // text is eight spaces, which leaves the later fields in place.
  std::string from, as_default, unlisted;
};

struct WordCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Base base;
  // Applied in order, each to the file the one before it left. An entry whose two words are equal
  // changes both runs alike and so is not itself under test, as with "quality       ON".
  std::vector<Replacement> replacements;
  std::vector<std::string> warnings;  // the lines of the unlisted run, in order
};

// Builds the expected warning without its line end. The word is passed with its padding because
// the message quotes the whole eight-column field: "    MIXL" on card #22 gives `closure word "
// MIXL" is none of the listed ones; ` and then what is selected.
std::string line_of(const std::string& place, const std::string& field, const std::string& word,
                    const std::string& selects) {
  return "File \"q5_con.npt\", " + place + ": " + field + " \"" + word + "\" is none of the listed ones; " + selects;
}

// These strings have to stay above CASES: objects in one source file are initialized in the order
// of their definitions, and the table copies the strings while it is being built.
const std::string WHOLE_COLUMN = "the whole water column receives the flow";
const std::string LATERAL = "a lateral withdrawal from its upstream segment is used";

// Must match the example's control file character for character, or the search for it finds
// nothing. The label and the closure field fill the first 16 columns, so `substr(16)` keeps
// everything from "     IMP" on.
const std::string CARD_22 = "body 1               IMP   1.000       3   0.000   0.431   0.000   0.000     IMP";
// The same card with TKE as its closure and without the last eight-column field, which the entry
// using it adds as blanks or as "    EXPL".
const std::string CARD_22_TKE = "body 1       TKE     IMP   1.000       3   0.000   0.431   0.000   0.000";

// One replacement can call for several warnings, since it changes every occurrence. In the
// structures entry LAT is reported on four cards, COLUMN on seven and OPENING on one, which makes
// twelve lines. Two unlisted words on one card share a single line, joined by "; ", as the entry
// for card #16 shows.
const WordCase CASES[] = {
    {"closure",
     Base::example,
     {{CARD_22, CARD_22, "body 1      MIXL" + CARD_22.substr(16)}},
     {line_of("card #22, water body 1", "closure word", "    MIXL", "the default mixing length is used")}},
    {"k_epsilon_solution",
     Base::example,
     {{CARD_22, CARD_22_TKE + "        ", CARD_22_TKE + "    EXPL"}},
     {line_of("card #22, water body 1", "k-epsilon solution word", "    EXPL", "k and epsilon are updated explicitly")}},
    {"layer_shape",
     Base::example,
     {{"   FRESH\n", "   FRESH\n", "   FRESH    RECT\n"}},
     {line_of("card #14, water body 1", "layer shape word", "    RECT", "the layers are rectangular")}},
    {"processes_two_words_one_line",
     Base::example,
     {{"body 1        ON      ON      ON      ON\n", "body 1        ON      ON      ON      ON\n",
       "body 1       YES      ON      ON    KEEP\n"}},
     {line_of("card #16, water body 1", "wind word", "     YES", "the wind stays on") +
      "; heat exchange word \"    KEEP\" is none of the listed ones; the surface heat exchange stays on"}},
    {"heat_exchange_method",
     Base::example,
     {{"body 1      TERM", "body 1          ", "body 1     EQUIL"}},
     {line_of("card #18, water body 1", "heat exchange method word", "   EQUIL",
              "the equilibrium-temperature method is used")}},
    {"transport_scheme",
     Base::example,
     {{"body 1  ULTIMATE", "body 1          ", "body 1  QUICKEST"}},
     {line_of("card #20, water body 1", "transport scheme word", "QUICKEST",
              "the QUICKEST scheme without limiter is used")}},
    {"friction_type",
     Base::example,
     {{"   1.000           0.001\n", "   1.000           0.001\n", "   1.000    CHEZ   0.001\n"}},
     {line_of("card #21, water body 1", "friction type word", "    CHEZ",
              "the friction values are Chezy coefficients")}},
    {"sink_type",
     Base::example,
     {{"(point or line), one list per branch\n\nbranch 1\n", "(point or line), one list per branch\n\nbranch 1\n",
       "(point or line), one list per branch\n\nbranch 1    LINE\n"}},
     {line_of("cards #30-31, branch 1", "sink type word of outlet 1", "    LINE", "a line sink is used")}},
    {"selective_withdrawal_and_step_interpolation",
     Base::example,
     {{"options       10     OFF", "options       10     OFF", "options       10      NO"},
      {"steps          1   1.000     OFF", "steps          1   1.000     OFF", "steps          1   1.000    STEP"}},
     {line_of("card #5", "selective-withdrawal word", "      NO", "no selective withdrawal is used"),
      line_of("card #7", "step interpolation word", "    STEP",
              "the largest step and the step fraction change in steps at the schedule days")}},
    {"constituent_switches",
     Base::example,
     {{"quality      OFF", "quality       ON", "quality       ON"},
      {"     PO4     OFF\n", "     PO4     OFF\n", "     PO4      NO\n"},
      {"     NH4     OFF\n", "     NH4     OFF\n", "     NH4      PH\n"}},
     {line_of("card #120, constituent 2 (PO4)", "switch", "      NO", "the constituent is not simulated"),
      line_of("card #120, constituent 3 (NH4)", "switch", "      PH", "the constituent is not simulated")}},
    {"structure_positions_series_and_placements",
     Base::structures,
     {{"     LAT", "        ", "     LAT"}, {" OPENING", "        ", " OPENING"}, {" DENSITY", "        ", "  COLUMN"}},
     {line_of("card #36, pipe 1", "position word", "     LAT", LATERAL),
      line_of("card #37, pipe 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #38, pipe 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #39, spillway 1", "position word", "     LAT", LATERAL),
      line_of("card #40, spillway 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #41, spillway 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #43, gate 1", "position word", "     LAT", LATERAL),
      line_of("card #44, gate 1", "series meaning word", " OPENING", "the gate series gives the gate opening"),
      line_of("card #45, gate 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #46, gate 1", "placement word", "  COLUMN", WHOLE_COLUMN),
      line_of("card #48, pump 1", "position word", "     LAT", LATERAL),
      line_of("card #49, pump 1", "placement word", "  COLUMN", WHOLE_COLUMN)}},
    {"tributary_placement",
     Base::sources_sinks,
     {{"         DENSITY SPECIFY", "                 SPECIFY", "             ALL SPECIFY"}},
     {line_of("card #58, tributary 1", "placement word", "     ALL", WHOLE_COLUMN)}},
};

// Reads the whole file, edits it in memory and writes it back, so successive calls build on each
// other.
void replace_all(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = testing::read_text_file(file);
  std::size_t count = 0;
  // The search resumes behind the inserted text. Several entries replace a text by itself or by
  // one that contains it, and resuming at the same position would find it again without end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++count)
    text.replace(at, from.size(), to);
  // A text that does not occur fails the test here; otherwise both runs could use the same
  // unedited file and agree without testing the word.
  ASSERT_GT(count, 0u) << from;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Writes the case into `folder` with each replacement's default or unlisted
// word and runs the program there.
void run_case(const WordCase& c, const fs::path& folder, bool unlisted) {
  // Creates one level only, so the parent folder must exist already.
  fs::create_directory(folder);
  const fs::path previous = fs::current_path();
  // The helpers and the program use bare file names such as "q5_con.npt", so the folder has to be
  // current before the case is written.
  fs::current_path(folder);
  const std::string example = std::string(Q5_SOURCE_DIR) + "/example";
  switch (c.base) {
    case Base::example:
      testing::copy_example_case_the_program_runs();
      // Ends the example on day 124 instead of 152, three simulated days rather than 31, as each
      // entry based on it runs the program twice.
      testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 124.000");
      break;
    case Base::structures:
      testing::write_structures_case(example);
      break;
    case Base::sources_sinks:
      testing::write_sources_sinks_case(example);
      break;
  }
  // Comes after the switch, because the control file must be in place before its words can be
  // replaced.
  for (const Replacement& r : c.replacements) replace_all("q5_con.npt", r.from, unlisted ? r.unlisted : r.as_default);
  // An EXPECT, not an ASSERT: a failed run is reported with its console text, and the function
  // still goes on to restore the folder.
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL) << testing::read_text_file("console.txt");
  fs::current_path(previous);
}

std::string warnings_in(const fs::path& folder) {
  // A missing file counts as no warnings, so a run that had nothing to warn of can be compared
  // like the others.
  return fs::exists(folder / "q5.wrn") ? bytes_of(folder / "q5.wrn") : std::string();
}

// The lines of an output file without the clock of the run that wrote it.
std::vector<std::string> without_clock_lines(const std::vector<std::string>& lines) {
  // Lines holding a time of day or the CPU time differ between two otherwise equal runs, so they
  // are dropped whole. The match is on the start of the line, and the remaining lines keep their
  // order.
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    const bool clock = line.starts_with(" Model run at ") || line.starts_with("Model run at ") ||
                       line.starts_with("Normal termination at ") || line.starts_with("  Total CPU runtime");
    if (!clock) kept.push_back(line);
  }
  return kept;
}

class OptionWordRun : public ::testing::TestWithParam<WordCase> {};

TEST_P(OptionWordRun, AnUnlistedWordRunsAsTheDefaultWithOneWarningLine) {
  const WordCase& c = GetParam();
  testing::TempDir dir;
  const fs::path as_default = dir.path() / "default";
  const fs::path unlisted = dir.path() / "unlisted";
  run_case(c, as_default, false);
  run_case(c, unlisted, true);

  std::string expected;
  for (const auto& line : c.warnings) expected += line + "\n";
  // An exact comparison, so a missing, extra or misplaced line fails. What the default run warned
  // of must follow the expected lines unchanged.
  EXPECT_EQ(warnings_in(unlisted), expected + warnings_in(as_default));

  int compared = 0;
  for (const auto& entry : fs::directory_iterator(as_default)) {
    const std::string name = entry.path().filename().string();
    // The console text is not compared, the control files differ on purpose, and the warnings were
    // compared above.
    if (name == "console.txt" || name == "q5_con.npt" || name == "q5.wrn") continue;
    SCOPED_TRACE(name);
    // Stops the test at a missing file, since the next line has to read it.
    ASSERT_TRUE(fs::exists(unlisted / name));
    EXPECT_EQ(without_clock_lines(lines_of(as_default / name)), without_clock_lines(lines_of(unlisted / name)));
    ++compared;
  }
  // Keeps the test from passing when the loop found next to nothing to compare.
  EXPECT_GE(compared, 5);  // the version file and the outputs of the run
}

INSTANTIATE_TEST_SUITE_P(Words, OptionWordRun, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The example case with a closure word that the vertical-mixing card does not
// list ends normally, with exit status 0.
TEST(OptionWordRun, TheExampleWithAnUnlistedClosureWordEndsNormally) {
  testing::TempDir dir;
  testing::copy_example_case();
  testing::replace_once("q5_con.npt", CARD_22, "body 1      MIXL" + CARD_22.substr(16));
  // The literal 0 checks the number a calling shell sees, not merely agreement with the named
  // constant.
  EXPECT_EQ(testing::run_program_process(), 0);
  const std::string console = testing::read_text_file("console.txt");
  // The leading line break requires the message to start a line of its own.
  EXPECT_NE(console.find("\nNormal termination at "), std::string::npos) << console;
  EXPECT_FALSE(fs::exists("q5.err"));
  // the set-up's line comes first, before whatever the run warns of
  const std::string warnings = testing::read_text_file("q5.wrn");
  // Only the start is compared, because the run may add warnings of its own; the line break at the
  // end makes sure the first line holds nothing more.
  EXPECT_TRUE(warnings.starts_with(
      line_of("card #22, water body 1", "closure word", "    MIXL", "the default mixing length is used") + "\n"))
      << warnings;
}

}  // namespace
}  // namespace q5
