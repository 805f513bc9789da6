// A pulse carried 40 cells along a channel whose segments alternate in
// length, and down a column whose layers alternate in height, keeps its peak:
// QUICKEST's Courant correction is taken on the face's centre spacing, the
// spacing of its Courant number, so the scheme neither amplifies a smooth
// pulse nor sharpens it where neighbouring cells differ. A square pulse under
// the ULTIMATE limiter, which starts from the same face values, stays within
// its bounds and keeps most of its plateau.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "transport/channel_fixture.hpp"
#include "transport/geometric_transport_coefficients.hpp"
#include "transport/horizontal_transport.hpp"
#include "transport/temperature.hpp"
#include "transport/vertical_transport.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

enum class Shape { gaussian, square };

// Initial value of a pulse of peak 1 centred at x0: a Gaussian of deviation
// sigma, or a square pulse of half-width sigma.
Real pulse(Shape shape, Real x, Real x0, Real sigma) {
  if (shape == Shape::gaussian) return std::exp(-0.5 * (x - x0) * (x - x0) / (sigma * sigma));
  return std::abs(x - x0) <= sigma ? 1.0 : 0.0;
}

// The largest and smallest value of every step, and the largest value of the
// last step, in the cells the pulse travels through.
struct Travel {
  Real highest = -1.0, lowest = 1.0, final_peak = 0.0;
};

// Segments of alternating lengths `a` and `b` (m), one layer, a through-flow
// at the Courant number `courant` on their mean length; the pulse starts 20
// mean lengths from the upstream end and travels 40.
Travel along_segments(Scheme scheme, Shape shape, Real a, Real b, Real courant) {
  const int n = 110;
  Channel c(n, 1, scheme);
  auto& geomc = c.model.geomc;
  for (int i = 1; i <= n + 2; ++i) geomc.DLX(i) = i % 2 == 0 ? a : b;
  for (int i = 1; i <= n + 1; ++i) geomc.SEGMENT_CENTRE_DISTANCE(i) = 0.5 * (geomc.DLX(i) + geomc.DLX(i + 1));
  geomc.SEGMENT_CENTRE_DISTANCE(n + 2) = geomc.DLX(n + 2);
  GEOMETRIC_TRANSPORT_COEFFICIENTS(c.model);
  const Real mean = 0.5 * (a + b);
  const Real dt = c.model.global.DLT;
  const Real u = courant * mean / dt;
  c.set_through_flow(u, 0.0);
  c.fill_temperature(0.0);
  Real x = 0.0;  // centre of segment i from the upstream face of segment 2
  for (int i = c.first(); i <= c.last(); ++i) {
    x += 0.5 * geomc.DLX(i);
    c.model.main.T2(2, i) = pulse(shape, x, 20.0 * mean, 4.0 * mean);
    x += 0.5 * geomc.DLX(i);
  }
  const int steps = static_cast<int>(std::lround(40.0 * mean / (u * dt)));
  Travel t;
  for (int s = 0; s < steps; ++s) {
    TEMPERATURE(c.model);
    EXPECT_FALSE(c.model.global.FATAL_ERROR);
    Real peak = 0.0;
    for (int i = c.first(); i <= c.last(); ++i) {
      const Real v = c.model.trans.T1(2, i);
      t.highest = std::max(t.highest, v);
      t.lowest = std::min(t.lowest, v);
      peak = std::max(peak, v);
    }
    t.final_peak = peak;
    c.end_step();
  }
  return t;
}

// A column of `layers` layers alternating in height `a` and `b` (m) from the
// surface down, a downward velocity at the Courant number `courant` on their
// mean height, the share theta of the vertical advection implicit; the pulse
// starts 15 mean heights below the surface and travels 40.
Travel down_layers(Scheme scheme, Shape shape, Real a, Real b, Real courant, Real theta) {
  const int layers = 70;
  Channel c(2, layers, scheme);
  auto& geomc = c.model.geomc;
  const auto height = [&](int k) { return k % 2 == 0 ? a : b; };
  for (int k = 1; k <= layers + 2; ++k) geomc.LAYER_HEIGHT(k, 1) = height(k);
  for (int i = 1; i <= c.n + 2; ++i) {
    Real depth = 0.0;
    for (int k = 1; k <= layers + 2; ++k) {
      const bool water = c.top() <= k && k <= c.bottom();
      geomc.H1(k, i) = geomc.H2(k, i) = height(k);
      geomc.CENTRE_DISTANCE(k, i) = geomc.CENTRE_DISTANCE_NEW(k, i) = 0.5 * (height(k) + height(k + 1));
      geomc.BHR1(k, i) = geomc.BHR2(k, i) = water ? height(k) * c.width : 0.0;
      geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = water ? height(k) * c.width : 0.0;
      if (k >= c.top()) depth += height(k);
      geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = depth;
    }
  }
  GEOMETRIC_TRANSPORT_COEFFICIENTS(c.model);
  c.model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = theta;
  const Real mean = 0.5 * (a + b);
  const Real dt = c.model.global.DLT;
  const Real w = courant * mean / dt;
  // Downward through every face between the surface and the bed (the bed
  // face is closed).
  for (int i = c.first(); i <= c.last(); ++i)
    for (int k = c.top(); k < c.bottom(); ++k) c.model.main.VERTICAL_VELOCITY(k, i) = w;
  c.fill_temperature(0.0);
  for (int i = c.first(); i <= c.last(); ++i) {
    Real z = 0.0;  // depth of the centre of layer k
    for (int k = c.top(); k <= c.bottom(); ++k) {
      z += 0.5 * height(k);
      c.model.main.T2(k, i) = pulse(shape, z, 15.0 * mean, 4.0 * mean);
      z += 0.5 * height(k);
    }
  }
  const int steps = static_cast<int>(std::lround(40.0 * mean / (w * dt)));
  Travel t;
  for (int s = 0; s < steps; ++s) {
    TEMPERATURE(c.model);
    EXPECT_FALSE(c.model.global.FATAL_ERROR);
    Real peak = 0.0;
    for (int i = c.first(); i <= c.last(); ++i)
      for (int k = c.top(); k <= c.bottom(); ++k) {
        const Real v = c.model.trans.T1(k, i);
        t.highest = std::max(t.highest, v);
        t.lowest = std::min(t.lowest, v);
        peak = std::max(peak, v);
      }
    t.final_peak = peak;
    c.end_step();
  }
  return t;
}

struct PulseCase {
  const char* name;
  Scheme scheme;
  Shape shape;
  Real a, b, courant;
};

std::string scheme_name(Scheme s) { return s == Scheme::quickest ? "QUICKEST" : "ULTIMATE"; }

// Courant numbers on the mean length; the short cell's own stays below 1.
const std::vector<PulseCase> pulse_cases = {
    {"a Gaussian on 70 and 130 m at 0.5", Scheme::quickest, Shape::gaussian, 70.0, 130.0, 0.5},
    {"a Gaussian on 90 and 110 m at 0.8", Scheme::quickest, Shape::gaussian, 90.0, 110.0, 0.8},
    {"a Gaussian on 70 and 130 m at 0.5", Scheme::ultimate, Shape::gaussian, 70.0, 130.0, 0.5},
    {"a square pulse on 70 and 130 m at 0.5", Scheme::ultimate, Shape::square, 70.0, 130.0, 0.5},
    {"a square pulse on 90 and 110 m at 0.8", Scheme::ultimate, Shape::square, 90.0, 110.0, 0.8},
};

// No value above the peak by more than 1 %; the limited scheme within the
// pulse's bounds. With the explicit scheme the pulse is carried, not
// flattened: QUICKEST keeps 95 % of a smooth pulse of 4 cells' deviation, the
// limiter (which clips the crest) 85 % of either.
void expect_kept(const PulseCase& p, const Travel& t, bool explicit_scheme) {
  EXPECT_LE(t.highest, 1.01);
  if (p.scheme == Scheme::ultimate) {
    EXPECT_GE(t.lowest, -1e-12);
    EXPECT_LE(t.highest, 1.0 + 1e-12);
  }
  if (explicit_scheme) {
    EXPECT_GE(t.final_peak, p.scheme == Scheme::quickest ? 0.95 : 0.85);
  }
}

TEST(QuickestPulse, KeepsItsPeakAlongSegmentsOfAlternatingLengths) {
  for (const PulseCase& p : pulse_cases) {
    SCOPED_TRACE(scheme_name(p.scheme) + ": " + p.name);
    expect_kept(p, along_segments(p.scheme, p.shape, p.a, p.b, p.courant), true);
  }
}

// The same heights in centimetres, from the surface layer down, with the
// vertical advection explicit and half implicit.
TEST(QuickestPulse, KeepsItsPeakDownLayersOfAlternatingHeights) {
  for (Real theta : {0.0, 0.5}) {
    for (const PulseCase& p : pulse_cases) {
      SCOPED_TRACE(scheme_name(p.scheme) + ": " + p.name + " (cm), theta " + std::to_string(theta));
      expect_kept(p, down_layers(p.scheme, p.shape, 0.01 * p.a, 0.01 * p.b, p.courant, theta), theta == 0.0);
    }
  }
}

}  // namespace
}  // namespace q5
