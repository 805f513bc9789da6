// The frame of the surface-layer adjustment: the decision scan of each water
// body, the repeated add or removal passes, the closing steps of every branch
// and the downstream head segments at the end of the call. H(K) below is
// LAYER_HEIGHT(K, JW); ZMAX the largest surface deviation Z of the water body.
#include "layers/layeraddsub.hpp"

#include <algorithm>

#include "kinetics/kinetic_rates.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "layers/internal_weirs.hpp"
#include "layers/layer_grid.hpp"
#include "layers/sloping_bottoms.hpp"
#include "layers/surface_layer_change.hpp"
#include "layers/upstream_segments.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "transport/geometric_transport_coefficients.hpp"

namespace q5 {
namespace {

constexpr Real kNoDeviation = -1000.0;  // m, below any surface deviation
constexpr Real kAddFraction = 0.85;     // of H(KT-1): first add decision
constexpr Real kAddAgainFraction = 0.8; // of H(KT-1): a further add in the same call
constexpr Real kRemoveFraction = 0.6;   // of H(KT): removal decision
constexpr Real kLowWaterFraction = 0.99;

// Largest Z over the computational segments of water body jw.
Real largest_deviation(const Model& model, int jw) {
  const auto& geo = model.geomc;
  Real zmax = kNoDeviation;
  for (int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb)
    for (int i = geo.CUS(jb); i <= geo.DS(jb); ++i) zmax = std::max(zmax, geo.Z(i));
  return zmax;
}

// The highest surface the grid of segment i holds (m). No layer is added
// above layer 2: a higher surface thickens layer 2, whose sides go on upward
// with the width of layer 2 (sloping sides with the middle width of layer 1),
// and a run may well stand in layer 1 or a little above it. A surface that
// stands higher above the top of layer 2 than the grid is deep leaves most of
// the water outside the layers (an inflow far larger than the water body).
Real grid_top(const Model& model, int i) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  return EL(2, i) + (EL(2, i) - EL(model.global.LAYER_COUNT, i));
}

// A surface above the top of the grid ends the run, naming the segment, its
// level, the limit and the day; false then.
bool surface_within_grid(Model& model, int i) {
  auto& g = model.global;
  const Real level = model.geomc.ELWS(i);
  const Real top = grid_top(model, i);
  if (!(level > top)) return true;
  static const io::Format message(
      "('Water surface of segment ',I0,' at ',F0.3,' m is above the top of the grid, ',F0.3,"
      "' m (the top of layer 2 raised by the depth of the grid), at day ',F0.3)");
  write_error(model, message.record({i, level, top, g.JDAY}));
  g.END_MESSAGE = "Runtime error - see q5.err";
  g.FATAL_ERROR = true;
  return false;
}

bool add_again(const Model& model, int jw, Real zmax) {
  const int kt = model.global.KT;
  return kt != 2 && zmax < -kAddAgainFraction * model.geomc.LAYER_HEIGHT(kt - 1, jw);
}

bool remove_again(const Model& model, int jw, Real zmax, int deepest_bottom) {
  const int kt = model.global.KT;
  return kt < deepest_bottom && zmax > kRemoveFraction * model.geomc.LAYER_HEIGHT(kt, jw);
}

// Step 1 of a pass: the notice, the new surface layer, cleared bottom marks
// and the weirs of the new surface.
void begin_pass(Model& model, int jw, bool add) {
  auto& g = model.global;
  auto& geo = model.geomc;
  static const io::Format add_notice(
      "(/1X,13('*'),1X,'   Add layer ',I0,' at Julian day = ',F0.3,'   NIT = ',I0,1X,' IZMIN =',I0,'*************')");
  static const io::Format subtract_notice(
      "(/1X,13('*'),1X,'Subtract layer ',I0,' at Julian day = ',F0.3,' NIT = ',I0,1X,' IZMIN =',I0,1X,'*************')");
  if (add)
    layers::write_snapshot_notice(model, jw, add_notice, {g.KT - 1, g.JDAY, g.NIT, geo.IZMIN(jw)});
  else
    layers::write_snapshot_notice(model, jw, subtract_notice, {g.KT, g.JDAY, g.NIT, geo.IZMIN(jw)});
  geo.WATER_BODY_SURFACE_LAYER(jw) += add ? -1 : 1;
  g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
  geo.BOTTOM_RAISED.fill(0);
  if (model.logicc.INTERNAL_WEIRS_PRESENT) layers::rederive_internal_weirs(model);
}

// Closing steps of a branch: rates of the changed cells and the active-cell
// count over UPSTREAM_SEGMENT..DOWNSTREAM_SEGMENT.
void close_branch(Model& model, bool add) {
  auto& g = model.global;
  auto& geo = model.geomc;
  if (g.CONSTITUENTS_ON) {
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
  }
  for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
    if (add) {
      geo.ONE_LAYER_SEGMENT(i) = geo.KB(i) == g.KT;
      ++geo.ACTIVE_CELL_COUNT;
    } else {
      --geo.ACTIVE_CELL_COUNT;
    }
  }
  if (add)
    geo.MAXIMUM_ACTIVE_CELLS = std::max(geo.MAXIMUM_ACTIVE_CELLS, geo.ACTIVE_CELL_COUNT);
  else
    geo.MINIMUM_ACTIVE_CELLS = std::min(geo.MINIMUM_ACTIVE_CELLS, geo.ACTIVE_CELL_COUNT);
}

bool same_water_body(const Model& model, int jb, int jjb) {
  const auto& geo = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const bool holds_jb = geo.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= geo.WATER_BODY_LAST_BRANCH(jw);
    const bool holds_jjb = geo.WATER_BODY_FIRST_BRANCH(jw) <= jjb && jjb <= geo.WATER_BODY_LAST_BRANCH(jw);
    if (holds_jb || holds_jjb) return holds_jb && holds_jjb;
  }
  return false;
}

void select_branch(Model& model, int jb) {
  auto& g = model.global;
  g.BRANCH_INDEX = jb;
  g.UPSTREAM_SEGMENT = model.geomc.CUS(jb);
  g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
}

void add_pass(Model& model, int jw) {
  auto& g = model.global;
  auto& geo = model.geomc;
  begin_pass(model, jw, true);
  for (int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    select_branch(model, jb);
    layers::add_surface_layer_to_branch(model, jb);
    g.BRANCH_LOOP_FIRST_SEGMENT = geo.US(jb);
    int u = geo.US(jb);
    if (geo.BRANCH_SLOPE(jb) == 0.0) {
      u = layers::new_upstream_segment(model, jb);
      g.BRANCH_LOOP_FIRST_SEGMENT = u;
    } else {
      layers::raise_placeholder_bottoms(model, jb);
    }
    // A rising surface only deepens the segments: the upstream end can only
    // move upstream.
    if (u < geo.CUS(jb)) layers::add_upstream_segments(model, jb, u);
    close_branch(model, true);
  }
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
}

// False after the fatal stop of a branch left without segments.
bool removal_pass(Model& model, int jw) {
  auto& g = model.global;
  auto& geo = model.geomc;
  begin_pass(model, jw, false);
  for (int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    select_branch(model, jb);
    layers::remove_surface_layer_from_branch(model, jb);
    if (geo.BRANCH_SLOPE(jb) != 0.0) layers::lower_dry_bottoms(model, jb);
    const int u = layers::new_upstream_segment(model, jb);
    for (int i = geo.US(jb); i <= geo.DS(jb); ++i) geo.ONE_LAYER_SEGMENT(i) = geo.KB(i) == g.KT;
    g.BRANCH_LOOP_FIRST_SEGMENT = u;
    // A falling surface only makes segments shallower: the upstream end can
    // only move downstream.
    if (u > geo.CUS(jb)) {
      if (!layers::remove_upstream_segments(model, jb, u)) return false;
    }
    close_branch(model, false);
  }
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  return true;
}

// The downstream head segment of a branch whose upstream end has moved past
// it follows that end, and comes back with it. In the same water body the
// branch's boundary segment beyond its last segment reaches down to the
// shallower of the branch's last segment and the head segment in use, as at
// set-up: kept at the bed of a junction fallen dry, the end would lose every
// layer of its outflow once the surface sank below that bed.
void follow_downstream_heads(Model& model) {
  auto& geo = model.geomc;
  auto& KB = geo.KB;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    const int segment = geo.DOWNSTREAM_HEAD_SEGMENT(jb);
    if (segment < 1) continue;
    for (int jjb = 1; jjb <= model.global.BRANCH_COUNT; ++jjb) {
      if (segment < geo.US(jjb) || segment > geo.DS(jjb)) continue;
      const int current = std::max(segment, geo.CUS(jjb));
      if (current != geo.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb) && same_water_body(model, jb, jjb)) {
        const int ds = geo.DS(jb);
        KB(ds + 1) = std::min(KB(ds), KB(current));
        geo.FACE_BOTTOM_LAYER(ds) = std::min(KB(ds), KB(ds + 1));
        geo.FACE_BOTTOM_LAYER(ds + 1) = geo.FACE_BOTTOM_LAYER(ds);
      }
      geo.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb) = current;
      break;
    }
  }
}

}  // namespace

void LAYERADDSUB(Model& model) {
  auto& g = model.global;
  auto& geo = model.geomc;
  static const io::Format low_water("('Low water in segment ',I0,' water surface deviation = ',F0.3,' at day ',F0.3)");
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    g.KT = geo.WATER_BODY_SURFACE_LAYER(jw);
    const int kt = g.KT;
    const auto& H = geo.LAYER_HEIGHT;

    // Decision scan: the deepest surface (first in branch order) and the
    // deepest bottom of the water body.
    Real zmax = kNoDeviation;
    int deepest_bottom = 2;
    int izmin_branch = 0;
    for (int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geo.CUS(jb); i <= geo.DS(jb); ++i) {
        if (!surface_within_grid(model, i)) return;
        if (geo.Z(i) > zmax) {
          geo.IZMIN(jw) = i;
          izmin_branch = jb;
        }
        zmax = std::max(zmax, geo.Z(i));
        deepest_bottom = std::max(deepest_bottom, geo.KB(i));
      }
    }
    geo.WATER_BODY_MAX_DEVIATION(jw) = zmax;
    const bool add = kt != 2 && zmax < -kAddFraction * H(kt - 1, jw);
    bool subtract = kt < deepest_bottom && zmax > kRemoveFraction * H(kt, jw);

    // Low water: the last layer above the bottom boundary layer of a
    // one-layer segment on a sloping branch stays.
    if (kt == g.LAYER_COUNT - 1 && subtract && izmin_branch > 0 && geo.BRANCH_SLOPE(izmin_branch) > 0.0 &&
        geo.ONE_LAYER_SEGMENT(geo.IZMIN(jw))) {
      if (zmax > kLowWaterFraction * H(kt, jw)) {
        layers::write_warning_line(model, low_water, {geo.IZMIN(jw), zmax, g.JDAY});
      }
      g.WARNING_WRITTEN = true;
      subtract = false;
    }
    model.logicc.SURFACE_LAYER_CHANGED(jw) = add || subtract;

    if (add) {
      do {
        add_pass(model, jw);
        zmax = largest_deviation(model, jw);
        geo.WATER_BODY_MAX_DEVIATION(jw) = zmax;
      } while (add_again(model, jw, zmax));
    }
    if (subtract) {
      do {
        if (!removal_pass(model, jw)) return;
        zmax = largest_deviation(model, jw);
        geo.WATER_BODY_MAX_DEVIATION(jw) = zmax;
      } while (remove_again(model, jw, zmax, deepest_bottom));
    }
  }
  follow_downstream_heads(model);
}

}  // namespace q5
