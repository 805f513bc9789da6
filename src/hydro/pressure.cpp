/*
 * Works out the pressure, slope and density terms of the current branch, which the caller selects
 * through JW, KT and BRANCH_INDEX. The cell pressures must be formed first, because the pressure
 * gradient of a face is the difference between the columns on its two sides. The slope term and
 * the area-over-density sums do not read the pressures. Each face i lies between segments i and
 * i+1, so the columns of both must hold current values.
 */
#include "hydro/pressure.hpp"

#include "core/layer_column.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Sum over the layers KT..FACE_BOTTOM_LAYER(i) of face i of the two cells' area over density.
Real face_area_over_density(const Model& model, int i) {
  const LayerColumn<const Real, 2> A_here(model.geomc.LAYER_AREA, i), A_next(model.geomc.LAYER_AREA, i + 1);
  const LayerColumn<const Real, 2> RHO_here(model.main.WATER_DENSITY, i), RHO_next(model.main.WATER_DENSITY, i + 1);
  Real sum = 0.0;
  // A face whose bottom lies above KT has no layers here and gives 0. With areas 200 and 300 and
  // both densities 1000, one layer adds 0.2 + 0.3 = 0.5.
  for (int k = model.global.KT; k <= model.geomc.FACE_BOTTOM_LAYER(i); ++k) {
    sum += A_next(k) / RHO_next(k) + A_here(k) / RHO_here(k);
  }
  return sum;
}

}  // namespace

void hydrostatic_pressure(Model& model) {
  const auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const auto& RHO = model.main.WATER_DENSITY;
  auto& P = model.main.HYDROSTATIC_PRESSURE;
  const Real weight = GRAVITY * model.geomc.BRANCH_SLOPE_COSINE(g.BRANCH_INDEX);
  const int kt = g.KT;
  const LayerColumn<const Real, 2> H_jw(H, g.JW);
  // each layer's pressure from the one above, carried down the column
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT; ++i) {
    const LayerColumn<Real, 2> P_i(P, i);
    const LayerColumn<const Real, 2> RHO_i(RHO, i);
    // Layer kt-1 is read but not set here, so a nonzero value there shifts the whole column.
    Real above = P_i(kt - 1);
    for (int k = kt; k <= KB(i); ++k) {
      // The full layer height is added, so P belongs to the bottom of layer k: density 1000,
      // weight 9.8 and height 2 add 19600.
      above = above + RHO_i(k) * weight * H_jw(k);
      P_i(k) = above;
    }
  }
}

void pressure_gradient_terms(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& P = model.main.HYDROSTATIC_PRESSURE;
  const auto& BHR2 = geomc.BHR2;
  const auto& MEAN_WIDTH = geomc.SURFACE_LAYER_MEAN_WIDTH;
  auto& HPG = model.main.PRESSURE_GRADIENT_TERM_A;
  const int kt = g.KT;
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT - 1; ++i) {
    const LayerColumn<const Real, 2> P_here(P, i), P_next(P, i + 1), BHR2_i(BHR2, i);
    const LayerColumn<Real, 2> HPG_i(HPG, i);
    const Real f = geomc.DENSITY_GRADIENT_FACTOR(i);
    // The surface layer takes only the difference at its bottom; a deeper layer adds those at its
    // top and bottom, so 10 and 14 count as 24, not as their mean.
    HPG_i(kt) = 0.5 * (MEAN_WIDTH(i) + MEAN_WIDTH(i + 1)) * f * geomc.LAYER_HEIGHT(kt, g.JW) * (P_next(kt) - P_here(kt));
    for (int k = kt + 1; k <= geomc.FACE_BOTTOM_LAYER(i); ++k) {
      HPG_i(k) = BHR2_i(k) * f * ((P_next(k - 1) - P_here(k - 1)) + (P_next(k) - P_here(k)));
    }
  }
}

void channel_slope_terms(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& BHR2 = geomc.BHR2;
  const auto& MEAN_WIDTH = geomc.SURFACE_LAYER_MEAN_WIDTH;
  auto& GRAV = model.main.CHANNEL_SLOPE_GRAVITY_TERM;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const Real weight = GRAVITY * geomc.BRANCH_HYDRAULIC_ANGLE_SINE(jb);
  // Both end faces are filled whether or not the branch has heads, and down to KB(i) rather than
  // the face bottom, the range over which the segment sums read them.
  for (int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb); ++i) {
    GRAV(kt, i) = 0.5 * (MEAN_WIDTH(i) + MEAN_WIDTH(i + 1)) * geomc.FACE_LAYER_THICKNESS(kt, i) * weight;
    for (int k = kt + 1; k <= geomc.KB(i); ++k) GRAV(k, i) = BHR2(k, i) * weight;
  }
}

void area_over_density_sums(Model& model) {
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  auto& AREA_OVER_DENSITY = model.main.FACE_AREA_OVER_DENSITY_SUM;
  const int jb = model.global.BRANCH_INDEX;
  const int cus = geomc.CUS(jb);
  const int ds = geomc.DS(jb);
  for (int i = cus - 1; i <= ds + 1; ++i) AREA_OVER_DENSITY(i) = 0.0;
  // Empty for a branch of one segment, where only head faces can contribute; an end face without a
  // head boundary keeps its zero.
  for (int i = cus; i <= ds - 1; ++i) AREA_OVER_DENSITY(i) += face_area_over_density(model, i);
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) AREA_OVER_DENSITY(cus - 1) += face_area_over_density(model, cus - 1);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) AREA_OVER_DENSITY(ds) += face_area_over_density(model, ds);
}

}  // namespace q5
