// The reading of "q5_selective.npt" in the blended layout: the group lists
// and what the reading adjusts, the outlet-count errors that end it, the
// bad input that would index past a table, and the checks of the
// configuration, compared line for line in "q5.err" and "q5.wrn".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/input_error.hpp"
#include "sources_sinks/selective_input.hpp"
#include "sources_sinks/selective_mero_file_writer.hpp"
#include "sources_sinks/selective_mero_input.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The pool (three structures at the dam of branch 1, two withdrawals), with
// its message files open.
class BlendedReading : public ::testing::Test {
 protected:
  // The start day and the current day are both 100, which the first blending update day is
  // compared with. The structures lie at 113, 108 and 103 m. The message files must be open before
  // the checks run, since these write to them.
  BlendedReading() {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    for (int js = 1; js <= 3; ++js) pool.model.structures.STRUCTURE_ELEVATION(js, 1) = 118.0 - 5.0 * js;
    pool.model.structures.WITHDRAWAL_ELEVATION(1) = 115.0;
    pool.model.structures.WITHDRAWAL_ELEVATION(2) = 105.0;
    pool.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    pool.model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  // Returns what the reader returns: false stands for a bad outlet count met with blending on,
  // whereas other bad input leaves as an InputError.
  bool read(const testing::BlendedFile& file) {
    testing::write_blended_file(file);
    return read_blended_selective_file(pool.model, s());
  }
  // The lines of a message file, read after closing every unit.
  std::vector<std::string> lines(const char* name) {
    // Closing completes the message files on disk, but it also ends all output through the units,
    // so call this after the last step that writes.
    pool.model.units.close_all();
    std::vector<std::string> out;
    std::string text = testing::read_text_file(name);
    std::size_t at = 0;
    // A final newline adds no empty entry, and an empty file gives an empty vector. A last line
    // without a newline is still kept, as substr then runs to the end of the text.
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  }
  SELECTIVE1MERO& s() { return pool.model.selective1mero; }
  // Declared before the pool, so the directory exists when the constructor opens the message files
  // and outlives the pool on destruction.
  testing::TempDir dir;
  testing::Pool pool;
};

// Everything but the outlets keeps its default: structures of branch 1, days 0 to 1000, blending
// lists of zeros.
testing::GroupLine group(std::vector<int> outlets) {
  testing::GroupLine g;
  g.outlets = std::move(outlets);
  return g;
}

// Each list of the first group mixes values that are kept with values that the reading changes, so
// an adjustment applied to the wrong outlet shows up. The second group keeps the defaults apart
// from its kind, as a contrast for the flags.
TEST_F(BlendedReading, ListsAreReadAndAdjusted) {
  testing::BlendedFile f;
  auto g = group({1, 2, 3});
  g.even = "      ON";
  g.yearly = "        ";
  g.dry = "     OFF";
  // Only a depth above zero makes an outlet floating; 0.0 and -1.0 both give "FIXED".
  g.float_depth = {2.0, 0.0, -1.0};
  // The 1.5 comes back as 1.0, while the negative -2.0 is kept as it is and not raised to zero.
  g.minimum_flow = {1.5, -2.0, 0.2};
  // -1 is a legal priority and must survive the reading; the configuration check objects only to
  // values below it.
  g.priority = {0, 1, -1};
  // Negative heads and negative maximum flows are expected back as 0.
  g.minimum_head = {0.0, -1.0, 3.0};
  g.maximum_head = {-3.0, 0.0, 4.0};
  g.maximum_flow = {0.0, 5.0, -1.0};
  f.groups = {g, group({1, 2})};
  f.groups[1].kind = "      WD";
  f.critical = {{9.0}, {12.0}};
  ASSERT_TRUE(read(f));
  auto& m = s();
  EXPECT_EQ(m.BLENDING_GROUP_COUNT, 2);
  EXPECT_EQ(m.NEXT_BLENDING_UPDATE_DAY, 100.0);
  EXPECT_EQ(m.GROUP_OUTLET_COUNT(1), 3);
  EXPECT_TRUE(m.GROUP_EVEN_SPLIT(1));
  EXPECT_FALSE(m.GROUP_EVEN_SPLIT(2));
  EXPECT_EQ(m.GROUP_YEARLY_WORD(1), Word("        "));
  EXPECT_EQ(m.GROUP_DRY_OUTLET_WORD(1), Word("     OFF"));
  EXPECT_EQ(m.GROUP_KIND(2), Word("      WD"));
  const std::vector<std::string> types = {"FLOAT", "FIXED", "FIXED"};
  const std::vector<double> minimum_flow = {1.0, -2.0, 0.2};
  const std::vector<int> priority = {0, 1, -1};
  const std::vector<double> minimum_head = {0.0, 0.0, 3.0};
  const std::vector<double> maximum_head = {0.0, 0.0, 4.0};
  const std::vector<double> maximum_flow = {0.0, 5.0, 0.0};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto i = static_cast<std::size_t>(n - 1);
    EXPECT_EQ(m.GROUP_OUTLETS(1, n), n);
    EXPECT_EQ(m.GROUP_OUTLET_TYPE(1, n), OutletTypeWord(types[i]));
    EXPECT_DOUBLE_EQ(m.GROUP_MINIMUM_FLOW(1, n), minimum_flow[i]);
    EXPECT_EQ(m.GROUP_PRIORITY(1, n), priority[i]);
    EXPECT_DOUBLE_EQ(m.GROUP_MINIMUM_HEAD(1, n), minimum_head[i]);
    EXPECT_DOUBLE_EQ(m.GROUP_MAXIMUM_HEAD(1, n), maximum_head[i]);
    EXPECT_DOUBLE_EQ(m.GROUP_MAXIMUM_FLOW(1, n), maximum_flow[i]);
    EXPECT_EQ(m.SAVED_STRUCTURE_ELEVATION(n, 1), 118.0 - 5.0 * n);
  }
  EXPECT_EQ(m.SAVED_WITHDRAWAL_ELEVATION(2), 105.0);
  EXPECT_EQ(m.CRITICAL_TEMPERATURE_COUNT, 2);
  // The water body is the first index and the entry the second, so the 12.0 of the second row is
  // found at (1, 2).
  EXPECT_EQ(m.CRITICAL_TEMPERATURE(1, 2), 12.0);
  // The input unit has to be released after a successful reading too, not just after a failed one.
  EXPECT_FALSE(pool.model.units.is_open(pool.model.global.NEXT_FILE_UNIT));
  EXPECT_FALSE(pool.model.global.FATAL_ERROR);
}

// Zero and negative tolerances become 0.005, and 0.25 is cut to 0.1; 0.05 lies between and is
// kept. Every case gets a directory and pool of its own, so nothing carries over from the one
// before.
TEST_F(BlendedReading, TheToleranceDefaultsAndIsCapped) {
  for (const auto& [read_value, kept] : std::vector<std::pair<double, double>>{
           {0.0, 0.005}, {-1.0, 0.005}, {0.25, 0.1}, {0.05, 0.05}}) {
    SCOPED_TRACE(read_value);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    testing::BlendedFile f;
    f.tolerance = read_value;
    f.groups = {group({1, 2})};
    testing::write_blended_file(f);
    ASSERT_TRUE(read_blended_selective_file(case_pool.model, case_pool.model.selective1mero));
    EXPECT_DOUBLE_EQ(case_pool.model.selective1mero.BLENDING_FRACTION_TOLERANCE, kept);
  }
}

// The bad count sits in the third group behind two good ones, so the message has to carry the
// number of the group. With blending on, such a count gives a false result and the fatal flag
// instead of an exception.
TEST_F(BlendedReading, AnOutletCountOutsideTwoToTenEndsTheReadingWithOneLine) {
  for (const auto& [count, text] : std::vector<std::pair<int, std::string>>{
           {11, "ERROR-- More than ten outlets specified for blending group 3"},
           {1, "ERROR-- Less than two outlets specified for blending group 3"}}) {
    SCOPED_TRACE(count);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    auto& m = case_pool.model;
    m.units.open_text(m.global.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
    testing::BlendedFile f;
    f.groups = {group({1, 2}), group({1, 2}), group({1, 2})};
    f.groups[2].count = count;
    testing::write_blended_file(f);
    EXPECT_FALSE(read_blended_selective_file(m, m.selective1mero));
    EXPECT_TRUE(m.global.FATAL_ERROR);
    EXPECT_FALSE(m.units.is_open(m.global.NEXT_FILE_UNIT));
    // every array exists for the end of the run
    EXPECT_EQ(m.selective1mero.CRITICAL_TEMPERATURE.extent(2), 0);
    EXPECT_EQ(m.selective1mero.SAVED_STRUCTURE_ELEVATION.extent(1), 3);
    m.units.close_all();
    // Comparing the whole file also proves that nothing follows the one message.
    EXPECT_EQ(testing::read_text_file("q5.err"), text + "\n");
  }
}

TEST_F(BlendedReading, BadInputNamesFileLineAndField) {
  // The line is where the reader should stop, and the text is a field name that the message must
  // contain.
  struct Case {
    const char* what;
    testing::BlendedFile file;
    int line;
    const char* text;
  };
  // Starts from a valid file with one group and hands the file and that group to the change by
  // reference, so each case differs from valid input in one respect, plus the blending switch
  // where needed.
  const auto one_group = [](auto change) {
    testing::BlendedFile f;
    f.groups = {group({1, 2})};
    change(f, f.groups[0]);
    return f;
  };
  // Lines with no towers: blending line 16, group lines from 19, outlet
  // lines from 22 (one group).
  std::vector<Case> cases = {
      {"structure", one_group([](auto&, auto& g) { g.outlets = {1, 4}; }), 22, "GROUP_OUTLETS"},
      {"structure 0", one_group([](auto&, auto& g) { g.outlets = {0, 1}; }), 22, "GROUP_OUTLETS"},
      {"withdrawal", one_group([](auto&, auto& g) { g.kind = "      WD", g.outlets = {1, 3}; }), 22, "GROUP_OUTLETS"},
      {"branch", one_group([](auto&, auto& g) { g.branch = 2; }), 19, "GROUP_BRANCH"},
      {"count, blending off",
       one_group([](auto& f, auto& g) { f.blending_word = "     OFF", g.count = 11; }), 19, "GROUP_OUTLET_COUNT"},
      {"negative count, blending off",
       one_group([](auto& f, auto& g) { f.blending_word = "     OFF", g.count = -2; }), 19, "GROUP_OUTLET_COUNT"},
  };
  // By the unit sum that the set-up test expects, 1009 + towers + group, 900 towers and 41 groups
  // would reach 1009 + 900 + 41 = 1950, the unit that test finds open for "str_br1.opt". Forty
  // groups would end at 1949.
  testing::BlendedFile too_many;
  too_many.towers.resize(900);
  too_many.groups.resize(41);
  cases.push_back({"units", too_many, 7 + 2 + 900 + 2 + 900 + 2 + 900 + 3, "BLENDING_GROUP_COUNT"});
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    testing::write_blended_file(c.file);
    try {
      read_blended_selective_file(case_pool.model, case_pool.model.selective1mero);
      // Reached only if the reader returns normally; without it a case that raises no error would
      // pass.
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_selective.npt");
      EXPECT_EQ(e.info().line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
}

// Reading accepts this configuration; the conflicts are found by the separate check. The groups
// and towers are chosen so that each rule is broken next to a case that just keeps it.
TEST_F(BlendedReading, TheChecksWriteOneLinePerCase) {
  testing::BlendedFile f;
  f.tower_word = "      ON";
  // Outlet 2 listed three times forms the pairs 1-2, 1-3 and 2-3, hence three identical errors.
  // Its structure 2 does not clash with withdrawal 2 of the next groups, since the kinds differ.
  auto triple = group({2, 2, 2});                       // three equal pairs
  triple.start = 100.0, triple.end = 200.0;
  auto wd_a = group({1, 2});                            // withdrawals shared in 100-300 and 150-160
  wd_a.kind = "      WD", wd_a.start = 100.0, wd_a.end = 300.0;
  auto wd_b = wd_a;
  wd_b.start = 150.0, wd_b.end = 160.0, wd_b.outlets = {2, 1};
  // Shares structure 2 with the triple, but one window ends on day 200 where the other starts, and
  // touching windows do not count as overlapping.
  auto later = group({2, 3});                           // 200-300 touches the triple's window only
  later.start = 200.0, later.end = 300.0;
  later.priority = {-2, 0};
  // Outlet 2 needs a head of 3 but allows 2 at most, so it can never run. For outlet 3 the maximum
  // of 0 sets no limit; its warning comes from floating at 2 m, less than the minimum head of 3.
  later.minimum_head = {3.0, 3.0};
  later.maximum_head = {2.0, 0.0};
  later.float_depth = {0.0, 2.0};
  auto float_ok = group({1, 3});                        // float 2 m with a minimum head of 2 m: no warning
  float_ok.start = 500.0, float_ok.end = 600.0;
  float_ok.float_depth = {2.0, 0.0};
  float_ok.minimum_head = {2.0, 0.0};
  f.groups = {triple, wd_a, wd_b, later, float_ok};
  // Days 550-560 and 555-700 both overlap the group's 500-600, giving two tower-and-group errors.
  // Between the towers only the first two overlap, in 555-560; the third starts on day 700, where
  // the second ends.
  testing::TowerLine t1;                                // structure 1 of branch 1 in 500-600, like float_ok
  t1.outlet = 1, t1.start = 550.0, t1.end = 560.0, t1.ports = {110.0};
  testing::TowerLine t2 = t1;                           // the same outlet again, overlapping
  t2.start = 555.0, t2.end = 700.0;
  testing::TowerLine t3 = t1;                           // the same outlet after the others
  t3.start = 700.0, t3.end = 800.0;
  f.towers = {t1, t2, t3};
  ASSERT_TRUE(read(f));
  check_blending_configuration(pool.model, s());
  EXPECT_TRUE(pool.model.global.FATAL_ERROR);
  EXPECT_TRUE(pool.model.global.WARNING_WRITTEN);
  const std::string E = "q5_selective.npt MERO ERROR-- ";
  const std::string W = "q5_selective.npt MERO WARNING-- ";
  // The comparison is ordered: checks within and between groups come first, then towers against
  // groups, then towers against each other.
  const std::vector<std::string> errors = {
      E + "Duplicate split outlet numbers in group 1",
      E + "Duplicate split outlet numbers in group 1",
      E + "Duplicate split outlet numbers in group 1",
      E + "Split outlet number 1 used in more than one group at a time.",
      E + "Split outlet number 2 used in more than one group at a time.",
      E + "Priority input for outlet 2 in group 4 is less than -1.",
      E + "Outlet number 1 used in tower and blending group at same time.",
      E + "Outlet number 1 used in tower and blending group at same time.",
      E + "Tower outlet number 1 used more than once for overlapping dates.",
  };
  const std::vector<std::string> warnings = {
      W + "Minimum and maximum head constraints for outlet 2 in group 4 are such that the outlet cannot ever be "
          "used.",
      W + "Depth of floating outlet 3 in group 4 is shallower than the minimum head constraint.  To honor the "
          "head constraint, no flow is possible for that outlet.",
  };
  EXPECT_EQ(lines("q5.err"), errors);
  EXPECT_EQ(lines("q5.wrn"), warnings);
}

// The groups repeat outlet 2 and share it with each other and with the towers, all in the same
// window, yet only the tower pair is reported.
TEST_F(BlendedReading, WithBlendingOffOnlyTheTowerCheckRuns) {
  testing::BlendedFile f;
  f.tower_word = "      ON";
  f.blending_word = "     OFF";
  f.groups = {group({2, 2}), group({2, 3})};
  testing::TowerLine t;
  t.outlet = 2, t.ports = {110.0};
  f.towers = {t, t};
  ASSERT_TRUE(read(f));
  check_blending_configuration(pool.model, s());
  EXPECT_EQ(lines("q5.err"),
            (std::vector<std::string>{"q5_selective.npt MERO ERROR-- Tower outlet number 2 used more than once for "
                                      "overlapping dates."}));
}

TEST(BlendedCriticalTemperatures, TwelveWaterBodiesTakeTwoLinesAnEntry) {
  testing::TempDir dir;
  testing::Pool pool;
  auto& m = pool.model;
  m.global.WATER_BODY_COUNT = 12;
  std::vector<double> first, second;
  for (int jw = 1; jw <= 12; ++jw) first.push_back(jw), second.push_back(20.0 + jw);
  // Holds the critical section alone, so that it can be read without the sections before it. The
  // count of 2 is written by hand because the text taken from the full file starts after the
  // heading.
  std::ofstream("critical.npt", std::ios::binary)
      << "\n\ncritical" << testing::int8(2) << "\n\n\n"
      << [&] {
           testing::BlendedFile f;
           f.critical = {first, second};
           const std::string text = testing::blended_file_text(f);
           // The search cannot stop at the "critical" heading, because the label it looks for has
           // blanks after "crit".
           return text.substr(text.find("crit    "));
         }();
  io::CardReader cards(m.units.open_text(40, "critical.npt", io::Status::Old));
  read_critical_temperatures(m, cards, m.selective1mero, BLENDED_CRITICAL_VALUES_PER_LINE);
  ASSERT_EQ(m.selective1mero.CRITICAL_TEMPERATURE_COUNT, 2);
  // Bodies 11 and 12 stand on the second line of the entry, and body 1 of the next entry shows
  // that the reader moved on to a fresh line.
  EXPECT_EQ(m.selective1mero.CRITICAL_TEMPERATURE(11, 1), 11.0);
  EXPECT_EQ(m.selective1mero.CRITICAL_TEMPERATURE(12, 1), 12.0);
  EXPECT_EQ(m.selective1mero.CRITICAL_TEMPERATURE(1, 2), 21.0);
  EXPECT_EQ(m.selective1mero.CRITICAL_TEMPERATURE(12, 2), 32.0);
}

}  // namespace
}  // namespace q5
