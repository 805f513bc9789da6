// Whole steps of both passes of the hydrodynamics: still water stays still
// on a level bed and on a sloping one, and a long sloping channel carries a
// steady inflow at the normal depth of the Chezy and of the Manning formula.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydro/second_pass_fixture.hpp"
#include "hydro/wind.hpp"
#include "mixing/turbulence_state.hpp"
#include "state/density.hpp"
#include "support/normal_depth.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;
using testing::rectangular_normal_depth;

void run(Basin& basin, int steps) {
  Model& m = basin.model();
  for (int n = 0; n < steps; ++n) {
    wind_at_two_metres(m);
    ASSERT_EQ(basin.step(), StepVerdict::accept) << "step " << n;
  }
}

void expect_still(Basin& basin, const std::vector<double>& levels) {
  Model& m = basin.model();
  for (int i = basin.iu(); i <= basin.id(); ++i) {
    EXPECT_NEAR(m.geomc.ELWS(i), levels[i - 1], 1e-10) << "segment " << i;
    for (int k = basin.kt(); k <= m.geomc.KB(i); ++k) {
      EXPECT_NEAR(m.main.U(k, i), 0.0, 1e-10) << k << "," << i;
      EXPECT_NEAR(m.main.VERTICAL_VELOCITY(k, i), 0.0, 1e-11) << k << "," << i;
    }
  }
}

TEST(HydroBothPasses, AFlatClosedBasinStaysStill) {
  BasinShape shape;
  shape.first_pass = true;
  shape.chezy = 70.0;
  Basin basin(shape);
  const std::vector<double> levels(basin.model().geomc.ELWS.begin(), basin.model().geomc.ELWS.end());
  run(basin, 1000);
  expect_still(basin, levels);
}

TEST(HydroBothPasses, AStratifiedClosedBasinStaysStill) {
  BasinShape shape;
  shape.first_pass = true;
  shape.chezy = 70.0;
  Basin basin(shape);
  Model& m = basin.model();
  for (int i = 1; i <= basin.id() + 1; ++i)
    for (int k = 1; k <= 6; ++k) m.main.WATER_DENSITY(k, i) = 998.0 + 0.4 * k;
  const std::vector<double> levels(m.geomc.ELWS.begin(), m.geomc.ELWS.end());
  run(basin, 1000);
  expect_still(basin, levels);
}

// The layers follow the bed; the slope term of gravity and the pressure of
// the level surface over them cancel.
TEST(HydroBothPasses, ASlopingClosedBasinWithALevelSurfaceStaysStill) {
  Basin basin(testing::sloping_closed_basin());
  Model& m = basin.model();
  ASSERT_FALSE(m.geomc.WATER_BODY_HORIZONTAL(1));
  const std::vector<double> levels(m.geomc.ELWS.begin(), m.geomc.ELWS.end());
  for (int i = basin.iu(); i <= basin.id(); ++i) ASSERT_NEAR(levels[i - 1], 104.5, 1e-9);
  run(basin, 1000);
  expect_still(basin, levels);
}

// One layer of water (layer 3, the surface above it in layer 2) over a bed
// sloping at 1e-4, fed at the upstream end and held at the normal depth by
// an external head downstream; it starts level and must settle at the
// normal depth along its whole length, by Chezy's or by Manning's formula
// (the hydraulic radius of the one layer takes the bed into its perimeter).
TEST(HydroBothPasses, ASlopingChannelCarriesItsInflowAtTheNormalDepth) {
  struct Case {
    const char* name;
    bool manning;
    double coefficient;  // Chezy's C or Manning's n
  };
  const Case cases[] = {{"Chezy", false, 50.0}, {"Manning", true, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BasinShape shape = testing::sloping_channel(20.0, c.coefficient);
    Basin basin(shape);
    Model& m = basin.model();
    m.logicc.MANNING_FRICTION(1) = c.manning;
    const double flow = 16.0, temperature = 10.0;
    const double normal = rectangular_normal_depth(flow, 20.0, shape.slope, c.coefficient, c.manning);
    auto bed = [&](int i) { return m.geomc.LAYER_TOP_ELEVATION(m.geomc.SAVED_BOTTOM_LAYER(i) + 1, i); };
    ASSERT_GT(bed(basin.iu()), bed(basin.id()));
    const double rho = DENSITY(m, temperature, 0.0, 0.0);
    m.main.WATER_DENSITY.fill(rho);
    m.main.T2.fill(temperature);
    m.trans.T1.fill(temperature);
    m.tvdc.DOWNSTREAM_HEAD_TEMPERATURE.fill(temperature);
    m.tvdc.INFLOW_FILE_TEMPERATURE(1) = temperature;
    m.tvdc.INFLOW_FILE_FLOW(1) = flow;
    m.tvdc.ELDH(1) = bed(basin.id()) + normal - shape.slope * shape.length * 0.5;  // at the downstream face
    m.global.DLT = 10.0;
    run(basin, 3000);  // 30000 s: about twenty passes of a long wave
    for (int i = basin.iu(); i <= basin.id(); ++i) {
      EXPECT_TRUE(m.geomc.ONE_LAYER_SEGMENT(i)) << "segment " << i;
      const double depth = m.geomc.ELWS(i) - bed(i);
      EXPECT_NEAR(depth / normal, 1.0, c.manning ? 0.02 : 0.01)
          << "segment " << i << " depth " << depth << " normal " << normal;
    }
    double q = 0.0;
    for (int k = basin.kt(); k <= m.geomc.KB(10); ++k) q += m.main.U(k, 10) * m.geomc.BHR1(k, 10);
    EXPECT_NEAR(q, flow, 1e-3 * flow);  // steady: every face carries the inflow
  }
}

// Two equal draining basins with both passes, under each closure of the
// vertical mixing: one attempts a step longer than its schedule allows and
// repeats it shorter; the other takes the shorter step at once. Both then go
// on bit for bit alike, the k-epsilon state and the bed friction included.
TEST(HydroBothPasses, RepetitionAfterARejectionEqualsTheShorterStepBitForBit) {
  for (const bool trapezoidal : {false, true})
  for (const char* closure : {" DEFAULT", "     Q5N", "    NICK", "     RNG", "   PARAB", "     TKE", "    TKE1"}) {
    SCOPED_TRACE(std::string(closure) + (trapezoidal ? ", trapezoidal layers" : ", rectangular layers"));
    BasinShape shape;
    shape.trapezoidal = trapezoidal;
    shape.first_pass = true;
    shape.chezy = 60.0;
    shape.segments = 6;
    shape.layers = 7;
    shape.widths = {0, 30, 20, 16, 12, 8, 0};
    shape.level = 104.02;
    auto drain = [&](Basin& basin) {
      Model& m = basin.model();
      auto& e = m.eddy;
      e.EDDY_VISCOSITY_OPTION.fill(Word(closure));
      e.TKEBC.fill(1);
      e.TKE1_LENGTH_COEFFICIENT.fill(0.4);
      e.WALL_ROUGHNESS_INPUT.fill(9.535);
      e.WALL_ROUGHNESS_PARAMETER.fill(9.535);
      e.TKE1_ROUGHNESS_COEFFICIENT.fill(30.0);
      e.TKE1_COMPUTED_ROUGHNESS.fill(true);
      e.TKE_WALL_PRODUCTION_ON.fill(true);
      e.TKE1_PRODUCTION_COEFFICIENT.fill(10.0);
      for (auto& v : e.TURBULENCE_K_EPSILON) v = 1.0e-6;
      set_up_turbulence_state(m);
      m.surfhe.WIND_SPEED.fill(6.0);  // wind stress on the surface row of each closure
      m.tvdc.INFLOW_FILE_FLOW(1) = 0.5;
      m.structures.QOUT(basin.kt(), 1) = 2.0;
      run(basin, 5);
      m.global.MAXIMUM_DLT = 20.0;
      m.global.STABLE_DLT = m.global.MAXIMUM_DLT / m.global.TIMESTEP_FRACTION;
    };
    Basin rejected(shape), direct(shape);
    drain(rejected);
    drain(direct);
    Model& a = rejected.model();
    Model& b = direct.model();
    a.global.DLT = 400.0;
    run(rejected, 1);
    EXPECT_EQ(a.global.NV, 1);
    b.global.DLT = a.global.DLT;
    run(direct, 1);
    EXPECT_EQ(b.global.NV, 0);
    for (int n = 0; n < 3; ++n) {
      const auto same = [](const auto& x, const auto& y, const char* name) { testing::same_elements(x, y, name); };
      same(a.geomc.Z, b.geomc.Z, "Z");
      same(a.geomc.KTI, b.geomc.KTI, "KTI");
      same(a.geomc.H2, b.geomc.H2, "H2");
      same(a.geomc.ELWS, b.geomc.ELWS, "ELWS");
      same(a.main.U, b.main.U, "U");
      same(a.main.VERTICAL_VELOCITY, b.main.VERTICAL_VELOCITY, "VERTICAL_VELOCITY");
      same(a.main.VERTICAL_EDDY_VISCOSITY, b.main.VERTICAL_EDDY_VISCOSITY, "VERTICAL_EDDY_VISCOSITY");
      same(a.main.BOTTOM_SHEAR_STRESS, b.main.BOTTOM_SHEAR_STRESS, "BOTTOM_SHEAR_STRESS");
      same(a.eddy.TURBULENCE_K_EPSILON, b.eddy.TURBULENCE_K_EPSILON, "TURBULENCE_K_EPSILON");
      same(a.geomc.BOTTOM_FRICTION, b.geomc.BOTTOM_FRICTION, "BOTTOM_FRICTION");
      run(rejected, 1);
      run(direct, 1);
    }
  }
}

}  // namespace
}  // namespace q5
