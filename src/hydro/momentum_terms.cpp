#include "hydro/momentum_terms.hpp"

#include <cmath>
#include <vector>

#include "core/layer_column.hpp"
#include "mixing/friction_factor.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Weight 1 of the upstream value when the mean velocity is downstream (or zero).
Real upwind_weight(Real mean) { return mean >= 0.0 ? 1.0 : 0.0; }

void shear_and_friction_of_face(Model& model, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int kt = g.KT;
  const int kb = geomc.FACE_BOTTOM_LAYER(i);
  const int kti = geomc.KTI(i);
  // the columns of face i (AVH_next: the centre distances of segment i+1;
  // H: the layer heights of the water body)
  const LayerColumn<const Real, 2> A(geomc.FACE_WIDTH, i), H2(geomc.H2, i), BHR2(geomc.BHR2, i);
  const LayerColumn<const Real, 2> FLT(geomc.FACE_LAYER_THICKNESS, i), AVH(geomc.CENTRE_DISTANCE, i);
  const LayerColumn<const Real, 2> AVH_next(geomc.CENTRE_DISTANCE, i + 1), H(geomc.LAYER_HEIGHT, jw);
  const LayerColumn<const Real, 2> U(model.main.U, i), AZ(model.main.VERTICAL_EDDY_VISCOSITY, i);
  const LayerColumn<const Real, 2> DECAY(model.main.WIND_SHEAR_DEPTH_DECAY, i);
  const LayerColumn<Real, 2> SHEAR(model.main.INTERNAL_SHEAR_STRESS, i), FRICTION(model.main.BOTTOM_SHEAR_STRESS, i);
  const Real wind = model.surfhe.WIND_SHEAR_ALONG_CHANNEL(i);
  const bool explicit_viscosity = !model.logicc.IMPLICIT_VERTICAL_VISCOSITY(jw);
  const auto drag = [&](int k) { return U(k) * std::fabs(U(k)); };
  // A Chezy water body has one factor for every layer of the face, worked
  // out once; a Manning factor depends on each layer's hydraulic radius,
  // given as `radius()` and worked out only then.
  const bool manning = model.logicc.MANNING_FRICTION(jw);
  const Real chezy_factor = manning ? 0.0 : mixing::friction_factor(model, jw, i, 0.0);
  const auto factor = [&](int k, auto&& radius) {
    return manning ? mixing::cell_friction_factor(model, jw, k, i, radius()) : chezy_factor;
  };

  // 1-2: stress at the top of each layer
  SHEAR(kt) = wind * A(kti);
  for (int k = kt + 1; k <= kb; ++k) {
    SHEAR(k) = DECAY(k - 1) * wind * A(k);
    if (explicit_viscosity) {
      SHEAR(k) += (A(k - 1) + A(k)) * AZ(k - 1) * 0.5 * (U(k - 1) - U(k)) / (0.5 * (AVH(k - 1) + AVH_next(k - 1)));
    }
  }
  for (int k = 1; k <= g.LAYER_COUNT; ++k) FRICTION(k) = 0.0;

  // 3-6: friction on the wetted perimeter of each layer
  // A segment of one layer has the bed below its surface layer: the bed width
  // belongs to the wetted perimeter of the hydraulic radius as of the stress
  // (below a one-layer segment the grid repeats the bottom width, and the
  // difference of widths would leave only the two sides, R = B/2).
  const bool one_layer = geomc.ONE_LAYER_SEGMENT(i);
  const Real surface_perimeter = one_layer ? A(kti) + 2.0 * FLT(kt) : A(kti) - A(kt + 1) + 2.0 * FLT(kt);
  const Real surface_factor = factor(kt, [&] { return BHR2(kt) / surface_perimeter; });
  if (one_layer) {
    FRICTION(kt) = surface_factor * surface_perimeter * drag(kt) + SHEAR(kt + 1);
  } else {
    FRICTION(kt) = surface_factor * surface_perimeter * drag(kt);
    for (int k = kt + 1; k <= kb - 1; ++k) {
      const Real perimeter = A(k) - A(k + 1) + 2.0 * H(k);
      FRICTION(k) = factor(k, [&] { return BHR2(k) / perimeter; }) * perimeter * drag(k);
    }
    if (kb != kt) {
      const Real f = factor(kb, [&] { return BHR2(kb) / (2.0 * H(kb) + A(kb)); });
      const bool at_bed = kb == geomc.KB(i);
      const Real perimeter = at_bed ? 2.0 * H2(kb) + A(kb) : A(kb) - A(kb + 1) + 2.0 * H2(kb);
      FRICTION(kb) = f * perimeter * drag(kb);
    }
  }
  // 7-8: the stress of the interface below each layer, the wind at the face bottom
  for (int k = kt; k <= kb - 1; ++k) FRICTION(k) += SHEAR(k + 1);
  FRICTION(kb) += wind * DECAY(kb) * 0.5 * (A(kb) + A(kb - 1));
}

}  // namespace

void shear_and_friction(Model& model) {
  const auto& g = model.global;
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT - 1; ++i) shear_and_friction_of_face(model, i);
}

void advection_and_diffusion(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const auto& A = geomc.FACE_WIDTH;
  const auto& AREA = geomc.LAYER_AREA;
  const auto& DLX = geomc.DLX;
  const auto& DLXR = geomc.SEGMENT_CENTRE_DISTANCE;
  const auto& U = model.main.U;
  const auto& W = model.main.VERTICAL_VELOCITY;
  auto& ADMX = model.main.MOMENTUM_ADVECTION_TERM;
  auto& DM = model.main.MOMENTUM_DIFFUSION_TERM;
  auto& ADMZ = model.main.VERTICAL_MOMENTUM_ADVECTION_TERM;
  const Real viscosity = model.eddy.LONGITUDINAL_EDDY_VISCOSITY(jw);

  // The momentum carried and diffused through segment i+1 is the downstream
  // flux of face i and the upstream flux of face i+1: worked out once, on
  // face i, and kept for layers kt..known_bottom until face i+1 takes it.
  std::vector<Real> advected(g.LAYER_COUNT + 1), diffused(g.LAYER_COUNT + 1);
  int known_bottom = kt - 1;
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb) - 1; ++i) {
    // face i with its neighbours upstream (i-1) and downstream (i+1)
    const LayerColumn<const Real, 2> U_up(U, i - 1), U_i(U, i), U_down(U, i + 1);
    const LayerColumn<const Real, 2> AREA_i(AREA, i), AREA_down(AREA, i + 1), A_i(A, i);
    const LayerColumn<const Real, 2> W_i(W, i), W_down(W, i + 1);
    const LayerColumn<Real, 2> ADMX_i(ADMX, i), DM_i(DM, i), ADMZ_i(ADMZ, i);
    const Real dlxr = DLXR(i);
    const Real dlx = DLX(i);
    const Real dlx_down = DLX(i + 1);
    const int kb = geomc.FACE_BOTTOM_LAYER(i);
    for (int k = kt; k <= kb; ++k) {
      const Real um = U_up(k);
      const Real u0 = U_i(k);
      const Real up = U_down(k);
      const Real wr = upwind_weight(0.5 * (u0 + up));
      const Real advected_down = AREA_down(k) * 0.5 * (up + u0) * (wr * u0 + (1.0 - wr) * up);
      const Real diffused_down = (up - u0) * AREA_down(k) / dlx_down;
      Real advected_up = 0.0;
      Real diffused_up = 0.0;
      if (k <= known_bottom) {
        advected_up = advected[k];
        diffused_up = diffused[k];
      } else {
        const Real wl = upwind_weight(0.5 * (um + u0));
        advected_up = AREA_i(k) * 0.5 * (u0 + um) * (wl * um + (1.0 - wl) * u0);
        diffused_up = (u0 - um) * AREA_i(k) / dlx;
      }
      ADMX_i(k) = (advected_down - advected_up) / dlxr;
      DM_i(k) = (diffused_down - diffused_up) * viscosity / dlxr;
      advected[k] = advected_down;
      diffused[k] = diffused_down;
    }
    known_bottom = kb;
    for (int k = kt; k <= geomc.KB(i) - 1; ++k) {
      const Real w = W_i(k) + W_down(k);
      const Real gw = upwind_weight(0.5 * w);
      ADMZ_i(k) = 0.5 * (A_i(k) + A_i(k + 1)) * 0.5 * w * (gw * U_i(k) + (1.0 - gw) * U_i(k + 1));
    }
  }

  if (model.surfhe.ICE_OPTION_WORD(jw) == "    ONWB") {
    auto& QSS = model.main.CELL_SOURCE_FLOW;
    auto& ICE_MELT_FLOW = model.surfhe.ICE_MELT_FLOW;
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      QSS(kt, i) += ICE_MELT_FLOW(i);
      ICE_MELT_FLOW(i) = 0.0;
    }
  }
}

void segment_sums(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int cus = geomc.CUS(jb);
  const int ds = geomc.DS(jb);
  const Real dlt = g.DLT;
  const auto& KB = geomc.KB;
  const auto& BHR2 = geomc.BHR2;
  const auto& U = model.main.U;
  const auto& QSS = model.main.CELL_SOURCE_FLOW;
  const auto& UXBR = model.main.BRANCH_INFLOW_MOMENTUM;
  const auto& SHEAR = model.main.INTERNAL_SHEAR_STRESS;
  const auto& FRICTION = model.main.BOTTOM_SHEAR_STRESS;
  const auto& ADMX = model.main.MOMENTUM_ADVECTION_TERM;
  const auto& DM = model.main.MOMENTUM_DIFFUSION_TERM;
  const auto& HPG = model.main.PRESSURE_GRADIENT_TERM_A;
  const auto& GRAV = model.main.CHANNEL_SLOPE_GRAVITY_TERM;
  const auto& QOUT = model.structures.QOUT;
  auto& RHS = model.main.SURFACE_SYSTEM_RHS;
  auto& SUM = model.main.FACE_EXPLICIT_MOMENTUM_SUM;

  // explicit net outflow of segment i through its two faces, less its sources
  const auto net_outflow = [&](int k, int i) {
    return U(k, i) * BHR2(k, i) - U(k, i - 1) * BHR2(k, i - 1) - QSS(k, i) + (UXBR(k, i) - UXBR(k, i - 1)) * dlt;
  };
  // the terms of a head face, which has no advection or diffusion
  const auto head_face_terms = [&](int k, int i) { return SHEAR(k, i) - FRICTION(k, i) - HPG(k, i) + GRAV(k, i); };

  for (int i = cus - 1; i <= ds + 1; ++i) {
    RHS(i) = 0.0;
    SUM(i) = 0.0;
  }
  for (int i = cus; i <= ds - 1; ++i) {
    // the two sums of the column are carried in registers, added in layer order
    const LayerColumn<const Real, 2> U_i(U, i), U_up(U, i - 1), BHR2_i(BHR2, i), BHR2_up(BHR2, i - 1);
    const LayerColumn<const Real, 2> QSS_i(QSS, i), UXBR_i(UXBR, i), UXBR_up(UXBR, i - 1);
    const LayerColumn<const Real, 2> SHEAR_i(SHEAR, i), FRICTION_i(FRICTION, i), ADMX_i(ADMX, i), DM_i(DM, i);
    const LayerColumn<const Real, 2> HPG_i(HPG, i), GRAV_i(GRAV, i);
    Real rhs = RHS(i);
    Real sum = SUM(i);
    for (int k = kt; k <= KB(i); ++k) {
      rhs += U_i(k) * BHR2_i(k) - U_up(k) * BHR2_up(k) - QSS_i(k) + (UXBR_i(k) - UXBR_up(k)) * dlt;  // net_outflow(k, i)
      sum += SHEAR_i(k) - FRICTION_i(k) - ADMX_i(k) + DM_i(k) - HPG_i(k) + GRAV_i(k);
    }
    RHS(i) = rhs;
    SUM(i) = sum;
  }
  // the first segment: its upstream inflow is taken by the water-surface stage
  RHS(cus) = 0.0;
  for (int k = kt; k <= KB(cus); ++k) RHS(cus) += U(k, cus) * BHR2(k, cus) - QSS(k, cus) + UXBR(k, cus) * dlt;
  if (logicc.STRUCTURE_OUTFLOW_ON(jb) && cus == ds) {
    // A branch of one segment: the outlets are its downstream face and the
    // water-surface stage takes its upstream inflow, so each of its flows
    // counts once.
    RHS(ds) = 0.0;
    for (int k = kt; k <= KB(ds); ++k) RHS(ds) += -QSS(k, ds) + UXBR(k, ds) * dlt + QOUT(k, jb);
  } else if (logicc.STRUCTURE_OUTFLOW_ON(jb)) {
    // the outlets take the place of the downstream face
    for (int k = kt; k <= KB(ds); ++k) {
      RHS(ds) += -U(k, ds - 1) * BHR2(k, ds - 1) - QSS(k, ds) + (UXBR(k, ds) - UXBR(k, ds - 1)) * dlt + QOUT(k, jb);
    }
  }
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) {
    for (int k = kt; k <= KB(cus); ++k) {
      RHS(cus) -= U(k, cus - 1) * BHR2(k, cus - 1);
      SUM(cus - 1) += head_face_terms(k, cus - 1);
    }
  }
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) {
    for (int k = kt; k <= KB(ds); ++k) {
      RHS(ds) += net_outflow(k, ds);
      SUM(ds) += head_face_terms(k, ds);
    }
  }
}

}  // namespace q5
