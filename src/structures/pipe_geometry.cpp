/*
 * Computes the wetted section of a circular pipe from the angle of its water line and finds the
 * critical depth by a root search over CDFUNC. Full depths branch off first, which keeps the
 * arcsine and the square roots within their domain at the crown.
 */
#include "structures/pipe_geometry.hpp"

#include <cmath>

#include "core/root_search.hpp"

namespace q5 {

namespace {

constexpr Real PI = 3.14159265359;
constexpr Real HALF_PI = 1.570796326795;
constexpr Real SLOT_WIDTH = 0.005;  // of the diameter
constexpr Real CRITICAL_DEPTH_GRAVITY = 9.81;

// Angle of the water line: asin of the depth's offset from the axis over the radius.
Real water_line_angle(Real y, Real d) { return std::asin((2.0 / d) * (y - d / 2.0)); }

}  // namespace

Real BAREA(Real y, Real d) {
  if (y >= d) return PI * d * d / 4.0;
  // At y = d/2 the first two terms vanish and the half circle PI d^2/8 remains.
  return (y - d / 2.0) * std::sqrt(d * y - y * y) + (d * d / 4.0) * water_line_angle(y, d) + PI * d * d / 8.0;
}

Real TWIDTH(Real y, Real d) {
  if (y >= d) return SLOT_WIDTH * d;
  return 2.0 * std::sqrt(d * y - y * y);
}

Real WETPER(Real y, Real d) {
  if (y >= d) return PI * d;
  return (water_line_angle(y, d) + HALF_PI) * d;
}

Real hydraulic_radius(Real y, Real d) {
  if (y >= d) return d / 4.0;
  return BAREA(y, d) / WETPER(y, d);
}

Real CDFUNC(Real y, Real q, Real d) {
  const Real area = BAREA(y, d);
  return q * q * TWIDTH(y, d) / (CRITICAL_DEPTH_GRAVITY * area * area * area) - 1.0;
}

Real DEPTHCRIT(Real q, Real d) {
  constexpr Real tolerance = 0.001;
  // Starts just above the invert because the area, a divisor in CDFUNC, is zero at y = 0.
  Real lower = d / 10000000.0;
  Real upper = d;
  return ZBRENT1([q, d](Real y) { return CDFUNC(y, q, d); }, lower, upper, tolerance);
}

}  // namespace q5
