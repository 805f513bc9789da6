#include "transport/temperature_solve.hpp"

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

// 3. Explicit part of the update of every active cell of the branch, a
// column at a time.
void explicit_part(Model& model, int iu, int id, Real theta) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& horizontal = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const auto& vertical = model.trans.VERTICAL_TRANSPORT_FLUX;
  auto& rhs = model.tridiag_v.VERTICAL_SYSTEM_RHS;
  const Real dlt = g.DLT;
  const Real explicit_share = 1.0 - theta;
  for (int i = iu; i <= id; ++i) {
    const LayerColumn<const Real, 2> T2(model.main.T2, i), source(model.trans.HEAT_SOURCE_SINK, i);
    const LayerColumn<const Real, 2> A(geomc.LAYER_AREA, i), A_new(geomc.LAYER_AREA_NEW, i), b(geomc.LAYER_BOTTOM_WIDTH, i);
    const LayerColumn<const Real, 2> BHR1(geomc.BHR1, i), BHR1_up(geomc.BHR1, i - 1);
    const LayerColumn<const Real, 2> flux_along(horizontal, i), flux_along_up(horizontal, i - 1), flux_across(vertical, i);
    const LayerColumn<Real, 2> D(rhs, i);
    const Real dlx = geomc.DLX(i);
    const int kb = geomc.KB(i);
    for (int k = g.KT; k <= kb; ++k) {
      const Real along = (flux_along(k) * BHR1(k) - flux_along_up(k) * BHR1_up(k)) / dlx;
      const Real across = explicit_share * (flux_across(k) * b(k) - flux_across(k - 1) * b(k - 1));
      D(k) = (T2(k) * A(k) / dlt + along + across + source(k) / dlx) * dlt / A_new(k);
    }
  }
}

// 4. Implicit part of column i: vertical diffusion and the implicit share of
// advection (face values the mean of the two cells), solved into T1.
void implicit_column(Model& model, int i, Real theta) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& A_new = geomc.LAYER_AREA_NEW;
  const auto& z = geomc.CENTRE_DISTANCE_NEW;
  const auto& b = geomc.LAYER_BOTTOM_WIDTH;
  const auto& diffusivity = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  const auto& W = model.main.VERTICAL_VELOCITY;
  auto& sys = model.tridiag_v;
  const int kt = g.KT;
  const int kb = geomc.KB(i);
  const Real dlt = g.DLT;
  // Face terms of the face above row k, carried down from the row before:
  // diffusion d = Az / dz (m/s), implicit advection w = theta W / 2 (m/s),
  // both times the face width b. A face without diffusivity adds none, also
  // where its centre distance is not set (above the surface, below the bed).
  const auto face = [&](int k, Real& diffusion, Real& advection) {
    const Real az = diffusivity(k, i);
    diffusion = az == 0.0 ? 0.0 : az / z(k, i) * b(k, i);
    advection = theta * 0.5 * W(k, i) * b(k, i);
  };
  Real d_above, w_above;
  face(kt - 1, d_above, w_above);
  for (int k = kt; k <= kb; ++k) {
    Real d_below, w_below;
    face(k, d_below, w_below);
    const Real h = dlt / A_new(k, i);
    sys.VERTICAL_SYSTEM_LOWER(k, i) = -h * (d_above + w_above);
    sys.VERTICAL_SYSTEM_UPPER(k, i) = h * (w_below - d_below);
    sys.VERTICAL_SYSTEM_DIAGONAL(k, i) = 1.0 + h * ((d_below + w_below) + (d_above - w_above));
    d_above = d_below;
    w_above = w_below;
  }
  // The column's matrix is eliminated once; the constituents of the step
  // solve against the same factors.
  auto& w = model.transport_work;
  const auto pivot = column(w.VERTICAL_SYSTEM_PIVOT, i);
  const auto factor = column(w.VERTICAL_SYSTEM_ROW_FACTOR, i);
  const auto upper = column(sys.VERTICAL_SYSTEM_UPPER, i);
  TRIDIAG_FACTORISE(column(sys.VERTICAL_SYSTEM_LOWER, i), column(sys.VERTICAL_SYSTEM_DIAGONAL, i), upper, kt, kb,
                    pivot, factor);
  TRIDIAG_SUBSTITUTE(pivot, factor, upper, column(sys.VERTICAL_SYSTEM_RHS, i), kt, kb, column(model.trans.T1, i),
                     sys.TRIDIAG_REDUCED_RHS);
}

}  // namespace

void solve_branch_temperature(Model& model) {
  const auto& g = model.global;
  const Real theta = model.trans.VERTICAL_IMPLICIT_WEIGHT(g.JW);
  show_temperature_field(model);
  HORIZONTAL_TRANSPORT_MULTIPLIERS(model);
  VERTICAL_QUICKEST_MULTIPLIERS(model);
  HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(model);
  VERTICAL_ADVECTIVE_FLUXES(model);
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  explicit_part(model, iu, id, theta);
  for (int i = iu; i <= id; ++i) {
    if (model.geomc.KB(i) >= g.KT) implicit_column(model, i, theta);
  }
}

}  // namespace q5
