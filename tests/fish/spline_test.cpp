// Reading the node fields at a point: the bilinear form of the cell's four
// corners, points carried into the neighbouring cells, and points beyond a
// closed end, the bed or the surface read on it; the five sensing points.
#include <gtest/gtest.h>

#include <string>

#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::ParticleCase;

// Segments 2-4 of 100 m, layers 2-4 of 1 m; the horizontal velocity at node
// (k, i) is 1000 i + k, so a value read at (x, z) of cell (k, i) tells the
// place: 1000 (i + x/100) + k + z.
void number_the_nodes(ParticleCase& p) {
  for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k)
    for (int i = 1; i <= p.model.global.SEGMENT_COUNT; ++i) {
      p.f.NODE_VELOCITY(k, i, 1) = 1000.0 * i + k;
      p.f.NODE_VELOCITY(k, i, 2) = -1.0 * i;
      p.f.NODE_WQ(k, i, 1) = 10.0 + k;
      p.f.NODE_WQ(k, i, 2) = 20.0 + i;
    }
}

Real spline(ParticleCase& p, Int i, Int k, Real x, Real z, Int field = 1) {
  p.f.SPLINE_SEGMENT = i, p.f.SPLINE_LAYER = k, p.f.SPLINE_X = x, p.f.SPLINE_Z = z, p.f.SPLINE_FIELD = field;
  SPLINE(p.model);
  return p.f.SPLINE_VALUE;
}

TEST(Spline, AtTheDownstreamBottomCornerTheValueIsThatOfTheNodeDiagonallyOpposite) {
  ParticleCase p;
  p.place(3, 3, 0.0, 5.0, 0.0);
  p.f.NODE_VELOCITY.fill(0.0);
  p.f.NODE_VELOCITY(3, 3, 1) = 1.0, p.f.NODE_VELOCITY(4, 3, 1) = 2.0, p.f.NODE_VELOCITY(3, 4, 1) = 3.0;
  p.f.NODE_VELOCITY(4, 4, 1) = 7.5;
  EXPECT_DOUBLE_EQ(spline(p, 3, 3, 100.0, 1.0), 7.5);
  EXPECT_DOUBLE_EQ(spline(p, 3, 3, 0.0, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(spline(p, 3, 3, 50.0, 0.5), (1.0 + 2.0 + 3.0 + 7.5) / 4.0);
  EXPECT_EQ(spline(p, 3, 3, 50.0, 0.5, 5), 0.0);  // no such field
}

TEST(Spline, PointsBeyondTheCellAreCarriedOnOrHeldAtTheClosedEnds) {
  struct Case {
    const char* what;
    Int i, k;
    Real x, z;
    Real value;
  };
  const Case cases[] = {
      {"into the next segment", 3, 3, 150.0, 0.5, 4503.5},
      {"beyond the branch's last segment", 4, 3, 101.0, 0.5, 5003.5},
      {"upstream of the first segment", 2, 3, -10.0, 0.5, 2003.5},
      {"into the segment upstream", 3, 3, -10.0, 0.5, 2903.5},
      {"above the surface layer", 3, 2, 50.0, -0.3, 3502.0},
      {"into the layer above", 3, 3, 50.0, -0.3, 3502.7},
      {"below the bed", 3, 4, 50.0, 1.5, 3505.0},
      {"into the layer below", 3, 3, 50.0, 1.5, 3504.5},
      {"toward a shallower segment", 3, 4, 150.0, 0.5, 4004.5},
  };
  for (const auto& c : cases) {
    ParticleCase p;
    if (std::string(c.what) == "toward a shallower segment") p.grid.set_bed(4, 3);
    number_the_nodes(p);
    p.place(3, 3, 0.0, 5.0, 0.0);
    EXPECT_NEAR(spline(p, c.i, c.k, c.x, c.z), c.value, 1e-9) << c.what;
  }
}

TEST(Spline, TheFiveSensingPointsLieAheadBelowBehindAboveAndAtTheFish) {
  ParticleCase p;
  number_the_nodes(p);
  p.place(4, 3, 99.5, 5.0, 0.5);
  p.f.FISH_DIRECTION = 1;
  p.f.FRONT_SENSE_DISTANCE = 1.5, p.f.BACK_SENSE_DISTANCE = 9.5, p.f.UP_SENSE_DISTANCE = 0.25;
  p.f.DOWN_SENSE_DISTANCE = 0.75;
  sample_fish_fields(p.model);
  EXPECT_NEAR(p.f.FISHHV(1), 5003.5, 1e-9);  // 1 m beyond the last segment: read at its end
  EXPECT_NEAR(p.f.FISHHV(2), 4999.25, 1e-9);
  EXPECT_NEAR(p.f.FISHHV(3), 4903.5, 1e-9);
  EXPECT_NEAR(p.f.FISHHV(4), 4998.25, 1e-9);
  EXPECT_NEAR(p.f.FISHHV(5), 4998.5, 1e-9);
  EXPECT_NEAR(p.f.FISHVV(5), -4.995, 1e-9);
  EXPECT_NEAR(p.f.FISHTP(2), 14.25, 1e-9);
  EXPECT_NEAR(p.f.FISHDO(3), 24.9, 1e-9);
  p.f.FISH_DIRECTION = -1;  // facing upstream, the front is upstream
  sample_fish_fields(p.model);
  EXPECT_NEAR(p.f.FISHHV(1), 4983.5, 1e-9);
  EXPECT_NEAR(p.f.FISHHV(3), 5003.5, 1e-9);
}

}  // namespace
}  // namespace q5
