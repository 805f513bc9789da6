// The large grid of the benchmarks: one sloping branch (slope 1e-4) whose
// computational segments run from 2 to segments - 1, layers of 1 m, 500 m
// segments, and widths narrowing toward a bed whose depth varies along the
// branch. Fills the bathymetry of a model whose counts are set and whose
// shared arrays exist.
#pragma once

#include <algorithm>
#include <cmath>

#include "init/branch_boundary_types.hpp"
#include "state/model.hpp"

namespace q5::bench {

inline void set_sloping_branch_bathymetry(Model& model, int segments, int layers) {
  auto& geomc = model.geomc;
  geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
  geomc.WATER_BODY_LAST_BRANCH(1) = 1;
  geomc.WATER_BODY_REFERENCE_BRANCH(1) = 1;
  geomc.WATER_BODY_BOTTOM_ELEVATION(1) = 0.0;
  geomc.US(1) = 2;
  geomc.DS(1) = segments - 1;
  geomc.BRANCH_SLOPE(1) = 1.0e-4;
  geomc.MINIMUM_ACTIVE_LAYERS(1) = 2;
  const double angle = std::atan(geomc.BRANCH_SLOPE(1));
  geomc.BRANCH_SLOPE_SINE(1) = std::sin(angle);
  geomc.BRANCH_SLOPE_COSINE(1) = std::cos(angle);
  for (int k = 1; k <= layers; ++k) geomc.LAYER_HEIGHT(k, 1) = 1.0;
  for (int i = 1; i <= segments; ++i) {
    geomc.DLX(i) = 500.0;
    geomc.ELWS(i) = 80.5;
    const int bottom = layers - 1 - (i % 20);
    for (int k = 2; k <= bottom; ++k) geomc.LAYER_WIDTH(k, i) = 10.0 + 2.0 * (bottom - k);
    for (int k = 1; k <= layers; ++k) geomc.H2(k, i) = 1.0;
  }
  std::copy(geomc.LAYER_WIDTH.begin(), geomc.LAYER_WIDTH.end(), geomc.INITIAL_LEVEL_WIDTH.begin());
  set_branch_boundary_types(model);
}

}  // namespace q5::bench
