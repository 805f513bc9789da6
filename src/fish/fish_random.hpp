// The random numbers of the fish model: one linear congruential generator for
// the whole component, s <- (2045 s + 1) mod 2^20 in 32-bit integers, giving
// (s + 1) / 1048577, strictly between 0 and 1. The set-up seeds it with 92;
// the sensing distances, the behaviour's random terms and the particles'
// random walk draw from it in the order of the fish and their sub-steps, so
// two runs of one case draw the same numbers.
#pragma once

#include <cstdint>

#include "state/records/fishy.hpp"

namespace q5 {

inline constexpr std::int32_t FISH_RANDOM_MULTIPLIER = 2045;
inline constexpr std::int32_t FISH_RANDOM_MODULUS = 1048576;  // 2^20

// The next value in (0, 1); advances RANDOM_SEED.
inline Real draw_fish_random(FISHY& f) {
  // the largest product, 1048575 * 2045 + 1, fits in 32 bits
  std::int32_t s = static_cast<std::int32_t>(f.RANDOM_SEED);
  s = (s * FISH_RANDOM_MULTIPLIER + 1) % FISH_RANDOM_MODULUS;
  f.RANDOM_SEED = s;
  return (static_cast<Real>(s) + 1.0) / (static_cast<Real>(FISH_RANDOM_MODULUS) + 1.0);
}

// A value on (-1, 1) from the next draw.
inline Real draw_signed_fish_random(FISHY& f) { return 2.0 * (draw_fish_random(f) - 0.5); }

}  // namespace q5
