// ZBRENT1: a root of a function of one variable, found by bracketing and then
// by Brent's method (inverse quadratic interpolation safeguarded by
// bisection).
//
// The search is made for functions that are positive at small arguments and
// negative at large ones (as the critical-depth function of a conduit): the
// lower bound is first divided by 10 until the function there is positive
// (at most 40 times), then the interval is widened by a tenth of its width on
// the side of the smaller magnitude until the sign changes (at most 50
// times). Brent's method then runs at most 100 iterations. Every bound is
// finite, so the search always ends; without a sign change, or after the
// last iteration, it returns its latest estimate without complaint.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/array.hpp"

namespace q5 {

// Returns the root of f within 6e-8 |x| + tol/2; x1 and x2 receive the
// bracketing interval found before the iteration.
template <class F>
Real ZBRENT1(F&& f, Real& x1, Real& x2, Real tol) {
  constexpr int lower_bound_tries = 40;
  constexpr int widening_tries = 50;
  constexpr int iterations = 100;
  constexpr Real widening = 0.1;
  constexpr Real relative_precision = 3.0e-8;

  Real f1 = f(x1);
  Real f2 = f(x2);
  for (int n = 1; n <= lower_bound_tries && f1 <= 0.0; ++n) {
    x1 /= 10.0;
    f1 = f(x1);
  }
  for (int n = 1; n <= widening_tries && f1 * f2 >= 0.0; ++n) {
    if (std::abs(f2) > std::abs(f1)) {
      x1 -= widening * (x2 - x1);
      f1 = f(x1);
    } else {
      x2 += widening * (x2 - x1);
      f2 = f(x2);
    }
  }

  Real a = x1;
  Real b = x2;
  Real fa = f1;
  Real fb = f2;
  Real c = b;
  Real fc = fb;
  Real d = 0.0;
  Real e = 0.0;
  for (int iteration = 1; iteration <= iterations; ++iteration) {
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (std::abs(fc) < std::abs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const Real tol1 = 2.0 * relative_precision * std::abs(b) + 0.5 * tol;
    const Real xm = 0.5 * (c - b);
    if (std::abs(xm) <= tol1 || fb == 0.0) return b;
    if (std::abs(e) >= tol1 && std::abs(fa) > std::abs(fb)) {
      const Real s = fb / fa;
      Real p;
      Real q;
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        const Real qq = fa / fc;
        const Real r = fb / fc;
        p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
        q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::abs(p);
      const Real min1 = 3.0 * xm * q - std::abs(tol1 * q);
      const Real min2 = std::abs(e * q);
      if (2.0 * p < std::min(min1, min2)) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::abs(d) > tol1 ? d : std::copysign(tol1, xm);
    fb = f(b);
  }
  return b;
}

}  // namespace q5
