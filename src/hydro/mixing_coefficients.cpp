#include "hydro/mixing_coefficients.hpp"

#include <algorithm>
#include <utility>

#include "core/layer_column.hpp"
#include "mixing/calculate_az.hpp"
#include "mixing/closure_words.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real VISCOSITY_FLOOR = 1.4e-6;     // m2/s
constexpr Real DIFFUSIVITY_FLOOR = 1.4e-7;   // m2/s
constexpr Real QUICKEST_CAP = 0.01;          // m2/s, largest diffusivity of the vertical transport scheme
constexpr Real CONVECTIVE_DIFFUSIVITY = 1000.0;  // m2/s, mixes an unstable pair of cells at once

// Step 3: the k-epsilon viscosity is a cell value; the faces take the mean of
// the two segments, 1.4e-6 at the face bottom.
void move_viscosity_to_faces(Model& model, int first, int last) {
  const auto& g = model.global;
  const auto& KBMIN = model.geomc.FACE_BOTTOM_LAYER;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& FACE = model.eddy.FACE_EDDY_VISCOSITY;
  const int kmx = g.LAYER_COUNT;
  for (int k = 1; k <= kmx; ++k) FACE(k, last - 1) = AZ(k, last - 1);
  for (int i = first; i <= last - 2; ++i) {
    for (int k = g.KT; k <= KBMIN(i); ++k) FACE(k, i) = 0.5 * (AZ(k, i) + AZ(k, i + 1));
    AZ(KBMIN(i), i) = VISCOSITY_FLOOR;
  }
  for (int i = first; i <= last - 1; ++i) {
    for (int k = g.KT; k <= kmx - 1; ++k) AZ(k, i) = FACE(k, i);
  }
}

// Step 4: no mixing across the layers an internal weir blocks, nor at the
// interface above them.
void close_weir_interfaces(Model& model) {
  const auto& st = model.structures;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  for (int n = 1; n <= model.global.INTERNAL_WEIR_COUNT; ++n) {
    const int s = st.INTERNAL_WEIR_SEGMENT(n);
    for (int k = std::max(1, st.INTERNAL_WEIR_TOP_LAYER(n) - 1); k <= st.INTERNAL_WEIR_BOTTOM_LAYER(n); ++k) AZ(k, s) = 0.0;
  }
}

// Steps 5-6: the cell diffusivities of column i (not the last of the loop)
// from the diffusivities of its faces i-1 and i, and from the column above
// where the bed deepens no further.
void form_cell_diffusivity(Model& model, int i, int first, bool two_equation) {
  const auto& KB = model.geomc.KB;
  const int kbmin = model.geomc.FACE_BOTTOM_LAYER(i);
  const bool deepening = i == first || KB(i - 1) < KB(i);
  const LayerColumn<const Real, 2> DZ_i(model.eddy.VERTICAL_EDDY_DIFFUSIVITY, i);
  const LayerColumn<Real, 2> TDZ_i(model.trans.CELL_VERTICAL_DIFFUSIVITY, i);
  for (int k = model.global.KT; k <= KB(i) - 1; ++k) {
    if (k >= kbmin) {
      TDZ_i(k) = deepening ? DIFFUSIVITY_FLOOR : model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i - 1);
    } else if (!two_equation) {
      TDZ_i(k) = i == first ? DZ_i(k) : 0.5 * (model.eddy.VERTICAL_EDDY_DIFFUSIVITY(k, i - 1) + DZ_i(k));
    }
  }
}

// The last column of the loop takes the values of the one before it.
void form_last_cell_diffusivity(Model& model, int last, bool two_equation) {
  const auto& DZ = model.eddy.VERTICAL_EDDY_DIFFUSIVITY;
  auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  for (int k = model.global.KT; k <= model.geomc.KB(last) - 1; ++k)
    TDZ(k, last) = two_equation ? TDZ(k, last - 1) : DZ(k, last - 1);
}

}  // namespace

void branch_mixing_coefficients(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  const int first = g.BRANCH_LOOP_FIRST_SEGMENT;
  const int last = g.BRANCH_LOOP_LAST_SEGMENT;
  const int kt = g.KT;
  const bool two_equation = mixing::two_equation_closure(model.eddy.EDDY_VISCOSITY_OPTION(g.JW));

  model.eddy.EDDY_VISCOSITY_FIRST_SEGMENT(g.JW) = first;
  model.eddy.EDDY_VISCOSITY_LAST_SEGMENT(g.JW) = last;
  for (int i = first; i <= last - 1; ++i) {
    g.SEGMENT_INDEX = i;
    CALCULATE_AZ(model);
    const auto& tesk = model.teskvars;
    if (tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_DIAGENESIS_ON && tesk.TESK_BUBBLE_MIXING_ON) {
      TESKBUBBLESTURBULENCE(model);  // the mixing by rising gas bubbles
    }
    const bool shallow_face = KBMIN(i) <= kt + 1 && KBMIN(i) < KB(i);
    if (shallow_face) {
      AZ(KBMIN(i), i) = VISCOSITY_FLOOR;
      TDZ(KBMIN(i), i) = DIFFUSIVITY_FLOOR;
    }
    // An algebraic closure leaves the diffusivities of faces i-1 and i final
    // here (the weirs close viscosities only): column i takes its cell
    // values while they are at hand.
    if (!two_equation) form_cell_diffusivity(model, i, first, false);
  }
  if (two_equation) move_viscosity_to_faces(model, first, last);
  if (model.logicc.INTERNAL_WEIRS_PRESENT) close_weir_interfaces(model);
  // the k-epsilon cell values of the last column are copied before the
  // columns above it change
  form_last_cell_diffusivity(model, last, two_equation);
  if (two_equation) {
    for (int i = first; i <= last - 1; ++i) form_cell_diffusivity(model, i, first, true);
  }
}

void finish_cell_diffusivities(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& KB = geomc.KB;
  const auto& RHO = model.main.WATER_DENSITY;
  auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  auto& QUICKEST = model.trans.QUICKEST_VERTICAL_DIFFUSIVITY;
  // The columns of a branch, its head segments included; each visit covers
  // the interfaces KT..KB-1 of every column of every branch.
  const auto columns_of = [&](int jb) {
    const int first = logicc.UPSTREAM_HEAD_BOUNDARY(jb) ? geomc.CUS(jb) - 1 : geomc.CUS(jb);
    const int last = logicc.DOWNSTREAM_HEAD_BOUNDARY(jb) ? geomc.DS(jb) + 1 : geomc.DS(jb);
    return std::pair{first, last};
  };
  const auto each_column = [&](auto&& visit) {
    for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
      for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
        const auto [first, last] = columns_of(jb);
        for (int i = first; i <= last; ++i) visit(kt, KB(i) - 1, i);
      }
    }
  };
  const auto capped_copy = [&](int kt, int kb, int i) {
    const LayerColumn<const Real, 2> TDZ_i(TDZ, i);
    const LayerColumn<Real, 2> QUICKEST_i(QUICKEST, i);
    for (int k = kt; k <= kb; ++k) QUICKEST_i(k) = std::min(QUICKEST_CAP, TDZ_i(k));
  };
  const auto convective = [&](int kt, int kb, int i) {
    const LayerColumn<const Real, 2> RHO_i(RHO, i);
    const LayerColumn<Real, 2> TDZ_i(TDZ, i);
    for (int k = kt; k <= kb; ++k)
      if (RHO_i(k) > RHO_i(k + 1)) TDZ_i(k) = CONVECTIVE_DIFFUSIVITY;
  };
  // An end segment shared by two branches takes its capped copy before
  // either branch marks it convective: then two sweeps. Otherwise every
  // column is visited once, and takes both in one visit.
  bool shared = false;
  for (int jb = 1; jb <= g.BRANCH_COUNT && !shared; ++jb) {
    for (int other = jb + 1; other <= g.BRANCH_COUNT && !shared; ++other) {
      const auto [first, last] = columns_of(jb);
      const auto [other_first, other_last] = columns_of(other);
      shared = first <= other_last && other_first <= last;
    }
  }
  if (shared) {
    each_column(capped_copy);
    each_column(convective);
  } else {
    each_column([&](int kt, int kb, int i) {
      capped_copy(kt, kb, i);
      convective(kt, kb, i);
    });
  }
}

}  // namespace q5
