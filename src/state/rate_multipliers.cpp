/*
 * Fits an exponential through two temperature points and normalises it to a logistic factor. The
 * free functions rebuild the slope on each call, while a stored limb reuses it; both repeat the
 * same arithmetic so results match exactly. Nothing here checks its inputs except the separate
 * predicate.
 */
#include "state/rate_multipliers.hpp"

#include <cmath>

namespace q5 {

RisingRateLimb rising_rate_limb(Real t1, Real t2, Real k1, Real k2) {
  return {t1, k1, std::log(k2 * (1.0 - k1) / (k1 * (1.0 - k2))) / (t2 - t1)};
}

FallingRateLimb falling_rate_limb(Real t3, Real t4, Real k3, Real k4) {
  return {t4, k4, std::log(k3 * (1.0 - k4) / (k4 * (1.0 - k3))) / (t4 - t3)};
}

Real RisingRateLimb::factor(Real t) const {
  const Real r = k1 * std::exp(slope * (t - t1));
  // With k1 = 0.1, k2 = 0.9 the exponential grows 81-fold by t2, so r = 8.1 and 8.1 / 9 = 0.9.
  return r / (1.0 + r - k1);
}

Real FallingRateLimb::factor(Real t) const {
  const Real f = k4 * std::exp(slope * (t4 - t));
  return f / (1.0 + f - k4);
}

Real FR(Real t, Real t1, Real t2, Real k1, Real k2) {
  const RisingRateLimb limb = rising_rate_limb(t1, t2, k1, k2);
  return k1 * std::exp(limb.slope * (t - t1));
}

Real FF(Real t, Real t3, Real t4, Real k3, Real k4) {
  const FallingRateLimb limb = falling_rate_limb(t3, t4, k3, k4);
  return k4 * std::exp(limb.slope * (t4 - t));
}

Real rising_rate_factor(Real t, Real t1, Real t2, Real k1, Real k2) {
  const Real r = FR(t, t1, t2, k1, k2);
  return r / (1.0 + r - k1);
}

Real falling_rate_factor(Real t, Real t3, Real t4, Real k3, Real k4) {
  const Real f = FF(t, t3, t4, k3, k4);
  return f / (1.0 + f - k4);
}

bool rate_curve_is_defined(Real ta, Real tb, Real ka, Real kb) {
  const bool finite = std::isfinite(ta) && std::isfinite(tb) && std::isfinite(ka) && std::isfinite(kb);
  const bool inside = ka > 0.0 && ka < 1.0 && kb > 0.0 && kb < 1.0;
  // Equal temperatures would make the slope divide by zero.
  return finite && inside && ta != tb;
}

}  // namespace q5
