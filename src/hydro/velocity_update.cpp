#include "hydro/velocity_update.hpp"

#include <array>

#include "core/layer_column.hpp"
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

  // each layer's pressure from the one above, carried down the column
  const auto pressure_column = [&](int i) {
    const LayerColumn<Real, 2> P_i(P, i);
    const LayerColumn<const Real, 2> RHO_i(RHO, i), H1_i(H1, i);
    Real above = P_i(kt - 1);
    for (int k = kt; k <= KB(i); ++k) {
      above = above + RHO_i(k) * GRAVITY * H1_i(k) * cosa;
      P_i(k) = above;
    }
  };
  const auto gradient_face = [&](int i) {
    const LayerColumn<const Real, 2> P_here(P, i), P_next(P, i + 1), BHR2_i(BHR2, i);
    const LayerColumn<Real, 2> HPG_i(HPG, i);
    const Real gradient_factor = G(i);
    HPG_i(kt) = (BHRHO_WIDTH(i) + BHRHO_WIDTH(i + 1)) * gradient_factor * 0.5 *
                (H1(kt, i + 1) * P_next(kt) - H1(kt, i) * P_here(kt));
    for (int k = kt + 1; k <= KBMIN(i); ++k)
      HPG_i(k) = BHR2_i(k) * gradient_factor * (P_next(k - 1) - P_here(k - 1) + P_next(k) - P_here(k));
  };
  // the gradient at face i follows the pressure of column i+1, while both
  // columns' pressures are still at hand
  if (first > last) return;
  pressure_column(first);
  for (int i = first + 1; i <= last; ++i) {
    pressure_column(i);
    gradient_face(i - 1);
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

// Step 4 at interior face i: the explicit momentum update of its column.
void interior_face(Model& model, int kt, int i) {
  const auto& main = model.main;
  const auto& geomc = model.geomc;
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  const bool weirs = !WEIR.empty();
  const Real dlt = model.global.DLT;
  const LayerColumn<const Real, 2> BHR1(geomc.BHR1, i), BHR2(geomc.BHR2, i), H2(geomc.H2, i);
  const LayerColumn<const Real, 2> SB(main.BOTTOM_SHEAR_STRESS, i), ST(main.INTERNAL_SHEAR_STRESS, i);
  const LayerColumn<const Real, 2> ADMX(main.MOMENTUM_ADVECTION_TERM, i), DM(main.MOMENTUM_DIFFUSION_TERM, i);
  const LayerColumn<const Real, 2> ADMZ(main.VERTICAL_MOMENTUM_ADVECTION_TERM, i);
  const LayerColumn<const Real, 2> HPG(main.PRESSURE_GRADIENT_TERM_B, i), GRAV(main.CHANNEL_SLOPE_GRAVITY_TERM, i);
  const LayerColumn<const Real, 2> ADMX_JUNCTION(main.BRANCH_INFLOW_MOMENTUM, i);
  const LayerColumn<Real, 2> U(model.main.U, i);
  const int kbmin = geomc.FACE_BOTTOM_LAYER(i);
  for (int k = kt; k <= kbmin; ++k) {
    if (weirs && WEIR(k, i)) {
      U(k) = 0.0;
      continue;
    }
    U(k) = BHR2(k) * U(k) / BHR1(k) +
           dlt / BHR1(k) *
               (ST(k) - SB(k) - ADMZ(k) + ADMZ(k - 1) - ADMX(k) + DM(k) - HPG(k) + GRAV(k) + ADMX_JUNCTION(k) / H2(k));
  }
}

// Coupling (m3/s) of the interfaces of face i: eddy viscosity x interface
// width / summed centre distances; a row takes it times DLT / its face area.
// The interface above the surface layer has neither face thickness nor area,
// and an interface may have no viscosity or distance at all: such terms
// couple nothing rather than entering the solve as 0/0.
class InterfaceCoupling {
 public:
  InterfaceCoupling(const Model& model, int i)
      : viscosity_(model.main.VERTICAL_EDDY_VISCOSITY, i),
        thickness_(model.geomc.FACE_LAYER_THICKNESS, i),
        distance_here_(model.geomc.CENTRE_DISTANCE_NEW, i),
        distance_next_(model.geomc.CENTRE_DISTANCE_NEW, i + 1),
        width_(model.geomc.FACE_WIDTH, i),
        area_(model.geomc.BHR1, i) {}

  // Of the interface below layer j.
  Real operator()(int j) const {
    const Real viscosity = viscosity_(j);
    const Real thickness = thickness_(j);
    const Real distance = distance_here_(j) + distance_next_(j);
    if (viscosity == 0.0 || !(distance > 0.0)) return 0.0;
    if (!(thickness > 0.0)) return viscosity * width_(j + 1) / distance;
    return viscosity * (area_(j) + width_(j + 1) * thickness) / (thickness * distance);
  }

 private:
  LayerColumn<const Real, 2> viscosity_, thickness_, distance_here_, distance_next_, width_, area_;
};

// Step 5: implicit vertical viscosity, one tridiagonal solve per face
// column.

// The system of face i over the rows KT..KBMIN, in the shared vertical
// system arrays. Every row is written here before its solve, which reads no
// other row: the system needs no clearing first.
void fill_viscosity_system(Model& model, int kt, int i) {
  auto& tv = model.tridiag_v;
  const Real dlt = model.global.DLT;
  const int kb = model.geomc.FACE_BOTTOM_LAYER(i);
  const InterfaceCoupling coupling(model, i);
  const LayerColumn<const Real, 2> BHR1(model.geomc.BHR1, i), U(model.main.U, i);
  const LayerColumn<Real, 2> AT(tv.VERTICAL_SYSTEM_LOWER, i), VT(tv.VERTICAL_SYSTEM_DIAGONAL, i),
      CT(tv.VERTICAL_SYSTEM_UPPER, i), DT(tv.VERTICAL_SYSTEM_RHS, i);
  Real above = coupling(kt - 1);
  for (int k = kt; k <= kb; ++k) {
    const Real below = coupling(k);
    const Real r = BHR1(k) > 0.0 ? dlt / BHR1(k) : 0.0;
    AT(k) = -(r * above);
    CT(k) = -(r * below);
    VT(k) = 1.0 - AT(k) - CT(k);
    DT(k) = U(k);
    above = below;
  }
}

// Face i's matrix, eliminated in place: the pivots take the place of the
// diagonal and the row factors that of the lower diagonal, each read before
// it is overwritten.
FactorisationColumn viscosity_matrix(Model& model, int i) {
  auto& tv = model.tridiag_v;
  const Column lower = column(tv.VERTICAL_SYSTEM_LOWER, i), diagonal = column(tv.VERTICAL_SYSTEM_DIAGONAL, i);
  return FactorisationColumn{lower, diagonal, column(tv.VERTICAL_SYSTEM_UPPER, i), diagonal, lower,
                             model.geomc.FACE_BOTTOM_LAYER(i)};
}

// Face i's factored system, solved into its velocities.
SubstitutionColumn viscosity_system(Model& model, int i) {
  auto& tv = model.tridiag_v;
  return SubstitutionColumn{column(tv.VERTICAL_SYSTEM_DIAGONAL, i), column(tv.VERTICAL_SYSTEM_LOWER, i),
                            column(tv.VERTICAL_SYSTEM_UPPER, i), column(tv.VERTICAL_SYSTEM_RHS, i),
                            column(model.main.U, i), model.geomc.FACE_BOTTOM_LAYER(i)};
}

// Four faces at a time, so that the chains of divisions of their columns
// overlap; each column sees the operations of a single solve in their order.
// The faces left over are solved one by one. An interior face takes its
// explicit update (step 4) just before its system is filled, while its
// column is at hand: the update reads no other face's velocities.
void implicit_vertical_viscosity(Model& model, int kt, int iu, int id, int first, int last) {
  auto& tv = model.tridiag_v;
  const auto& KBMIN = model.geomc.FACE_BOTTOM_LAYER;
  const auto interior = [&](int i) { return iu <= i && i <= id - 1; };
  for_column_groups(
      first, last - 1, [&](int i) { return KBMIN(i) >= kt; },
      [&](const std::array<int, COLUMN_GROUP>& group) {
        for (const int i : group) {
          if (interior(i)) interior_face(model, kt, i);
          fill_viscosity_system(model, kt, i);
        }
        TRIDIAG_FACTORISE_GROUP(of_each(group, [&](int i) { return viscosity_matrix(model, i); }), kt);
        TRIDIAG_SUBSTITUTE_GROUP(of_each(group, [&](int i) { return viscosity_system(model, i); }), kt);
      },
      [&](int i) {
        if (interior(i)) interior_face(model, kt, i);
        fill_viscosity_system(model, kt, i);
        TRIDIAG(column(tv.VERTICAL_SYSTEM_LOWER, i), column(tv.VERTICAL_SYSTEM_DIAGONAL, i),
                column(tv.VERTICAL_SYSTEM_UPPER, i), column(tv.VERTICAL_SYSTEM_RHS, i), kt, KBMIN(i),
                column(model.main.U, i), tv.TRIDIAG_PIVOT, tv.TRIDIAG_REDUCED_RHS);
      });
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
  if (logicc.IMPLICIT_VERTICAL_VISCOSITY(jw)) {
    implicit_vertical_viscosity(model, kt, iu, id, g.BRANCH_LOOP_FIRST_SEGMENT, g.BRANCH_LOOP_LAST_SEGMENT);
  } else {
    for (int i = iu; i <= id - 1; ++i) interior_face(model, kt, i);
  }
}

}  // namespace q5
