// Whole steps of the hydrodynamics on basins with known answers: still water
// stays still, volume is conserved step by step (also when the surface
// crosses into a layer of another width), a seiche keeps the period
// 2L/sqrt(gH) without growing, and a rejected attempt followed by its
// repetition is the same as the shorter step taken at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hydro/second_pass_fixture.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

TEST(HydroStillWater, AFlatClosedBasinStaysStillForAThousandSteps) {
  Basin basin(BasinShape{});
  Model& m = basin.model();
  const std::vector<double> level(m.geomc.ELWS.begin(), m.geomc.ELWS.end());
  for (int n = 0; n < 1000; ++n) ASSERT_EQ(basin.step(), StepVerdict::accept) << "step " << n;
  const auto& geomc = m.geomc;
  for (int i = basin.iu(); i <= basin.id(); ++i) {
    EXPECT_NEAR(geomc.ELWS(i), level[i - 1], 1e-12) << "segment " << i;
    for (int k = basin.kt(); k <= geomc.KB(i); ++k) {
      EXPECT_NEAR(m.main.U(k, i), 0.0, 1e-12) << k << "," << i;
      EXPECT_NEAR(m.main.VERTICAL_VELOCITY(k, i), 0.0, 1e-13) << k << "," << i;
    }
  }
}

TEST(HydroStillWater, AStratifiedColumnStaysStill) {
  Basin basin(BasinShape{});
  Model& m = basin.model();
  for (int i = 1; i <= basin.id() + 1; ++i)
    for (int k = 1; k <= 6; ++k) m.main.WATER_DENSITY(k, i) = 998.0 + 0.4 * k;
  const double level = m.geomc.ELWS(basin.iu());
  for (int n = 0; n < 1000; ++n) ASSERT_EQ(basin.step(), StepVerdict::accept);
  for (int i = basin.iu(); i <= basin.id(); ++i) {
    EXPECT_NEAR(m.geomc.ELWS(i), level, 1e-12);
    for (int k = basin.kt(); k <= m.geomc.KB(i); ++k) EXPECT_NEAR(m.main.U(k, i), 0.0, 1e-12);
  }
}

// A basin whose layers narrow downward: an outflow larger than the inflow
// and a lateral source lowers the surface out of the wide layer 2 into the
// narrower layer below.
TEST(HydroVolumeBalance, VolumeChangeEqualsNetInflowEveryStepAlsoAcrossALayerTop) {
  BasinShape shape;
  shape.segments = 6;
  shape.layers = 7;
  shape.widths = {0, 30, 20, 16, 12, 8, 0};
  shape.level = 104.02;  // 2 cm above the top of layer 3
  Basin basin(shape);
  Model& m = basin.model();
  const int kt = basin.kt();
  const double qin = 0.5, qout = 2.0, source = 0.25;
  m.tvdc.QIN(1) = qin;
  m.structures.QOUT(kt, 1) = qout;
  m.main.CELL_SOURCE_FLOW(kt, 4) = source;
  const int layer_before = m.geomc.KTI(basin.iu());
  double volume = basin.volume();
  for (int n = 0; n < 100; ++n) {
    ASSERT_EQ(basin.step(), StepVerdict::accept);
    const double now = basin.volume();
    EXPECT_NEAR(now - volume, m.global.DLT * (qin - qout + source), 1e-9 * now) << "step " << n;
    volume = now;
  }
  EXPECT_GT(m.geomc.KTI(basin.iu()), layer_before);  // the surface has fallen into the layer below
}

// Heads at both ends: the sweep runs upstream and the volume change of
// every step is what the two head faces pass.
TEST(HydroVolumeBalance, BetweenTwoHeadsTheVolumeChangeIsTheHeadFlowsEveryStep) {
  BasinShape shape;
  shape.upstream_head = -1;
  shape.downstream_head = -1;
  Basin basin(shape);
  Model& m = basin.model();
  m.tvdc.ELUH(1) = 103.6;
  m.tvdc.ELDH(1) = 103.45;
  const int kt = basin.kt();
  double volume = basin.volume();
  double passed = 0.0;
  for (int n = 0; n < 200; ++n) {
    ASSERT_EQ(basin.step(), StepVerdict::accept);
    double in = 0.0, out = 0.0;
    for (int k = kt; k <= m.geomc.KB(basin.iu() - 1); ++k) in += m.tvdc.UPSTREAM_HEAD_LAYER_FLOW(k, 1);
    for (int k = kt; k <= m.geomc.KB(basin.id() + 1); ++k) out += m.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, 1);
    const double now = basin.volume();
    ASSERT_NEAR(now - volume, (in - out) * m.global.DLT, 1e-9 * now) << "step " << n;
    passed += out * m.global.DLT;
    volume = now;
  }
  EXPECT_GT(passed, 0.0);  // water runs from the higher head to the lower
}

// Sloping sides: the rise found at the surface width is corrected for the
// widening sides, and the volume still closes with the inflow.
TEST(HydroVolumeBalance, ATrapezoidalBasinGainsExactlyItsInflow) {
  BasinShape shape;
  shape.trapezoidal = true;
  shape.layers = 7;
  shape.widths = {0, 30, 24, 18, 12, 6, 0};
  shape.level = 103.6;
  Basin basin(shape);
  Model& m = basin.model();
  m.tvdc.QIN(1) = 1.5;
  double volume = basin.volume();
  for (int n = 0; n < 100; ++n) {
    ASSERT_EQ(basin.step(), StepVerdict::accept);
    const double now = basin.volume();
    ASSERT_NEAR(now - volume, m.tvdc.QIN(1) * m.global.DLT, 1e-9 * now) << "step " << n;
    volume = now;
  }
}

// The first mode of a closed rectangular basin with a small cosine tilt,
// frictionless and of uniform density.
TEST(HydroSeiche, PeriodIsTwoLengthsOverTheWaveSpeedAndTheAmplitudeDoesNotGrow) {
  BasinShape shape;
  shape.segments = 40;
  shape.layers = 7;
  shape.layer_height = 2.0;
  shape.length = 250.0;
  const double still_level = 109.0;  // 9 m over the bottom at 100 m
  const double amplitude = 0.02;     // m
  const double basin_length = shape.segments * shape.length;
  for (int i = 1; i <= shape.segments + 2; ++i) {
    const int wet = std::max(2, std::min(i, shape.segments + 1));
    const double x = (wet - 1.5) * shape.length;  // centre of the segment from the upstream wall
    shape.levels.push_back(still_level + amplitude * std::cos(PI * x / basin_length));
  }
  Basin basin(shape);
  Model& m = basin.model();
  m.global.DLT = 5.0;
  const double depth = still_level - 100.0;
  const double period = 2.0 * basin_length / std::sqrt(GRAVITY * depth);

  const int end = basin.iu();
  std::vector<double> upward_crossings;
  double previous = m.geomc.ELWS(end) - still_level;
  double largest_after_first_period = 0.0;
  double time = 0.0;
  while (time < 4.0 * period) {
    ASSERT_EQ(basin.step(), StepVerdict::accept);
    time += m.global.DLT;
    const double deviation = m.geomc.ELWS(end) - still_level;
    if (previous < 0.0 && deviation >= 0.0)
      upward_crossings.push_back(time - m.global.DLT * deviation / (deviation - previous));
    if (time > period) largest_after_first_period = std::max(largest_after_first_period, std::abs(deviation));
    previous = deviation;
  }
  ASSERT_GE(upward_crossings.size(), 3u);
  const double measured = (upward_crossings.back() - upward_crossings.front()) / (upward_crossings.size() - 1);
  EXPECT_NEAR(measured / period, 1.0, 0.01) << "measured " << measured << " s, expected " << period << " s";
  EXPECT_LE(largest_after_first_period, amplitude);
  EXPECT_GT(largest_after_first_period, 0.5 * amplitude);  // damped a little, not killed
}

// Two equal basins draining through a layer top: one attempts a step longer
// than its schedule allows, which is rejected, restored and repeated with the
// shorter step; the other takes that shorter step at once.
TEST(HydroRepeatedStep, RepetitionAfterARejectionEqualsTheShorterStepBitForBit) {
  BasinShape shape;
  shape.segments = 6;
  shape.layers = 7;
  shape.widths = {0, 30, 20, 16, 12, 8, 0};
  shape.level = 104.02;
  auto drain = [&](Basin& basin) {
    Model& m = basin.model();
    m.tvdc.QIN(1) = 0.5;
    m.structures.QOUT(basin.kt(), 1) = 2.0;
    m.main.CELL_SOURCE_FLOW(basin.kt(), 4) = 0.25;
    for (int n = 0; n < 5; ++n) ASSERT_EQ(basin.step(), StepVerdict::accept);
    m.global.MAXIMUM_DLT = 20.0;
    m.global.STABLE_DLT = m.global.MAXIMUM_DLT / m.global.TIMESTEP_FRACTION;
  };
  Basin rejected(shape), direct(shape);
  drain(rejected);
  drain(direct);
  Model& a = rejected.model();
  Model& b = direct.model();

  a.global.DLT = 400.0;  // would take the surface below the top of layer 3
  ASSERT_EQ(rejected.step(), StepVerdict::accept);
  EXPECT_EQ(a.global.NV, 1);
  b.global.DLT = a.global.DLT;
  ASSERT_EQ(direct.step(), StepVerdict::accept);
  EXPECT_EQ(b.global.NV, 0);

  for (int n = 0; n < 3; ++n) {
    const auto same = [](const auto& x, const auto& y, const char* name) { testing::same_elements(x, y, name); };
    same(a.geomc.Z, b.geomc.Z, "Z");
    same(a.geomc.KTI, b.geomc.KTI, "KTI");
    same(a.geomc.ELWS, b.geomc.ELWS, "ELWS");
    same(a.geomc.H2, b.geomc.H2, "H2");
    same(a.geomc.LAYER_AREA, b.geomc.LAYER_AREA, "LAYER_AREA");
    same(a.geomc.BHR2, b.geomc.BHR2, "BHR2");
    same(a.geomc.SURFACE_WIDTH, b.geomc.SURFACE_WIDTH, "SURFACE_WIDTH");
    same(a.main.U, b.main.U, "U");
    same(a.main.VERTICAL_VELOCITY, b.main.VERTICAL_VELOCITY, "VERTICAL_VELOCITY");
    same(a.main.QC, b.main.QC, "QC");
    ASSERT_EQ(rejected.step(), StepVerdict::accept);
    ASSERT_EQ(direct.step(), StepVerdict::accept);
  }
}

}  // namespace
}  // namespace q5
