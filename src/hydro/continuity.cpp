#include "hydro/continuity.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {

// Sum of the lateral source flows of segment i over its active layers.
Real lateral_flow(const Model& model, int i, int kt) {
  const auto& QSS = model.main.CELL_SOURCE_FLOW;
  Real q = 0.0;
  for (int k = kt; k <= model.geomc.KB(i); ++k) q += QSS(k, i);
  return q;
}

// Step 2b-2d at face u: the momentum flow of the open layers, then the
// uniform correction to the continuity flow QC(u).
void correct_face(Model& model, int u, int kt) {
  auto& main = model.main;
  auto& U = main.U;
  const auto& BHR1 = model.geomc.BHR1;
  const int kb = model.geomc.FACE_BOTTOM_LAYER(u);
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  const bool weirs = !WEIR.empty();
  auto blocked = [&](int k) { return weirs && WEIR(k, u); };

  Real open_area = 0.0;
  Real q = 0.0;
  for (int k = kt; k <= kb; ++k) {
    if (blocked(k)) continue;
    open_area += BHR1(k, u);
    q += U(k, u) * BHR1(k, u);
  }
  main.Q(u) = q;
  if (kb < kt) return;
  const Real correction = open_area > 0.0 ? (main.QC(u) - q) / open_area : 0.0;
  for (int k = kt; k <= kb; ++k) {
    if (blocked(k)) {
      U(k, u) = 0.0;
      continue;
    }
    U(k, u) += correction;
  }
  if (q != 0.0) main.QERR(u) = -(main.QC(u) - q) / q * 100.0;
}

// Volume growth rate (m3/s) of the surface cell of segment i over the step.
Real surface_growth(const Model& model, int i, int kt) {
  const auto& geomc = model.geomc;
  return (geomc.LAYER_AREA_NEW(kt, i) - geomc.LAYER_AREA(kt, i)) * geomc.DLX(i) / model.global.DLT;
}

}  // namespace

void close_continuity(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const auto& geomc = model.geomc;
  auto& main = model.main;
  auto& U = main.U;
  auto& Q = main.Q;
  auto& QC = main.QC;
  auto& QSUM = main.SEGMENT_LATERAL_FLOW;
  const auto& BHR1 = geomc.BHR1;
  const auto& KB = geomc.KB;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;

  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) {
    // Upstream sweep from the downstream face, whose flow is known.
    Real q = 0.0;
    for (int k = kt; k <= KB(id); ++k) q += U(k, id) * BHR1(k, id);
    Q(id) = q;
    QSUM(id) = lateral_flow(model, id, kt);
    QC(id) = q;
    for (int u = id - 1; u >= iu - 1; --u) {
      QSUM(u) = lateral_flow(model, u, kt);
      QC(u) = QC(u + 1) + surface_growth(model, u + 1, kt) - QSUM(u + 1);
      correct_face(model, u, kt);
    }
  } else {
    // Downstream sweep from the upstream face, which carries the inflow.
    Real q = 0.0;
    for (int k = kt; k <= KB(iu); ++k) q += U(k, iu - 1) * BHR1(k, iu - 1);
    Q(iu - 1) = q;
    QC(iu - 1) = q;
    const int last = logicc.STRUCTURE_OUTFLOW_ON(jb) ? id - 1 : id;
    for (int u = iu; u <= last; ++u) {
      QSUM(u) = lateral_flow(model, u, kt);
      QC(u) = QC(u - 1) - surface_growth(model, u, kt) + QSUM(u);
      correct_face(model, u, kt);
    }
  }

  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb))
    for (int k = kt; k <= KB(iu - 1); ++k) model.tvdc.UPSTREAM_HEAD_LAYER_FLOW(k, jb) = U(k, iu - 1) * BHR1(k, iu - 1);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb))
    for (int k = kt; k <= KB(id + 1); ++k) model.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, jb) = U(k, id) * BHR1(k, id);

  auto& W = main.VERTICAL_VELOCITY;
  const auto& BB = geomc.LAYER_BOTTOM_WIDTH;
  const auto& BHR = geomc.FACE_AREA_FULL;  // BATHYMETRY_LAYER_AREA
  const auto& QSS = main.CELL_SOURCE_FLOW;
  const auto& DLX = geomc.DLX;
  for (int i = iu; i <= id; ++i)
    for (int k = KB(i) - 1; k >= kt; --k)
      W(k, i) = (W(k + 1, i) * BB(k + 1, i) +
                 (BHR(k + 1, i) * U(k + 1, i) - BHR(k + 1, i - 1) * U(k + 1, i - 1) - QSS(k + 1, i)) / DLX(i)) /
                BB(k, i);
}

}  // namespace q5
