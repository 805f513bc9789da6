#include "transport/temperature_solve.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/layer_column.hpp"
#include "core/tridiag.hpp"
#include "state/model.hpp"
#include "transport/horizontal_transport.hpp"
#include "transport/vertical_transport.hpp"

namespace q5 {

// Glossary: LAYER_AREA_NEW is the cell area of the new geometry (also called
// LAYER_AREA_PREVIOUS), CENTRE_DISTANCE_NEW the distance between layer
// centres in the new geometry (also called CENTRE_DISTANCE_PREVIOUS).

void show_temperature_field(Model& model) { model.transport_work.TRANSPORTED_FIELD = model.main.T2; }

namespace {

// 3. Explicit part of the update of the active cells of column i, two layers
// at a time.
void explicit_column(Model& model, int i, Real theta) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& horizontal = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const auto& vertical = model.trans.VERTICAL_TRANSPORT_FLUX;
  auto& rhs = model.tridiag_v.VERTICAL_SYSTEM_RHS;
  const Real dlt = g.DLT;
  const Real explicit_share = explicit_vertical_share(model, theta);
  const LayerColumn<const Real, 2> T2(model.main.T2, i), source(model.trans.HEAT_SOURCE_SINK, i);
  const LayerColumn<const Real, 2> A(geomc.LAYER_AREA, i), A_new(geomc.LAYER_AREA_NEW, i), b(geomc.LAYER_BOTTOM_WIDTH, i);
  const LayerColumn<const Real, 2> BHR1(geomc.BHR1, i), BHR1_up(geomc.BHR1, i - 1);
  const LayerColumn<const Real, 2> flux_along(horizontal, i), flux_along_up(horizontal, i - 1), flux_across(vertical, i);
  const LayerColumn<Real, 2> D(rhs, i);
  const Real dlx = geomc.DLX(i);
  const int kb = geomc.KB(i);
  by_layer_pairs(g.KT, kb, [&](const auto& at, const auto& put) {
    const auto along = (at(flux_along) * at(BHR1) - at(flux_along_up) * at(BHR1_up)) / dlx;
    const auto across = explicit_share * (at(flux_across) * at(b) - at(flux_across, -1) * at(b, -1));
    put(D, (at(T2) * at(A) / dlt + along + across + at(source) / dlx) * dlt / at(A_new));
  });
}

// 2 and 3 of column i: its vertical multipliers, its vertical fluxes of T2
// and its explicit part, formed just before its solve reads them and while
// the column is in cache. The columns come in segment order, as the
// multipliers' walk over the branch takes them; the limiter reads the surface
// rows' spacing as that walk leaves it (`surface`).
void explicit_part(Model& model, int i, Real theta, const SurfaceSpacing& surface) {
  vertical_quickest_multipliers_of_segment(model, i);
  vertical_advective_fluxes_of_segment(model, i, surface, theta);
  explicit_column(model, i, theta);
}

// The terms of one face of the implicit vertical step, each times the face
// width (m2/s per m of length): diffusion d = Az / dz b and the implicit
// advective flux q = theta W b, of which the share `upper` is carried at the
// concentration of the cell above the face and `lower` at that of the cell
// below.
struct ImplicitFace {
  Real diffusion = 0.0;
  Real upper = 0.0;
  Real lower = 0.0;
};

// The face value of the implicit flux is the mean of the two cells (both
// shares q / 2), except under the ULTIMATE scheme, where it is the upwind
// cell's (the whole of q on the upper cell for downward flow, on the lower
// for upward). The upwind system has no positive off-diagonal coefficient,
// so the implicit step makes no new extremes at any step length; the
// explicit flux carries the rest of the limited face value (the deferred
// correction, see the vertical fluxes). The rule reads only flows and
// geometry, so every constituent shares the system.
ImplicitFace implicit_face(Real az, Real dz, Real b, Real w, Real theta, bool upwind) {
  ImplicitFace f;
  // A face without diffusivity adds none, also where its centre distance is
  // not set (above the surface, below the bed).
  f.diffusion = az == 0.0 ? 0.0 : az / dz * b;
  const Real half = theta * 0.5 * w * b;  // q / 2
  if (!upwind) {
    f.upper = f.lower = half;
  } else if (half > 0.0) {
    f.upper = 2.0 * half;
  } else {
    f.lower = 2.0 * half;
  }
  return f;
}

// 4. Implicit part of column i: vertical diffusion and the implicit share of
// advection. Row k holds, with h = dt / A_new(k):
//   lower    = -h (d + upper share) of the face above,
//   upper    =  h (lower share - d) of the face below,
//   diagonal = 1 + h (d + upper share) below + h (d - lower share) above,
// the centred weights giving the coefficients h (d(k-1) + w(k-1)) b(k-1) and
// so on with w = theta W / 2.
void fill_vertical_system(Model& model, int i, Real theta) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const LayerColumn<const Real, 2> A_new(geomc.LAYER_AREA_NEW, i), z(geomc.CENTRE_DISTANCE_NEW, i),
      b(geomc.LAYER_BOTTOM_WIDTH, i);
  const LayerColumn<const Real, 2> diffusivity(model.trans.CELL_VERTICAL_DIFFUSIVITY, i),
      W(model.main.VERTICAL_VELOCITY, i);
  auto& sys = model.tridiag_v;
  const LayerColumn<Real, 2> lower(sys.VERTICAL_SYSTEM_LOWER, i), diagonal(sys.VERTICAL_SYSTEM_DIAGONAL, i),
      upper(sys.VERTICAL_SYSTEM_UPPER, i);
  const int kt = g.KT;
  const int kb = geomc.KB(i);
  const Real dlt = g.DLT;
  const bool upwind = model.logicc.ULTIMATE_LIMITER(g.JW);
  const auto face = [&](int k) { return implicit_face(diffusivity(k), z(k), b(k), W(k), theta, upwind); };
  ImplicitFace above = face(kt - 1);
  for (int k = kt; k <= kb; ++k) {
    const ImplicitFace below = face(k);
    const Real h = dlt / A_new(k);
    lower(k) = -h * (above.diffusion + above.upper);
    upper(k) = h * (below.lower - below.diffusion);
    diagonal(k) = 1.0 + h * ((below.diffusion + below.upper) + (above.diffusion - above.lower));
    above = below;
  }
}

// The matrix of column i and the columns of its factors.
FactorisationColumn vertical_matrix(Model& model, int i) {
  auto& sys = model.tridiag_v;
  auto& w = model.transport_work;
  return FactorisationColumn{column(sys.VERTICAL_SYSTEM_LOWER, i), column(sys.VERTICAL_SYSTEM_DIAGONAL, i),
                             column(sys.VERTICAL_SYSTEM_UPPER, i), column(w.VERTICAL_SYSTEM_PIVOT, i),
                             column(w.VERTICAL_SYSTEM_ROW_FACTOR, i), model.geomc.KB(i)};
}

// The factored system of column i, solved into T1.
SubstitutionColumn temperature_system(Model& model, int i) {
  auto& sys = model.tridiag_v;
  auto& w = model.transport_work;
  return SubstitutionColumn{column(w.VERTICAL_SYSTEM_PIVOT, i), column(w.VERTICAL_SYSTEM_ROW_FACTOR, i),
                            column(sys.VERTICAL_SYSTEM_UPPER, i), column(sys.VERTICAL_SYSTEM_RHS, i),
                            column(model.trans.T1, i), model.geomc.KB(i)};
}

}  // namespace

// The column's matrix is eliminated once; the temperature and every
// constituent of the step solve against the same factors.
void build_vertical_system(Model& model, int i, Real theta) {
  fill_vertical_system(model, i, theta);
  const FactorisationColumn m = vertical_matrix(model, i);
  TRIDIAG_FACTORISE(m.A, m.V, m.C, model.global.KT, m.last, m.pivot, m.factor);
}

namespace {

// 2 to 4. The systems of four columns built, factorised and solved into T1
// together, so that the chains of divisions of the columns overlap.
void implicit_column_group(Model& model, const std::array<int, COLUMN_GROUP>& group, Real theta,
                           const SurfaceSpacing& surface) {
  const int kt = model.global.KT;
  for (const int i : group) {
    explicit_part(model, i, theta, surface);
    fill_vertical_system(model, i, theta);
  }
  TRIDIAG_FACTORISE_GROUP(of_each(group, [&](int i) { return vertical_matrix(model, i); }), kt);
  TRIDIAG_SUBSTITUTE_GROUP(of_each(group, [&](int i) { return temperature_system(model, i); }), kt);
}

// 2 to 4. The system of column i alone, solved into T1.
void implicit_column(Model& model, int i, Real theta, const SurfaceSpacing& surface) {
  explicit_part(model, i, theta, surface);
  build_vertical_system(model, i, theta);
  const SubstitutionColumn s = temperature_system(model, i);
  TRIDIAG_SUBSTITUTE(s.pivot, s.factor, s.C, s.D, model.global.KT, s.last, s.X, model.tridiag_v.TRIDIAG_REDUCED_RHS);
}

}  // namespace

void solve_branch_temperature(Model& model) {
  auto& g = model.global;
  const Real theta = model.trans.VERTICAL_IMPLICIT_WEIGHT(g.JW);
  show_temperature_field(model);
  HORIZONTAL_MULTIPLIERS_AND_FLUXES(model);
  // The vertical multipliers are formed column by column below, each just
  // before its column's fluxes read them.
  const SurfaceSpacing surface = surface_spacing_after_walk(model);
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  for_column_groups(
      iu, id, [&](int i) { return model.geomc.KB(i) >= g.KT; },
      [&](const std::array<int, COLUMN_GROUP>& group) { implicit_column_group(model, group, theta, surface); },
      [&](int i) { implicit_column(model, i, theta, surface); });
  // Where the segment walk of the fluxes over the branch leaves it.
  g.SEGMENT_INDEX = std::max(iu, id + 1);
}

}  // namespace q5
