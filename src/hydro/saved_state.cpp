#include "hydro/saved_state.hpp"

#include <algorithm>

#include "core/layer_column.hpp"
#include "mixing/turbulence_state.hpp"
#include "sediment/tesk_bed_model.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The sediment bed releases pore water in every attempt.
bool bed_model_runs(const Model& model) {
  const auto& tesk = model.teskvars;
  return tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_BED_MODEL_ON;
}

template <class T, int R>
void copy_whole(const Span<T, R>& from, const Span<T, R>& to) {
  std::copy(from.begin(), from.end(), to.begin());
}

// Calls column(kt, kb, i) for the active cells of every branch: segments
// CUS(JB)-1..DS(JB)+1, layers kt = KT..kb = KB(I).
template <class Column>
void for_active_columns(Model& model, Column&& column) {
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb) + 1; ++i) column(kt, geomc.KB(i), i);
  }
}

// Layers kt..kb of column i of `from` into the same cells of `to`: one
// block, the layers of a column lying next to each other.
void copy_layers(const Span<Real, 2>& from, const Span<Real, 2>& to, int kt, int kb, int i) {
  if (kb < kt) return;
  const LayerColumn<const Real, 2> source(from, i);
  const LayerColumn<Real, 2> target(to, i);
  std::copy(&source(kt), &source(kb) + 1, &target(kt));
}

// Macrophyte state of the column layers of cell (k,i): previous-level copy
// taken (save) or put back (restore).
void save_macrophytes(Model& model) {
  auto& mc = model.macrophytec;
  const auto& geomc = model.geomc;
  const int layers = model.global.LAYER_COUNT;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int m = 1; m <= model.global.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mc.MACROPHYTE_ON(jw, m)) continue;
      for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
        for (int i = geomc.US(jb); i <= geomc.DS(jb); ++i)
          for (int k = kt; k <= geomc.KB(i); ++k) {
            mc.MACROPHYTE_CONCENTRATION_PREVIOUS(k, i, m) = mc.MACROPHYTE_CONCENTRATION(k, i, m);
            for (int kk = 1; kk <= layers; ++kk) {
              mc.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS(kk, k, i, m) = mc.MACROPHYTE_COLUMN_CONCENTRATION(kk, k, i, m);
              mc.MACROPHYTE_COLUMN_MASS_PREVIOUS(kk, k, i, m) = mc.MACROPHYTE_COLUMN_MASS(kk, k, i, m);
            }
          }
    }
  }
}

void restore_macrophytes(Model& model) {
  auto& mc = model.macrophytec;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int m = 1; m <= model.global.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mc.MACROPHYTE_ON(jw, m)) continue;
      for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
        for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
          const int k0 = mc.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? geomc.KTI(i) : geomc.KTI(i) + 1;
          for (int k = kt; k <= geomc.KB(i); ++k) {
            mc.MACROPHYTE_CONCENTRATION(k, i, m) = mc.MACROPHYTE_CONCENTRATION_PREVIOUS(k, i, m);
            for (int kk = k0; kk <= geomc.KB(i); ++kk) {
              mc.MACROPHYTE_COLUMN_CONCENTRATION(kk, k, i, m) = mc.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS(kk, k, i, m);
              mc.MACROPHYTE_COLUMN_MASS(kk, k, i, m) = mc.MACROPHYTE_COLUMN_MASS_PREVIOUS(kk, k, i, m);
            }
          }
        }
    }
  }
}

// The water surface, the continuity flows and the new-level surface row that
// the second pass rewrites (segments CUS-1..DS+1 of every branch, layer KT)
// put back to the level in force, as the end-of-step update left them: the
// next attempt starts from the same surface as an attempt accepted at once.
void restore_surface_in_force(Model& model) {
  auto& geomc = model.geomc;
  copy_whole(geomc.SAVED_WATER_SURFACE_ELEVATION, geomc.ELWS);
  copy_whole(model.main.SAVED_CONTINUITY_FLOW, model.main.QC);
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        geomc.H1(kt, i) = geomc.H2(kt, i);
        geomc.LAYER_AREA_NEW(kt, i) = geomc.LAYER_AREA(kt, i);
        geomc.CENTRE_DISTANCE_NEW(kt, i) = geomc.CENTRE_DISTANCE(kt, i);
        geomc.BHR1(kt, i) = geomc.BHR2(kt, i);
      }
  }
}

}  // namespace

void save_step_state(Model& model) {
  auto& geomc = model.geomc;
  auto& main = model.main;
  copy_whole(geomc.Z, geomc.SZ);
  copy_whole(geomc.KTI, geomc.SAVED_SEGMENT_SURFACE_LAYER);
  copy_whole(geomc.SURFACE_LAYER_MEAN_WIDTH, geomc.SAVED_SURFACE_LAYER_MEAN_WIDTH);
  for_active_columns(model, [&](int kt, int kb, int i) {
    copy_layers(geomc.CENTRE_DISTANCE, geomc.SAVED_CENTRE_DISTANCE, kt, kb, i);
    copy_layers(geomc.FACE_LAYER_THICKNESS, geomc.SAVED_FACE_LAYER_THICKNESS, kt, kb, i);
    copy_layers(main.VERTICAL_VELOCITY, main.SAVED_VERTICAL_VELOCITY, kt, kb, i);
    copy_layers(main.U, main.SU, kt, kb, i);
    copy_layers(main.VERTICAL_EDDY_VISCOSITY, main.SAVED_VERTICAL_EDDY_VISCOSITY, kt, kb, i);
  });
  save_macrophytes(model);
  save_turbulence_state(model);
  if (bed_model_runs(model)) save_pore_water_release_state(model);
  save_surface_in_force(model);
}

void save_surface_in_force(Model& model) {
  auto& geomc = model.geomc;
  copy_whole(geomc.ELWS, geomc.SAVED_WATER_SURFACE_ELEVATION);
  copy_whole(model.main.QC, model.main.SAVED_CONTINUITY_FLOW);
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i)
        geomc.SAVED_SURFACE_CELL_WIDTH(i) = geomc.SURFACE_WIDTH(kt, i);
  }
}

void restore_saved_state(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  auto& main = model.main;

  // 1. The saved copies.
  copy_whole(geomc.SZ, geomc.Z);
  copy_whole<Real, 2>(main.SU, main.U);
  copy_whole<Real, 2>(main.SAVED_VERTICAL_VELOCITY, main.VERTICAL_VELOCITY);
  copy_whole<Real, 2>(main.SAVED_VERTICAL_EDDY_VISCOSITY, main.VERTICAL_EDDY_VISCOSITY);
  copy_whole(geomc.SAVED_CENTRE_DISTANCE, geomc.CENTRE_DISTANCE);
  copy_whole(geomc.SAVED_FACE_LAYER_THICKNESS, geomc.FACE_LAYER_THICKNESS);
  copy_whole(geomc.SAVED_SEGMENT_SURFACE_LAYER, geomc.KTI);
  copy_whole(geomc.SAVED_SURFACE_LAYER_MEAN_WIDTH, geomc.SURFACE_LAYER_MEAN_WIDTH);
  // 2. The sources of the attempt are rebuilt by the next one.
  main.CELL_SOURCE_FLOW.fill(0.0);
  // 3. The sediment bed's pore water adds its heat afresh in the next attempt.
  if (bed_model_runs(model)) model.trans.HEAT_SOURCE_SINK.fill(0.0);
  // 4. Bottom friction of the attempt.
  main.BOTTOM_SHEAR_STRESS.fill(0.0);
  // 5. The reduced step.
  g.LAST_DLT = g.DLT;
  // 6. Surface cells of the old surface.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        geomc.CELL_VOLUME(kt, i) = geomc.LAYER_AREA(kt, i) * geomc.DLX(i);
        // sloping sides: the width at the surface in force, which the
        // layer's own width is not
        geomc.SURFACE_WIDTH(kt, i) = model.logicc.TRAPEZOIDAL_LAYERS(jw) ? geomc.SAVED_SURFACE_CELL_WIDTH(i)
                                                                         : geomc.LAYER_WIDTH(geomc.KTI(i), i);
      }
  }
  // 7. Start value of the next stable-step search.
  g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
  // 8. The pipe solver's state before its work of the attempt.
  if (model.logicc.PIPES_PRESENT) {
    auto& s = model.structures;
    copy_whole(s.SAVED_PIPE_NODE_ELEVATION, s.PIPE_NODE_ELEVATION);
    copy_whole(s.SAVED_PIPE_NODE_VELOCITY, s.PIPE_NODE_VELOCITY);
    copy_whole(s.SAVED_PIPE_NODE_VELOCITY_START, s.PIPE_NODE_VELOCITY_START);
    copy_whole(s.SAVED_PIPE_NODE_ELEVATION_START, s.PIPE_NODE_ELEVATION_START);
    copy_whole(s.SAVED_PIPE_SOLVER_TIME_STEP, s.PIPE_SOLVER_TIME_STEP);
    copy_whole(s.SAVED_PIPE_DISCHARGE_PREVIOUS, s.PIPE_DISCHARGE_PREVIOUS);
  }
  // 9. Macrophytes.
  restore_macrophytes(model);
  // The closures' own state of the attempt (k-epsilon, wall friction).
  restore_turbulence_state(model);
  // The pore water the rejected attempt released is released again.
  if (bed_model_runs(model)) restore_pore_water_release_state(model);
  // 10. The surface of the level in force, which the next attempt's sources,
  //     structures and closures read before its second pass rewrites it.
  restore_surface_in_force(model);
}

}  // namespace q5
