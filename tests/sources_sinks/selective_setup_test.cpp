// The set-up of the plain selective withdrawal: the output units and
// headings, the reading of "q5_selective.npt" with its checks, the starting
// ports, the order of a split's pair, and the continuation of the files on a
// restarted run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "init/setup_fixture.hpp"
#include "init/structure_links.hpp"
#include "io/input_error.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_file_writer.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The set-up fixture: branches 1 and 3 have one outlet each, branch 2 none;
// two water bodies.
void make_two_body_model(Model& m, int withdrawals) {
  testing::SetupCounts counts;
  counts.withdrawals = withdrawals;
  counts.suspended_solids = 0;
  testing::make_setup_model(m, counts);
  // Outlet counts and withdrawal segments go in before link_structures is called, the same order
  // the Pool constructor keeps.
  m.structures.BRANCH_OUTLET_COUNT(1) = 1;
  m.structures.BRANCH_OUTLET_COUNT(3) = 1;
  for (int w = 1; w <= withdrawals; ++w) m.structures.WITHDRAWAL_SEGMENT(w) = 3;
  link_structures(m);
  m.global.START_DAY = 100.0;
  m.global.JDAY = 100.0;
}

// The numbers run on without gaps. With a withdrawal, units 1950 to 1954 are taken and 1955 must
// be closed; without one, "wd_out.opt" is left out and the first volume file moves up from 1953 to
// 1952. Branch 2 has no outlets and so gets neither a file nor a number.
TEST(SelectiveSetup, OutputUnitsFrom1950InBranchThenWithdrawalThenWaterBodyOrder) {
  for (const int withdrawals : {1, 0}) {
    SCOPED_TRACE(withdrawals);
    testing::TempDir dir;
    auto model = std::make_unique<Model>();
    make_two_body_model(*model, withdrawals);
    testing::SelectiveFile file;
    // One critical temperature with a value for each of the two water bodies, hence a single
    // VOLCRIT column in the heading below.
    file.critical = {{10.0, 12.0}};
    testing::write_selective_file(file);
    SELECTIVEINIT(*model);
    const std::vector<std::string> names =
        withdrawals ? std::vector<std::string>{"str_br1.opt", "str_br3.opt", "wd_out.opt", "VOLUME_WB1.OPT", "VOLUME_WB2.OPT"}
                    : std::vector<std::string>{"str_br1.opt", "str_br3.opt", "VOLUME_WB1.OPT", "VOLUME_WB2.OPT"};
    for (std::size_t n = 0; n < names.size(); ++n) EXPECT_EQ(model->units.name(1950 + static_cast<int>(n)), names[n]);
    EXPECT_FALSE(model->units.is_open(1950 + static_cast<int>(names.size())));
    EXPECT_FALSE(model->units.is_open(model->global.NEXT_FILE_UNIT));  // the input file is closed
    // The files are closed before they are read back, so that the comparison sees their full text.
    model->units.close_all();
    EXPECT_EQ(testing::read_text_file("str_br3.opt"),
              " Branch: 3  # of structures: 1  outlet temperatures\n      JDAY      T(C)   Q(m3/s)    ELEVCL\n");
    EXPECT_EQ(testing::read_text_file("VOLUME_WB2.OPT"), "JDAY    VOLUME    VOLCRIT      \n");
    if (withdrawals) {
      EXPECT_EQ(testing::read_text_file("wd_out.opt"),
                " Withdrawals: # of withdrawals: 1  outlet temperatures\n      JDAY      T(C)   Q(m3/s)    ELEVCL\n");
    }
  }
}

TEST(SelectiveSetup, HeadingsOfThreeStructuresAndTwoCriticalTemperatures) {
  const auto heading = branch_file_heading(1, 3);
  ASSERT_EQ(heading.size(), 2u);
  EXPECT_EQ(heading[1],
            "      JDAY      T(C)      T(C)      T(C)   Q(m3/s)   Q(m3/s)   Q(m3/s)    ELEVCL    ELEVCL    ELEVCL");
  // Ten fields of ten characters: the day, then temperature, flow and elevation for each of three
  // structures.
  EXPECT_EQ(heading[1].size(), 100u);
  testing::TempDir dir;
  testing::Pool pool;
  testing::SelectiveFile file;
  // Two critical temperatures for one water body, the other way round from the test above: the
  // outer list runs over the temperatures, the inner one over the water bodies. In the record the
  // water body is the first index, so 12.0 is found at (1, 2).
  file.critical = {{10.0}, {12.0}};
  testing::write_selective_file(file);
  SELECTIVEINIT(pool.model);
  pool.model.units.close_all();
  EXPECT_EQ(testing::read_text_file("VOLUME_WB1.OPT"), "JDAY    VOLUME    VOLCRIT      VOLCRIT      \n");
  EXPECT_EQ(pool.model.selective1.CRITICAL_TEMPERATURE(1, 2), 12.0);
}

// Gives each test a pool and a folder of its own, and two ways to run the set-up: run for a fresh
// start on day 100, restart_on for a run taken up again later. Both set the days before
// SELECTIVEINIT, which derives its schedules from them.
class SelectivePoolSetup : public ::testing::Test {
 protected:
  void run(const testing::SelectiveFile& file) {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    testing::write_selective_file(file);
    SELECTIVEINIT(pool.model);
  }
  // A run restarted on `day` of a run that started on day 100, writing its
  // outputs every 7 days.
  void restart_on(double day) {
    auto& g = pool.model.global;
    // The flag has to be up before SELECTIVEINIT runs, since that call decides whether existing
    // output files are continued. START_DAY stays at 100 because the output days are counted from
    // there and not from the restart day.
    g.RESTART_IN = true;
    g.START_DAY = 100.0;
    g.JDAY = day;
    testing::SelectiveFile file;
    file.output_interval = 7.0;
    testing::write_selective_file(file);
    SELECTIVEINIT(pool.model);
  }
  // Members are destroyed in reverse order, so the pool and its open units go before the folder
  // that holds the files.
  testing::TempDir dir;
  testing::Pool pool;
};

TEST_F(SelectivePoolSetup, AStartingPortIsTheFirstBelowTheSurface) {
  struct Case {
    double surface;
    double start;
    int level;
    double elevation;
  };
  // The ports are at 105, 100 and 95 m. With the surface at 102 m the first port is dry and the
  // second, at 100 m, is chosen, so the level is 2. At 94 m all three are above the water, and in
  // the last case the tower's window opens a day after the start; both leave level 0 and the
  // outlet at its own 119 m.
  const Case cases[] = {{102.0, 100.0, 2, 100.0}, {94.0, 100.0, 0, 119.0}, {102.0, 101.0, 0, 119.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    auto& m = case_pool.model;
    m.global.START_DAY = 100.0;
    m.global.JDAY = 100.0;
    // Lowering the surface at segment 5, the dam segment where the structures draw, is enough to
    // change the choice of port.
    m.geomc.ELWS(5) = c.surface;
    m.structures.STRUCTURE_ELEVATION(1, 1) = 119.0;
    testing::SelectiveFile file;
    testing::TowerLine tower;
    tower.ports = {105.0, 100.0, 95.0};
    tower.start = c.start;
    file.towers.push_back(tower);
    testing::write_selective_file(file);
    SELECTIVEINIT(m);
    EXPECT_EQ(m.selective1.STRUCTURE_TOWER_LEVEL(1, 1), c.level);
    EXPECT_EQ(m.structures.STRUCTURE_ELEVATION(1, 1), c.elevation);
    EXPECT_EQ(m.selective1.TOWER_ELEVATIONS(1, 4), 119.0);  // the outlet's own elevation after the ports
  }
}

TEST_F(SelectivePoolSetup, TowersOffChooseNoPortAndADynamicTargetStartsAtOnce) {
  testing::SelectiveFile file;
  file.tower_word = "     OFF";
  testing::TowerLine tower;
  tower.ports = {105.0};
  tower.dynamic = "      ON";
  file.towers.push_back(tower);
  // The first record applies from set-up on, although its day 200 is still ahead of day 100; the
  // second is held as the pending change for day 210.
  testing::write_dynamic_file(1, {{200.0, 8.5}, {210.0, 9.0}});
  run(file);
  const auto& s = pool.model.selective1;
  EXPECT_EQ(s.STRUCTURE_TOWER_LEVEL(1, 1), 0);
  EXPECT_EQ(s.TOWER_TARGET_TEMPERATURE(1), 8.5);
  EXPECT_EQ(s.TOWER_DYNAMIC_NEXT_DAY(1), 210.0);
  EXPECT_EQ(s.TOWER_DYNAMIC_NEXT_TEMPERATURE(1), 9.0);
  EXPECT_EQ(s.TOWER_DYNAMIC_UNIT(1), 1010);
  // All three schedules start on the current day, so the first call of the step finds each of them
  // due.
  EXPECT_EQ(s.NEXT_SELECTIVE_OUTPUT_DAY, 100.0);
  EXPECT_EQ(s.NEXT_TOWER_UPDATE_DAY, 100.0);
  EXPECT_EQ(s.NEXT_SPLIT_UPDATE_DAY, 100.0);
}

TEST_F(SelectivePoolSetup, ASplitPairIsStoredHigherFirstWithTwoOutlets) {
  pool.model.structures.STRUCTURE_ELEVATION(1, 1) = 104.0;
  pool.model.structures.STRUCTURE_ELEVATION(2, 1) = 116.0;
  testing::SelectiveFile file;
  testing::SplitLine split;
  split.first = 1;
  split.second = 2;
  // A count of 7 does not fit a pair; the set-up is expected to store 2 whatever the file says.
  split.count = 7;
  file.splits = {split};
  run(file);
  const auto& s = pool.model.selective1;
  // The pair as listed is kept next to the sorted one: outlet 2 at 116 m comes first by elevation,
  // outlet 1 at 104 m second.
  EXPECT_EQ(s.SPLIT_OUTLETS(1, 1), 1);
  EXPECT_EQ(s.SPLIT_OUTLETS_BY_ELEVATION(1, 1), 2);
  EXPECT_EQ(s.SPLIT_OUTLETS_BY_ELEVATION(1, 2), 1);
  EXPECT_EQ(s.SPLIT_OUTLET_COUNT(1), 2);
  EXPECT_GE(s.SPLIT_OUTLET_LAYER.extent(1), 2);
  // Until a split is computed, each outlet of the pair carries half of the flow.
  EXPECT_EQ(s.STRUCTURE_FLOW_FRACTION(1, 1), 0.5);
  EXPECT_EQ(s.STRUCTURE_FLOW_FRACTION(2, 1), 0.5);
}

TEST_F(SelectivePoolSetup, BadInputNamesFileLineAndField) {
  struct Case {
    const char* what;
    testing::SelectiveFile file;
    int line;
    const char* text;
  };
  // Starts from a tower with one port and lets the case change what it needs, so that the error
  // can be traced to that change.
  const auto tower_file = [](auto change) {
    testing::SelectiveFile f;
    testing::TowerLine t;
    t.ports = {110.0};
    change(t);
    f.towers.push_back(t);
    return f;
  };
  const auto split_file = [](auto change) {
    testing::SelectiveFile f;
    testing::SplitLine p;
    change(p);
    f.splits.push_back(p);
    return f;
  };
  testing::SelectiveFile too_many;
  too_many.towers.resize(941);
  // The limits come from the pool: one branch, three structures, two withdrawals, boundary
  // segments 1 and 6, and water in layers 2 to 21. A negative monitor depth names a layer, so -1
  // and -22 point just above and just below the water. A split needs two different outlets, which
  // is why the pair 2 and 2 is refused.
  std::vector<Case> cases = {
      {"ports", tower_file([](auto& t) { t.ports.assign(11, 110.0); }), 10, "TOWER_ELEVATION_COUNT"},
      {"branch", tower_file([](auto& t) { t.branch = 2; }), 10, "TOWER_BRANCH"},
      {"structure", tower_file([](auto& t) { t.outlet = 4; }), 10, "TOWER_OUTLET"},
      {"withdrawal", tower_file([](auto& t) { t.kind = "      WD", t.outlet = 3; }), 10, "TOWER_OUTLET"},
      {"segment", tower_file([](auto& t) { t.monitor_segment = 6; }), 13, "TOWER_MONITOR_SEGMENT"},
      {"layer 1", tower_file([](auto& t) { t.monitor_segment = 3, t.monitor_depth = -1.0; }), 13, "TOWER_MONITOR_DEPTH"},
      {"layer 22", tower_file([](auto& t) { t.monitor_segment = 3, t.monitor_depth = -22.0; }), 13, "TOWER_MONITOR_DEPTH"},
      {"not listed", tower_file([](auto& t) { t.monitor_segment = -5; }), 13, "TOWER_MONITOR_SEGMENT"},
      {"tower count", too_many, 7, "TOWER_COUNT"},
      {"split branch", split_file([](auto& p) { p.branch = 0; }), 19, "SPLIT_BRANCH"},
      {"split pair", split_file([](auto& p) { p.first = 2, p.second = 2; }), 19, "SPLIT_OUTLETS"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir case_dir;
    testing::Pool case_pool;
    case_pool.model.global.START_DAY = 100.0;
    case_pool.model.global.JDAY = 100.0;
    testing::write_selective_file(c.file);
    try {
      SELECTIVEINIT(case_pool.model);
      // ADD_FAILURE does not end the test, so a case that is wrongly accepted is reported and the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_selective.npt");
      EXPECT_EQ(e.info().line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
}

TEST_F(SelectivePoolSetup, MissingShortAndMalformedFilesAreInputErrors) {
  EXPECT_THROW(SELECTIVEINIT(pool.model), InputError);  // no "q5_selective.npt" in the folder

  testing::TempDir short_dir;
  testing::Pool cut;
  std::ofstream("q5_selective.npt") << "heading\n\n\noutput     1.000\n\n\n";
  try {
    SELECTIVEINIT(cut.model);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().line, 7);
    EXPECT_NE(std::string(e.what()).find("end of the file"), std::string::npos);
  }

  testing::TempDir bad_dir;
  testing::Pool bad;
  std::ofstream("q5_selective.npt") << "heading\n\n\noutput     1.x00\n";
  try {
    SELECTIVEINIT(bad.model);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().line, 4);
    EXPECT_NE(std::string(e.what()).find("columns 9-16"), std::string::npos);
  }

  testing::TempDir dynamic_dir;
  testing::Pool dynamic;
  testing::SelectiveFile file;
  testing::TowerLine tower;
  tower.dynamic = "      ON";
  file.towers.push_back(tower);
  testing::write_selective_file(file);
  testing::write_dynamic_file(1, {{100.0, 10.0}});  // one record: the pending one is missing
  try {
    SELECTIVEINIT(dynamic.model);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "dynselective1.npt");
    EXPECT_EQ(e.info().line, 5);
  }
}

// A restarted run at day 150: the lines before it stay, the next one written
// follows the line of day 125; the schedules resume at their last day not
// after the restart day.
TEST_F(SelectivePoolSetup, ARestartedRunContinuesItsFilesAfterTheLastEarlierLine) {
  const std::string heading = " Branch: 1  # of structures: 3  outlet temperatures\nheading line 2\n";
  std::string lines;
  for (const char* day : {"  100.0000", "  125.0000", "  150.0000", "  175.0000"}) lines += std::string(day) + " x\n";
  // Binary mode keeps every newline a single byte, which the offsets below rely on.
  std::ofstream("str_br1.opt", std::ios::binary) << heading + lines;
  std::ofstream("VOLUME_WB1.OPT", std::ios::binary) << "JDAY    VOLUME    \n  149.00  0.1000E+07\n  150.00  0.1000E+07\n";
  restart_on(150.0);
  const auto& s = pool.model.selective1;
  // Output days are 100 plus multiples of 7: 149 is the last one not after 150, and 156 follows
  // once the call below has written its line.
  EXPECT_EQ(s.NEXT_SELECTIVE_OUTPUT_DAY, 149.0);
  EXPECT_EQ(s.NEXT_TOWER_UPDATE_DAY, 150.0);
  EXPECT_EQ(s.NEXT_SPLIT_UPDATE_DAY, 150.0);
  SELECTIVE(pool.model);
  EXPECT_EQ(s.NEXT_SELECTIVE_OUTPUT_DAY, 156.0);
  pool.model.units.close_all();
  const std::string branch = testing::read_text_file("str_br1.opt");
  // Each old line is 13 bytes, so the 26 bytes after the heading are the lines of days 100 and
  // 125. The old lines of days 150 and 175 are gone, and the new line of day 150 starts right
  // behind. That makes five newlines: two of the heading, two kept, one new.
  EXPECT_EQ(branch.substr(0, heading.size() + 26), heading + "  100.0000 x\n  125.0000 x\n");
  EXPECT_EQ(branch.substr(heading.size() + 26, 10), "  150.0000");
  EXPECT_EQ(std::count(branch.begin(), branch.end(), '\n'), 5);
  EXPECT_EQ(testing::read_text_file("wd_out.opt").substr(0, 12), " Withdrawals");  // a new file gets its heading
  const std::string volumes = testing::read_text_file("VOLUME_WB1.OPT");
  // The heading takes 19 bytes and the line of day 149 takes 21, which puts the new line at byte
  // 40.
  EXPECT_EQ(volumes.substr(0, 40), "JDAY    VOLUME    \n  149.00  0.1000E+07\n");
  EXPECT_EQ(volumes.substr(40, 8), "  150.00");
  EXPECT_EQ(std::count(volumes.begin(), volumes.end(), '\n'), 3);
}

// The water-body file is passed over its first two lines as the outlet
// files are: its one heading line and the line of the first output, which
// stays even when it is dated at the restart day.
TEST_F(SelectivePoolSetup, ARestartedRunKeepsTheFirstLineOfTheWaterBodyFile) {
  std::ofstream("VOLUME_WB1.OPT", std::ios::binary) << "JDAY    VOLUME    \n  100.00  0.1000E+07\n  107.00  0.1000E+07\n";
  // Restarting on the start day itself makes an output due at once, so the call below writes a
  // second line for day 100.
  restart_on(100.0);
  SELECTIVE(pool.model);
  pool.model.units.close_all();
  const std::string volumes = testing::read_text_file("VOLUME_WB1.OPT");
  EXPECT_EQ(volumes.substr(0, 40), "JDAY    VOLUME    \n  100.00  0.1000E+07\n");
  EXPECT_EQ(volumes.substr(40, 8), "  100.00");
  // The heading, the kept line of day 100 and the new one; the old line of day 107 has been cut
  // off.
  EXPECT_EQ(std::count(volumes.begin(), volumes.end(), '\n'), 3);
}

}  // namespace
}  // namespace q5
