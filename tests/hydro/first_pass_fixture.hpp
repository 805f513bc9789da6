// Test support for the first pass of the hydrodynamic step: a grid built by
// the grid set-up, with the state that the set-up and the sources and sinks
// leave before an attempt (densities, velocities at rest, open water, the
// wind profile of each water body, a Chezy bed, a step of 10 s).
#pragma once

#include <memory>

#include "init/heat_constants.hpp"
#include "init/rate_conversions.hpp"
#include "init/support/grid_fixture.hpp"
#include "state/views/named_views.hpp"

namespace q5::testing {

inline constexpr double FIXTURE_DENSITY = 999.7;  // kg/m3, uniform water

// Makes the built grid of `f` ready for an attempt: views associated, slope
// terms and gradient factors set, uniform density, water at rest, no wind.
inline void prepare_first_pass(GridFixture& f) {
  Model& m = f.model;
  associate_named_views(m);
  set_branch_angles(m);
  set_density_gradient_factors(m);
  auto& g = m.global;
  g.DLT = 10.0;
  m.main.WATER_DENSITY.fill(FIXTURE_DENSITY);
  m.main.T2.fill(10.0);
  m.trans.T1.fill(10.0);
  m.main.VERTICAL_EDDY_VISCOSITY.fill(1.4e-6);
  m.surfhe.OPEN_WATER_FACTOR.fill(1.0);
  m.surfhe.WIND_SHELTERING.fill(1.0);
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    m.surfhe.WIND_MEASUREMENT_HEIGHT(jw) = 2.0;
    m.surfhe.WIND_ROUGHNESS_HEIGHT(jw) = 0.001;
    m.eddy.MAXIMUM_EDDY_VISCOSITY(jw) = 1.0;
    m.eddy.EDDY_VISCOSITY_OPTION(jw) = "     Q5N";
    m.eddy.LONGITUDINAL_EDDY_VISCOSITY(jw) = 1.0;
  }
  m.geomc.BOTTOM_FRICTION.fill(70.0);
  m.geomc.SEGMENT_ORIENTATION.fill(0.0);
  for (auto& t : m.eddy.TURBULENCE_K_EPSILON) t = 1.0e-6;
}

// The horizontal branch of grid_fixture.hpp, closed at both ends (no inflow,
// no outlet flow), ready for an attempt.
inline std::unique_ptr<GridFixture> closed_basin() {
  auto f = horizontal_branch();
  f->build();
  prepare_first_pass(*f);
  return f;
}

}  // namespace q5::testing
