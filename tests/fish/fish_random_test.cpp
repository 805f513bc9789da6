// The fish model's random numbers: the generator's values from the seed 92
// against an independent 64-bit reckoning, and the draws of one sub-step
// counted from the seed (one per fish in the system for its senses, two more
// for a particle's random walk in moving water, none for a fish that has left).
#include <gtest/gtest.h>

#include "fish/fish_random.hpp"
#include "fish/particle_fixture.hpp"

namespace q5 {
namespace {

using testing::ParticleCase;
using testing::ReferenceGenerator;

TEST(FishRandom, FromTheSeed92TheFirstValueIs188142Over1048577) {
  FISHY f;
  f.RANDOM_SEED = 92;
  EXPECT_EQ(draw_fish_random(f), 188142.0 / 1048577.0);
  EXPECT_EQ(f.RANDOM_SEED, 92 * 2045 + 1);
}

TEST(FishRandom, TheFirstThousandValuesEqualA64BitReckoning) {
  FISHY f;
  f.RANDOM_SEED = 92;
  ReferenceGenerator reference;
  double lowest = 1.0, highest = 0.0;
  for (int n = 1; n <= 1000; ++n) {
    const double v = draw_fish_random(f);
    ASSERT_EQ(v, reference.next()) << n;
    lowest = std::min(lowest, v), highest = std::max(highest, v);
  }
  EXPECT_GT(lowest, 0.0);
  EXPECT_LT(highest, 1.0);
  EXPECT_LT(lowest, 0.01);  // the values spread over the interval
  EXPECT_GT(highest, 0.99);
}

TEST(FishRandom, ASubStepDrawsOncePerFishAndTwiceMoreForARandomWalkInMovingWater) {
  struct Case {
    const char* what;
    Real u;
    bool left;
    int draws;
  };
  const Case cases[] = {{"moving water", 0.05, false, 3}, {"still water", 0.0, false, 1}, {"a fish that has left", 0.05, true, 0}};
  for (const auto& c : cases) {
    ParticleCase p;
    p.f.NODE_VELOCITY.fill(0.0);
    for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k)
      for (int i = 1; i <= p.model.global.SEGMENT_COUNT; ++i) p.f.NODE_VELOCITY(k, i, 1) = c.u;
    p.f.NFSFREQ = 60.0 / 86400.0;
    if (c.left) p.f.FISHES(1, FISH_STATE) = 1.0;
    const Int before = p.f.RANDOM_SEED;
    move_fish(p.model, 1);
    EXPECT_EQ(ReferenceGenerator::draws_between(before, p.f.RANDOM_SEED), c.draws) << c.what;
  }
}

}  // namespace
}  // namespace q5
