// A long sloping channel under the k-epsilon closure with a log-law bed that
// rewrites its own Chezy coefficient: in steady, nearly uniform flow the bed
// stress of the friction velocity balances gravity along the bed slope, and
// closely along the slope of the energy line.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(WallFunctionChannel, SteadyFlowFrictionVelocityMatchesTheSlopeOfTheChannel) {
  // the Chezy coefficient of 50 is rewritten by the wall function from the first step on
  const BasinShape shape = testing::sloping_channel(40.0, 50.0);
  Basin basin(shape);
  Model& m = basin.model();
  auto& e = m.eddy;
  e.EDDY_VISCOSITY_OPTION.fill(Word("    TKE1"));
  e.TKEBC.fill(3);
  e.WALL_ROUGHNESS_INPUT.fill(9.535);
  e.WALL_ROUGHNESS_PARAMETER.fill(9.535);
  e.TKE1_ROUGHNESS_COEFFICIENT.fill(30.0);
  e.TKE1_COMPUTED_ROUGHNESS.fill(true);
  e.TKE_WALL_PRODUCTION_ON.fill(false);
  for (auto& v : e.TURBULENCE_K_EPSILON) v = 1.0e-6;
  set_up_turbulence_state(m);
  const double flow = 16.0, temperature = 10.0, width = 40.0;
  const double settled_chezy = 70.6;  // about what the wall function settles at: the downstream
                                      // head of its normal depth keeps the flow nearly uniform
  const double normal = rectangular_normal_depth(flow, width, shape.slope, settled_chezy, false);
  auto bed = [&](int i) { return m.geomc.LAYER_TOP_ELEVATION(m.geomc.SAVED_BOTTOM_LAYER(i) + 1, i); };
  const double rho = DENSITY(m, temperature, 0.0, 0.0);
  m.main.WATER_DENSITY.fill(rho);
  m.main.T2.fill(temperature);
  m.trans.T1.fill(temperature);
  m.tvdc.DOWNSTREAM_HEAD_TEMPERATURE.fill(temperature);
  m.tvdc.INFLOW_FILE_TEMPERATURE(1) = temperature;
  m.tvdc.INFLOW_FILE_FLOW(1) = flow;
  m.tvdc.ELDH(1) = bed(basin.id()) + normal - shape.slope * shape.length * 0.5;
  m.global.DLT = 10.0;
  for (int n = 0; n < 3000; ++n) {
    wind_at_two_metres(m);
    ASSERT_EQ(basin.step(), StepVerdict::accept) << "step " << n;
  }
  EXPECT_EQ(e.EDDY_VISCOSITY_OPTION(1), "    TKE1");
  for (int i : {8, 16, 24}) {
    const double depth = m.geomc.ELWS(i) - bed(i);
    const double area = width * depth;
    const double radius = area / (width + 2.0 * depth);
    // slope of the energy line: of the surface, and of the velocity head
    const double head = [&](int j) {
      const double d = m.geomc.ELWS(j) - bed(j);
      const double u = flow / (width * d);
      return m.geomc.ELWS(j) + u * u / (2.0 * 9.81);
    }(i - 1);
    const double head_down = [&](int j) {
      const double d = m.geomc.ELWS(j) - bed(j);
      const double u = flow / (width * d);
      return m.geomc.ELWS(j) + u * u / (2.0 * 9.81);
    }(i + 1);
    const double energy_slope = (head - head_down) / (2.0 * shape.length);
    const double ustar = e.BOTTOM_SHEAR_VELOCITY(i);
    EXPECT_NEAR(ustar / std::sqrt(9.81 * radius * shape.slope), 1.0, 0.05) << "segment " << i;
    EXPECT_NEAR(ustar / std::sqrt(9.81 * radius * energy_slope), 1.0, 0.01)
        << "segment " << i << " u* " << ustar << " depth " << depth << " slope " << energy_slope << " C "
        << m.geomc.BOTTOM_FRICTION(i);
  }
}

}  // namespace
}  // namespace q5
