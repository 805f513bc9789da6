#include "hydro/continuity.hpp"

#include <algorithm>

#include "core/layer_column.hpp"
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
  const LayerColumn<Real, 2> U(main.U, u);
  const LayerColumn<const Real, 2> BHR1(model.geomc.BHR1, u);
  const int kb = model.geomc.FACE_BOTTOM_LAYER(u);
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  const bool weirs = !WEIR.empty();
  auto blocked = [&](int k) { return weirs && WEIR(k, u); };

  Real open_area = 0.0;
  Real q = 0.0;
  for (int k = kt; k <= kb; ++k) {
    if (blocked(k)) continue;
    open_area += BHR1(k);
    q += U(k) * BHR1(k);
  }
  main.Q(u) = q;
  if (kb < kt) return;
  const Real correction = open_area > 0.0 ? (main.QC(u) - q) / open_area : 0.0;
  for (int k = kt; k <= kb; ++k) {
    if (blocked(k)) {
      U(k) = 0.0;
      continue;
    }
    U(k) += correction;
  }
  if (q != 0.0) main.QERR(u) = -(main.QC(u) - q) / q * 100.0;
}

// Volume growth rate (m3/s) of the surface cell of segment i over the step.
Real surface_growth(const Model& model, int i, int kt) {
  const auto& geomc = model.geomc;
  return (geomc.LAYER_AREA_NEW(kt, i) - geomc.LAYER_AREA(kt, i)) * geomc.DLX(i) / model.global.DLT;
}

// The vertical velocity of segment i, swept up from the bottom: W at the
// bottom of layer k (m/s) carries what enters through the bottom of layer
// k+1 and the net horizontal inflow of that cell, per bottom width.
class VerticalVelocityColumn {
 public:
  VerticalVelocityColumn(Model& model, int i)
      : W_(model.main.VERTICAL_VELOCITY, i),
        BB_(model.geomc.LAYER_BOTTOM_WIDTH, i),
        BHR_(model.geomc.FACE_AREA_FULL, i),  // BATHYMETRY_LAYER_AREA
        BHR_up_(model.geomc.FACE_AREA_FULL, i - 1),
        U_(model.main.U, i),
        U_up_(model.main.U, i - 1),
        QSS_(model.main.CELL_SOURCE_FLOW, i),
        dlx_(model.geomc.DLX(i)),
        kb_(model.geomc.KB(i)) {}

  int bottom() const { return kb_; }

  void rise(int k) const {
    W_(k) = (W_(k + 1) * BB_(k + 1) + (BHR_(k + 1) * U_(k + 1) - BHR_up_(k + 1) * U_up_(k + 1) - QSS_(k + 1)) / dlx_) /
            BB_(k);
  }

 private:
  LayerColumn<Real, 2> W_;
  LayerColumn<const Real, 2> BB_, BHR_, BHR_up_, U_, U_up_, QSS_;
  Real dlx_;
  int kb_;
};

// Each column's sweep is a chain of divisions; two neighbouring columns,
// which read nothing of each other's W, run side by side so that the
// divisions of one overlap those of the other. The pair starting at column i
// (i alone when it is the branch's last) reads the velocities of faces i-1
// to i+1, which must be final.
void rise_column_pair(Model& model, int i, int kt, int id) {
  const VerticalVelocityColumn here(model, i);
  if (i == id) {
    for (int k = here.bottom() - 1; k >= kt; --k) here.rise(k);
    return;
  }
  const VerticalVelocityColumn next(model, i + 1);
  for (int k = std::max(here.bottom(), next.bottom()) - 1; k >= kt; --k) {
    if (k < here.bottom()) here.rise(k);
    if (k < next.bottom()) next.rise(k);
  }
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
    // The columns rise, highest pair first, as soon as the face above their
    // upstream end is corrected, while its velocities are still at hand.
    int pair = iu + (id - iu) / 2 * 2;
    for (int u = id - 1; u >= iu - 1; --u) {
      QSUM(u) = lateral_flow(model, u, kt);
      QC(u) = QC(u + 1) + surface_growth(model, u + 1, kt) - QSUM(u + 1);
      correct_face(model, u, kt);
      if (u == pair - 1) {
        rise_column_pair(model, pair, kt, id);
        pair -= 2;
      }
    }
  } else {
    // Downstream sweep from the upstream face, which carries the inflow.
    Real q = 0.0;
    for (int k = kt; k <= KB(iu); ++k) q += U(k, iu - 1) * BHR1(k, iu - 1);
    Q(iu - 1) = q;
    QC(iu - 1) = q;
    const int last = logicc.STRUCTURE_OUTFLOW_ON(jb) ? id - 1 : id;
    // Each pair of columns rises as soon as its downstream face is
    // corrected, while its velocities are still at hand; the last pair,
    // whose downstream face is the branch's last or an outlet face the sweep
    // leaves as it is, rises after the sweep.
    int pair = iu;
    for (int u = iu; u <= last; ++u) {
      QSUM(u) = lateral_flow(model, u, kt);
      QC(u) = QC(u - 1) - surface_growth(model, u, kt) + QSUM(u);
      correct_face(model, u, kt);
      if (u == pair + 1) {
        rise_column_pair(model, pair, kt, id);
        pair += 2;
      }
    }
    for (; pair <= id; pair += 2) rise_column_pair(model, pair, kt, id);
  }

  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb))
    for (int k = kt; k <= KB(iu - 1); ++k) model.tvdc.UPSTREAM_HEAD_LAYER_FLOW(k, jb) = U(k, iu - 1) * BHR1(k, iu - 1);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb))
    for (int k = kt; k <= KB(id + 1); ++k) model.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, jb) = U(k, id) * BHR1(k, id);
}

}  // namespace q5
