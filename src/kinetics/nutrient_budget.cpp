#include "kinetics/nutrient_budget.hpp"

#include <algorithm>

#include "kinetics/nutrient_totals.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The running totals of one water body; every addition is DLT x flow (m3/s)
// x concentration (g/m3), in kg.
struct Budget {
  Model& model;
  int jw;
  Real dlt;
  void add(Array<Real, 1>& tp, Array<Real, 1>& tn, Real flow, const NutrientTotals& x) const {
    tp(jw) += dlt * flow * x.phosphorus / 1000.0;
    tn(jw) += dlt * flow * x.nitrogen / 1000.0;
  }
  NutrientTotals cell(int k, int i) const {
    const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
    return nutrient_totals(model, [&](int jc) { return C(k, i, jc); });
  }
  NutrientTotals previous_level(int k, int i) const {
    const auto& C = model.kinetic.CONCENTRATION;
    return nutrient_totals(model, [&](int jc) { return C(k, i, jc); });
  }
  // Column jcol of an inflow concentration table (constituent, item).
  template <class Table>
  NutrientTotals column(const Table& table, int jcol) const {
    return nutrient_totals(model, [&](int jc) { return table(jc, jcol); });
  }
};

// 1.
void tributaries(const Budget& b, int jb, int cus) {
  auto& kn = b.model.kinetic;
  const auto& st = b.model.structures;
  for (int jt = 1; jt <= st.TRIBUTARY_COUNT_THIS_STEP; ++jt) {
    if (st.TRIBUTARY_BRANCH(jt) != jb) continue;
    const int i = std::max(cus, st.ITR(jt));
    const Real q = st.QTR(jt);
    for (int k = st.TRIBUTARY_TOP_LAYER(jt); k <= st.TRIBUTARY_BOTTOM_LAYER(jt); ++k) {
      const Real f = st.TRIBUTARY_LAYER_FRACTION(k, jt);
      if (q < 0.0) {
        b.add(kn.OutflowTP, kn.OutflowTN, -f * q, b.cell(k, i));
      } else {
        b.add(kn.TributaryTP, kn.TributaryTN, f * q, b.column(st.CTR, jt));
      }
    }
  }
}

// 2.
void distributed_tributary(const Budget& b, int jb, int kt, int iu, int id) {
  auto& kn = b.model.kinetic;
  const auto& tv = b.model.tvdc;
  for (int i = iu; i <= id; ++i) {
    const Real q = tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(i);
    if (q < 0.0) {
      b.add(kn.OutflowTP, kn.OutflowTN, -q, b.cell(kt, i));
    } else {
      b.add(kn.DistributedTributaryTP, kn.DistributedTributaryTN, q, b.column(tv.CDT, jb));
    }
  }
}

// 3.
void withdrawals(const Budget& b, int jb, int cus) {
  auto& kn = b.model.kinetic;
  const auto& st = b.model.structures;
  for (int jwd = 1; jwd <= st.WITHDRAWAL_COUNT_THIS_STEP; ++jwd) {
    if (st.QWD(jwd) == 0.0 || st.WITHDRAWAL_BRANCH(jwd) != jb) continue;
    const int i = std::max(cus, st.WITHDRAWAL_SEGMENT(jwd));
    for (int k = st.WITHDRAWAL_ZONE_TOP(jwd); k <= st.WITHDRAWAL_ZONE_BOTTOM(jwd); ++k) {
      b.add(kn.WithdrawalTP, kn.WithdrawalTN, st.QSW(k, jwd), b.previous_level(k, i));
    }
  }
}

// 4.
void precipitation(const Budget& b, int jb, int iu, int id) {
  auto& kn = b.model.kinetic;
  const auto& tv = b.model.tvdc;
  const NutrientTotals rain = b.column(tv.PRECIPITATION_CONCENTRATION, jb);
  for (int i = iu; i <= id; ++i) b.add(kn.PrecipitationTP, kn.PrecipitationTN, tv.SEGMENT_PRECIPITATION_FLOW(i), rain);
}

// 5.
void upstream_inflow(const Budget& b, int jb, int kt, int iu) {
  auto& kn = b.model.kinetic;
  const auto& tv = b.model.tvdc;
  for (int k = kt; k <= b.model.geomc.KB(iu); ++k) {
    b.add(kn.InflowTP, kn.InflowTN, tv.BRANCH_INFLOW_LAYER_FRACTION(k, jb) * tv.QIN(jb), b.column(tv.CIN, jb));
  }
}

// 6.
void outlet_structures(const Budget& b, int jb, int kt, int id) {
  auto& kn = b.model.kinetic;
  const auto& QOUT = b.model.structures.QOUT;
  for (int k = kt; k <= b.model.geomc.KB(id); ++k) {
    b.add(kn.OutflowTP, kn.OutflowTN, QOUT(k, jb), b.previous_level(k, id));
  }
}

}  // namespace

void ACCUMULATE_NUTRIENT_BUDGET(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const int jw = g.JW;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  const Budget b{model, jw, g.DLT};
  if (logicc.TRIBUTARIES_PRESENT) tributaries(b, jb, model.geomc.CUS(jb));
  if (logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) distributed_tributary(b, jb, kt, iu, id);
  if (logicc.WITHDRAWALS_PRESENT) withdrawals(b, jb, model.geomc.CUS(jb));
  if (logicc.PRECIPITATION_ON(jw)) precipitation(b, jb, iu, id);
  if (logicc.UPSTREAM_INFLOW(jb) && !logicc.UPSTREAM_JOINS_BRANCH_END(jb)) upstream_inflow(b, jb, kt, iu);
  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) outlet_structures(b, jb, kt, id);
}

}  // namespace q5
