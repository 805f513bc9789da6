// Initial levels and velocities from steady flow: the flow balance of every
// segment and its transfers between branches, normal depths against the
// Manning and Chezy formulas of a wide rectangular channel solved here, the
// zero-flow depth, levels that never fall going upstream, downstream heads,
// weirs and gates at a branch end (the worked spillway example among them),
// the straight profile of a side channel, and the guards: a closed gate, a
// negative flow, a dry section, a flow with no normal depth.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "init/grid_geometry.hpp"
#include "init/initial_water_level.hpp"
#include "init/support/grid_fixture.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"
#include "support/normal_depth.hpp"

namespace q5 {
namespace {

using testing::GridBranch;
using testing::rectangular_normal_depth;
using testing::GridFixture;
using testing::GridWaterBody;

constexpr int KMX = 12;  // layers of 1 m; the channels below are wet in layers 2..10

template <class A, class... E>
void recreate(A& array, E... extents) {
  if (array.created()) array.release();
  array.create(extents...);
}

// The driver's work arrays and the set-up's outlet table (room for two outlets per branch).
void create_level_arrays(Model& m) {
  const auto& g = m.global;
  recreate(m.initialvelocity.QSSI, g.SEGMENT_COUNT);
  recreate(m.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH, g.BRANCH_COUNT);
  recreate(m.initialvelocity.SEGMENT_INITIAL_VELOCITY, g.SEGMENT_COUNT);
  recreate(m.structures.QSTR, 2, g.BRANCH_COUNT);
  if (!m.main.U.associated()) associate_named_views(m);
}

struct Slot {
  int segment;
  double flow;  // m3/s
};

void set_tributaries(Model& m, const std::vector<Slot>& slots) {
  const int n = static_cast<int>(slots.size());
  m.global.TRIBUTARY_COUNT = n;
  m.logicc.TRIBUTARIES_PRESENT = n > 0;
  recreate(m.structures.ITR, n);
  recreate(m.structures.QTR, n);
  for (int j = 1; j <= n; ++j) {
    m.structures.ITR(j) = slots[j - 1].segment;
    m.structures.QTR(j) = slots[j - 1].flow;
  }
}

void set_withdrawals(Model& m, const std::vector<Slot>& slots) {
  const int n = static_cast<int>(slots.size());
  m.global.WITHDRAWAL_COUNT = n;
  m.logicc.WITHDRAWALS_PRESENT = n > 0;
  recreate(m.structures.WITHDRAWAL_SEGMENT, n);
  recreate(m.structures.QWD, n);
  for (int j = 1; j <= n; ++j) {
    m.structures.WITHDRAWAL_SEGMENT(j) = slots[j - 1].segment;
    m.structures.QWD(j) = slots[j - 1].flow;
  }
}

struct Spillway {
  int upstream;
  int downstream;
  double crest;  // m
  double a;      // free flow a h^b
  double b;
};

void set_spillways(Model& m, const std::vector<Spillway>& list) {
  auto& st = m.structures;
  const int n = static_cast<int>(list.size());
  m.global.SPILLWAY_COUNT = n;
  recreate(st.SPILLWAY_UPSTREAM_SEGMENT, n);
  recreate(st.SPILLWAY_DOWNSTREAM_SEGMENT, n);
  recreate(st.SPILLWAY_CREST_ELEVATION, n);
  recreate(st.SPILLWAY_FREE_FLOW_COEFFICIENT, n);
  recreate(st.SPILLWAY_FREE_FLOW_EXPONENT, n);
  for (int j = 1; j <= n; ++j) {
    const auto& s = list[j - 1];
    st.SPILLWAY_UPSTREAM_SEGMENT(j) = s.upstream;
    st.SPILLWAY_DOWNSTREAM_SEGMENT(j) = s.downstream;
    st.SPILLWAY_CREST_ELEVATION(j) = s.crest;
    st.SPILLWAY_FREE_FLOW_COEFFICIENT(j) = s.a;
    st.SPILLWAY_FREE_FLOW_EXPONENT(j) = s.b;
  }
}

struct Gate {
  int upstream;
  int downstream;
  double crest;  // m
  const char* schedule;
  double opening;  // m, or the scheduled flow of a "    FLOW" gate
  double c;        // free flow c h^e o^f
  double e;
  double f;
};

void set_gates(Model& m, const std::vector<Gate>& list) {
  auto& st = m.structures;
  const int n = static_cast<int>(list.size());
  m.global.GATE_COUNT = n;
  recreate(st.GATE_UPSTREAM_SEGMENT, n);
  recreate(st.GATE_DOWNSTREAM_SEGMENT, n);
  recreate(st.GATE_CREST_ELEVATION, n);
  recreate(st.GATE_SCHEDULE_TYPE, n);
  recreate(st.GATE_OPENING, n);
  recreate(st.GATE_FREE_FLOW_COEFFICIENT, n);
  recreate(st.GATE_FREE_FLOW_HEAD_EXPONENT, n);
  recreate(st.GATE_FREE_FLOW_OPENING_EXPONENT, n);
  for (int j = 1; j <= n; ++j) {
    const auto& s = list[j - 1];
    st.GATE_UPSTREAM_SEGMENT(j) = s.upstream;
    st.GATE_DOWNSTREAM_SEGMENT(j) = s.downstream;
    st.GATE_CREST_ELEVATION(j) = s.crest;
    st.GATE_SCHEDULE_TYPE(j) = s.schedule;
    st.GATE_OPENING(j) = s.opening;
    st.GATE_FREE_FLOW_COEFFICIENT(j) = s.c;
    st.GATE_FREE_FLOW_HEAD_EXPONENT(j) = s.e;
    st.GATE_FREE_FLOW_OPENING_EXPONENT(j) = s.f;
  }
}

// Friction, hydraulic slope and work arrays after the grid is built.
void finish(GridFixture& f, double friction = 0.03, bool manning = true) {
  auto& m = f.model;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) m.geomc.BRANCH_HYDRAULIC_SLOPE(jb) = m.geomc.BRANCH_SLOPE(jb);
  m.geomc.BOTTOM_FRICTION.fill(friction);
  m.logicc.MANNING_FRICTION.fill(manning);
  create_level_arrays(m);
}

std::vector<double> uniform_widths(double width) {
  std::vector<double> w(KMX, width);
  w[0] = 0.0;        // top boundary layer
  w[KMX - 2] = 0.0;  // the bed is the top of layer KMX-1
  w[KMX - 1] = 0.0;
  return w;
}

// One branch of `segments` segments (2 .. segments+1) of 1000 m, rectangular
// of the given width, on a bed sloping at `slope` to 101 m at its last
// segment; the water stands at 106 m before the new levels are set.
std::unique_ptr<GridFixture> sloping_channel(int segments, double width, double slope) {
  auto f = std::make_unique<GridFixture>(segments + 2, KMX, std::vector<GridWaterBody>{{1, 1, 100.0, 1}},
                                         std::vector<GridBranch>{{2, segments + 1, 0, 0, slope}});
  f->widths(1, segments + 2, uniform_widths(width));
  f->model.geomc.DLX.fill(1000.0);
  f->level(106.0);
  return f;
}

// The bathymetry's bed, also under a segment whose bottom the grid lowered.
double bed(const Model& m, int i) { return m.geomc.LAYER_TOP_ELEVATION(m.geomc.SAVED_BOTTOM_LAYER(i) + 1, i); }

// ---------------------------------------------------------------------------
// Steady flow

// Inflow 10, tributaries 5 (segment 3), distributed tributary 4 over 4
// segments, withdrawal 2 (segment 4), outlets 6 + 3: by hand the flow leaving
// segments 2..5 is 11, 17, 16, 8, and at the last segment it is what enters
// less what leaves the branch.
TEST(InitialWaterLevelFlow, BalanceOfEverySegmentAndHorizontalLevelsKept) {
  auto f = testing::horizontal_branch();
  f->build();
  finish(*f);
  auto& m = f->model;
  m.tvdc.QIN(1) = 10.0;
  set_tributaries(m, {{3, 5.0}});
  set_withdrawals(m, {{4, 2.0}});
  m.logicc.DISTRIBUTED_TRIBUTARY_ON(1) = true;
  m.tvdc.QDTR(1) = 4.0;
  m.structures.BRANCH_OUTLET_COUNT(1) = 2;
  m.structures.QSTR(1, 1) = 6.0;
  m.structures.QSTR(2, 1) = 3.0;

  INITIAL_WATER_LEVEL(m);

  const auto& QSSI = m.initialvelocity.QSSI;
  const double expected[] = {11.0, 17.0, 16.0, 8.0};
  for (int i = 2; i <= 5; ++i) EXPECT_DOUBLE_EQ(QSSI(i), expected[i - 2]) << "segment " << i;
  EXPECT_DOUBLE_EQ(QSSI(5), 10.0 + 5.0 + 4.0 - 2.0 - (6.0 + 3.0));
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(m.geomc.ELWS(i), 104.5) << "a horizontal branch keeps its level";
}

// Main stem 1 (2..5, inflow 10) takes side branch 2 (8..10, inflow 3) at
// segment 3, branch 3 (13..14, inflow 2) over a spillway at segment 4 and
// branch 4 (17..18, inflow 1.5, of which 0.25 leaves through an outlet to
// branch 5) through a gate scheduled at the remaining 1.25 m3/s at segment 5. Structures whose crest lies above the grid carry nothing, and a
// branch that receives another's outlets starts with their flow.
TEST(InitialWaterLevelFlow, TransfersAcrossJunctionsSpillwaysAndGatesCloseTheBalance) {
  GridFixture f(22, 7, {{1, 5, 100.0, 1}},
                {{2, 5}, {8, 10, 0, 3}, {13, 14}, {17, 18}, {21, 21, -18, 0}});
  f.widths(1, 22, {0, 20, 16, 12, 8, 4, 0});
  f.level(104.5);
  f.build();
  finish(f);
  auto& m = f.model;
  const double inflow[] = {10.0, 3.0, 2.0, 1.5, 0.0};
  for (int jb = 1; jb <= 5; ++jb) m.tvdc.QIN(jb) = inflow[jb - 1];
  m.structures.BRANCH_OUTLET_COUNT(4) = 1;
  m.structures.QSTR(1, 4) = 0.25;  // branch 4 also feeds branch 5 through an outlet
  const double grid_top = m.geomc.LAYER_TOP_ELEVATION(2, 4);
  set_spillways(m, {{14, 4, 101.0, 5.0, 1.5}, {10, 5, grid_top + 0.5, 5.0, 1.5}});
  set_gates(m, {{18, 5, 101.0, "    FLOW", 1.25, 1.0, 1.5, 1.0}, {14, 3, grid_top + 1.0, "       B", 1.0, 1.0, 1.5, 1.0}});

  INITIAL_WATER_LEVEL(m);

  const auto& QSSI = m.initialvelocity.QSSI;
  EXPECT_DOUBLE_EQ(QSSI(2), 10.0);
  EXPECT_DOUBLE_EQ(QSSI(3), 13.0);
  EXPECT_DOUBLE_EQ(QSSI(4), 15.0);
  EXPECT_DOUBLE_EQ(QSSI(5), 10.0 + 3.0 + 2.0 + 1.25);
  EXPECT_DOUBLE_EQ(QSSI(10), 3.0);
  EXPECT_DOUBLE_EQ(QSSI(18), 1.5 - 0.25);
  EXPECT_DOUBLE_EQ(QSSI(21), 0.25);
  EXPECT_DOUBLE_EQ(QSSI(5) + QSSI(21), 10.0 + 3.0 + 2.0 + 1.5) << "all that enters leaves at the two ends";
}

// ---------------------------------------------------------------------------
// Normal depth

struct ChannelCase {
  const char* name;
  double width;     // m
  double slope;
  double flow;      // m3/s
  double friction;  // Manning's n, or a Chezy coefficient
  bool manning;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class InitialWaterLevelNormalDepth : public ::testing::TestWithParam<ChannelCase> {};

// The level of every segment lies within the 0.01 m the search settles to,
// on the deep side of the depth the formula gives; the velocity carries the
// flow through the new section.
TEST_P(InitialWaterLevelNormalDepth, WideRectangularChannelMatchesTheFrictionFormula) {
  const auto& c = GetParam();
  auto f = sloping_channel(4, c.width, c.slope);
  f->build();
  finish(*f, c.friction, c.manning);
  auto& m = f->model;
  m.tvdc.QIN(1) = c.flow;

  INITIAL_WATER_LEVEL(m);

  const double exact = rectangular_normal_depth(c.flow, c.width, c.slope, c.friction, c.manning);
  for (int i = 2; i <= 5; ++i) {
    const double depth = m.geomc.ELWS(i) - bed(m, i);
    EXPECT_GE(depth, exact - 1e-4) << "segment " << i;
    EXPECT_LE(depth, exact + 0.01) << "segment " << i;
  }

  f->rebuild();
  INITIAL_U_VELOCITY(m);
  const int kt = m.global.KT;
  EXPECT_EQ(kt, m.geomc.WATER_BODY_SURFACE_LAYER(1));
  for (int i = 2; i <= 5; ++i) {
    const double v = c.flow / (c.width * (m.geomc.ELWS(i) - bed(m, i)));
    EXPECT_NEAR(m.initialvelocity.SEGMENT_INITIAL_VELOCITY(i), v, 1e-5 * v) << "segment " << i;
    for (int k = kt; k <= m.geomc.KB(i); ++k) EXPECT_DOUBLE_EQ(m.main.U(k, i), m.initialvelocity.SEGMENT_INITIAL_VELOCITY(i));
    EXPECT_DOUBLE_EQ(m.main.U(kt - 1, i), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Channels, InitialWaterLevelNormalDepth,
                         ::testing::Values(ChannelCase{"Manning", 200.0, 0.001, 100.0, 0.03, true},
                                           ChannelCase{"ManningDeep", 150.0, 0.0002, 600.0, 0.025, true},
                                           ChannelCase{"Chezy", 120.0, 0.0005, 150.0, 40.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A river that leaves through outlets at its last segment: QSSI there is
// what is left after them (0), yet the segment carries the outlets' flow and
// stands at its normal depth like the rest, not at the nominal depth of no
// flow. The boundary segments beyond both ends follow the segments they
// adjoin, not the levels the water stood at before.
TEST(InitialWaterLevelNormalDepthOutlets, TheLastSegmentCarriesWhatItsOutletsTake) {
  auto f = sloping_channel(4, 100.0, 0.0005);
  f->build();
  finish(*f);
  auto& m = f->model;
  m.tvdc.QIN(1) = 60.0;
  m.structures.BRANCH_OUTLET_COUNT(1) = 2;
  m.structures.QSTR(1, 1) = 45.0;
  m.structures.QSTR(2, 1) = 15.0;

  INITIAL_WATER_LEVEL(m);

  EXPECT_DOUBLE_EQ(m.initialvelocity.QSSI(5), 0.0);
  const double exact = rectangular_normal_depth(60.0, 100.0, 0.0005, 0.03, true);
  for (int i = 2; i <= 5; ++i) {
    const double depth = m.geomc.ELWS(i) - bed(m, i);
    EXPECT_GE(depth, exact - 1e-4) << "segment " << i;
    EXPECT_LE(depth, exact + 0.01) << "segment " << i;
  }
  EXPECT_DOUBLE_EQ(m.geomc.ELWS(1), m.geomc.ELWS(2));
  EXPECT_DOUBLE_EQ(m.geomc.ELWS(6), m.geomc.ELWS(5));
}

// The water first stands within the bottom layer of the last segment, so the
// grid lowers the bottom of every segment by a layer of almost no width. The
// normal depth is still taken above the bathymetry's bed: the empty layer
// below it carries nothing and is no part of the wetted perimeter.
TEST(InitialWaterLevelNormalDepthLoweredBed, DepthIsTakenAboveTheBathymetryBed) {
  auto f = sloping_channel(3, 10.0, 0.001);
  f->level(101.5);
  f->build();
  finish(*f);
  auto& m = f->model;
  for (int i = 2; i <= 4; ++i) ASSERT_GT(m.geomc.KB(i), m.geomc.SAVED_BOTTOM_LAYER(i)) << "segment " << i;
  m.tvdc.QIN(1) = 5.0;

  INITIAL_WATER_LEVEL(m);

  const double exact = rectangular_normal_depth(5.0, 10.0, 0.001, 0.03, true);
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(m.geomc.ELWS(i) - bed(m, i), exact + 0.005, 0.0051) << "segment " << i;
}

// No flow, or more withdrawn than enters: no depth carries it, and the search
// climbs from 0.001 x 0.5^40 m by halves of the bracket to 1 m until its
// step is below 0.01 m, seven halvings: 1 - 1/128 m plus 0.001 x 0.5^47 m.
TEST(InitialWaterLevelNormalDepthZeroFlow, ZeroOrNegativeFlowGivesTheNominalDepth) {
  for (double withdrawn : {0.0, 7.0}) {
    auto f = sloping_channel(3, 50.0, 0.001);
    f->build();
    finish(*f);
    auto& m = f->model;
    set_withdrawals(m, {{2, withdrawn}});
    INITIAL_WATER_LEVEL(m);
    const double nominal = 1.0 - 1.0 / 128.0 + 0.001 * std::pow(0.5, 47);
    for (int i = 2; i <= 4; ++i) {
      EXPECT_DOUBLE_EQ(m.initialvelocity.QSSI(i), -withdrawn);
      EXPECT_NEAR(m.geomc.ELWS(i) - bed(m, i), nominal, 1e-12) << "segment " << i << ", withdrawn " << withdrawn;
    }
  }
}

// A sloping branch whose hydraulic slope is 0 drives no flow at any depth:
// it keeps its levels, whatever its steady flow, with a warning.
TEST(InitialWaterLevelNormalDepth, AHydraulicSlopeOfZeroKeepsTheLevels) {
  for (const double flow : {5.0, 0.0}) {
    auto f = sloping_channel(3, 2.0, 0.001);
    f->build();
    finish(*f);
    auto& m = f->model;
    m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = 0.0;
    m.tvdc.QIN(1) = flow;
    const std::vector<double> before(m.geomc.ELWS.begin(), m.geomc.ELWS.end());
    m.global.WARNING_WRITTEN = false;
    INITIAL_WATER_LEVEL(m);
    EXPECT_EQ(std::vector<double>(m.geomc.ELWS.begin(), m.geomc.ELWS.end()), before) << "flow " << flow;
    EXPECT_TRUE(m.global.WARNING_WRITTEN);
    EXPECT_DOUBLE_EQ(m.initialvelocity.QSSI(4), flow);
  }
}

// A positive flow that no depth carries is an error that names the segment:
// a flow beyond what the whole section of a narrow channel can take.
TEST(InitialWaterLevelNormalDepthErrors, FlowWithoutNormalDepthIsAnErrorNamingTheSegment) {
  struct Case {
    double hydraulic_slope;
    double flow;
  };
  for (const Case c : {Case{0.001, 1.0e5}}) {
    auto f = sloping_channel(3, 2.0, 0.001);
    f->build();
    finish(*f);
    auto& m = f->model;
    m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = c.hydraulic_slope;
    m.tvdc.QIN(1) = c.flow;
    try {
      INITIAL_WATER_LEVEL(m);
      ADD_FAILURE() << "no error for flow " << c.flow;
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find("segment 2 (branch 1)"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("steady flow"), std::string::npos) << e.what();
    }
  }
}

// The area below a level from the bathymetry widths: part of the layer that
// holds it and the full layers below, nothing below the bed.
TEST(InitialWaterLevelArea, AreaBelowALevelFromTheBathymetryWidths) {
  auto f = testing::horizontal_branch();
  f->build();
  auto& m = f->model;
  m.global.JW = 1;
  m.global.SEGMENT_INDEX = 3;  // widths 18, 14, 10, 6, 2 in layers 2..6 of 1 m, bed at 100 m
  EXPECT_DOUBLE_EQ(XSECTIONAL_AREA(m, 104.5), 0.5 * 18 + 14 + 10 + 6 + 2);
  EXPECT_DOUBLE_EQ(XSECTIONAL_AREA(m, 100.25), 0.25 * 2);
  EXPECT_DOUBLE_EQ(XSECTIONAL_AREA(m, 100.0), 0.0);
  EXPECT_DOUBLE_EQ(XSECTIONAL_AREA(m, 99.5), 0.0);
}

// ---------------------------------------------------------------------------
// Levels along a branch

// Narrow segments need more depth than wide ones: a narrow last segment
// holds the wide reach above it at its own level, and a narrow first segment
// that stands higher on its own keeps its level.
TEST(InitialWaterLevelSweep, LevelsDoNotDecreaseUpstream) {
  auto f = sloping_channel(5, 200.0, 0.0001);  // segments 2..6, bed rising 0.1 m per segment
  f->widths(2, uniform_widths(10.0));
  f->widths(6, uniform_widths(20.0));
  f->build();
  finish(*f);
  auto& m = f->model;
  m.tvdc.QIN(1) = 20.0;

  INITIAL_WATER_LEVEL(m);

  const auto& ELWS = m.geomc.ELWS;
  const double s = 0.0001;
  const double narrow_last = bed(m, 6) + rectangular_normal_depth(20.0, 20.0, s, 0.03, true);
  const double narrow_first = bed(m, 2) + rectangular_normal_depth(20.0, 10.0, s, 0.03, true);
  EXPECT_NEAR(ELWS(6), narrow_last + 0.005, 0.0051);
  for (int i = 3; i <= 5; ++i) EXPECT_DOUBLE_EQ(ELWS(i), ELWS(6)) << "segment " << i;
  EXPECT_NEAR(ELWS(2), narrow_first + 0.005, 0.0051);
  for (int i = 2; i <= 5; ++i) EXPECT_GE(ELWS(i), ELWS(i + 1)) << "segment " << i;
}

// Branch 2 (9..11, steep) flows into segment 4 of the level branch 1, which
// stands at 106 m: its last segment rises to 106 m, and the reach above as far
// as its own levels lie lower.
TEST(InitialWaterLevelSweep, DownstreamHeadRaisesTheBranchEndAndTheReachBelowIt) {
  GridFixture f(12, KMX, {{1, 2, 100.0, 1}}, {{2, 6, 0, 0, 0.0}, {9, 11, 0, 4, 0.003}});
  f.widths(1, 12, uniform_widths(100.0));
  f.model.geomc.DLX.fill(1000.0);
  f.level(106.0);
  const double branch_2_levels[] = {112.0, 112.0, 109.0, 106.0, 106.0};  // segments 8..12, above their beds
  for (int i = 8; i <= 12; ++i) f.model.geomc.ELWS(i) = branch_2_levels[i - 8];
  f.build();
  finish(f);
  auto& m = f.model;
  m.tvdc.QIN(1) = 0.0;
  m.tvdc.QIN(2) = 5.0;
  const double s = f.model.geomc.BRANCH_SLOPE(2);

  INITIAL_WATER_LEVEL(m);

  const auto& ELWS = m.geomc.ELWS;
  const double normal = rectangular_normal_depth(5.0, 100.0, s, 0.03, true);
  ASSERT_LT(bed(m, 11) + normal + 0.01, 106.0);
  ASSERT_GT(bed(m, 10) + normal, 106.0);
  EXPECT_DOUBLE_EQ(ELWS(4), 106.0);
  EXPECT_DOUBLE_EQ(ELWS(11), 106.0);
  EXPECT_NEAR(ELWS(10), bed(m, 10) + normal + 0.005, 0.0051);
  EXPECT_NEAR(ELWS(9), bed(m, 9) + normal + 0.005, 0.0051);
  for (int i = 2; i <= 6; ++i) EXPECT_DOUBLE_EQ(ELWS(i), 106.0) << "the level branch keeps its levels";
}

// A branch whose two heads lie inside branch 1 runs straight from the level
// at its upstream head to that at its downstream head over its length.
TEST(InitialWaterLevelSweep, SideChannelGetsAStraightProfileBetweenItsHeads) {
  GridFixture f(12, KMX, {{1, 2, 100.0, 1}}, {{2, 6, 0, 0, 0.001}, {9, 11, 3, 5, 0.0}});
  f.widths(1, 12, uniform_widths(100.0));
  f.model.geomc.DLX.fill(1000.0);
  for (int i = 8; i <= 12; ++i) f.model.geomc.DLX(i) = 500.0;
  f.level(106.0);
  f.build();
  finish(f);
  auto& m = f.model;
  m.tvdc.QIN(1) = 50.0;

  INITIAL_WATER_LEVEL(m);

  const auto& ELWS = m.geomc.ELWS;
  EXPECT_FALSE(m.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH(1));
  EXPECT_TRUE(m.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH(2));
  ASSERT_GT(ELWS(3), ELWS(5));
  const double slope = (ELWS(3) - ELWS(5)) / 1500.0;
  const double distance[] = {250.0, 750.0, 1250.0};
  for (int i = 9; i <= 11; ++i) EXPECT_NEAR(ELWS(i), ELWS(3) - slope * distance[i - 9], 1e-9) << "segment " << i;
}

// ---------------------------------------------------------------------------
// Weirs and gates at the branch end

struct EndCase {
  const char* name;
  std::vector<Spillway> spillways;
  std::vector<Gate> gates;
  int outlets;                 // of the branch itself
  double level_below;          // m, level of segment 8 that the structures pass to
  double expected_end;         // m at segment 5; 0: the normal-depth level
  bool warning;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class InitialWaterLevelStructures : public ::testing::TestWithParam<EndCase> {};

// Branch 1 (2..5, 40 m3/s, 100 m wide, nearly level) ends at a weir or gate
// with crest 100 m; segment 8 of a separate level water body lies below it.
TEST_P(InitialWaterLevelStructures, EndStructureHoldsUpTheLevelItNeedsToPassTheFlow) {
  const auto& c = GetParam();
  GridFixture f(9, KMX, {{1, 1, 100.0, 1}, {2, 2, 95.0, 2}}, {{2, 5, 0, 0, 0.0001}, {8, 8}});
  f.widths(1, 9, uniform_widths(100.0));
  f.model.geomc.DLX.fill(1000.0);
  f.level(102.0);
  for (int i = 7; i <= 9; ++i) f.model.geomc.ELWS(i) = c.level_below;
  f.build();
  finish(f);
  auto& m = f.model;
  m.tvdc.QIN(1) = 40.0;
  m.structures.BRANCH_OUTLET_COUNT(1) = c.outlets;
  set_spillways(m, c.spillways);
  set_gates(m, c.gates);

  INITIAL_WATER_LEVEL(m);

  const auto& ELWS = m.geomc.ELWS;
  const double normal = bed(m, 5) + rectangular_normal_depth(40.0, 100.0, 0.0001, 0.03, true);
  if (c.expected_end == 0.0) {
    EXPECT_NEAR(ELWS(5), normal + 0.005, 0.0051);
  } else {
    EXPECT_NEAR(ELWS(5), c.expected_end, 1e-9);
    for (int i = 2; i <= 4; ++i) EXPECT_DOUBLE_EQ(ELWS(i), ELWS(5)) << "swept upstream, segment " << i;
  }
  EXPECT_TRUE(std::isfinite(ELWS(5)));
  EXPECT_EQ(m.global.WARNING_WRITTEN, c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, InitialWaterLevelStructures,
    ::testing::Values(
        // 100 + (40/5)^(1/1.5) = 104 m
        EndCase{"SpillwayLeavingTheSystem", {{5, 0, 100.0, 5.0, 1.5}}, {}, 0, 97.0, 104.0, false},
        EndCase{"SpillwayAboveLowerWater", {{5, 8, 100.0, 5.0, 1.5}}, {}, 0, 103.0, 104.0, false},
        EndCase{"SpillwayIntoHigherWater", {{5, 8, 100.0, 5.0, 1.5}}, {}, 0, 105.0, 105.0, false},
        EndCase{"SpillwayCrestAboveTheGrid", {{5, 0, 120.0, 5.0, 1.5}}, {}, 0, 97.0, 0.0, false},
        EndCase{"BranchWithItsOwnOutlets", {{5, 0, 100.0, 5.0, 1.5}}, {}, 1, 97.0, 0.0, false},
        // 100 + (40/(2 x 2^1))^(1/2) = 100 + sqrt(10)
        EndCase{"OpenGate", {}, {{5, 0, 100.0, "       B", 2.0, 2.0, 2.0, 1.0}}, 0, 97.0, 100.0 + std::sqrt(10.0), false},
        // 100 + (40/2.5)^(1/2) = 104 m, the opening plays no part
        EndCase{"CrestScheduledGate", {}, {{5, 0, 100.0, "     ZGT", 0.0, 2.5, 2.0, 1.0}}, 0, 97.0, 104.0, false},
        EndCase{"FlowScheduledGate", {}, {{5, 0, 100.0, "    FLOW", 40.0, 10.0, 2.0, 1.0}}, 0, 97.0, 0.0, false},
        EndCase{"ClosedGate", {}, {{5, 0, 100.0, "       B", 0.0, 2.0, 2.0, 1.0}}, 0, 97.0, 0.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// More withdrawn at the end than enters: the weir passes nothing and holds up
// no level (no root of a negative flow), and the level stays a number.
TEST(InitialWaterLevelStructureGuards, NegativeFlowAtAWeirImposesNoLevel) {
  GridFixture f(7, KMX, {{1, 1, 100.0, 1}}, {{2, 5, 0, 0, 0.0001}});
  f.widths(1, 7, uniform_widths(100.0));
  f.model.geomc.DLX.fill(1000.0);
  f.level(102.0);
  f.build();
  finish(f);
  auto& m = f.model;
  m.tvdc.QIN(1) = 5.0;
  set_withdrawals(m, {{5, 8.0}});
  set_spillways(m, {{5, 0, 100.0, 5.0, 1.5}});
  set_gates(m, {{5, 0, 100.0, "       B", 1.0, 2.0, 2.0, 1.0}});

  INITIAL_WATER_LEVEL(m);

  EXPECT_DOUBLE_EQ(m.initialvelocity.QSSI(5), -3.0);
  EXPECT_NEAR(m.geomc.ELWS(5) - bed(m, 5), 1.0 - 1.0 / 128.0, 1e-9);
  EXPECT_FALSE(m.global.WARNING_WRITTEN);
}

// ---------------------------------------------------------------------------
// Velocity

// A segment whose level lies at or below its bed has no section: its velocity
// is 0, not a division by zero.
TEST(InitialWaterLevelVelocity, DrySectionGetsNoVelocity) {
  auto f = sloping_channel(3, 50.0, 0.001);
  std::vector<double> shallow(KMX, 0.0);
  for (int k = 2; k <= 9; ++k) shallow[k - 1] = 50.0;  // bed at the top of layer 10
  f->widths(1, 5, shallow);
  f->build();
  finish(*f);
  auto& m = f->model;
  m.initialvelocity.QSSI.fill(5.0);
  m.geomc.ELWS(3) = bed(m, 3) - 0.5;

  INITIAL_U_VELOCITY(m);

  EXPECT_DOUBLE_EQ(m.initialvelocity.SEGMENT_INITIAL_VELOCITY(3), 0.0);
  for (int k = m.global.KT; k <= m.geomc.KB(3); ++k) EXPECT_DOUBLE_EQ(m.main.U(k, 3), 0.0);
  const double v2 = 5.0 / (50.0 * (m.geomc.ELWS(2) - bed(m, 2)));
  EXPECT_NEAR(m.initialvelocity.SEGMENT_INITIAL_VELOCITY(2), v2, 1e-5 * v2);
}

}  // namespace
}  // namespace q5
