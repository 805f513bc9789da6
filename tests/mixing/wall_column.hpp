// A column of the closed basin ready for the wall-function closure: segment 3
// (surface layer 3, bottom layer 6) of water body 1, a Chezy bed, uniform
// k and epsilon, the range of segments 2..5 (columns 2..4 computed).
#pragma once

#include <memory>

#include "hydro/first_pass_fixture.hpp"
#include "state/model.hpp"

namespace q5::testing {

struct WallColumn {
  static constexpr int I = 3;
  std::unique_ptr<GridFixture> f = closed_basin();
  Model& m = f->model;
  int kt = 0, kb = 0;
  explicit WallColumn(int segment = I) {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = kt = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.SEGMENT_INDEX = segment;
    g.JDAY = 150.5;
    kb = m.geomc.KB(I);
    auto& e = m.eddy;
    e.EDDY_VISCOSITY_OPTION(1) = "    TKE1";
    e.TKEBC(1) = 3;
    e.WALL_ROUGHNESS_INPUT(1) = 9.535;
    e.WALL_ROUGHNESS_PARAMETER.fill(9.535);
    e.TKE1_LENGTH_COEFFICIENT(1) = 0.2;
    e.TKE_WALL_PRODUCTION_ON(1) = false;
    e.TKE1_COMPUTED_ROUGHNESS(1) = false;
    e.EDDY_VISCOSITY_FIRST_SEGMENT(1) = 2;
    e.EDDY_VISCOSITY_LAST_SEGMENT(1) = 5;
    m.main.VERTICAL_VELOCITY.fill(0.0);
    m.main.QC.fill(0.0);
  }
  double& k(int layer, int segment = I) { return m.eddy.TURBULENCE_K_EPSILON(layer, segment, 1); }
  double& eps(int layer, int segment = I) { return m.eddy.TURBULENCE_K_EPSILON(layer, segment, 2); }
  // the same velocity in layer `layer` at both faces of segment I
  void bottom_speed(double u) { m.main.U(kb, I) = m.main.U(kb, I - 1) = u; }
};

}  // namespace q5::testing
