/*
 * Checks the surface drag coefficient on its own, then the wind stage of one branch: wind at 2 m
 * and 10 m, stress along and across the segments, fetch and the decay of the shear with depth. A
 * test builds a small closed basin with a chosen wind speed and direction, changes a single input
 * such as sheltering, ice or orientation, and calls the stage. The stage takes nothing but the
 * model, so its branch and segment range travel in the model's global state, and its results are
 * read back from the same model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hydro/first_pass_fixture.hpp"
#include "hydro/wind.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

TEST(WindDrag, TableOfTheSurfaceDragWithEachThresholdInTheUpperBranch) {
  struct Case {
    double w, cd;
  } cases[] = {{20.0, 0.0026},
               {15.0, 0.0026},
               {14.99, 5.0e-4 * std::sqrt(14.99)},
               {4.0, 0.001},
               {3.99, 0.0044 * std::pow(3.99, -1.15)},
               {0.5, 0.0044 * std::pow(0.5, -1.15)},
               {0.49, 0.01},
               {0.0, 0.01}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(wind_drag_coefficient(c.w), c.cd) << "wind " << c.w;
}

// Branch 1 of the closed basin, prepared for the wind stage.
struct WindBranch {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  // Refers into the grid held by f, so f must stay declared before it: members are initialised in
  // the order of declaration.
  Model& m = f->model;
  explicit WindBranch(double speed, double direction) {
    m.surfhe.WIND_SPEED(1) = speed;
    m.surfhe.PHI(1) = direction;
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.BRANCH_LOOP_FIRST_SEGMENT = m.geomc.CUS(1);
    g.BRANCH_LOOP_LAST_SEGMENT = m.geomc.DS(1);
  }
};

// With a roughness of 0.001 m the ratio is ln(10000) / ln(2000), about 1.21, so 6 m/s at 2 m
// becomes about 7.3 m/s at 10 m. Sheltering in segment 3 scales both heights and leaves the ratio
// unchanged.
TEST(WindProfile, TenMetreWindOverTwoMetreWindIsTheRatioOfTheLogarithms) {
  WindBranch b(6.0, 0.0);
  b.m.surfhe.WIND_SHELTERING(3) = 0.5;
  wind_at_two_metres(b.m);
  branch_wind_stress(b.m);
  const double z0 = 0.001;
  for (int i = 2; i <= 5; ++i) {
    EXPECT_NEAR(b.m.surfhe.WIND_SPEED_10M(i) / b.m.surfhe.WIND_SPEED_2M(i), std::log(10.0 / z0) / std::log(2.0 / z0), 1e-12);
  }
  // measured at 2 m: the 2-m wind is the sheltered measurement itself
  EXPECT_DOUBLE_EQ(b.m.surfhe.WIND_SPEED_2M(2), 6.0);
  EXPECT_DOUBLE_EQ(b.m.surfhe.WIND_SPEED_2M(3), 3.0);
}

TEST(WindStress, KinematicStressFromDragAlongAndAcrossTheSegment) {
  const double angle = 0.6;
  WindBranch b(8.0, angle);
  branch_wind_stress(b.m);
  const auto& s = b.m.surfhe;
  for (int i = 2; i <= 4; ++i) {
    const double w = s.WIND_SPEED_10M(i);
    // The stress uses the 10-m wind, not the measured one: 8 m/s becomes about 9.7 m/s, which lies
    // between 4 and 15 and so takes the square-root drag law.
    const double tau = wind_drag_coefficient(w) * w * w * 1.25 / 1000.0;
    EXPECT_DOUBLE_EQ(s.WIND_DRAG_COEFFICIENT(i), 5.0e-4 * std::sqrt(w));
    EXPECT_NEAR(s.WIND_SHEAR_ALONG_CHANNEL(i), std::cos(angle) * tau, 1e-15);
    EXPECT_NEAR(s.WIND_SHEAR_CROSS_CHANNEL(i), std::sin(angle) * tau, 1e-15);
    // decay from the wave period over the fetch, never below exp(-30)
    const double period = 0.0695 * std::pow(s.FETCH_LENGTH(i), 0.233) * std::pow(w, 0.534);
    // The factor 8 PI^2 / (g T^2) is twice the deep-water wavenumber 4 PI^2 / (g T^2), so a longer
    // fetch or a stronger wind reaches deeper.
    const double rate = -8.0 * PI * PI / (GRAVITY * period * period);
    for (int k = b.m.global.KT; k <= b.m.geomc.FACE_BOTTOM_LAYER(i); ++k) {
      const double expected = std::exp(std::max(rate * b.m.geomc.DEPTH_TO_LAYER_BOTTOM(k, i), -30.0));
      // The tolerance is relative because the decay may fall to exp(-30), about 1e-13, where a
      // fixed 1e-12 would accept a wrong value.
      EXPECT_NEAR(b.m.main.WIND_SHEAR_DEPTH_DECAY(k, i), expected, 1e-12 * expected + 1e-300);
    }
  }
}

TEST(WindStress, IceCoverRemovesTheStressButKeepsWindAndDrag) {
  WindBranch b(10.0, 0.3);
  b.m.surfhe.OPEN_WATER_FACTOR.fill(0.0);
  branch_wind_stress(b.m);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(b.m.surfhe.WIND_SHEAR_ALONG_CHANNEL(i), 0.0);
    EXPECT_EQ(b.m.surfhe.WIND_SHEAR_CROSS_CHANNEL(i), 0.0);
    EXPECT_GT(b.m.surfhe.WIND_SPEED_10M(i), 10.0);
    EXPECT_DOUBLE_EQ(b.m.surfhe.WIND_DRAG_COEFFICIENT(i), 5.0e-4 * std::sqrt(b.m.surfhe.WIND_SPEED_10M(i)));
  }
}

TEST(WindStress, FetchFromTheEndTheWindComesFromAndCalmDecayAtItsFloor) {
  WindBranch b(0.0, 0.0);
  auto& geomc = b.m.geomc;
  // The two distances differ in each segment, so the expected fetch shows which end was chosen:
  // segment 3 has 200 m from upstream and 350 m from downstream, segment 4 has 300 m and 250 m.
  for (int i = 1; i <= 6; ++i) {
    geomc.DISTANCE_FROM_UPSTREAM(i, 1) = 100.0 * (i - 1);
    geomc.DISTANCE_FROM_DOWNSTREAM(i, 1) = 100.0 * (6 - i) + 50.0;
  }
  geomc.SEGMENT_ORIENTATION(3) = PI;  // wind blows against this segment: fetch from downstream
  geomc.SEGMENT_ORIENTATION(4) = 0.5 * PI;  // straight across: still from upstream
  branch_wind_stress(b.m);
  const auto& FETCH = b.m.surfhe.FETCH_LENGTH;
  EXPECT_DOUBLE_EQ(FETCH(1), geomc.DLX(1));  // at the upstream end: its own length
  EXPECT_DOUBLE_EQ(FETCH(2), 100.0);
  EXPECT_DOUBLE_EQ(FETCH(3), 350.0);
  EXPECT_DOUBLE_EQ(FETCH(4), 300.0);
  EXPECT_DOUBLE_EQ(FETCH(6), 500.0);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(b.m.surfhe.WIND_SHEAR_ALONG_CHANNEL(i), 0.0);
    // Without wind the period formula gives 0 and the rate minus infinity; the floor of -30 keeps
    // the decay finite and above zero.
    EXPECT_DOUBLE_EQ(b.m.main.WIND_SHEAR_DEPTH_DECAY(b.m.global.KT, i), std::exp(-30.0));
  }
}

}  // namespace
}  // namespace q5
