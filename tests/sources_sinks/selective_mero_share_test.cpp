// The division of a blending group's release between its two classes.
#include <gtest/gtest.h>

#include <vector>

#include "sources_sinks/selective_mero_share.hpp"

namespace q5 {
namespace {

// Checks the two steps that divide a release by worked numbers. The first finds the temperature
// the blended part must reach so that, mixed with the nonblended flow, the whole meets the target;
// the second gives the share of the first of two classes, held between its own minimum and what
// the second's minimum leaves.
TEST(BlendedShare, TheBlendedPartAimsBesideTheNonblendedOutlets) {
  // 30 % nonblended at 20 deg C, a target of 14: the rest aims at 11.43
  EXPECT_NEAR(blended_part_target(14.0, 0.3, 20.0), (14.0 - 0.3 * 20.0) / 0.7, 1e-12);
  EXPECT_NEAR(blended_part_target(14.0, 0.3, 20.0), 11.43, 0.005);
  EXPECT_EQ(blended_part_target(14.0, 0.0, 20.0), 14.0);
  // the whole release then mixes to the target
  const Real t = blended_part_target(14.0, 0.3, 20.0);
  EXPECT_NEAR(0.3 * 20.0 + 0.7 * t, 14.0, 1e-12);
}

// With A = 1, m1 = 0.1 and m2 = 0.2 the share runs from 0.1 to 0.8, so these two values show which
// class is favoured.
TEST(BlendedShare, TheFirstClassShareFollowsTheClassTemperatures) {
  struct Case {
    const char* what;
    ClassMixture first, second;
    Real target, A, m1, m2;
    Real share;
  };
  // Interpolation gives (14 - 12) / (14 - 10) = 0.5; at 13.9 it would be 0.025 and is raised to
  // 0.1. Temperature decides before priority, and 12.0 against 12.0005 already counts as equal.
  const std::vector<Case> cases = {
      {"between: interpolated", {10.0, 100.0, 0}, {14.0, 90.0, 1}, 12.0, 1.0, 0.0, 0.0, 0.5},
      {"between, bounded by the minima", {10.0, 100.0, 0}, {14.0, 90.0, 1}, 13.9, 1.0, 0.1, 0.2, 0.1},
      {"between, capped at A - m2", {10.0, 100.0, 0}, {14.0, 90.0, 1}, 10.1, 0.8, 0.0, 0.2, 0.6},
      {"equal to the first", {10.0, 100.0, 0}, {14.0, 90.0, 1}, 10.0, 1.0, 0.0, 0.0, 1.0},
      {"both too warm, first colder", {16.0, 90.0, 0}, {18.0, 100.0, 1}, 14.0, 1.0, 0.1, 0.2, 0.8},
      {"both too warm, second colder", {18.0, 90.0, 0}, {16.0, 100.0, 1}, 14.0, 1.0, 0.1, 0.2, 0.1},
      {"both too cold, first warmer", {12.0, 90.0, 0}, {10.0, 100.0, 1}, 14.0, 1.0, 0.1, 0.2, 0.8},
      {"both too cold, second warmer", {10.0, 90.0, 0}, {12.0, 100.0, 1}, 14.0, 1.0, 0.1, 0.2, 0.1},
      {"same temperature, same priority, between: midpoint", {12.0, 90.0, 3}, {12.0005, 100.0, 3}, 12.0002, 1.0,
       0.1, 0.2, 0.1 + 0.7 * 0.5},
      {"same temperature, same priority, too warm: the lower", {16.0, 90.0, 3}, {16.0, 100.0, 3}, 14.0, 1.0, 0.1,
       0.2, 0.8},
      {"same temperature, same priority, too warm: second lower", {16.0, 100.0, 3}, {16.0, 90.0, 3}, 14.0, 1.0,
       0.1, 0.2, 0.1},
      {"same temperature, same priority, too cold: the higher", {10.0, 90.0, 3}, {10.0, 100.0, 3}, 14.0, 1.0, 0.1,
       0.2, 0.1},
      {"same temperature, priorities differ: the first priority", {12.0, 90.0, 1}, {12.0, 100.0, 2}, 12.0, 1.0,
       0.1, 0.2, 0.8},
      {"same temperature, second priority first", {12.0, 90.0, 2}, {12.0, 100.0, 1}, 12.0, 1.0, 0.1, 0.2, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(next_first_class_share(c.first, c.second, c.target, c.A, c.m1, c.m2), c.share, 1e-12);
  }
}

}  // namespace
}  // namespace q5
