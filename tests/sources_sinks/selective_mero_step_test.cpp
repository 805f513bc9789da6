// The step of the blended selective withdrawal in the linearly stratified
// pool: a two-outlet group converging on its target, the release kept from
// call to call under caps, the outcomes that need no iteration with their
// warnings, the stop after eight passes, the groups' dynamic targets, the
// elevations of outlets outside any open group or tower, and the towers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sources_sinks/selective_mero.hpp"
#include "sources_sinks/selective_mero_file_writer.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The pool with its message files open, structures at 118, 102 and 110 m,
// withdrawals at 118 and 102 m.
class Scene {
 public:
  Scene() {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    auto& st = pool.model.structures;
    st.STRUCTURE_ELEVATION(1, 1) = 118.0;
    st.STRUCTURE_ELEVATION(2, 1) = 102.0;
    st.STRUCTURE_ELEVATION(3, 1) = 110.0;
    st.WITHDRAWAL_ELEVATION(1) = 118.0;
    st.WITHDRAWAL_ELEVATION(2) = 102.0;
    pool.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    pool.model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  void set_up(const testing::BlendedFile& f) {
    testing::write_blended_file(f);
    SELECTIVEINITMERO(pool.model);
    ASSERT_FALSE(pool.model.global.FATAL_ERROR);
  }
  void step(double day) {
    pool.model.global.JDAY = day;
    SELECTIVEMERO(pool.model);
  }
  std::vector<std::string> warnings() {
    pool.model.units.close_all();
    std::vector<std::string> out;
    const std::string text = testing::read_text_file("q5.wrn");
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  }
  Real& qstr(int js) { return pool.model.structures.QSTR(js, 1); }
  Real& qwd(int jwd) { return pool.model.structures.QWD(jwd); }
  Real elevation(int js) { return pool.model.structures.STRUCTURE_ELEVATION(js, 1); }
  // What outlet n of the kind draws at its present flow and elevation.
  Real estimate(bool structure, int n) {
    auto& g = pool.model.global;
    auto& st = pool.model.structures;
    g.JW = 1, g.BRANCH_INDEX = 1, g.DOWNSTREAM_SEGMENT = 5, g.KT = 2, g.SEGMENT_INDEX = st.WITHDRAWAL_SEGMENT(n);
    Real t = 0.0;
    if (structure) STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(pool.model, n, t, st.STRUCTURE_ELEVATION(n, 1));
    else LATERAL_WITHDRAWAL_ZONE_ESTIMATE(pool.model, n, t, st.WITHDRAWAL_ELEVATION(n));
    return t;
  }
  SELECTIVE1MERO& s() { return pool.model.selective1mero; }

  testing::TempDir dir;
  testing::Pool pool;
};

class BlendedStep : public ::testing::Test, public Scene {};

testing::BlendedFile one_group(testing::GroupLine group) {
  testing::BlendedFile f;
  f.groups = {std::move(group)};
  f.tolerance = 0.005;
  return f;
}

// Two outlets at 118 and 102 m, a first and a second class, aiming at
// 16 deg C, the water of 110 m, half way between them: the mixed outflow
// meets the target within the tolerance's worth of the two outlets'
// difference, and the upper outlet's share is near the isotherm's relative
// height, 0.5. The upper outlet floats 2 m below the surface and follows it.
TEST(BlendedStepGroup, ATwoOutletGroupConvergesOnItsTarget) {
  for (const bool structure : {true, false}) {
    SCOPED_TRACE(structure ? "structures" : "withdrawals");
    Scene sc;
    auto& pool = sc.pool;
    testing::GroupLine group;
    group.kind = structure ? "      ST" : "      WD";
    group.target = 16.0;
    group.priority = {0, 1};
    group.float_depth = {2.0, 0.0};
    auto& st = pool.model.structures;
    if (structure) st.STRUCTURE_ELEVATION(1, 1) = 113.0;
    else st.WITHDRAWAL_ELEVATION(1) = 113.0;
    sc.set_up(one_group(group));
    Real& q1 = structure ? sc.qstr(1) : sc.qwd(1);
    Real& q2 = structure ? sc.qstr(2) : sc.qwd(2);
    q1 = 5.0, q2 = 5.0;
    sc.step(100.0);
    const Real e1 = structure ? sc.elevation(1) : st.WITHDRAWAL_ELEVATION(1);
    EXPECT_DOUBLE_EQ(e1, 118.0);
    EXPECT_NEAR(q1 + q2, 10.0, 1e-12);
    const Real t1 = sc.estimate(structure, 1);
    const Real t2 = sc.estimate(structure, 2);
    const Real mix = (q1 * t1 + q2 * t2) / 10.0;
    EXPECT_NEAR(mix, 16.0, 0.005 * std::fabs(t1 - t2));
    EXPECT_NEAR(q1 / 10.0, 0.5, 0.05);
    // the surface falls a metre: at the next computation the float follows
    for (int i = 1; i <= pool.model.global.SEGMENT_COUNT; ++i) pool.model.geomc.ELWS(i) = 119.0;
    sc.step(101.0);
    EXPECT_DOUBLE_EQ(structure ? sc.elevation(1) : st.WITHDRAWAL_ELEVATION(1), 117.0);
    EXPECT_NEAR(q1 + q2, 10.0, 1e-12);
  }
}

// Both outlets capped at 4 m3/s of a release of 10: the group releases 8 at
// every call, not less and less, until the boundary data set new flows.
TEST_F(BlendedStep, TheReleaseStaysAsScheduledUnderCaps) {
  testing::GroupLine group;
  group.priority = {0, 1};
  group.maximum_flow = {4.0, 4.0};
  set_up(one_group(group));
  qstr(1) = 5.0, qstr(2) = 5.0;
  for (int call = 0; call < 10; ++call) {
    step(100.0 + 0.25 * call);  // a computation at 100, 101 and 102
    SCOPED_TRACE(call);
    EXPECT_DOUBLE_EQ(qstr(1), 4.0);
    EXPECT_DOUBLE_EQ(qstr(2), 4.0);
  }
  EXPECT_EQ(s().GROUP_SCHEDULED_RELEASE(1), 10.0);
  qstr(1) = 2.0, qstr(2) = 2.0;  // new boundary flows: a release of 4 within the caps
  for (const double day : {102.5, 102.75}) {  // the shares of the last computation, 0.4 each
    step(day);
    EXPECT_DOUBLE_EQ(qstr(1) + qstr(2), 3.2);
  }
  step(103.0);  // the next computation finds room for all of it
  EXPECT_DOUBLE_EQ(qstr(1) + qstr(2), 4.0);
  const auto w = warnings();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0], "Warning-- Total release flow rate may be decreased to comply with maximum flow criteria for "
                  "structures in group 1 at day 100.000");
}

// The outcomes that take no iteration, and an outlet of a third priority.
TEST(BlendedStepGroup, OutcomesWithoutIterationAndTheirWarnings) {
  struct Case {
    const char* what;
    std::vector<double> elevations;  // of structures 1..3
    std::vector<int> outlets;
    std::vector<int> priority;
    std::vector<double> minimum_flow, maximum_flow;
    std::string dry;
    std::vector<double> flows;  // of the group's outlets after the call
    std::vector<std::string> warnings;
  };
  const std::string day = " at day 100.000";
  const std::vector<Case> cases = {
      {"all dry", {121.0, 122.0, 110.0}, {1, 2}, {0, 1}, {}, {}, "     OFF", {0.0, 0.0},
       {"Warning-- All outlets dry or unusable for group 1" + day}},
      {"dry outlets drawing from the surface", {121.0, 122.0, 110.0}, {1, 2}, {0, 0}, {}, {}, "      ON",
       {-1.0, -1.0}, {}},
      {"only nonblended", {118.0, 102.0, 110.0}, {1, 2}, {-1, -1}, {}, {4.0, 0.0}, "      ON", {4.0, 5.0},
       {"Warning-- Only nonblended outlets present in group 1" + day}},
      {"one blended outlet, capped", {118.0, 102.0, 110.0}, {1, 2}, {0, -1}, {}, {3.0, 0.0}, "      ON",
       {3.0, 5.0},
       {"Warning-- Total release flow rate decreased to comply with maximum flow criterion for structure 1 in "
        "group 1" + day}},
      {"a third priority gets nothing", {118.0, 102.0, 110.0}, {1, 2, 3}, {0, 1, 2}, {}, {}, "      ON",
       {-1.0, -1.0, 0.0}, {}},
      {"one class of three: the middle outlet keeps its minimum", {118.0, 102.0, 110.0}, {1, 2, 3}, {4, 4, 4},
       {0.0, 0.0, 0.1}, {}, "      ON", {-1.0, -1.0, 1.0}, {}},
      {"one class of three, two lowest tied: the earlier is the lowest, the later the middle",
       {118.0, 102.0, 102.0}, {1, 2, 3}, {4, 4, 4}, {0.0, 0.2, 0.1}, {}, "      ON", {-1.0, -1.0, 1.0}, {}},
      {"one class of three at one elevation: the first and the last blend", {110.0, 110.0, 110.0}, {1, 2, 3},
       {4, 4, 4}, {0.2, 0.3, 0.0}, {}, "      ON", {-1.0, 3.0, -1.0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene sc;
    auto& pool = sc.pool;
    for (int js = 1; js <= 3; ++js) pool.model.structures.STRUCTURE_ELEVATION(js, 1) = c.elevations[js - 1];
    testing::GroupLine group;
    group.outlets = c.outlets;
    group.priority = c.priority;
    group.minimum_flow = c.minimum_flow;
    group.maximum_flow = c.maximum_flow;
    group.dry = c.dry;
    sc.set_up(one_group(group));
    const double each = 10.0 / static_cast<double>(c.outlets.size());
    for (const int js : c.outlets) sc.qstr(js) = c.outlets.size() == 2 ? 5.0 : each;
    sc.step(100.0);
    double total = 0.0;
    for (std::size_t n = 0; n < c.outlets.size(); ++n) {
      total += sc.qstr(c.outlets[n]);
      if (c.flows[n] >= 0.0) {
        EXPECT_NEAR(sc.qstr(c.outlets[n]), c.flows[n], 1e-9) << "outlet " << c.outlets[n];
      }
    }
    if (c.warnings.empty()) {
      EXPECT_NEAR(total, 10.0, 1e-9);
    }
    EXPECT_EQ(sc.warnings(), c.warnings);
  }
}

// With a tolerance too fine to be met the iteration stops after eight passes
// and says so with the last three shares of the first class.
TEST_F(BlendedStep, TheIterationStopsAfterEightPasses) {
  testing::GroupLine group;
  group.target = 16.0;
  group.priority = {0, 1};
  set_up(one_group(group));
  s().BLENDING_FRACTION_TOLERANCE = 1e-300;
  qstr(1) = 5.0, qstr(2) = 5.0;
  step(100.0);
  const auto w = warnings();
  ASSERT_EQ(w.size(), 1u);
  const std::string head = "Flow fraction calculations not converging at day 100.000  Current: ";
  EXPECT_EQ(w[0].substr(0, head.size()), head) << w[0];
  EXPECT_NE(w[0].find(" Last: "), std::string::npos);
  EXPECT_NE(w[0].find(" Next-to-last: "), std::string::npos);
  EXPECT_NEAR(qstr(1) + qstr(2), 10.0, 1e-12);
}

// A dynamic target (records of days 120 and 130) changes at the computation
// of day 130; a group outside its window leaves its outlets' flows alone and
// their elevations at set-up.
TEST_F(BlendedStep, DynamicTargetsAndWindows) {
  testing::GroupLine group;
  group.dynamic = "      ON";
  group.start = 100.0, group.end = 131.0;
  group.float_depth = {2.0, 0.0};
  group.priority = {0, 1};
  auto f = one_group(group);
  f.blending_interval = 10.0;
  testing::write_group_dynamic_file(1, {{120.0, 8.5}, {130.0, 9.0}, {140.0, 9.5}});
  pool.model.structures.STRUCTURE_ELEVATION(1, 1) = 113.0;
  set_up(f);
  qstr(1) = 5.0, qstr(2) = 5.0;
  step(100.0);
  EXPECT_EQ(s().GROUP_TARGET_TEMPERATURE(1), 8.5);
  EXPECT_EQ(elevation(1), 118.0);
  step(130.0);
  EXPECT_EQ(s().GROUP_TARGET_TEMPERATURE(1), 9.0);
  EXPECT_EQ(s().GROUP_DYNAMIC_NEXT_DAY(1), 140.0);
  // both classes too warm for 9 deg C: the colder, lower outlet takes everything
  EXPECT_NEAR(qstr(2), 10.0, 1e-12);
  qstr(1) = 7.0, qstr(2) = 1.0;
  step(131.0);  // the window has closed
  EXPECT_EQ(qstr(1), 7.0);
  EXPECT_EQ(qstr(2), 1.0);
  EXPECT_EQ(elevation(1), 113.0);
}

// Towers on withdrawal 1 with ports 110, 100 and 90 m, its own outflow too
// warm; on structure 3 with ports 121, 119 and 105 m and a window that opens
// after the start, so that it has no port yet; on structure 2 with every
// port above the surface.
TEST_F(BlendedStep, TowersMoveFromTheirPortsAndTakeAFirstPortWhenTheyHaveNone) {
  testing::BlendedFile f;
  f.blending_word = "     OFF";
  f.tower_word = "      ON";
  testing::TowerLine wd;
  wd.kind = "      WD", wd.outlet = 1, wd.target = 15.0, wd.ports = {110.0, 100.0, 90.0};
  testing::TowerLine late;
  late.outlet = 3, late.start = 101.0, late.target = 15.0, late.ports = {121.0, 119.0, 105.0};
  testing::TowerLine high;
  high.outlet = 2, high.target = 15.0, high.ports = {121.0, 123.0};
  f.towers = {wd, late, high};
  set_up(f);
  auto& st = pool.model.structures;
  EXPECT_EQ(s().WITHDRAWAL_TOWER_LEVEL(1), 1);
  EXPECT_EQ(s().STRUCTURE_TOWER_LEVEL(3, 1), 0);
  st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1) = 17.0;
  st.STRUCTURE_OUTFLOW_TEMPERATURE(3, 1) = 17.0;
  st.STRUCTURE_OUTFLOW_TEMPERATURE(2, 1) = 17.0;
  step(100.0);
  EXPECT_EQ(st.WITHDRAWAL_ELEVATION(1), 100.0);  // from port 1 (110 m) one port down
  EXPECT_EQ(s().WITHDRAWAL_TOWER_LEVEL(1), 2);
  EXPECT_EQ(elevation(3), 110.0);  // not open yet
  step(101.0);
  EXPECT_EQ(st.WITHDRAWAL_ELEVATION(1), 90.0);
  EXPECT_EQ(s().STRUCTURE_TOWER_LEVEL(3, 1), 3);  // first port below the surface (119 m), then one down
  EXPECT_EQ(elevation(3), 105.0);
  EXPECT_EQ(s().STRUCTURE_TOWER_LEVEL(2, 1), 0);  // no port below the surface: it stays
  EXPECT_EQ(elevation(2), 102.0);
}

}  // namespace
}  // namespace q5
