// Test support for the second pass: a basin built by the grid set-up, the
// first-pass results the second pass reads (set by a small first pass for a
// frictionless, horizontally uniform water body, or by hand), and a step
// loop of first pass, second pass, stability tests, restore or end-of-step
// copies and save.
//
// The small first pass is exact for a water body whose density varies at
// most with depth and whose bed is horizontal, with no wind, no friction and
// no momentum advection or diffusion: there every explicit momentum term is
// zero, and what remains are the face flows of the old velocities, the cell
// sources and the area-over-density sums.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "hydro/first_pass.hpp"
#include "hydro/saved_state.hpp"
#include "hydro/second_pass.hpp"
#include "hydro/stability_tests.hpp"
#include "init/heat_constants.hpp"
#include "init/support/grid_fixture.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"

namespace q5::testing {

struct BasinShape {
  int segments = 10;                // computational segments (2..segments+1)
  int layers = 6;                   // grid layers, the boundary layers 1 and `layers` included
  double layer_height = 1.0;        // m
  double length = 100.0;            // m of each segment
  std::vector<double> widths = {};  // m, per layer from layer 1 (default: 10 m in layers 2..layers-1)
  double level = 103.5;             // m, initial water level (bottom at 100 m)
  int upstream_head = 0;            // 0 flow boundary (QIN), -1 external head
  int downstream_head = 0;          // 0 closed (outlet structures), -1 external head
  bool trapezoidal = false;         // layers with sloping sides
  std::vector<double> levels = {};  // m, per segment from segment 1, in place of `level` when given
  double slope = 0.0;               // bed slope of the branch
  bool first_pass = false;          // the model's own first pass instead of the frictionless sums
  double chezy = 0.0;               // Chezy coefficient of the bed (0: no friction)
};

// A closed basin of 8 layers, 10 m wide, on a bed sloping at 1e-4 under a
// level surface at 104.5 m, with a Chezy bed of 70: still water that must
// stay still, the slope term of gravity against the pressure of the surface.
inline BasinShape sloping_closed_basin() {
  BasinShape shape;
  shape.first_pass = true;
  shape.chezy = 70.0;
  shape.slope = 1.0e-4;
  shape.layers = 8;
  shape.widths = {0, 10, 10, 10, 10, 10, 10, 0};
  shape.level = 104.5;
  return shape;
}

// A channel of 30 segments of 200 m on a bed sloping at 1e-4, one layer of
// water of the given width (layer 3, the surface above it in layer 2),
// starting level at 103.2 m and held downstream by an external head.
inline BasinShape sloping_channel(double width, double chezy) {
  BasinShape shape;
  shape.first_pass = true;
  shape.segments = 30;
  shape.length = 200.0;
  shape.layers = 6;
  shape.widths = {0, width, width, width, 0, 0};
  shape.slope = 1.0e-4;
  shape.chezy = chezy;
  shape.level = 103.2;
  shape.downstream_head = -1;
  return shape;
}

class Basin {
 public:
  explicit Basin(const BasinShape& shape) : shape_(shape) {
    const int n = shape.segments + 2;
    grid_ = std::make_unique<GridFixture>(n, shape.layers, std::vector<GridWaterBody>{{1, 1, 100.0, 1, shape.trapezoidal}},
                                          std::vector<GridBranch>{{2, shape.segments + 1, shape.upstream_head,
                                                                   shape.downstream_head, shape.slope}},
                                          shape.layer_height);
    Model& m = grid_->model;
    associate_named_views(m);
    std::vector<double> widths = shape.widths;
    if (widths.empty()) {
      widths.assign(shape.layers, 10.0);
      widths.front() = 0.0;
      widths.back() = 0.0;
    }
    grid_->widths(1, n, widths);
    m.geomc.DLX.fill(shape.length);
    grid_->level(shape.level);
    for (int i = 1; i <= static_cast<int>(shape.levels.size()); ++i) m.geomc.ELWS(i) = shape.levels[i - 1];
    grid_->build();
    m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = shape.slope;
    m.geomc.BRANCH_HYDRAULIC_ANGLE_SINE(1) = std::sin(std::atan(shape.slope));
    set_density_gradient_factors(m);
    m.main.WATER_DENSITY.fill(1000.0);
    m.logicc.SURFACE_CHANGE_CHECK.fill(Word("     OFF"));
    // What the first pass reads of the control input: still air, a default
    // mixing closure, a Chezy bed.
    m.surfhe.WIND_MEASUREMENT_HEIGHT.fill(2.0);
    m.surfhe.WIND_ROUGHNESS_HEIGHT.fill(0.001);
    m.surfhe.WIND_SHELTERING.fill(1.0);
    m.eddy.EDDY_VISCOSITY_OPTION.fill(Word(" DEFAULT"));
    m.eddy.MAXIMUM_EDDY_VISCOSITY.fill(1.0);
    m.geomc.BOTTOM_FRICTION.fill(shape.chezy);
    auto& g = m.global;
    g.DLT = 10.0;
    g.DLTMIN = 0.1;
    g.MAXIMUM_DLT = 1.0e4;
    g.TIMESTEP_FRACTION = 0.9;
    g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
    g.MINDLT = 1.0e10;
    g.LAST_DLT = g.DLT;
    save_step_state(m);
  }

  Model& model() { return grid_->model; }
  int iu() const { return 2; }
  int id() const { return shape_.segments + 1; }
  int kt() { return model().geomc.WATER_BODY_SURFACE_LAYER(1); }

  // Volume of the water of the branch's computational segments (m3).
  double volume() {
    const auto& geomc = model().geomc;
    double v = 0.0;
    for (int i = iu(); i <= id(); ++i)
      for (int k = kt(); k <= geomc.KB(i); ++k) v += geomc.LAYER_AREA(k, i) * geomc.DLX(i);
    return v;
  }

  // The first-pass sums of a frictionless, horizontally uniform branch.
  void barotropic_first_pass() {
    Model& m = model();
    auto& main = m.main;
    const auto& geomc = m.geomc;
    const auto& U = main.U;
    const auto& BHR2 = geomc.BHR2;
    const auto& A = geomc.LAYER_AREA;
    const auto& RHO = main.WATER_DENSITY;
    const auto& QSS = main.CELL_SOURCE_FLOW;
    const int k_t = kt();
    for (int i = iu() - 1; i <= id() + 1; ++i) {
      main.FACE_AREA_OVER_DENSITY_SUM(i) = 0.0;
      main.SURFACE_SYSTEM_RHS(i) = 0.0;
      main.FACE_EXPLICIT_MOMENTUM_SUM(i) = 0.0;
    }
    for (int i = iu(); i <= id() - 1; ++i)
      for (int k = k_t; k <= geomc.FACE_BOTTOM_LAYER(i); ++k)
        main.FACE_AREA_OVER_DENSITY_SUM(i) += A(k, i + 1) / RHO(k, i + 1) + A(k, i) / RHO(k, i);
    for (int i = iu() + 1; i <= id() - 1; ++i)
      for (int k = k_t; k <= geomc.KB(i); ++k)
        main.SURFACE_SYSTEM_RHS(i) += U(k, i) * BHR2(k, i) - U(k, i - 1) * BHR2(k, i - 1) - QSS(k, i);
    for (int k = k_t; k <= geomc.KB(iu()); ++k)
      main.SURFACE_SYSTEM_RHS(iu()) += U(k, iu()) * BHR2(k, iu()) - QSS(k, iu());
    if (m.logicc.UPSTREAM_HEAD_BOUNDARY(1)) {
      const int us = iu();
      for (int k = k_t; k <= geomc.KB(us); ++k) main.SURFACE_SYSTEM_RHS(us) -= U(k, us - 1) * BHR2(k, us - 1);
      for (int k = k_t; k <= geomc.FACE_BOTTOM_LAYER(us - 1); ++k)
        main.FACE_AREA_OVER_DENSITY_SUM(us - 1) += A(k, us) / RHO(k, us) + A(k, us - 1) / RHO(k, us - 1);
    }
    const int ds = id();
    if (ds == iu()) {
      // One segment: its net outflow is the outlet flow less the sources (the
      // inflow is taken by the water surface itself).
      main.SURFACE_SYSTEM_RHS(ds) = 0.0;
      for (int k = k_t; k <= geomc.KB(ds); ++k) main.SURFACE_SYSTEM_RHS(ds) += m.structures.QOUT(k, 1) - QSS(k, ds);
    } else if (m.logicc.STRUCTURE_OUTFLOW_ON(1)) {
      for (int k = k_t; k <= geomc.KB(ds); ++k)
        main.SURFACE_SYSTEM_RHS(ds) += -U(k, ds - 1) * BHR2(k, ds - 1) - QSS(k, ds) + m.structures.QOUT(k, 1);
    } else {
      for (int k = k_t; k <= geomc.KB(ds); ++k)
        main.SURFACE_SYSTEM_RHS(ds) += U(k, ds) * BHR2(k, ds) - U(k, ds - 1) * BHR2(k, ds - 1) - QSS(k, ds);
      for (int k = k_t; k <= geomc.FACE_BOTTOM_LAYER(ds); ++k)
        main.FACE_AREA_OVER_DENSITY_SUM(ds) += A(k, ds + 1) / RHO(k, ds + 1) + A(k, ds) / RHO(k, ds);
    }
  }

  // The copies the end-of-step update makes for the hydrodynamics, then the
  // saved state; `sources` are put back for the next step (the sources step
  // would rebuild them).
  void end_of_step() {
    Model& m = model();
    auto& geomc = m.geomc;
    const int k_t = kt();
    const auto& H1 = geomc.H1;
    const auto& DLX = geomc.DLX;
    for (int i = iu() - 1; i <= id(); ++i)
      geomc.FACE_LAYER_THICKNESS(k_t, i) =
          H1(k_t, i) + (H1(k_t, i + 1) - H1(k_t, i)) / ((DLX(i) + DLX(i + 1)) * 0.5) * 0.5 * DLX(i);
    geomc.FACE_LAYER_THICKNESS(k_t, id() + 1) = H1(k_t, id() + 1);
    for (int i = iu() - 1; i <= id() + 1; ++i)
      for (int k = k_t; k <= geomc.KB(i); ++k) {
        geomc.CENTRE_DISTANCE(k, i) = geomc.CENTRE_DISTANCE_NEW(k, i);
        geomc.H2(k, i) = H1(k, i);
        geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i);
        geomc.BHR2(k, i) = geomc.BHR1(k, i);
      }
    save_step_state(m);
    auto& g = m.global;
    g.ELAPSED_SECONDS += g.DLT;
    g.NIT += 1;
    g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
  }

  // One accepted step at the current DLT (shortened and repeated when the
  // tests reject it); the verdict of the last attempt.
  StepVerdict step() {
    Model& m = model();
    for (;;) {
      std::vector<double> sources(m.main.CELL_SOURCE_FLOW.begin(), m.main.CELL_SOURCE_FLOW.end());
      if (shape_.first_pass) {
        hydro_first_pass(m);
      } else {
        barotropic_first_pass();
      }
      hydro_second_pass(m);
      const StepVerdict verdict = stability_tests(m);
      if (verdict == StepVerdict::repeat) {
        restore_saved_state(m);
        std::copy(sources.begin(), sources.end(), m.main.CELL_SOURCE_FLOW.begin());
        continue;
      }
      if (verdict == StepVerdict::accept) end_of_step();
      return verdict;
    }
  }

 private:
  BasinShape shape_;
  std::unique_ptr<GridFixture> grid_;
};

// Two arrays of two models hold the same elements, bit for bit; a failure
// names the array and the first element that differs.
template <class A>
void same_elements(const A& x, const A& y, const char* name) {
  ASSERT_EQ(x.size(), y.size()) << name;
  for (std::ptrdiff_t e = 0; e < x.size(); ++e) ASSERT_EQ(x.data()[e], y.data()[e]) << name << " element " << e;
}

}  // namespace q5::testing
