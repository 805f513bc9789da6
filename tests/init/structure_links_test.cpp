// Structure links and outlet room: the branches and water bodies of each
// structure, the presence flags raised by lateral structures, the room of
// downstream-end structures in every branch's outlet tables, the copy of the
// control file's outlets, and the refusal of structures the time step could
// not place.
#include <gtest/gtest.h>

#include "init/option_flags.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"
#include "init/structure_links.hpp"

namespace q5 {
namespace {

// Fixture for link_structures: a test picks its counts, calls make, places its structures and then
// calls run once. The run releases the outlet inputs that make filled, so a second run on the same
// model would have no outlets left to copy.
class StructureLinks : public ::testing::Test {
 protected:
  // Gives the outlets values that differ by index, so that a swapped subscript shows: branch 1
  // gets elevations 91 and 92, widths 5 and 10, and bottom layers 5 and 6. The counts must ask for
  // two structures, because outlet 2 is written here.
  void make(const testing::SetupCounts& counts) {
    testing::make_setup_model(model, counts);
    auto& s = model.structures;
    // branch 1 has two outlets, branch 2 one, as read (STRUCTURE_COUNT 2)
    s.BRANCH_OUTLET_COUNT(1) = 2;
    s.BRANCH_OUTLET_COUNT(2) = 1;
    for (int js = 1; js <= 2; ++js) {
      s.STRUCTURE_ELEVATION_INPUT(js, 1) = 90.0 + js;
      s.STRUCTURE_WIDTH_INPUT(js, 1) = 5.0 * js;
      s.STRUCTURE_TOP_LAYER_INPUT(js, 1) = 2;
      s.STRUCTURE_BOTTOM_LAYER_INPUT(js, 1) = 4 + js;
    }
    // The right-justified spelling is the one that counts as a point sink. Branch 2 gets the
    // left-justified spelling to show that the padding takes part in the comparison.
    s.STRUCTURE_SINK_TYPE_INPUT(1, 1) = "   POINT";
    s.STRUCTURE_SINK_TYPE_INPUT(2, 1) = "    LINE";
    s.STRUCTURE_SINK_TYPE_INPUT(1, 2) = "POINT   ";
    s.STRUCTURE_ELEVATION_INPUT(1, 2) = 80.0;
  }
  // Segments and position words must be set before this call, since the linking derives the
  // branches, the flags and the table sizes from them.
  void run() {
    reset_state(model);
    set_option_flags(model);
    link_structures(model);
  }
  Model model;
};

TEST_F(StructureLinks, TwoDownstreamGatesAddTwoOutletEntriesToEveryBranch) {
  testing::SetupCounts counts;
  counts.gates = 2;
  counts.structures = 2;
  make(counts);
  auto& s = model.structures;
  for (int n = 1; n <= 2; ++n) {
    // A structure at the downstream end must have the last segment of its branch as upstream
    // segment, or it is refused; segment 9 meets this for branch 2.
    s.GATE_POSITION_WORD(n) = "    DOWN";
    s.GATE_UPSTREAM_SEGMENT(n) = 9;  // last segment of branch 2
    s.GATE_DOWNSTREAM_SEGMENT(n) = 12;
  }
  run();
  EXPECT_FALSE(model.global.FATAL_ERROR);
  // Two outlets as read plus two gates make 4. Both gates stand on branch 2, but the tables share
  // one outlet dimension, so branches 1 and 3 get the room too.
  EXPECT_EQ(model.global.STRUCTURE_COUNT, 4);
  for (const Span<Real, 2>* table : {&s.STRUCTURE_ELEVATION, &s.STRUCTURE_WIDTH, &s.QSTR,
                                     &s.STRUCTURE_OUTFLOW_TEMPERATURE}) {
    EXPECT_EQ(table->extent(1), 4);
    EXPECT_EQ(table->extent(2), 3);
  }
  EXPECT_EQ(s.STRUCTURE_POINT_SINK.extent(1), 4);
  EXPECT_EQ(s.STRUCTURE_OUTFLOW_CONCENTRATION.extent(3), model.global.CONSTITUENT_COUNT);
  EXPECT_EQ(s.WITHDRAWAL_OUTFLOW_TEMPERATURE.extent(1), model.global.WITHDRAWAL_TOTAL_COUNT);
  EXPECT_EQ(s.LATERAL_OUTFLOW_DERIVED.extent(2), model.global.DERIVED_CONSTITUENT_COUNT);
  EXPECT_EQ(s.OUTLET_LAYER_OUTFLOW.extent(1), 6);
  EXPECT_EQ(s.GATE_UPSTREAM_BRANCH(2), 2);
  EXPECT_EQ(s.GATE_UPSTREAM_WATER_BODY(2), 1);
  EXPECT_EQ(s.GATE_DOWNSTREAM_BRANCH(1), 3);
  EXPECT_EQ(s.GATE_DOWNSTREAM_WATER_BODY(1), 2);
  // Neither gate is lateral, so no flag goes up, even though both discharge into segment 12.
  EXPECT_FALSE(model.logicc.WITHDRAWALS_PRESENT);
  EXPECT_FALSE(model.logicc.TRIBUTARIES_PRESENT);
}

TEST_F(StructureLinks, ControlFileOutletsAreCopiedAndTheCopiesReleased) {
  testing::SetupCounts counts;
  counts.structures = 2;
  make(counts);
  run();
  auto& s = model.structures;
  EXPECT_EQ(model.global.STRUCTURE_COUNT, 2);  // no structures: as read
  // Outlet 2 of branch 1 as make wrote it: 90 + 2 = 92, 5 * 2 = 10 and, for the bottom layer, 4 +
  // 2 = 6.
  EXPECT_DOUBLE_EQ(s.STRUCTURE_ELEVATION(2, 1), 92.0);
  EXPECT_DOUBLE_EQ(s.STRUCTURE_WIDTH(2, 1), 10.0);
  EXPECT_EQ(s.STRUCTURE_BOTTOM_LAYER(2, 1), 6);
  EXPECT_EQ(s.STRUCTURE_TOP_LAYER(1, 1), 2);
  EXPECT_EQ(s.STRUCTURE_SINK_TYPE(2, 1).view(), "    LINE");
  EXPECT_TRUE(s.STRUCTURE_POINT_SINK(1, 1));
  EXPECT_FALSE(s.STRUCTURE_POINT_SINK(2, 1));
  EXPECT_FALSE(s.STRUCTURE_POINT_SINK(1, 2));  // "POINT   " is no point sink
  EXPECT_DOUBLE_EQ(s.STRUCTURE_ELEVATION(1, 2), 80.0);
  EXPECT_DOUBLE_EQ(s.STRUCTURE_ELEVATION(2, 2), 0.0);  // past the branch's outlets: not set
  EXPECT_FALSE(s.STRUCTURE_ELEVATION_INPUT.created());
  EXPECT_FALSE(s.STRUCTURE_SINK_TYPE_INPUT.created());
  EXPECT_EQ(s.WITHDRAWAL_OUTFLOW_TEMPERATURE.extent(1), 0);  // WITHDRAWAL_COUNT entries
}

TEST_F(StructureLinks, ALateralSpillwayLeavingTheSystemIsAWithdrawalOnly) {
  testing::SetupCounts counts;
  counts.spillways = 1;
  counts.structures = 2;
  make(counts);
  auto& s = model.structures;
  s.SPILLWAY_UPSTREAM_SEGMENT(1) = 3;
  s.SPILLWAY_DOWNSTREAM_SEGMENT(1) = 0;  // leaves the system
  run();
  EXPECT_TRUE(model.logicc.WITHDRAWALS_PRESENT);
  EXPECT_FALSE(model.logicc.TRIBUTARIES_PRESENT);
  EXPECT_EQ(s.SPILLWAY_UPSTREAM_BRANCH(1), 1);
  EXPECT_EQ(s.SPILLWAY_UPSTREAM_WATER_BODY(1), 1);
  // Segment 0 lies in no branch, yet the downstream link holds branch 1 and water body 1, not 0.
  EXPECT_EQ(s.SPILLWAY_DOWNSTREAM_BRANCH(1), 1);
  EXPECT_EQ(s.SPILLWAY_DOWNSTREAM_WATER_BODY(1), 1);
  // A lateral structure takes no room in the outlet tables, so the count stays as read.
  EXPECT_EQ(model.global.STRUCTURE_COUNT, 2);
  EXPECT_FALSE(model.global.FATAL_ERROR);
}

TEST_F(StructureLinks, ALateralPumpIntoASegmentSetsBothFlags) {
  testing::SetupCounts counts;
  counts.pumps = 1;
  counts.structures = 2;
  make(counts);
  auto& s = model.structures;
  // The two ends lie in different branches and water bodies, so links with upstream and downstream
  // exchanged would fail below.
  s.PUMP_UPSTREAM_SEGMENT(1) = 13;
  s.PUMP_DOWNSTREAM_SEGMENT(1) = 4;
  run();
  EXPECT_TRUE(model.logicc.WITHDRAWALS_PRESENT);
  EXPECT_TRUE(model.logicc.TRIBUTARIES_PRESENT);
  EXPECT_EQ(s.PUMP_UPSTREAM_BRANCH(1), 3);
  EXPECT_EQ(s.PUMP_UPSTREAM_WATER_BODY(1), 2);
  EXPECT_EQ(s.PUMP_DOWNSTREAM_BRANCH(1), 1);
  EXPECT_EQ(s.PUMP_DOWNSTREAM_WATER_BODY(1), 1);
  EXPECT_EQ(model.global.STRUCTURE_COUNT, 2);
}

TEST_F(StructureLinks, StructuresTheTimeStepCouldNotPlaceAreRefused) {
  struct Case {
    const char* what;
    const char* position;
    int upstream, downstream;
    const char* message;
    int branch_end_head = 0;  // DOWNSTREAM_HEAD_SEGMENT of branch 1
  };
  // Each row breaks a single rule. Segment 5 is the last of branch 1, so the first row fails
  // through head segment 8 alone; the second has no head but stands at segment 4; the lateral rows
  // use segments 11 and 15, which belong to no branch.
  const Case cases[] = {
      {"downstream end of a branch that ends at a head", "    DOWN", 5, 0,
       "Pipe 1: placed at the downstream end (\"    DOWN\") of branch 1, whose downstream end is a head boundary "
       "and takes no outlet",
       8},
      {"downstream end away from the last segment", "    DOWN", 4, 0,
       "Pipe 1: placed at the downstream end (\"    DOWN\") but its upstream segment 4 is not the last segment 5 of "
       "branch 1"},
      {"upstream segment in no branch", "     LAT", 11, 0, "Pipe 1: upstream segment 11 lies in no branch"},
      {"downstream segment in no branch", "     LAT", 3, 15, "Pipe 1: downstream segment 15 lies in no branch"},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps a FATAL_ERROR raised by one row from satisfying the next.
    Model fresh;
    testing::make_setup_model(fresh, [] {
      testing::SetupCounts counts;
      counts.pipes = 1;
      return counts;
    }());
    auto& s = fresh.structures;
    s.PIPE_POSITION_WORD(1) = c.position;
    s.PIPE_UPSTREAM_SEGMENT(1) = c.upstream;
    s.PIPE_DOWNSTREAM_SEGMENT(1) = c.downstream;
    fresh.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = c.branch_end_head;
    reset_state(fresh);
    set_option_flags(fresh);
    ::testing::internal::CaptureStderr();  // "q5.err" is not open in this test: the line goes to the console
    link_structures(fresh);
    // The whole captured text is compared, so a second message would fail the case as well.
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fresh.global.FATAL_ERROR) << c.what;
    EXPECT_EQ(written, std::string(c.message) + "\n") << c.what;
    EXPECT_EQ(fresh.global.STRUCTURE_COUNT, 1) << c.what;  // no room for a refused structure
    EXPECT_TRUE(s.QSTR.created());
  }
}

}  // namespace
}  // namespace q5
