#include "mixing/richardson_floor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace q5::mixing {
namespace {

Real floored(Real ri, Real x) { return std::max(ri, RICHARDSON_FLOOR_SCALE * std::log(x)); }

// Wherever the test says the floor lies below ri, taking the floor leaves ri
// as it is, to the bit: on both sides of the floor, closer and closer to it,
// for viscosities far below the maximum and within rounding of it.
TEST(RichardsonFloor, SaysBelowOnlyWhereTheFloorLeavesRiUnchanged) {
  std::vector<Real> ratios;
  for (Real x = 1e-12; x < 1.0; x *= 1.37) ratios.push_back(x);
  for (int n = 1; n <= 2000; n += 7) ratios.push_back(1.0 - n * std::numeric_limits<Real>::epsilon() / 2.0);
  ratios.push_back(1.0);
  int below = 0;
  for (const Real x : ratios) {
    const Real floor = RICHARDSON_FLOOR_SCALE * std::log(x);
    std::vector<Real> ris{floor, std::nextafter(floor, 0.0), std::nextafter(floor, -1.0), -0.0, -1e-300};
    for (const Real d : {1e-2, 1e-5, 1e-8, 1e-9, 1e-10, 1e-13, 1e-15}) {
      ris.push_back(floor * (1.0 + d));
      ris.push_back(floor * (1.0 - d));
    }
    for (const Real ri : ris) {
      if (!richardson_floor_below(x, ri)) continue;
      ++below;
      EXPECT_EQ(floored(ri, x), ri) << "x " << x << " ri " << ri;
    }
  }
  EXPECT_GT(below, 100);  // the cases on the stable side of the floor were told apart
}

TEST(RichardsonFloor, LeavesTheLogarithmWhereTheFloorMayActOrCannotBeBounded) {
  struct Case {
    Real x, ri;
    bool below;
  };
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (const Case c : {Case{1e-4, -0.5, true},    // weakly unstable water, viscosity far below the maximum
                       Case{0.5, -0.01, true},
                       Case{1e-4, -7.0, false},   // the floor (-6.14) acts
                       Case{1.0, -1e-6, false},   // at the maximum the floor is 0
                       Case{2.0, 0.5, false},     // above the maximum the floor is positive
                       Case{nan, -0.5, false}}) {
    EXPECT_EQ(richardson_floor_below(c.x, c.ri), c.below) << "x " << c.x << " ri " << c.ri;
  }
}

}  // namespace
}  // namespace q5::mixing
