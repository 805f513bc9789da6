// One sub-step of a fish through its row of the fish table: the row written
// back with the age grown by the fish step, a removal cell marking the row
// and letting the particle move on, and a fish that has left only ageing: it
// keeps the day and the code of its exit, in the removal cell too.
#include <gtest/gtest.h>

#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::ParticleCase;
using testing::particle_input;

TEST(MoveFish, AParticleInARemovalCellIsMarkedAndMovesOnAndOneThatHasLeftOnlyAgesKeepingItsExit) {
  FishInput in = particle_input();
  in.fish_per_cell = 2;
  in.removal_switch = " ON";
  in.removal_segments = {2}, in.removal_top_layers = {2}, in.removal_bottom_layers = {3};
  ParticleCase p(in);
  auto& f = p.f;
  f.NODE_VELOCITY.fill(0.0);
  for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k)
    for (int i = 1; i <= p.model.global.SEGMENT_COUNT; ++i) f.NODE_VELOCITY(k, i, 1) = 0.01;
  f.NFSFREQ = 600.0 / 86400.0;
  f.FISHES(2, FISH_STATE) = 1.0;  // the second left through the downstream end on day 121
  f.FISHES(2, FISH_EXIT_DAY) = 121.0, f.FISHES(2, FISH_EXIT_DAYS_FROM_DELAY) = 121.0 - 400.0;
  f.FISHES(2, FISH_EXIT_CODE) = 2.0;
  const Real age = f.FISHES(1, FISH_AGE);
  for (Int fn = 1; fn <= 2; ++fn) move_fish(p.model, fn);
  EXPECT_NEAR(f.FISHES(1, FISH_X), 1.0 + 6.0, 0.5);  // 10 mm/s over 600 s, and a small random step
  EXPECT_EQ(f.FISHES(1, FISH_SEGMENT), 2.0);
  EXPECT_EQ(f.FISHES(1, FISH_STATE), 0.0);
  EXPECT_EQ(f.FISHES(1, FISH_EXIT_CODE), 3.0);
  EXPECT_EQ(f.FISHES(1, FISH_EXIT_DAY), 121.25);
  EXPECT_DOUBLE_EQ(f.FISHES(1, FISH_AGE), age + 600.0 / 86400.0);
  EXPECT_EQ(f.FISHES(2, FISH_X), 1.0);  // not moved
  EXPECT_EQ(f.FISHES(2, FISH_EXIT_CODE), 2.0);  // not marked by the removal cell it lies in
  EXPECT_EQ(f.FISHES(2, FISH_EXIT_DAY), 121.0);
  EXPECT_EQ(f.FISHES(2, FISH_EXIT_DAYS_FROM_DELAY), 121.0 - 400.0);
  EXPECT_DOUBLE_EQ(f.FISHES(2, FISH_AGE), age + 600.0 / 86400.0);
}

}  // namespace
}  // namespace q5
