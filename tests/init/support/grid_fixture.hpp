// Test support for the grid set-up: small grids built as the control-input
// reader and the earlier set-up steps leave them (bathymetry read, branch-end
// flags classified, slope sines and cosines set, the entry values of the state
// reset in place), so that INITGEOM can run on them directly.
//
// Every branch has one end segment beyond each end; segments are numbered
// consecutively along the branches of each water body.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "init/branch_boundary_types.hpp"
#include "init/grid_geometry.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"

namespace q5::testing {

struct GridBranch {
  int us = 0;
  int ds = 0;
  int uhs = 0;  // upstream head segment as read (0, -1, a segment, or minus the segment whose outflow it takes)
  int dhs = 0;
  double slope = 0.0;
  int minimum_layers = 1;
};

struct GridWaterBody {
  int first_branch = 1;
  int last_branch = 1;
  double bottom_elevation = 100.0;  // m, top of the bottom boundary layer
  int reference_branch = 1;
  bool trapezoidal = false;
};

class GridFixture {
 public:
  // A grid of `layers` layers of `layer_height` m in every water body.
  GridFixture(int segments, int layers, const std::vector<GridWaterBody>& water_bodies,
              const std::vector<GridBranch>& branches, double layer_height = 1.0)
      : owner_(std::make_unique<Model>()), model(*owner_) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = static_cast<int>(water_bodies.size());
    g.BRANCH_COUNT = static_cast<int>(branches.size());
    g.SEGMENT_COUNT = segments;
    g.LAYER_COUNT = layers;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);

    auto& geomc = model.geomc;
    for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      const auto& w = water_bodies[jw - 1];
      geomc.WATER_BODY_FIRST_BRANCH(jw) = w.first_branch;
      geomc.WATER_BODY_LAST_BRANCH(jw) = w.last_branch;
      geomc.WATER_BODY_BOTTOM_ELEVATION(jw) = w.bottom_elevation;
      geomc.WATER_BODY_REFERENCE_BRANCH(jw) = w.reference_branch;
      model.logicc.TRAPEZOIDAL_LAYERS(jw) = w.trapezoidal;
      for (int k = 1; k <= layers; ++k) geomc.LAYER_HEIGHT(k, jw) = layer_height;
      model.namesc.BATHYMETRY_FILE_NAME(jw) = "bathymetry.npt";
    }
    for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
      const auto& b = branches[jb - 1];
      geomc.US(jb) = b.us;
      geomc.DS(jb) = b.ds;
      geomc.UPSTREAM_HEAD_SEGMENT(jb) = b.uhs;
      geomc.DOWNSTREAM_HEAD_SEGMENT(jb) = b.dhs;
      geomc.BRANCH_SLOPE(jb) = b.slope;
      geomc.MINIMUM_ACTIVE_LAYERS(jb) = b.minimum_layers;
    }
    geomc.DLX.fill(100.0);
  }

  // Widths of segment i from layer 1 down; layers not given are 0.
  void widths(int i, const std::vector<double>& from_layer_1) {
    for (int k = 1; k <= static_cast<int>(from_layer_1.size()); ++k) model.geomc.LAYER_WIDTH(k, i) = from_layer_1[k - 1];
  }

  // The same widths for segments first..last.
  void widths(int first, int last, const std::vector<double>& from_layer_1) {
    for (int i = first; i <= last; ++i) widths(i, from_layer_1);
  }

  void level(double elevation) { model.geomc.ELWS.fill(elevation); }

  // What the reader and the earlier set-up steps do before the grid is built:
  // H2 := H of the water body, H1 and the width copies, the branch-end flags,
  // the slope angles, the entry values of the state reset.
  void prepare() {
    auto& g = model.global;
    auto& geomc = model.geomc;
    for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      geomc.WATER_BODY_HORIZONTAL(jw) = true;
      for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
        for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i)
          for (int k = 1; k <= g.LAYER_COUNT; ++k) geomc.H2(k, i) = geomc.LAYER_HEIGHT(k, jw);
    }
    copy(geomc.H2, geomc.H1);
    copy(geomc.LAYER_WIDTH, geomc.SURFACE_WIDTH);
    copy(geomc.LAYER_WIDTH, geomc.INITIAL_LEVEL_WIDTH);
    for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
      const double angle = std::atan(geomc.BRANCH_SLOPE(jb));
      geomc.BRANCH_SLOPE_SINE(jb) = std::sin(angle);
      geomc.BRANCH_SLOPE_COSINE(jb) = std::cos(angle);
    }
    set_branch_boundary_types(model);
    geomc.MIN_LAYER_HEIGHT = 1.0e10;
    geomc.MIN_SEGMENT_LENGTH = 1.0e10;
    geomc.MAX_LAYER_HEIGHT = 0.0;
    geomc.MAX_SEGMENT_LENGTH = 0.0;
    geomc.WATER_BODY_SURFACE_LAYER.fill(2);
    geomc.WATER_BODY_MAX_DEVIATION.fill(-1000.0);
  }

  void build() {
    prepare();
    INITGEOM(model);
  }

  // The driver's second call after new initial levels: widths as read, then the grid again.
  void rebuild() {
    copy(model.geomc.INITIAL_LEVEL_WIDTH, model.geomc.LAYER_WIDTH);
    INITGEOM(model);
  }

  double sine(int jb) const { return model.geomc.BRANCH_SLOPE_SINE(jb); }
  double cosine(int jb) const { return model.geomc.BRANCH_SLOPE_COSINE(jb); }

 private:
  template <class A>
  static void copy(const A& from, A& to) {
    for (std::ptrdiff_t n = 0; n < from.size(); ++n) to.data()[n] = from.data()[n];
  }

  std::unique_ptr<Model> owner_;

 public:
  Model& model;
};

// One horizontal branch of 4 segments (2..5, end segments 1 and 6), 7 layers
// of 1 m on a bottom at 100 m, rectangular widths narrowing downward and
// seawards; segment lengths 100, 200, 150, 100 m; water level 104.5 m.
inline std::unique_ptr<GridFixture> horizontal_branch(bool trapezoidal = false) {
  auto f = std::make_unique<GridFixture>(6, 7, std::vector<GridWaterBody>{{1, 1, 100.0, 1, trapezoidal}},
                                         std::vector<GridBranch>{{2, 5}});
  f->widths(2, {0, 20, 16, 12, 8, 4, 0});
  f->widths(3, {0, 18, 14, 10, 6, 2, 0});
  f->widths(4, {0, 16, 12, 8, 4, 0, 0});
  f->widths(5, {0, 14, 10, 6, 2, 0, 0});
  const double lengths[] = {100.0, 100.0, 200.0, 150.0, 100.0, 100.0};
  for (int i = 1; i <= 6; ++i) f->model.geomc.DLX(i) = lengths[i - 1];
  f->level(104.5);
  return f;
}

}  // namespace q5::testing
