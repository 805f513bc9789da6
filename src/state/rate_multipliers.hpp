// FR and FF: the rising and falling limbs of the temperature rate multiplier
// that scales biological rates with temperature (Thornton and Lessem).
//
// A curve is given by two temperatures and the multipliers there, 0 < k < 1 and
// distinct temperatures. The limbs themselves are exponentials; the kinetics
// normalise them, r / (1 + r - k1) and f / (1 + f - k4), into the logistic
// factors that run from k1 to k2 and from k3 to k4.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Rising limb: k1 exp( ln( k2 (1 - k1) / (k1 (1 - k2)) ) / (t2 - t1) (t - t1) ).
// Equals k1 at t = t1 and k2 (1 - k1) / (1 - k2) at t = t2. Dimensionless.
Real FR(Real t, Real t1, Real t2, Real k1, Real k2);

// Falling limb: k4 exp( ln( k3 (1 - k4) / (k4 (1 - k3)) ) / (t4 - t3) (t4 - t) ).
// Equals k4 at t = t4 and k3 (1 - k4) / (1 - k3) at t = t3. Dimensionless.
Real FF(Real t, Real t3, Real t4, Real k3, Real k4);

// The normalised limbs the kinetics multiply rates by (dimensionless):
// rising r / (1 + r - k1) with r = FR, from k1 at t1 toward 1 (k2 at t2);
// falling f / (1 + f - k4) with f = FF, from 1 toward k4 at t4 (k3 at t3).
Real rising_rate_factor(Real t, Real t1, Real t2, Real k1, Real k2);
Real falling_rate_factor(Real t, Real t3, Real t4, Real k3, Real k4);

// A limb with its temperature-independent exponent slope evaluated once,
// ln( k2 (1 - k1) / (k1 (1 - k2)) ) / (t2 - t1) for a rising limb (1/deg C),
// for the kernels that evaluate one curve in every cell: factor(t) gives the
// normalised limb, bit for bit as rising_rate_factor / falling_rate_factor.
// Two limbs with the same values give the same factor at every t.
struct RisingRateLimb {
  Real t1, k1, slope;
  Real factor(Real t) const;
  bool operator==(const RisingRateLimb&) const = default;
};
struct FallingRateLimb {
  Real t4, k4, slope;
  Real factor(Real t) const;
  bool operator==(const FallingRateLimb&) const = default;
};
RisingRateLimb rising_rate_limb(Real t1, Real t2, Real k1, Real k2);
FallingRateLimb falling_rate_limb(Real t3, Real t4, Real k3, Real k4);

// True when a limb with these temperatures and multipliers is defined: finite
// values, distinct temperatures and both multipliers strictly between 0 and 1.
// For the readers that check the coefficients of a curve once at input.
bool rate_curve_is_defined(Real ta, Real tb, Real ka, Real kb);

}  // namespace q5
