/*
 * Runs the open channel solver's storage through creation and release, with no pipes configured,
 * to show that its size is fixed and its contents start at zero.
 */
#include "structures/open_channel_work.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

TEST(OpenChannelWork, SolverStorageIsNineteenPointsWhateverThePipeCount) {
  Model m;
  m.global.PIPE_COUNT = 0;
  OPEN_CHANNEL_INITIALIZE(m);
  const auto& w = m.open_channel_work;
  int count = 0;
  m.open_channel_work.for_each_array([&](auto& a) {
    ++count;
    EXPECT_EQ(a.extent(1), 19) << a.name();
    for (auto v : a) ASSERT_EQ(v, 0) << a.name();
  });
  // The count guards against an array being dropped from for_each_array.
  EXPECT_EQ(count, 11);
  EXPECT_EQ(w.PIPE_SOLVER_MATRIX.extent(2), 19);
  EXPECT_EQ(w.PIPE_SOLVER_MATRIX.size(), 19 * 19);
  DEALLOCATE_OPEN_CHANNEL_ARRAYS(m);
  m.open_channel_work.for_each_array([](auto& a) { EXPECT_FALSE(a.created()) << a.name(); });
}

}  // namespace
}  // namespace q5
