// The limiter worked on the faces of two layers at once gives each face the
// value it has alone, to the bit, whatever the other face of the pair is.
#include "transport/ultimate_limiter.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace q5 {
namespace {

// One face: field values, QUICKEST value, direction and geometry.
struct Face {
  Real v1, v2, v3, tq;
  bool negative;
  Real r, c1, c2, c3, abs_cour;
};

LimiterStencil alone(const Face& f) {
  LimiterStencil s = field_stencil(f.v1, f.v2, f.v3, f.tq, f.negative);
  s.r = f.r;
  s.r_excess = 1.0 / f.r - f.r;
  s.c1 = f.c1;
  s.c2 = f.c2;
  s.c3 = f.c3;
  s.abs_cour = f.abs_cour;
  return s;
}

LimiterStencilPair paired(const Face& a, const Face& b) {
  const LimiterStencil x = alone(a), y = alone(b);
  LimiterStencilPair p;
  p.v1 = LayerPair{x.v1, y.v1};
  p.v2 = LayerPair{x.v2, y.v2};
  p.v3 = LayerPair{x.v3, y.v3};
  p.tq = LayerPair{x.tq, y.tq};
  p.negative = LayerMask{a.negative ? -1 : 0, b.negative ? -1 : 0};
  p.r = LayerPair{x.r, y.r};
  p.r_excess = LayerPair{x.r_excess, y.r_excess};
  p.c1 = LayerPair{x.c1, y.c1};
  p.c2 = LayerPair{x.c2, y.c2};
  p.c3 = LayerPair{x.c3, y.c3};
  p.abs_cour = LayerPair{x.abs_cour, y.abs_cour};
  return p;
}

std::uint64_t bits(Real v) { return std::bit_cast<std::uint64_t>(v); }

TEST(UltimateLimiterPair, EachFaceOfAPairHasTheValueItHasAlone) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  // Uneven spacing (r != 1) with its curvature weights, and the equal-spacing form.
  const Real r = 1.25, c1 = 0.8, c2 = -1.8, c3 = 1.0;
  const std::vector<Face> faces = {
      {1.0, 2.0, 3.0, 2.4, false, 1.0, 1.0, -2.0, 1.0, 0.3},      // a straight rise: smooth
      {3.0, 2.0, 1.0, 1.6, true, r, c1, c2, c3, 0.4},             // a fall against the flow: smooth
      {5.0, 5.0, 5.0, 5.0, false, r, c1, c2, c3, 0.2},            // uniform: 0 <= 0, smooth
      {1.0, 4.0, 1.0, 3.0, false, 1.0, 1.0, -2.0, 1.0, 0.5},      // a peak: the upwind value
      {1.0, 1.1, 3.0, 1.2, false, 1.0, 1.0, -2.0, 1.0, 0.5},      // a front, QUICKEST inside its bounds
      {1.0, 1.1, 3.0, 4.5, false, 1.0, 1.0, -2.0, 1.0, 0.5},      // a front, QUICKEST outside
      {3.0, 1.1, 1.0, 0.2, true, r, c1, c2, c3, 0.25},            // a front against the flow
      {-2.0, -1.9, 0.5, -2.5, false, r, c1, c2, c3, 0.1},         // a front of negative values
      {1.0, 1.1, 3.0, 1.2, false, 1.0, 1.0, -2.0, 1.0, 0.0},      // a front in still water
      {0.5, 0.45, 0.0, 0.5, true, 1.0, 1.0, -2.0, 1.0, 0.7},      // a falling front
      {nan, 1.0, 2.0, 1.5, false, 1.0, 1.0, -2.0, 1.0, 0.5},      // a value that is not a number
      {1.0, 2.0, 3.0, nan, true, r, c1, c2, c3, 0.5},
      {1.0, 1.0 + 1e-15, 1.0 - 1e-15, 1.0, false, r, c1, c2, c3, 0.5},  // rounding-level differences
  };
  int smooth_faces = 0;
  for (const Face& a : faces) {
    const LimiterStencil s = alone(a);
    if (bits(ultimate_face_value(s)) == bits(s.tq)) ++smooth_faces;
    for (const Face& b : faces) {
      const LayerPair both = ultimate_face_value(paired(a, b));
      EXPECT_EQ(bits(both[0]), bits(ultimate_face_value(alone(a))));
      EXPECT_EQ(bits(both[1]), bits(ultimate_face_value(alone(b))));
    }
  }
  // The table holds faces of both kinds, so both ways through the pair are taken.
  EXPECT_GT(smooth_faces, 2);
  EXPECT_LT(smooth_faces, static_cast<int>(faces.size()) - 2);
}

}  // namespace
}  // namespace q5
