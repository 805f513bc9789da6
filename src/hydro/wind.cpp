#include "hydro/wind.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real AIR_DENSITY = 1.25;          // kg/m3
constexpr Real WATER_REFERENCE_DENSITY = 1000.0;  // kg/m3: the stress is kinematic
constexpr Real TWO_METRES = 2.0;            // m, height of the heat-budget wind
constexpr Real TEN_METRES = 10.0;           // m, height of the momentum wind
constexpr Real DECAY_FLOOR = -30.0;         // smallest exponent of the depth decay
constexpr Real PERIOD_GUARD = 1.0e-20;      // keeps a calm surface finite (steep decay)
const Real DEEPEST_DECAY = std::exp(DECAY_FLOOR);

// Logarithmic wind profile factor from the measurement height to `height`.
Real profile_factor(const Model& model, int jw, Real height) {
  const Real z0 = model.surfhe.WIND_ROUGHNESS_HEIGHT(jw);
  return std::log(height / z0) / std::log(model.surfhe.WIND_MEASUREMENT_HEIGHT(jw) / z0);
}

// Wind over a fetch x (m): the 10-m wind of a short fetch is lower.
Real fetch_corrected(Real w, Real x) {
  const Real a = 0.8 * std::log(0.5 * x) - 1.0718;
  return w * (5.0 * a + 4.6052) / (3.0 * a + 9.2103);
}

// Wave period (s) of the wind sea over fetch x (m) for a 10-m wind w (m/s).
Real wave_period(Real x, Real w) { return w == 0.0 ? 0.0 : 0.0695 * std::pow(x, 0.233) * std::pow(w, 0.534); }

}  // namespace

Real wind_drag_coefficient(Real w) {
  if (w >= 15.0) return 0.0026;
  if (w >= 4.0) return 5.0e-4 * std::sqrt(w);
  if (w >= 0.5) return 0.0044 * std::pow(w, -1.15);
  return 0.01;
}

void wind_at_two_metres(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& WIND_SPEED = model.surfhe.WIND_SPEED;
  const auto& WIND_SHELTERING = model.surfhe.WIND_SHELTERING;
  auto& WIND_SPEED_2M = model.surfhe.WIND_SPEED_2M;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Real factor = profile_factor(model, jw, TWO_METRES);
    const int first = geomc.CUS(geomc.WATER_BODY_FIRST_BRANCH(jw));
    const int last = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
    for (int i = first; i <= last; ++i) WIND_SPEED_2M(i) = WIND_SPEED(jw) * WIND_SHELTERING(i) * factor;
  }
}

void branch_wind_stress(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const auto& geomc = model.geomc;
  const auto& ORIENTATION = geomc.SEGMENT_ORIENTATION;
  const auto& DLX = geomc.DLX;
  const auto& DEPTHB = geomc.DEPTH_TO_LAYER_BOTTOM;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  auto& s = model.surfhe;
  const auto& WIND_SHELTERING = s.WIND_SHELTERING;
  auto& W10 = s.WIND_SPEED_10M;
  auto& FETCH = s.FETCH_LENGTH;
  auto& CD = s.WIND_DRAG_COEFFICIENT;
  auto& ALONG = s.WIND_SHEAR_ALONG_CHANNEL;
  auto& ACROSS = s.WIND_SHEAR_CROSS_CHANNEL;
  auto& DECAY = model.main.WIND_SHEAR_DEPTH_DECAY;
  const Real phi = s.PHI(jw);
  const Real factor = profile_factor(model, jw, TEN_METRES);
  const bool fetch_on = model.logicc.FETCH_CALCULATION_ON(jw);

  // 10-m wind, fetch and drag of every segment of the branch, both end segments included
  for (int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
    Real w = s.WIND_SPEED(jw) * WIND_SHELTERING(i) * factor;
    W10(i) = w;
    const bool blowing_upstream = std::cos(phi - ORIENTATION(i)) < 0.0;
    Real x = blowing_upstream ? geomc.DISTANCE_FROM_DOWNSTREAM(i, jb) : geomc.DISTANCE_FROM_UPSTREAM(i, jb);
    if (x <= 0.0) x = DLX(i);
    FETCH(i) = x;
    if (fetch_on) {
      w = fetch_corrected(w, x);
      W10(i) = w;
    }
    CD(i) = wind_drag_coefficient(w);
  }

  // stress on every face of the branch and its decay with depth
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT - 1; ++i) {
    const Real angle = phi - ORIENTATION(i);
    const Real w = W10(i);
    const Real tau = CD(i) * w * w * AIR_DENSITY / WATER_REFERENCE_DENSITY;
    const Real open_water = s.OPEN_WATER_FACTOR(i);
    ALONG(i) = std::cos(angle) * tau * open_water;
    ACROSS(i) = tau * std::fabs(std::sin(angle)) * open_water;
    const Real period = wave_period(FETCH(i), w);
    const Real decay_rate = -(8.0 * PI * PI) / (GRAVITY * period * period + PERIOD_GUARD);
    for (int k = kt; k <= KBMIN(i); ++k) {
      const Real exponent = decay_rate * DEPTHB(k, i);
      DECAY(k, i) = exponent <= DECAY_FLOOR ? DEEPEST_DECAY : std::exp(exponent);
    }
  }
}

}  // namespace q5
