#include "hydro/first_pass.hpp"

#include <algorithm>

#include "hydro/branch_boundaries.hpp"
#include "hydro/mixing_coefficients.hpp"
#include "hydro/momentum_terms.hpp"
#include "hydro/pressure.hpp"
#include "hydro/wind.hpp"
#include "kinetics/aerate.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Every layer of the columns first..last of a cell array set to zero but
// the layers top..bottom(i) of the faces written_first..written_last, which
// the attempt assigns afresh before anything reads them. The columns follow
// one another in memory: below one written column and above the next the
// cells run on, so each gap is cleared as one block.
template <class Bottom>
void clear_around_faces(const Span<Real, 2>& cells, int layers, int first, int last, int top, int written_first,
                        int written_last, Bottom bottom) {
  if (layers < 1 || last < first) return;
  Real* gap = &cells(1, first);
  for (int i = std::max(first, written_first); i <= std::min(last, written_last); ++i) {
    const int kb = bottom(i);
    if (kb < top) continue;
    std::fill(gap, &cells(top, i), 0.0);
    gap = &cells(kb, i) + 1;
  }
  std::fill(gap, &cells(layers, last) + 1, 0.0);
}

// The term arrays of the attempt start at zero in every column of a branch,
// end segments included. Each term is assigned on its faces and layers by
// the pass of the branch before anything reads it, so only the cells around
// them are cleared. The ranges are those the momentum and pressure terms
// write:
//   BOTTOM_SHEAR_STRESS            every layer of the faces of the branch loop,
//   INTERNAL_SHEAR_STRESS and
//   PRESSURE_GRADIENT_TERM_A       KT..max(KT, Kb) of those faces,
//   MOMENTUM_ADVECTION_TERM and
//   MOMENTUM_DIFFUSION_TERM        KT..Kb of the faces CUS..DS-1,
//   VERTICAL_MOMENTUM_ADVECTION_TERM  KT..KB-1 of the faces CUS..DS-1,
//   CHANNEL_SLOPE_GRAVITY_TERM     KT..max(KT, KB) of the faces CUS-1..DS.
void clear_branch_terms(Model& model, int jb, int kt) {
  auto& m = model.main;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  const int kmx = model.global.LAYER_COUNT;
  const int first = geomc.CUS(jb) - 1;
  const int last = geomc.DS(jb) + 1;
  // the faces of the branch loop: the head faces too where the branch has heads
  const int loop_first = model.logicc.UPSTREAM_HEAD_BOUNDARY(jb) ? geomc.CUS(jb) - 1 : geomc.CUS(jb);
  const int loop_last = (model.logicc.DOWNSTREAM_HEAD_BOUNDARY(jb) ? geomc.DS(jb) + 1 : geomc.DS(jb)) - 1;
  const int cus = geomc.CUS(jb);
  const int ds = geomc.DS(jb);

  clear_around_faces(m.BOTTOM_SHEAR_STRESS, kmx, first, last, 1, loop_first, loop_last, [&](int) { return kmx; });
  clear_around_faces(m.INTERNAL_SHEAR_STRESS, kmx, first, last, kt, loop_first, loop_last,
                     [&](int i) { return std::max(kt, KBMIN(i)); });
  for (const Span<Real, 2>* terms : {&m.MOMENTUM_ADVECTION_TERM, &m.MOMENTUM_DIFFUSION_TERM})
    clear_around_faces(*terms, kmx, first, last, kt, cus, ds - 1, [&](int i) { return KBMIN(i); });
  clear_around_faces(m.VERTICAL_MOMENTUM_ADVECTION_TERM, kmx, first, last, kt, cus, ds - 1,
                     [&](int i) { return KB(i) - 1; });
  clear_around_faces(m.PRESSURE_GRADIENT_TERM_A, kmx, first, last, kt, loop_first, loop_last,
                     [&](int i) { return std::max(kt, KBMIN(i)); });
  clear_around_faces(m.CHANNEL_SLOPE_GRAVITY_TERM, kmx, first, last, kt, cus - 1, ds,
                     [&](int i) { return std::max(kt, KB(i)); });
}

void clear_terms(Model& model) {
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb)
      clear_branch_terms(model, jb, kt);
  }
}

void branch_first_pass(Model& model) {
  set_branch_boundaries(model);
  hydrostatic_pressure(model);
  pressure_gradient_terms(model);
  branch_wind_stress(model);
  add_junction_momentum(model);
  branch_mixing_coefficients(model);
  shear_and_friction(model);
  advection_and_diffusion(model);
  channel_slope_terms(model);
  area_over_density_sums(model);
  segment_sums(model);
}

}  // namespace

void hydro_first_pass(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  clear_terms(model);
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(g.JW);
    for (g.BRANCH_INDEX = geomc.WATER_BODY_FIRST_BRANCH(g.JW); g.BRANCH_INDEX <= geomc.WATER_BODY_LAST_BRANCH(g.JW);
         ++g.BRANCH_INDEX) {
      branch_first_pass(model);
    }
  }
  // The bubble plumes of the aeration devices mix their cells harder: once
  // per attempt, after every branch has formed its diffusivities and before
  // the capped copy and the convective value. The factors are one field over
  // the grid, so a call after each branch would multiply the cells of a
  // device again at every later branch's call, and its mixing would depend
  // on how the branches are numbered; with one branch the two are the same.
  if (aeration_active(model)) AERATE_APPLY_MULTIPLIER(model);
  finish_cell_diffusivities(model);
}

}  // namespace q5
