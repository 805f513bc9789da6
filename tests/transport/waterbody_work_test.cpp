/*
 * Checks that WATERBODY sizes five zero-filled work arrays from the counts in Model's global
 * state, and that DEALLOCATE_WATERBODY releases them.
 */
#include "transport/waterbody_work.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

TEST(WaterbodyWork, SetUpCreatesFiveZeroArraysAndReleaseFreesThem) {
  Model m;
  m.global.LAYER_COUNT = 8;
  m.global.SEGMENT_COUNT = 12;
  m.global.CONSTITUENT_COUNT = 30;
  WATERBODY(m);
  const auto& w = m.waterbody_work;
  EXPECT_EQ(w.LINK_ELEVATIONS_A.size(), 8);
  EXPECT_EQ(w.LINK_ELEVATIONS_B.size(), 8);
  EXPECT_EQ(w.LINK_CONSTITUENT_SUMS.size(), 30);
  // Dimensions are numbered from 1: layers first, then segments.
  EXPECT_EQ(w.UPSTREAM_LINK_LAYER_FLOW.extent(1), 8);
  EXPECT_EQ(w.UPSTREAM_LINK_LAYER_FLOW.extent(2), 12);
  EXPECT_EQ(w.DOWNSTREAM_LINK_LAYER_FLOW.size(), 8 * 12);
  int count = 0;
  m.waterbody_work.for_each_array([&](auto& a) {
    ++count;
    // A failed ASSERT_EQ returns only from the lambda, so later arrays are still visited and
    // counted.
    for (Real v : a) ASSERT_EQ(v, 0.0) << a.name();
  });
  EXPECT_EQ(count, 5);

  DEALLOCATE_WATERBODY(m);
  m.waterbody_work.for_each_array([](auto& a) { EXPECT_FALSE(a.created()) << a.name(); });
}

TEST(WaterbodyWork, NegativeCountGivesAnEmptyArray) {
  Model m;
  m.global.LAYER_COUNT = 3;
  // With 3 layers and -2 segments the flow arrays hold no elements, yet still count as created,
  // unlike after release.
  m.global.SEGMENT_COUNT = -2;
  m.global.CONSTITUENT_COUNT = 0;
  WATERBODY(m);
  EXPECT_EQ(m.waterbody_work.LINK_ELEVATIONS_A.size(), 3);
  EXPECT_TRUE(m.waterbody_work.LINK_CONSTITUENT_SUMS.empty());
  EXPECT_TRUE(m.waterbody_work.UPSTREAM_LINK_LAYER_FLOW.empty());
  EXPECT_TRUE(m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW.created());
}

}  // namespace
}  // namespace q5
