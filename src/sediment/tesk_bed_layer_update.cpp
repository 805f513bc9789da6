// The bed-level update after an accepted step: where a bed has sunk by more
// than the set fraction of its bottom layer, a water layer is added under
// the bottom cell. The water the new cell holds is taken from the surface of
// the whole grid by one uniform lowering, and the grid of every water body
// is rebuilt by the set-up's own rules for the new bottom layers.
#include <algorithm>

#include "io/format.hpp"
#include "io/free_form.hpp"
#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/branch_geometry.hpp"
#include "state/content_booking.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "transport/geometric_transport_coefficients.hpp"

namespace q5 {

namespace {

// Step 2, a layer added under segment i of water body jw: the new bottom
// cell K takes the width, density and dispersion of the cell above, its
// interior face the eddy viscosity of the face above. Its water is the
// bottom water: temperature and constituents of the cell above (a cell
// below the bed holds none of its own). The sources the diagenesis added to
// the old bottom cell's rates are taken back from it. Returns the new cell's
// volume (m3).
Real add_bottom_layer(Model& model, Int jw, Int i) {
  auto& geo = model.geomc;
  auto& main = model.main;
  auto& kin = model.kinetic;
  auto& B = geo.LAYER_WIDTH;
  const auto& H = geo.LAYER_HEIGHT;
  auto& T1 = model.trans.T1;
  auto& T2 = main.T2;
  // The diagenesis' sources move with the bottom cell.
  const auto& t = model.teskvars;
  const bool diagenesis_runs = model.global.CONSTITUENTS_ON && t.TESK_DIAGENESIS_ON && t.SEDIMENT_SOURCES_ADDED.created();
  if (diagenesis_runs) take_back_sediment_sources(model, i);
  const Int k = geo.KB(i) + 1;
  geo.KB(i) = k;
  B(k, i) = B(k - 1, i);
  main.WATER_DENSITY(k, i) = main.WATER_DENSITY(k - 1, i);
  geo.H1(k, i) = geo.H2(k, i) = H(k, jw);
  model.trans.LONGITUDINAL_DISPERSION(k, i) = model.trans.LONGITUDINAL_DISPERSION(k - 1, i);
  if (k - 2 >= 1) main.VERTICAL_EDDY_VISCOSITY(k - 1, i) = main.VERTICAL_EDDY_VISCOSITY(k - 2, i);
  T1(k, i) = T1(k - 1, i);
  T2(k, i) = T2(k - 1, i);
  for (Int c = 1; c <= kin.CONCENTRATION.extent(3); ++c) {
    kin.CONCENTRATION(k, i, c) = kin.CONCENTRATION(k - 1, i, c);
    kin.CONCENTRATION_NEW(k, i, c) = kin.CONCENTRATION_NEW(k - 1, i, c);
    kin.CONCENTRATION_NONNEGATIVE(k, i, c) = kin.CONCENTRATION_NONNEGATIVE(k - 1, i, c);
  }
  model.teskvars.BED_LAYER_ADDED(i) = true;
  io::write_free_form(model.units.text(TESKVARS::TESK_LOG_FILE_UNIT),
                      {"Layer added at Segment Number ", i, "on ", model.global.JDAY});
  return B(k, i) * H(k, jw) * geo.DLX(i);
}

// Whether some bed has sunk by more than the fraction of its bottom layer.
bool sunk(const Model& model, Int jw, Int i) {
  const auto& t = model.teskvars;
  const Real hb = model.geomc.LAYER_HEIGHT(model.geomc.KB(i), jw);
  return !t.BED_MAXIMUM_COMPACTION(i) && t.BOTTOM_LAYER_BED_CHANGE(i) < -t.LAYER_ADDITION_FRACTION * hb;
}

bool layer_due(Model& model) {
  bool due = false;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int jw, Int i) { due = due || sunk(model, jw, i); });
  return due;
}

// Step 2: a layer for every bed that has sunk by more than the fraction of
// its bottom layer (a raised bed gets none). Returns the volume of the new
// cells (m3); a segment without room for one more layer is a fatal error.
Real add_layers_under_sunken_beds(Model& model) {
  auto& t = model.teskvars;
  auto& geo = model.geomc;
  static const io::Format no_room("(A,I4)");
  Real added = 0.0;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int jw, Int i) {
    if (!sunk(model, jw, i)) return;
    t.BOTTOM_LAYER_BED_CHANGE(i) += geo.LAYER_HEIGHT(geo.KB(i), jw);
    if (geo.KB(i) + 1 < model.global.LAYER_COUNT) {
      added += add_bottom_layer(model, jw, i);
    } else {
      write_error(model, no_room.record({"Maximum K layer reached for Segment = ", i}));
    }
  });
  return added;
}

// Step 3.1: the surface of every segment goes down by one amount that
// leaves the grid's water volume as it was: the new cells' volume over the
// surface area of the active segments (their widths at the surface).
void lower_surface(Model& model, Real added) {
  auto& geo = model.geomc;
  Real area = 0.0;  // m2
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    area += geo.SURFACE_WIDTH(model.global.KT, i) * geo.DLX(i);
  });
  if (!(area > 0.0)) return;
  const Real lowering = added / area;  // m
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.US(jb) - 1; i <= geo.DS(jb) + 1; ++i) {
        geo.Z(i) += lowering;
        geo.SZ(i) = geo.Z(i);
        geo.ELWS(i) -= lowering * geo.BRANCH_SLOPE_COSINE(jb);
      }
    }
  }
}

// Steps 3.2 and 3.4: the cells, faces, volumes and depths of branch jb
// rebuilt by the grid set-up's rules from the new surface and bottom
// layers, both time levels alike.
void rebuild_branch(Model& model, Int jw, Int jb, Int kt) {
  auto& geo = model.geomc;
  const auto& H = geo.LAYER_HEIGHT;
  const Int kmx = model.global.LAYER_COUNT;
  const Int first = geo.US(jb) - 1;
  const Int last = geo.DS(jb) + 1;
  for (Int i = first; i <= last; ++i) {
    geo.H2(kt, i) = H(kt, jw) - geo.Z(i);
    for (Int k = kt + 1; k <= kmx; ++k) geo.H2(k, i) = H(k, jw);
  }
  for (Int i = first; i <= last; ++i) grid::set_bottom_widths_and_areas(model, jw, i);
  for (Int i = first; i <= last; ++i) grid::set_bed_widths(model, i);
  for (Int i = first; i <= last; ++i) grid::set_surface_layer(model, jw, jb, kt, i);
  grid::set_downstream_faces(model, jb, kt);
  grid::set_volumes_and_depths(model, jb, kt);
  for (Int i = first; i <= last; ++i) {
    geo.ONE_LAYER_SEGMENT(i) = geo.KB(i) == kt;
    for (Int k = 1; k <= kmx; ++k) {
      geo.H1(k, i) = geo.H2(k, i);
      geo.LAYER_AREA_NEW(k, i) = geo.LAYER_AREA(k, i);
      geo.BHR1(k, i) = geo.BHR2(k, i);
      geo.CENTRE_DISTANCE_NEW(k, i) = geo.CENTRE_DISTANCE(k, i);
    }
    for (Int k = kt + 1; k <= geo.KB(i); ++k) geo.SURFACE_WIDTH(k, i) = geo.LAYER_WIDTH(k, i);
  }
}

// Step 3.3: an end segment takes the new bottom of its neighbour (an end
// whose neighbour kept its bed keeps the bottom the set-up gave it, which at
// a junction may lie higher); the saved and face bottom layers follow.
void set_bottom_layers(Model& model) {
  auto& geo = model.geomc;
  auto& KB = geo.KB;
  const auto& added = model.teskvars.BED_LAYER_ADDED;
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    const Int us = geo.US(jb);
    const Int ds = geo.DS(jb);
    if (added(us)) KB(us - 1) = KB(us);
    if (added(ds)) KB(ds + 1) = KB(ds);
  }
  std::copy(KB.begin(), KB.end(), geo.SAVED_BOTTOM_LAYER.begin());
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    const Int ds = geo.DS(jb);
    for (Int i = geo.US(jb) - 1; i <= ds; ++i) geo.FACE_BOTTOM_LAYER(i) = std::min(KB(i), KB(i + 1));
    geo.FACE_BOTTOM_LAYER(ds + 1) = geo.FACE_BOTTOM_LAYER(ds);
  }
}

// Step 3.5: the deepest bottom layers of each water body, over all its
// segments and over those of its snapshot.
void set_deepest_layers(Model& model) {
  auto& geo = model.geomc;
  const auto& KB = geo.KB;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.US(jb) - 1; i <= geo.DS(jb) + 1; ++i) {
        geo.WATER_BODY_MAX_BOTTOM_LAYER(jw) = std::max(geo.WATER_BODY_MAX_BOTTOM_LAYER(jw), KB(i));
      }
    }
    auto& deepest = model.main.SNAPSHOT_MAX_BOTTOM_LAYER(jw);
    for (Int n = 1; n <= model.logicc.SNAPSHOT_SEGMENT_COUNT(jw); ++n) {
      deepest = std::max(deepest, KB(model.main.SNAPSHOT_SEGMENTS(n, jw)));
    }
  }
}

}  // namespace

void TESK_BED_LAYER_UPDATE_ENTRY(Model& model) {
  auto& g = model.global;
  const auto& geo = model.geomc;
  if (!layer_due(model)) return;
  // A new bottom cell takes the concentrations of the cell above and the
  // surface gives up the same volume at its own, so an addition changes the
  // content the mass balance counts (new concentrations over the new-level
  // areas): booked before and after it.
  const bool constituents = g.CONSTITUENTS_ON;
  const auto book = [&](Real sign) {
    if (constituents) book_branch_contents(model, model.kinetic.CONCENTRATION_NEW, geo.LAYER_AREA_NEW, 0, sign);
  };
  book(-1.0);
  const Real added = add_layers_under_sunken_beds(model);  // 1, 2
  if (!(added > 0.0)) {
    book(1.0);
    return;
  }
  lower_surface(model, added);  // 3.1
  set_bottom_layers(model);     // 3.3, before the rebuild that reads the end segments' bottoms
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {  // 3.2, 3.4
    g.JW = jw;
    g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      rebuild_branch(model, jw, jb, g.KT);
    }
  }
  set_deepest_layers(model);  // 3.5
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {  // 3.6
    g.JW = jw;
    g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
    GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  }
  if (model.teskvars.FFT_LAYER_SHIFT_ON) TESK_FFT_LAYER_SHIFT_ENTRY(model);  // 3.7
  book(1.0);
}

}  // namespace q5
