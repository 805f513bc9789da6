#include "hydro/velocity_update.hpp"

#include "core/tridiag.hpp"
#include "state/model.hpp"

namespace q5 {

void refresh_surface_pressure(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& RHO = model.main.WATER_DENSITY;
  const auto& H1 = geomc.H1;
  const auto& BHR2 = geomc.BHR2;
  const auto& KB = geomc.KB;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  const auto& BHRHO_WIDTH = geomc.SURFACE_LAYER_MEAN_WIDTH;
  const auto& G = geomc.DENSITY_GRADIENT_FACTOR;
  auto& P = model.main.HYDROSTATIC_PRESSURE;
  auto& HPG = model.main.PRESSURE_GRADIENT_TERM_B;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const Real cosa = geomc.BRANCH_SLOPE_COSINE(jb);

  g.BRANCH_LOOP_FIRST_SEGMENT = logicc.UPSTREAM_HEAD_BOUNDARY(jb) ? g.UPSTREAM_SEGMENT - 1 : g.UPSTREAM_SEGMENT;
  g.BRANCH_LOOP_LAST_SEGMENT = logicc.DOWNSTREAM_HEAD_BOUNDARY(jb) ? g.DOWNSTREAM_SEGMENT + 1 : g.DOWNSTREAM_SEGMENT;
  const int first = g.BRANCH_LOOP_FIRST_SEGMENT;
  const int last = g.BRANCH_LOOP_LAST_SEGMENT;

  for (int i = first; i <= last; ++i)
    for (int k = kt; k <= KB(i); ++k) P(k, i) = P(k - 1, i) + RHO(k, i) * GRAVITY * H1(k, i) * cosa;
  for (int i = first; i <= last - 1; ++i) {
    HPG(kt, i) = (BHRHO_WIDTH(i) + BHRHO_WIDTH(i + 1)) * G(i) * 0.5 *
                 (H1(kt, i + 1) * P(kt, i + 1) - H1(kt, i) * P(kt, i));
    for (int k = kt + 1; k <= KBMIN(i); ++k)
      HPG(k, i) = BHR2(k, i) * G(i) * (P(k - 1, i + 1) - P(k - 1, i) + P(k, i + 1) - P(k, i));
  }
}

namespace {

// Step 2: the outlet face carries the structure outflows.
void outlet_face(Model& model, int jb, int kt, int id) {
  auto& U = model.main.U;
  const auto& QOUT = model.structures.QOUT;
  const auto& BHR1 = model.geomc.BHR1;
  for (int k = kt; k <= model.geomc.KB(id); ++k) {
    // A layer without face area passes no outflow (and no 0/0 into U).
    U(k, id) = BHR1(k, id) > 0.0 ? QOUT(k, jb) / BHR1(k, id) : 0.0;
  }
}

// Step 3: head faces take the local forcing only (no advection, diffusion
// or junction momentum).
void head_face(Model& model, int face, int kt, int kb) {
  const auto& main = model.main;
  const auto& BHR1 = model.geomc.BHR1;
  const auto& BHR2 = model.geomc.BHR2;
  auto& U = model.main.U;
  const Real dlt = model.global.DLT;
  for (int k = kt; k <= kb; ++k) {
    const Real forcing = main.INTERNAL_SHEAR_STRESS(k, face) - main.BOTTOM_SHEAR_STRESS(k, face) -
                         main.PRESSURE_GRADIENT_TERM_B(k, face) + main.CHANNEL_SLOPE_GRAVITY_TERM(k, face);
    U(k, face) = (BHR2(k, face) * U(k, face) + dlt * forcing) / BHR1(k, face);
  }
}

// Step 4: interior faces.
void interior_faces(Model& model, int kt, int iu, int id) {
  const auto& main = model.main;
  const auto& geomc = model.geomc;
  const auto& BHR1 = geomc.BHR1;
  const auto& BHR2 = geomc.BHR2;
  const auto& H2 = geomc.H2;
  const auto& KBMIN = geomc.FACE_BOTTOM_LAYER;
  const auto& SB = main.BOTTOM_SHEAR_STRESS;
  const auto& ST = main.INTERNAL_SHEAR_STRESS;
  const auto& ADMX = main.MOMENTUM_ADVECTION_TERM;
  const auto& DM = main.MOMENTUM_DIFFUSION_TERM;
  const auto& ADMZ = main.VERTICAL_MOMENTUM_ADVECTION_TERM;
  const auto& HPG = main.PRESSURE_GRADIENT_TERM_B;
  const auto& GRAV = main.CHANNEL_SLOPE_GRAVITY_TERM;
  const auto& ADMX_JUNCTION = main.BRANCH_INFLOW_MOMENTUM;
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  const bool weirs = !WEIR.empty();
  auto& U = model.main.U;
  const Real dlt = model.global.DLT;
  for (int i = iu; i <= id - 1; ++i) {
    for (int k = kt; k <= KBMIN(i); ++k) {
      if (weirs && WEIR(k, i)) {
        U(k, i) = 0.0;
        continue;
      }
      U(k, i) = BHR2(k, i) * U(k, i) / BHR1(k, i) +
                dlt / BHR1(k, i) *
                    (ST(k, i) - SB(k, i) - ADMZ(k, i) + ADMZ(k - 1, i) - ADMX(k, i) + DM(k, i) - HPG(k, i) +
                     GRAV(k, i) + ADMX_JUNCTION(k, i) / H2(k, i));
    }
  }
}

// Coupling (m3/s) of the interface below layer j of face i: eddy viscosity
// x interface width / summed centre distances; a row takes it times DLT /
// its face area. The interface above the surface layer has neither face
// thickness nor area, and an interface may have no viscosity or distance at
// all: such terms couple nothing rather than entering the solve as 0/0.
Real interface_coupling(const Model& model, int j, int i) {
  const auto& geomc = model.geomc;
  const Real viscosity = model.main.VERTICAL_EDDY_VISCOSITY(j, i);
  const Real thickness = geomc.FACE_LAYER_THICKNESS(j, i);
  const Real distance = geomc.CENTRE_DISTANCE_NEW(j, i) + geomc.CENTRE_DISTANCE_NEW(j, i + 1);
  if (viscosity == 0.0 || !(distance > 0.0)) return 0.0;
  if (!(thickness > 0.0)) return viscosity * geomc.FACE_WIDTH(j + 1, i) / distance;
  return viscosity * (geomc.BHR1(j, i) + geomc.FACE_WIDTH(j + 1, i) * thickness) / (thickness * distance);
}

// Step 5: implicit vertical viscosity, one tridiagonal solve per face column.
void implicit_vertical_viscosity(Model& model, int kt, int first, int last) {
  auto& tv = model.tridiag_v;
  auto& AT = tv.VERTICAL_SYSTEM_LOWER;
  auto& VT = tv.VERTICAL_SYSTEM_DIAGONAL;
  auto& CT = tv.VERTICAL_SYSTEM_UPPER;
  auto& DT = tv.VERTICAL_SYSTEM_RHS;
  const auto& BHR1 = model.geomc.BHR1;
  const auto& KBMIN = model.geomc.FACE_BOTTOM_LAYER;
  auto& U = model.main.U;
  const Real dlt = model.global.DLT;

  for (int i = first; i <= last - 1; ++i)
    for (int k = kt; k <= KBMIN(i); ++k) AT(k, i) = VT(k, i) = CT(k, i) = DT(k, i) = 0.0;
  for (int i = first; i <= last - 1; ++i) {
    const int kb = KBMIN(i);
    if (kb < kt) continue;
    Real above = interface_coupling(model, kt - 1, i);
    for (int k = kt; k <= kb; ++k) {
      const Real below = interface_coupling(model, k, i);
      const Real r = BHR1(k, i) > 0.0 ? dlt / BHR1(k, i) : 0.0;
      AT(k, i) = -(r * above);
      CT(k, i) = -(r * below);
      VT(k, i) = 1.0 - AT(k, i) - CT(k, i);
      DT(k, i) = U(k, i);
      above = below;
    }
    TRIDIAG(column(AT, i), column(VT, i), column(CT, i), column(DT, i), kt, kb, column(U, i), tv.TRIDIAG_PIVOT,
            tv.TRIDIAG_REDUCED_RHS);
  }
}

}  // namespace

void update_velocities(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;

  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) outlet_face(model, jb, kt, id);
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) head_face(model, iu - 1, kt, geomc.KB(iu - 1));
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) head_face(model, id, kt, geomc.KB(id + 1));
  interior_faces(model, kt, iu, id);
  if (logicc.IMPLICIT_VERTICAL_VISCOSITY(jw))
    implicit_vertical_viscosity(model, kt, g.BRANCH_LOOP_FIRST_SEGMENT, g.BRANCH_LOOP_LAST_SEGMENT);
}

}  // namespace q5
