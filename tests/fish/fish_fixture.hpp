// A grid built by hand for the fish tests: one water body of `branches`
// branches of `segments` computational segments each (branch b over segments
// (b-1)(n+2)+2 .. (b-1)(n+2)+n+1, a boundary segment at each end) and
// `layers` layers 2 .. m+1 of `h` m under a boundary layer; every segment
// `dx` m long and `width` m wide, its bed at the bottom of layer m+1, the
// surface at the top of layer 2 (elevation 100 m). Temperature, oxygen and
// velocities are zero until a test sets them; the day is 1 May 2023, 06:00.
#pragma once

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "support/fish_input_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

struct FishGrid {
  int branches, n, m;
  Real dx, h, width;
  Model model;

  FishGrid(int branches_ = 1, int segments = 3, int layers = 3, Real dx_ = 100.0, Real h_ = 1.0, Real width_ = 10.0)
      : branches(branches_), n(segments), m(layers), dx(dx_), h(h_), width(width_) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = branches;
    g.SEGMENT_COUNT = branches * (n + 2);
    g.LAYER_COUNT = m + 2;
    g.STRUCTURE_COUNT = 1;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    auto& geo = model.geomc;
    geo.WATER_BODY_FIRST_BRANCH(1) = 1;
    geo.WATER_BODY_LAST_BRANCH(1) = branches;
    geo.WATER_BODY_SURFACE_LAYER(1) = 2;
    for (int k = 1; k <= m + 2; ++k) geo.LAYER_HEIGHT(k, 1) = h;
    for (int b = 1; b <= branches; ++b) {
      geo.US(b) = (b - 1) * (n + 2) + 2;
      geo.DS(b) = geo.US(b) + n - 1;
      geo.CUS(b) = geo.US(b);
    }
    for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
      geo.DLX(i) = dx;
      geo.ELWS(i) = 100.0;
      set_bed(i, m + 1);
    }
    g.JDAY = 121.25;
    g.END_DAY = 130.0;
    g.DLT = 600.0;
    g.NIT = 0;
    auto& d = model.gdayc;
    d.WHOLE_JULIAN_DAY = 121;
    d.MONTH_NUMBER = 5;
    d.MACROPHYTE_INDEX = 5;
    d.DAY_OF_MONTH = 1;
    d.CALENDAR_YEAR = 2023;
    d.GDAY = "      May";
  }

  // Bed of segment i at the bottom of layer kb.
  void set_bed(int i, int kb) {
    auto& geo = model.geomc;
    geo.KB(i) = kb;
    for (int k = 1; k <= m + 2; ++k) {
      geo.LAYER_WIDTH(k, i) = 2 <= k && k <= kb ? width : 0.0;
      geo.LAYER_TOP_ELEVATION(k, i) = 100.0 - (k - 2) * h;
      geo.DEPTH_TO_LAYER_CENTRE(k, i) = (k - 2) * h + h / 2;
    }
  }
};

}  // namespace q5::testing
