// The limiter keeps every face value between its upwind and downwind values,
// on unequal lengths too; worked on the faces of two layers at once it gives
// each face the value it has alone, to the bit, whatever the other face of
// the pair is.
#include "transport/ultimate_limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

// The ratio and curvature weights of the middle one of three segments of
// lengths l0, l1, l2, as the geometric coefficients give them.
Face unequal_geometry(Real l0, Real l1, Real l2) {
  const Real s1 = 0.5 * (l0 + l1), s2 = 0.5 * (l1 + l2);
  Face f{};
  f.r = s1 / s2;
  f.c1 = 2.0 * l1 * l1 / (s1 * (s1 + s2));
  f.c2 = -2.0 * l1 * l1 / (s1 * s2);
  f.c3 = 2.0 * l1 * l1 / (s2 * (s1 + s2));
  return f;
}

TEST(UltimateLimiter, EveryFaceValueLiesBetweenItsUpwindAndDownwindValuesOnUnequalLengths) {
  // A short segment between long ones (an estuary's), a long one between
  // short ones, and equal lengths.
  const std::vector<Face> geometries = {unequal_geometry(900.0, 500.0, 650.0), unequal_geometry(300.0, 1000.0, 400.0),
                                        unequal_geometry(1.0, 1.0, 1.0)};
  std::mt19937 random(20261228);
  std::uniform_real_distribution<Real> value(0.0, 1.0), quickest(-0.5, 1.5), courant(0.01, 1.0);
  int bounded = 0;
  for (const Face& geometry : geometries) {
    for (int n = 0; n < 20000; ++n) {
      Face f = geometry;
      f.v1 = value(random);
      f.v2 = value(random);
      f.v3 = value(random);
      f.tq = quickest(random);
      f.negative = n % 2 == 1;
      f.abs_cour = courant(random);
      const LimiterStencil s = alone(f);
      const Real face = ultimate_face_value(s);
      const Real tc = s.v2;
      const bool between = (tc - s.tu) * (s.td - tc) > 0.0;
      if (!between) {
        // A peak, a trough or a flat field: the face carries the upwind value.
        ASSERT_EQ(face, tc) << f.v1 << " " << f.v2 << " " << f.v3 << " " << f.tq;
        continue;
      }
      ++bounded;
      ASSERT_GE(face, std::min(tc, s.td)) << f.v1 << " " << f.v2 << " " << f.v3 << " " << f.tq;
      ASSERT_LE(face, std::max(tc, s.td)) << f.v1 << " " << f.v2 << " " << f.v3 << " " << f.tq;
      // Emptied through this face alone, the upwind cell keeps between its
      // far-upstream value and its own.
      ASSERT_LE(f.abs_cour * std::abs(face - s.tu), std::abs(tc - s.tu) * (1.0 + 1e-12));
    }
  }
  EXPECT_GT(bounded, 10000);
}

}  // namespace
}  // namespace q5
