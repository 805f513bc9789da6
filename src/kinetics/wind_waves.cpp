/*
 * The hindcast gives one wave state from wind, depth and fetch; the erosion rate then solves the
 * local wave length at a given depth and turns orbital velocity into shear and erosion.
 */
#include "kinetics/wind_waves.hpp"

#include <algorithm>
#include <cmath>

#include "state/records/global.hpp"

namespace q5 {

namespace {

constexpr Real WAVE_LENGTH_TOLERANCE = 0.001;  // m, change of the wave length that ends the iteration
constexpr Real SINH_ARGUMENT_CAP = 710.0;      // keeps sinh finite in deep layers under short waves
constexpr Real CM_PER_M = 100.0;
constexpr Real SHEAR_COEFFICIENT = 0.003;         // shear per (cm/s)^2 of orbital velocity
constexpr Real EROSION_COEFFICIENT = 0.008 / 49;  // of the cubed excess shear
constexpr Real EROSION_SCALE = 10000.0;

}  // namespace

// The squared wind speed and the depth must be positive: the first is a divisor, and a zero depth
// makes tanh(a1) and tanh(a3) zero divisors.
WaveState wave_hindcast(Real wind_speed_squared, Real depth, Real fetch) {
  const Real u2 = wind_speed_squared;
  const Real gd = GRAVITY * depth / u2;
  const Real gf = GRAVITY * fetch / u2;
  const Real a1 = 0.53 * std::pow(gd, 0.75);
  const Real a2 = 0.0125 * std::pow(gf, 0.42);
  const Real a3 = 0.833 * std::pow(gd, 0.375);
  const Real a4 = 0.077 * std::pow(gf, 0.25);
  WaveState wave;
  wave.height = 0.283 * (u2 / GRAVITY) * std::tanh(a1) * std::tanh(a2 / std::tanh(a1));
  wave.period = 1.2 * (2.0 * PI * std::sqrt(u2) / GRAVITY) * std::tanh(a3) * std::tanh(a4 / std::tanh(a3));
  wave.deep_water_length = GRAVITY * wave.period * wave.period / (2.0 * PI);
  return wave;
}

Real wave_length(Real deep_water_length, Real depth, int& iterations) {
  const Real l0 = deep_water_length;
  const Real phase = 2.0 * PI * depth;
  Real length = l0 * std::tanh(phase / l0);
  // In deep water the first estimate already equals l0 within the tolerance, as for l0 = 10 m at
  // 20 m depth, and the loop is skipped.
  Real change = std::abs(length - l0);
  iterations = 0;
  while (change > WAVE_LENGTH_TOLERANCE) {
    const Real next = l0 * std::tanh(phase / length);
    change = std::abs(next - length);
    length = next;
    ++iterations;
  }
  return length;
}

Real wave_erosion_rate(const WaveState& wave, Real depth, Real critical_shear, Real dlt, int& iterations) {
  const Real length = wave_length(wave.deep_water_length, depth, iterations);
  // At the cap sinh is so large that the orbital velocity practically vanishes.
  const Real x = std::min(2.0 * PI * depth / length, SINH_ARGUMENT_CAP);
  const Real orbital_velocity = (PI * wave.height / wave.period) * CM_PER_M / std::sinh(x);  // cm/s
  const Real shear = SHEAR_COEFFICIENT * orbital_velocity * orbital_velocity;
  const Real excess = shear - critical_shear;
  // Dividing by the step makes the amount eroded per step independent of its length: an excess of
  // 2 gives about 13.06 per step, or 0.1306 per second for 100 s.
  return excess > 0.0 ? EROSION_COEFFICIENT * excess * excess * excess * EROSION_SCALE / dlt : 0.0;
}

}  // namespace q5
