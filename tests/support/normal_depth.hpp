// Normal depth of a rectangular channel, the exact answer that steady flow
// down a sloping branch must settle at.
#pragma once

#include <cmath>

namespace q5::testing {

// Depth (m) at which a rectangular channel of width w (m) and bed slope s
// carries q (m3/s), with A = w d and R = A / (w + 2 d): by Chezy's
// coefficient C, q = C A sqrt(R s); by Manning's n, q = A R^(2/3) sqrt(s) / n.
// Found by bisection to 1e-12 m.
inline double rectangular_normal_depth(double q, double w, double s, double friction, bool manning) {
  auto carried = [&](double d) {
    const double a = w * d;
    const double r = a / (w + 2.0 * d);
    return manning ? a * std::pow(r, 2.0 / 3.0) * std::sqrt(s) / friction : friction * a * std::sqrt(r * s);
  };
  double lo = 0.0;
  double hi = 100.0;
  while (hi - lo > 1e-12) {
    const double mid = 0.5 * (lo + hi);
    (carried(mid) < q ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace q5::testing
