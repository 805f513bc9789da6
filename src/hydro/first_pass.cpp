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

// Every layer of the columns first..last of a cell array set to zero: the
// columns follow one another in memory, so they are cleared as one block.
void clear_columns(const Span<Real, 2>& cells, int layers, int first, int last) {
  if (layers < 1 || last < first) return;
  std::fill(&cells(1, first), &cells(layers, last) + 1, 0.0);
}

// The term arrays of the attempt start at zero in every column of a branch,
// end segments included.
void clear_branch_terms(Model& model, int jb) {
  auto& m = model.main;
  const int kmx = model.global.LAYER_COUNT;
  const int first = model.geomc.CUS(jb) - 1;
  const int last = model.geomc.DS(jb) + 1;
  for (const Span<Real, 2>* terms :
       {&m.INTERNAL_SHEAR_STRESS, &m.BOTTOM_SHEAR_STRESS, &m.MOMENTUM_ADVECTION_TERM, &m.MOMENTUM_DIFFUSION_TERM,
        &m.VERTICAL_MOMENTUM_ADVECTION_TERM, &m.PRESSURE_GRADIENT_TERM_A, &m.CHANNEL_SLOPE_GRAVITY_TERM})
    clear_columns(*terms, kmx, first, last);
}

void clear_terms(Model& model) {
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) clear_branch_terms(model, jb);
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
