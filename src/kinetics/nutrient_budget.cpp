#include "kinetics/nutrient_budget.hpp"

#include <algorithm>
#include <cmath>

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
  // A transport (g/s of each constituent, positive into the water body) to
  // the inflow column, or against it to the outflow column.
  void add_exchange(const NutrientTotals& x) const {
    auto& kn = model.kinetic;
    const auto book = [&](Array<Real, 1>& in, Array<Real, 1>& out, Real into) {
      (into >= 0.0 ? in : out)(jw) += dlt * std::abs(into) / 1000.0;
    };
    book(kn.InflowTP, kn.OutflowTP, x.phosphorus);
    book(kn.InflowTN, kn.OutflowTN, x.nitrogen);
  }
  template <class Concentration>
  NutrientTotals totals(const Concentration& x) const {
    return nutrient_totals(model, jw, x);
  }
  NutrientTotals cell_new(int k, int i) const {
    const auto& C = model.kinetic.CONCENTRATION_NEW;
    return totals([&](int jc) { return C(k, i, jc); });
  }
  NutrientTotals previous_level(int k, int i) const {
    const auto& C = model.kinetic.CONCENTRATION;
    return totals([&](int jc) { return C(k, i, jc); });
  }
  // Column jcol of an inflow concentration table (constituent, item).
  template <class Table>
  NutrientTotals column(const Table& table, int jcol) const {
    return totals([&](int jc) { return table(jc, jcol); });
  }
  // Layer k of a head transport array (layer, constituent, branch), times
  // `scale`.
  NutrientTotals head_layer(const Array<Real, 3>& transport, int k, int jb, Real scale) const {
    return totals([&](int jc) { return scale * transport(k, jc, jb); });
  }
};

bool in_water_body(const Model& model, int jw, int jb) {
  return model.geomc.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= model.geomc.WATER_BODY_LAST_BRANCH(jw);
}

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
        b.add(kn.OutflowTP, kn.OutflowTN, -f * q, b.cell_new(k, i));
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
      b.add(kn.OutflowTP, kn.OutflowTN, -q, b.cell_new(kt, i));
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

// 7. The branch's own ends at a head outside the water body: what passed
// each layer of the end face this step.
void head_ends(const Budget& b, int jb, int kt, int iu, int id) {
  const auto& l = b.model.logicc;
  const auto& geomc = b.model.geomc;
  const auto& tv = b.model.tvdc;
  const bool upstream = l.UPSTREAM_HEAD_BOUNDARY(jb) &&
                        (l.UPSTREAM_EXTERNAL_HEAD(jb) || !in_water_body(b.model, b.jw, geomc.UPSTREAM_HEAD_BRANCH(jb)));
  const bool downstream =
      l.DOWNSTREAM_HEAD_BOUNDARY(jb) &&
      (l.DOWNSTREAM_EXTERNAL_HEAD(jb) || !in_water_body(b.model, b.jw, geomc.DOWNSTREAM_HEAD_BRANCH(jb)));
  if (upstream) {
    for (int k = kt; k <= geomc.KB(iu); ++k) b.add_exchange(b.head_layer(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX, k, jb, 1.0));
  }
  if (downstream) {
    for (int k = kt; k <= geomc.KB(id + 1); ++k) {
      b.add_exchange(b.head_layer(tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX, k, jb, -1.0));
    }
  }
}

// 8. A branch continuing, end to end, the last segment u of another water
// body's branch: what u's last face lets out, as the feeding branch gives it
// up (its layers, its concentrations upwind).
void continued_branch_end(const Budget& b, int jb) {
  const auto& geomc = b.model.geomc;
  const int feeding = geomc.UPSTREAM_HEAD_BRANCH(jb);
  const int u = geomc.DS(feeding);
  const int feeding_body = geomc.UPSTREAM_HEAD_WATER_BODY(jb);
  const auto& U = b.model.main.U;
  const auto& BHR1 = geomc.BHR1;
  const auto& C = b.model.kinetic.CONCENTRATION;
  for (int k = geomc.WATER_BODY_SURFACE_LAYER(feeding_body); k <= geomc.KB(u); ++k) {
    const Real q = U(k, u) * BHR1(k, u);
    const int upwind = q >= 0.0 ? u : u + 1;
    b.add_exchange(b.totals([&](int jc) { return q * C(k, upwind, jc); }));
  }
}

// 9. The head segments of this branch at which branches of other water
// bodies begin or end (the ends that do not continue this branch): what
// passed their end in the last accepted step, which the head segment takes
// or gives this step.
void joined_head_segments(const Budget& b, int jb) {
  const auto& g = b.model.global;
  const auto& l = b.model.logicc;
  const auto& geomc = b.model.geomc;
  const auto& tv = b.model.tvdc;
  const Real per_second = 1.0 / b.dlt;
  for (int other = 1; other <= g.BRANCH_COUNT; ++other) {
    if (in_water_body(b.model, b.jw, other)) continue;
    int other_body = 1;
    while (!in_water_body(b.model, other_body, other)) ++other_body;
    // the layers the link places: the other branch's end column from its
    // water body's surface layer
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(other_body);
    if (l.DOWNSTREAM_INTERNAL_HEAD(other) && geomc.DOWNSTREAM_HEAD_BRANCH(other) == jb &&
        !(geomc.DOWNSTREAM_HEAD_SEGMENT(other) == geomc.US(jb) && geomc.UPSTREAM_HEAD_SEGMENT(jb) == geomc.DS(other))) {
      for (int k = kt; k <= geomc.KB(geomc.DS(other)); ++k) {
        b.add_exchange(b.head_layer(tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, k, other, per_second));
      }
    }
    if (l.UPSTREAM_INTERNAL_HEAD(other) && geomc.UPSTREAM_HEAD_BRANCH(other) == jb &&
        !(geomc.UPSTREAM_HEAD_SEGMENT(other) == geomc.DS(jb) && geomc.DOWNSTREAM_HEAD_SEGMENT(jb) == geomc.US(other))) {
      for (int k = kt; k <= geomc.KB(geomc.CUS(other)); ++k) {
        b.add_exchange(b.head_layer(tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, k, other, -per_second));
      }
    }
  }
}

// 10. What the first-order sediment's decay (and the standing biomass's) and
// the zero-order sediment demand release into the branch's cells this step:
// the phosphate and ammonium the kinetics add, over the cells' volumes as
// the transport applies them.
void sediment_release(const Budget& b, int kt, int iu, int id) {
  auto& kn = b.model.kinetic;
  const auto& geomc = b.model.geomc;
  Real phosphorus = 0.0, nitrogen = 0.0;
  for (int i = iu; i <= id; ++i) {
    for (int k = kt; k <= geomc.KB(i); ++k) {
      const Real v = geomc.CELL_VOLUME(k, i);
      phosphorus += (kn.PO4_SEDIMENT_DECAY_FLUX(k, i) + kn.PO4_SOD_RELEASE_FLUX(k, i)) * v;
      nitrogen += (kn.NH4_SEDIMENT_DECAY_FLUX(k, i) + kn.NH4_SOD_RELEASE_FLUX(k, i)) * v;
    }
  }
  kn.SED_SOD_P_RELEASE(b.jw) += b.dlt * phosphorus / 1000.0;
  kn.SED_SOD_N_RELEASE(b.jw) += b.dlt * nitrogen / 1000.0;
}

// 11. Phosphate sorbed to suspended solids and iron that settles onto the
// bed: what the branch's columns lose, their cells passing on to the cell
// below what they take from the cell above.
void sorbed_phosphate_settling(const Budget& b, int kt, int iu, int id) {
  auto& kn = b.model.kinetic;
  const auto& geomc = b.model.geomc;
  Real settled = 0.0;
  for (int i = iu; i <= id; ++i) {
    for (int k = kt; k <= geomc.KB(i); ++k) settled -= kn.PO4_NET_SETTLING_FLUX(k, i) * geomc.CELL_VOLUME(k, i);
  }
  kn.PFluxtoSediments(b.jw) += b.dlt * settled / 1000.0;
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
  head_ends(b, jb, kt, iu, id);
  if (logicc.UPSTREAM_INFLOW(jb) && logicc.UPSTREAM_JOINS_BRANCH_END(jb) &&
      !in_water_body(model, jw, model.geomc.UPSTREAM_HEAD_BRANCH(jb))) {
    continued_branch_end(b, jb);
  }
  if (g.WATER_BODY_COUNT > 1) joined_head_segments(b, jb);
  sediment_release(b, kt, iu, id);
  sorbed_phosphate_settling(b, kt, iu, id);
}

}  // namespace q5
