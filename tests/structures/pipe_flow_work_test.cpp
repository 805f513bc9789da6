/*
 * Checks the set-up and release of the pipe work arrays held in a Model. PIPE_FLOW_INITIALIZE
 * sizes them from PIPE_COUNT and also overwrites PIPE_DISCHARGE_PREVIOUS, which must already be
 * created. DEALLOCATE_PIPE_ARRAYS releases the work arrays but leaves that one alone.
 */
#include "structures/pipe_flow_work.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

TEST(PipeFlowWork, EveryPipeStartsItsSolverAfreshWithASmallFlow) {
  Model m;
  m.global.PIPE_COUNT = 3;
  m.structures.PIPE_DISCHARGE_PREVIOUS.create(3);
  // The old value -4.0 differs from the expected 0.01, so the later check proves that set-up
  // overwrites it.
  m.structures.PIPE_DISCHARGE_PREVIOUS.fill(-4.0);
  PIPE_FLOW_INITIALIZE(m);
  const auto& w = m.pipe_flow_work;
  ASSERT_EQ(w.PIPE_SOLVER_FIRST_CALL.size(), 3);
  ASSERT_EQ(w.PIPE_NO_FLOW.size(), 3);
  ASSERT_EQ(w.PIPE_MAX_NODE_VELOCITY.size(), 3);
  for (int jp = 1; jp <= 3; ++jp) {
    EXPECT_TRUE(w.PIPE_SOLVER_FIRST_CALL(jp));
    EXPECT_TRUE(w.PIPE_NO_FLOW(jp));
    EXPECT_EQ(w.PIPE_MAX_NODE_VELOCITY(jp), 0.01);
    EXPECT_EQ(m.structures.PIPE_DISCHARGE_PREVIOUS(jp), 0.01);
  }
  DEALLOCATE_PIPE_ARRAYS(m);
  m.pipe_flow_work.for_each_array([](auto& a) { EXPECT_FALSE(a.created()) << a.name(); });
  EXPECT_TRUE(m.structures.PIPE_DISCHARGE_PREVIOUS.created());
}

TEST(PipeFlowWork, WithoutPipesTheArraysExistEmpty) {
  Model m;
  m.global.PIPE_COUNT = 0;
  m.structures.PIPE_DISCHARGE_PREVIOUS.create(0);
  PIPE_FLOW_INITIALIZE(m);
  m.pipe_flow_work.for_each_array([](auto& a) {
    EXPECT_TRUE(a.created()) << a.name();
    EXPECT_TRUE(a.empty()) << a.name();
  });
}

TEST(PipeFlowWork, SetUpNeedsThePreviousDischargesFirst) {
  Model m;
  m.global.PIPE_COUNT = 2;
  // PIPE_DISCHARGE_PREVIOUS was not created here, so set-up must throw instead of writing to it.
  EXPECT_THROW(PIPE_FLOW_INITIALIZE(m), ArrayError);
}

}  // namespace
}  // namespace q5
