#include "kinetics/porosity.hpp"

#include <algorithm>
#include <cmath>

#include "io/format.hpp"
#include "kinetics/narrowed_geometry.hpp"
#include "state/content_booking.hpp"
#include "state/branch_geometry.hpp"
#include "state/diagnostics.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Calls f(jw, jb, i) for the active segments of every branch, water bodies
// and branches in order, with JW, KT and BRANCH_INDEX set.
template <class F>
void over_active_segments(Model& model, F&& f) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) f(jw, jb, i);
    }
  }
}

// Step 1: the volumes without plants, full layers below the surface and the
// surface cell as it is now; taken while NIT = 0, and for a cell that has
// none yet (0 is "none": the arrays start at 0 and the restart file does not
// carry them).
void take_reference_volumes(Model& model) {
  const bool fresh = model.global.NIT == 0;
  const auto& geomc = model.geomc;
  auto& V = model.porosityc.POROSITY_CELL_VOLUME;
  over_active_segments(model, [&](int, int, int i) {
    const int kt = model.global.KT;
    const Real dx = geomc.DLX(i);
    for (int k = 2; k <= geomc.KB(i); ++k) {
      if (k != kt && (fresh || V(k, i) == 0.0)) V(k, i) = geomc.LAYER_AREA_FULL(k, i) * dx;
    }
    if (fresh || V(kt, i) == 0.0) V(kt, i) = geomc.LAYER_AREA(kt, i) * dx;
  });
}

// Step 3 for segment i: the volume of the surface column, from the
// unnarrowed width, and the plant volume of every group in it and in each
// cell (every group counts, simulated in the water body or not).
void set_plant_volumes(Model& model, int jb, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& mc = model.macrophytec;
  auto& p = model.porosityc;
  const int kt = g.KT;
  const int kti = geomc.KTI(i);
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& B0 = p.INITIAL_LAYER_WIDTH;
  const auto& V = p.POROSITY_CELL_VOLUME;
  const auto& C = mc.MACROPHYTE_CONCENTRATION;
  const auto& DENSITY = mc.MACROPHYTE_TISSUE_DENSITY;
  auto& SURFACE = p.SURFACE_CELL_VOLUME;
  const Real dx = geomc.DLX(i);
  const Real cosine = geomc.BRANCH_SLOPE_COSINE(jb);

  if (kti == kt) {
    SURFACE(i) = geomc.H1(kt, i) * B0(kt, i) * dx;
  } else {
    // the wet part of layer KTI, normal to the sloping layers, and the full
    // layers below it down to KT
    SURFACE(i) = (EL(kt, i) - EL(kti + 1, i) - geomc.Z(i) * cosine) * B0(kti, i) / cosine * dx;
    for (int k = kti + 1; k <= kt; ++k) SURFACE(i) += V(k, i);
  }
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    p.MACROPHYTE_SURFACE_VOLUME(i, m) = C(kt, i, m) * SURFACE(i) / DENSITY(m);
    // The surface cell's own entry serves as the plant volume of this layer
    // once a new surface layer has been added above it.
    p.MACROPHYTE_VOLUME(kt, i, m) = C(kt, i, m) * V(kt, i) / DENSITY(m);
    for (int k = kt + 1; k <= geomc.KB(i); ++k) p.MACROPHYTE_VOLUME(k, i, m) = C(k, i, m) * V(k, i) / DENSITY(m);
  }
}

// The run cannot go on with a cell the plants fill (or a cell of no volume).
void report_filled_cell(Model& model, int jw, int i, int k, Real porosity, Real cell_volume, Real plant_volume) {
  auto& g = model.global;
  static const io::Format first("('Macrophytes leave no water in a cell on day ',F0.3,' at iteration ',I0)");
  static const io::Format second(
      "('Water body ',I0,', segment ',I0,', layer ',I0,': porosity ',E12.4,', plant volume ',E12.4,' m3 in a cell of ',E12.4,' m3')");
  write_error(model, first.record({g.JDAY, g.NIT}));
  write_error(model, second.record({jw, i, k, porosity, plant_volume, cell_volume}));
  g.END_MESSAGE = "Runtime error - see q5.err";
  g.FATAL_ERROR = true;
}

// Steps 4-5: the water fraction of every computed cell; false after
// reporting the first cell without water.
bool set_porosities(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& p = model.porosityc;
  auto& POROSITY = p.CELL_POROSITY;
  POROSITY.fill(1.0);
  bool water_left = true;
  over_active_segments(model, [&](int jw, int, int i) {
    if (!water_left) return;
    const int kt = g.KT;
    if (geomc.KB(i) < kt) return;  // no wet layer
    const auto porosity = [&](int k, Real cell_volume, auto plant_volume) {
      Real plants = 0.0;
      for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) plants += plant_volume(m);
      POROSITY(k, i) = (cell_volume - plants) / cell_volume;
      const bool water = std::isfinite(POROSITY(k, i)) && POROSITY(k, i) > 0.0;
      if (!water) report_filled_cell(model, jw, i, k, POROSITY(k, i), cell_volume, plants);
      return water;
    };
    water_left = porosity(kt, p.SURFACE_CELL_VOLUME(i), [&](int m) { return p.MACROPHYTE_SURFACE_VOLUME(i, m); });
    for (int k = kt + 1; water_left && k <= geomc.KB(i); ++k) {
      water_left = porosity(k, p.POROSITY_CELL_VOLUME(k, i), [&](int m) { return p.MACROPHYTE_VOLUME(k, i, m); });
    }
  });
  return water_left;
}

// Steps 6-7: the wet layers take the porosity of their cell, those from the
// surface down to KT that of the surface column; the boundary layers of the
// branch's segments copy the layer next to them. The end segments US-1 and
// DS+1 are left to the derived geometry, which takes their layers 1..L-1
// from their neighbours: copying their own widths here as well would carry
// the last call's narrowing into layer L, and two calls on the same plants
// would no longer give the same grid.
void narrow_widths(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  auto& B = geomc.LAYER_WIDTH;
  const auto& B0 = model.porosityc.INITIAL_LAYER_WIDTH;
  const auto& POROSITY = model.porosityc.CELL_POROSITY;
  const auto& KB = geomc.KB;
  over_active_segments(model, [&](int, int, int i) {
    for (int k = geomc.KTI(i); k <= KB(i); ++k) B(k, i) = POROSITY(std::max(k, g.KT), i) * B0(k, i);
  });
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    for (int i = geomc.US(jb); i <= geomc.DS(jb); ++i) {
      if (KB(i) < 1) continue;  // a segment with no layer has no width to copy
      B(1, i) = B(2, i);
      for (int k = KB(i) + 1; k <= g.LAYER_COUNT; ++k) B(k, i) = B(KB(i), i);
    }
  }
}

// Step 9: the new-level areas of the cells below the surface cell follow the
// narrowed ones. The hydrodynamics recompute only the surface cell's new
// level, and the end of the step makes the new level current: left
// unnarrowed, these copies would undo the narrowing below the surface at the
// end of the step, and the constituent transport, which carries the old
// cell's content (old area) into the new one (new area), would scale every
// concentration of a planted cell by its porosity at each narrowing.
void narrow_new_level(Model& model) {
  const auto& g = model.global;
  auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        for (int k = kt + 1; k <= g.LAYER_COUNT - 1; ++k) geomc.LAYER_AREA_NEW(k, i) = geomc.LAYER_AREA(k, i);
        if (i == geomc.DS(jb) + 1) continue;  // its faces below the surface are not derived
        for (int k = kt + 1; k <= g.LAYER_COUNT; ++k) geomc.BHR1(k, i) = geomc.BHR2(k, i);
      }
    }
  }
}

// The narrowed area of the surface cell of segment i at the water level the
// step's hydrodynamics left, by the rule of their surface geometry.
Real narrowed_surface_area(Model& model, int jw, int jb, int kt, int i) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  if (!model.logicc.TRAPEZOIDAL_LAYERS(jw)) return grid::rectangular_surface_area(model, jw, jb, kt, i);
  Real area = 0.0, width = 0.0;
  g.JW = jw;
  g.SEGMENT_INDEX = i;
  GRID_AREA1(model, geomc.LAYER_TOP_ELEVATION(kt, i) - geomc.Z(i), geomc.LAYER_TOP_ELEVATION(kt + 1, i), area, width);
  return area;
}

}  // namespace

bool POROSITY(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  take_reference_volumes(model);                                                          // 1
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {                                          // 2
    geomc.BRANCH_SLOPE_COSINE(jb) = std::cos(geomc.BRANCH_ANGLE(jb));
  }
  over_active_segments(model, [&](int, int jb, int i) { set_plant_volumes(model, jb, i); });  // 3
  if (!set_porosities(model)) return false;                                              // 4-5
  narrow_widths(model);                                                                   // 6-7
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {                                      // 8
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      g.UPSTREAM_SEGMENT = geomc.US(jb);
      g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
      narrowed_branch_geometry(model);
    }
  }
  narrow_new_level(model);                                                                // 9
  return true;
}

bool narrow_at_start_up(Model& model) {
  // The balances' start sums are formed by the driver from the narrowed
  // cells the run starts with.
  return POROSITY(model);
}

bool narrow_within_step(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  const auto& C = model.kinetic.CONCENTRATION_NEW;
  const auto& T1 = model.trans.T1;
  const auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  // The narrowing keeps the concentrations and temperatures the step has
  // given the cells and so takes water, its heat and its content away with
  // the room the plants fill (or gives them back), in every cell, the
  // surface cell and those below it: the content and heat of the cells the
  // end of the step makes current are booked before and after it.
  book_branch_contents(model, C, AREA_NEW, 0, -1.0);
  book_branch_heat(model, T1, AREA_NEW, -1.0);
  auto& pending = model.porosityc.PENDING_NARROWING_VOLUME;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      pending(jb) -= water_below_surface(model, jw, jb, AREA_NEW);
    }
  }
  if (!POROSITY(model)) return false;
  // The surface cells take their narrowed area at the new level, as the
  // cells below have theirs; the water of every cell is no flow, and the
  // next volume balance books it.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      Real water = water_below_surface(model, jw, jb, AREA_NEW);  // m3
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        const Real area = narrowed_surface_area(model, jw, jb, kt, i);
        water += (area - geomc.LAYER_AREA_NEW(kt, i)) * geomc.DLX(i);
        geomc.LAYER_AREA_NEW(kt, i) = area;
        geomc.CELL_VOLUME(kt, i) = area * geomc.DLX(i);
      }
      pending(jb) += water;
    }
  }
  book_branch_contents(model, C, AREA_NEW, 0, 1.0);
  book_branch_heat(model, T1, AREA_NEW, 1.0);
  return true;
}

}  // namespace q5
