#include "sources_sinks/withdrawal_zone.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/free_form.hpp"
#include "sources_sinks/constituent_active.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "structures/dissolved_gas.hpp"

namespace q5 {

namespace {

constexpr Real TINY = 1.0e-20;             // floor of frequencies and edge differences
constexpr Real EDGE_FLOOR = 1.0e-10;       // floor of the edge difference in the weights
constexpr Real ONE_THIRD = 0.333333;       // exponent of the point-sink half-height
constexpr Real NO_OUTFLOW_MARK = -99.0;    // outflow quality of an outlet without positive outflow
constexpr int DO_PERCENT_SLOT = 16;        // derived slot of the oxygen saturation percentage

// One outlet as the zone sees it.
struct ZoneOutlet {
  int i = 0;               // column drawn from
  Real flow = 0.0;         // m3/s, not negative
  Real elevation = 0.0;    // centre line (m)
  int top_limit = 0;       // layer limits of the zone
  int bottom_limit = 0;
  Real slope_drop = 0.0;   // c: drop from the segment centre to the face the outlet sits in (m)
  Real surface = 0.0;      // s (m)
  Real bottom_face = 0.0;  // bottom of the column below which the outlet sits on the bed (m)
  bool structure = false;
  bool point_sink = true;
  Real width = 0.0;        // of a line sink (m)
};

struct Zone {
  int outlet_layer = 0;  // k_o
  int top = 0;           // k_t
  int bottom = 0;        // k_b
  Real weight_sum = 0.0;
  bool empty() const { return bottom < top; }
};

// Steps A.3 to A.12: the zone of one outlet; writes OUTLET_LAYER_WEIGHT.
Zone compute_zone(Model& model, const ZoneOutlet& o) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& KB = model.geomc.KB;
  const auto& rho = model.main.WATER_DENSITY;
  const auto& BHR2 = model.geomc.BHR2;
  auto& weight = model.structures.OUTLET_LAYER_WEIGHT;
  const int kt = model.global.KT;
  const int i = o.i;
  const int kb = KB(i);
  const Real c = o.slope_drop;
  const Real s = o.surface;
  weight.fill(0.0);

  // A.3 outlet layer: the layer whose range holds the centre line
  int k_stop = kb + 1;
  if (kb < kt) {
    k_stop = kt;
  } else {
    for (int k = kt; k <= kb; ++k) {
      if (o.elevation > EL(k, i) - c) {
        k_stop = k;
        break;
      }
    }
  }
  int ko = std::min(kb, std::max(k_stop - 1, kt));

  // A.4 layer limits
  int kt_zone = std::min(std::max(o.top_limit, kt), ko);
  int b = std::min(o.bottom_limit, kb);
  if (b <= kt && b != kb) b = kt + 1;
  int kb_zone = std::min(kb, b);

  // A.5 outlet elevation
  Real eo = o.elevation;
  if (o.elevation <= o.bottom_face - c) {
    ko = kb;
    eo = EL(kb, i) - c;
  }
  if (o.elevation > EL(kt, i) - c) eo = s;
  if (o.bottom_limit < ko) {
    ko = kt;
    eo = s;
  }

  // A.6 sink factor: 2 near the top or the bottom of the zone's height
  Real f = 1.0;
  if (o.structure) {
    const Real eb = EL(kb_zone, i) - c;
    if (s - eb != 0.0) {
      const Real r = (eo - eb) / (s - eb);
      if (r < 0.1 || r > 0.9) f = 2.0;
    }
  } else if (kb_zone != kt) {
    const Real r = (eo - EL(kb_zone, i)) / (EL(kt, i) - EL(kb_zone, i));
    if (r < 0.1 || r > 0.9) f = 2.0;
  }

  // A.7 half-height of the zone measured to layer k at height dz from the outlet
  const Real rho_o = rho(ko, i);
  auto half_height = [&](int k, Real dz) {
    Real n = std::sqrt(GRAVITY * std::fabs(rho(k, i) - rho_o) / (rho_o * std::max(dz, 0.0) + TINY));
    n = std::max(n, TINY);
    if (o.point_sink) return std::pow(f * o.flow / n, ONE_THIRD);
    return std::sqrt(2.0 * f * o.flow / (o.width * n));
  };

  // A.8 upward search for the zone's top
  Real ht = 0.0;
  if (kt_zone < ko) {
    for (int k = ko - 1; k >= kt_zone; --k) {
      const Real dz = EL(k, i) - c - eo;
      ht = half_height(k, dz);
      if (dz >= ht) {
        kt_zone = k;
        break;
      }
    }
  }
  // A.9 density difference at the upper edge
  Real dt;
  if (s > eo + ht) {
    dt = std::fabs(rho_o - rho(kt_zone, i));
  } else if (s != eo) {
    dt = std::fabs(rho_o - rho(kt, i)) * ht / (s - eo);
  } else {
    dt = TINY;
  }
  dt = std::max(dt, TINY);

  // A.10 downward search for the zone's bottom
  Real hb = 0.0;
  if (ko < kb_zone) {
    for (int k = ko + 1; k <= kb_zone; ++k) {
      const Real dz = eo - (EL(k, i) - c);
      hb = half_height(k, dz);
      if (dz >= hb) {
        kb_zone = k;
        break;
      }
    }
  }
  // A.11 density difference at the lower edge
  const Real face = EL(kb_zone + 1, i);
  const Real face_drop = o.structure ? c : 0.0;
  Real db;
  if (face < eo - hb) {
    db = std::fabs(rho_o - rho(kb_zone, i));
  } else if (face - face_drop != eo) {
    db = std::fabs(rho_o - rho(kb_zone, i)) * hb / (eo - (face - face_drop));
  } else {
    db = TINY;
  }
  db = std::max(db, TINY);

  // A.12 weights: an inverted parabola of the density difference times the face area
  Zone zone{ko, kt_zone, kb_zone, 0.0};
  for (int k = zone.top; k <= zone.bottom; ++k) {
    const Real edge = k > ko ? std::max(db, EDGE_FLOOR) : std::max(dt, EDGE_FLOOR);
    const Real v = (rho(k, i) - rho_o) / edge;
    const Real w = std::max(0.0, std::min(1.0, 1.0 - v * v)) * BHR2(k, i);
    weight(k) = w;
    zone.weight_sum += w;
  }
  // No layer carries weight (the outlet layer lies outside its limits and
  // every zone layer differs too much, or the faces are dry): the outlet
  // layer, clamped into the zone, gives the whole flow.
  if (!zone.empty() && !(zone.weight_sum > 0.0)) {
    for (int k = zone.top; k <= zone.bottom; ++k) weight(k) = 0.0;
    weight(std::min(std::max(ko, zone.top), zone.bottom)) = 1.0;
    zone.weight_sum = 1.0;
  }
  return zone;
}

// The structure outlet js of BRANCH_INDEX at DOWNSTREAM_SEGMENT (step A.2).
ZoneOutlet structure_outlet(const Model& model, int js, Real elevation, bool estimate) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& st = model.structures;
  const int jb = g.BRANCH_INDEX;
  const int ds = g.DOWNSTREAM_SEGMENT;
  ZoneOutlet o;
  o.i = ds;
  o.flow = std::max(st.QSTR(js, jb), 0.0);
  o.elevation = elevation;
  o.top_limit = st.STRUCTURE_TOP_LAYER(js, jb);
  o.bottom_limit = st.STRUCTURE_BOTTOM_LAYER(js, jb);
  o.slope_drop = geomc.BRANCH_SLOPE_SINE(jb) * geomc.DLX(ds) * 0.5;
  o.surface = estimate ? geomc.LAYER_TOP_ELEVATION(g.KT, ds) - geomc.Z(ds) * geomc.BRANCH_SLOPE_COSINE(jb) - o.slope_drop
                       : geomc.ELWS(ds) - o.slope_drop;
  o.bottom_face = geomc.LAYER_TOP_ELEVATION(geomc.KB(ds) + 1, ds + 1);
  o.structure = true;
  o.point_sink = st.STRUCTURE_POINT_SINK(js, jb);
  o.width = st.STRUCTURE_WIDTH(js, jb);
  return o;
}

// The lateral withdrawal jwd at SEGMENT_INDEX (step A.2).
ZoneOutlet lateral_outlet(const Model& model, int jwd, Real elevation) {
  const auto& g = model.global;
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& st = model.structures;
  const int i = g.SEGMENT_INDEX;
  ZoneOutlet o;
  o.i = i;
  o.flow = std::max(st.QWD(jwd), 0.0);
  o.elevation = elevation;
  o.top_limit = st.WITHDRAWAL_TOP_LAYER(jwd);
  o.bottom_limit = st.WITHDRAWAL_BOTTOM_LAYER(jwd);
  o.surface = EL(g.KT, i);
  o.bottom_face = EL(model.geomc.KB(i) + 1, i);
  return o;
}

// A negative outflow is no outflow: the item's flow becomes 0 for the step,
// with one warning until it turns non-negative again. The item is named by a
// text and two numbers only when a warning is written.
void refuse_negative_flow(Model& model, Real& flow, Logical& reported, const char* item, int n, const char* place,
                          int m) {
  if (flow >= 0.0) {
    reported = false;
    return;
  }
  if (!reported) {
    write_warning(model, io::free_form_line({std::string(item) + " " + std::to_string(n) + " " + place + " " +
                                                 std::to_string(m),
                                             "has the negative outflow", flow, "m3/s at day", model.global.JDAY,
                                             ": taken as no outflow"}));
    reported = true;
  }
  flow = 0.0;
}

// Step D: the outflow record of water that leaves through a spillway or gate
// with gas transfer (the sources-and-sinks step sets the structure while it
// places the outflow) carries the structure's dissolved oxygen and total
// dissolved gas, and their saturation percentages, at the outflow
// temperature t (deg C) and pressure factor p (atm). `concentration(jc)` and
// `derived(d)` are the record's entries; the two percentage slots are written
// whether or not the water body lists them. A constituent that is not
// simulated has no record entry and is left alone.
template <class Concentration, class Derived>
void outflow_gas(Model& model, Real p, Real t, Concentration concentration, Derived derived) {
  const auto& g = model.global;
  auto& st = model.structures;
  if (!st.STRUCTURE_GAS_TRANSFER_ON) return;
  const int oxygen = g.DO_CONSTITUENT_INDEX;
  const int gas = g.GAS_GENERIC_NUMBER != 0 ? g.GAS_GENERIC_INDEX : 0;
  const bool oxygen_on = constituent_active(model, oxygen);
  const bool gas_on = constituent_active(model, gas);
  if (g.CONSTITUENTS_ON) {
    if (oxygen_on) TOTAL_DISSOLVED_GAS(model, 0, p, st.STRUCTURE_GAS_KIND, st.STRUCTURE_GAS_NUMBER, t, concentration(oxygen));
    if (gas_on) TOTAL_DISSOLVED_GAS(model, 1, p, st.STRUCTURE_GAS_KIND, st.STRUCTURE_GAS_NUMBER, t, concentration(gas));
  }
  if (!model.logicc.DERIVED_CONSTITUENTS_ON) return;
  if (oxygen_on) derived(DO_PERCENT_SLOT) = 100.0 * concentration(oxygen) / oxygen_saturation(t, p);
  if (gas_on) {
    const Real t_dew = model.surfhe.TDEW(g.JW);
    st.AIR_VAPOR_PRESSURE = air_vapour_pressure(t_dew);
    derived(g.DERIVED_CONSTITUENT_COUNT) = 100.0 * concentration(gas) / total_gas_saturation(t, p, t_dew);
  }
}

// The zone's flow-weighted mean temperature for an estimate (step E).
Real zone_temperature(const Model& model, const Zone& zone, int i, Real flow) {
  const auto& weight = model.structures.OUTLET_LAYER_WEIGHT;
  const auto& T2 = model.main.T2;
  Real sum = 0.0;
  for (int k = zone.top; k <= zone.bottom; ++k) sum += weight(k) / zone.weight_sum * T2(k, i) * flow;
  return flow > 0.0 ? sum / flow : sum;
}

}  // namespace

void STRUCTURE_WITHDRAWAL_ZONE(Model& model, int js) {
  const auto& g = model.global;
  auto& st = model.structures;
  const auto& T2 = model.main.T2;
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& DERIVED = model.kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const auto& derived_list = model.namesc.DERIVED_OUTPUT_LIST;
  auto& QOUT = st.QOUT;
  auto& layer_outflow = st.OUTLET_LAYER_OUTFLOW;
  auto& temperature = st.STRUCTURE_OUTFLOW_TEMPERATURE;
  auto& concentration = st.STRUCTURE_OUTFLOW_CONCENTRATION;
  auto& derived = st.STRUCTURE_OUTFLOW_DERIVED;
  const int jb = g.BRANCH_INDEX;
  const int ds = g.DOWNSTREAM_SEGMENT;
  const bool constituents = g.CONSTITUENTS_ON;
  const bool derived_on = model.logicc.DERIVED_CONSTITUENTS_ON;
  const int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  const int derived_count = model.main.DERIVED_OUTPUT_COUNT(g.JW);

  refuse_negative_flow(model, st.QSTR(js, jb), model.sources_sinks_work.NEGATIVE_OUTLET_REPORTED(js, jb), "Outlet",
                       js, "of branch", jb);
  layer_outflow.fill(0.0);
  const ZoneOutlet outlet = structure_outlet(model, js, st.STRUCTURE_ELEVATION(js, jb), false);
  const Zone zone = compute_zone(model, outlet);
  const Real q_total = outlet.flow;

  // B.1-B.2 layer flows and the sums of what they carry
  temperature(js, jb) = 0.0;
  if (constituents)
    for (int n = 1; n <= active_count; ++n) concentration(js, jb, active(n)) = 0.0;
  if (derived_on)
    for (int n = 1; n <= derived_count; ++n) derived(js, jb, derived_list(n, g.JW)) = 0.0;
  Real sum = 0.0;
  const auto& weight = st.OUTLET_LAYER_WEIGHT;
  for (int k = zone.top; k <= zone.bottom; ++k) {
    const Real q = weight(k) / zone.weight_sum * q_total;
    layer_outflow(k) = q;
    QOUT(k, jb) += q;
    temperature(js, jb) += T2(k, ds) * q;
    if (constituents)
      for (int n = 1; n <= active_count; ++n) concentration(js, jb, active(n)) += C(k, ds, active(n)) * q;
    if (derived_on)
      for (int n = 1; n <= derived_count; ++n) {
        const int d = derived_list(n, g.JW);
        derived(js, jb, d) += DERIVED(k, ds, d) * q;
      }
    sum += q;
  }
  // B.3 the flow-weighted outflow quality, or the mark of an outlet without outflow
  const bool flowing = sum > 0.0;
  auto finish = [&](Real& value) { value = flowing ? value / sum : NO_OUTFLOW_MARK; };
  finish(temperature(js, jb));
  if (constituents)
    for (int n = 1; n <= active_count; ++n) finish(concentration(js, jb, active(n)));
  if (derived_on)
    for (int n = 1; n <= derived_count; ++n) finish(derived(js, jb, derived_list(n, g.JW)));
  if (flowing)
    outflow_gas(model, model.kinetic.PRESSURE_FACTOR(ds), temperature(js, jb),
                [&](int jc) -> Real& { return concentration(js, jb, jc); }, [&](int d) -> Real& { return derived(js, jb, d); });

  // B.4 once the last entry of the outlet table is handled, the layers of the
  // downstream face that no outlet draws from carry no velocity
  if (js == g.STRUCTURE_COUNT) {
    auto& U = model.main.U;
    for (int k = 1; k <= g.LAYER_COUNT; ++k)
      if (QOUT(k, jb) == 0.0) U(k, ds) = 0.0;
  }
}

void LATERAL_WITHDRAWAL_ZONE(Model& model) {
  const auto& g = model.global;
  auto& st = model.structures;
  const auto& T2 = model.main.T2;
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& DERIVED = model.kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const auto& derived_list = model.namesc.DERIVED_OUTPUT_LIST;
  auto& QSW = st.QSW;
  auto& temperature = st.WITHDRAWAL_OUTFLOW_TEMPERATURE;
  auto& concentration = st.LATERAL_OUTFLOW_CONCENTRATION;
  auto& derived = st.LATERAL_OUTFLOW_DERIVED;
  const int jwd = g.WITHDRAWAL_INDEX;
  const int i = g.SEGMENT_INDEX;
  const bool constituents = g.CONSTITUENTS_ON;
  const bool derived_on = model.logicc.DERIVED_CONSTITUENTS_ON;
  const int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  const int derived_count = model.main.DERIVED_OUTPUT_COUNT(g.JW);

  refuse_negative_flow(model, st.QWD(jwd), model.sources_sinks_work.NEGATIVE_WITHDRAWAL_REPORTED(jwd), "Withdrawal",
                       jwd, "at segment", i);
  for (int k = 1; k <= g.LAYER_COUNT; ++k) QSW(k, jwd) = 0.0;
  const ZoneOutlet outlet = lateral_outlet(model, jwd, st.WITHDRAWAL_ELEVATION(jwd));
  const Zone zone = compute_zone(model, outlet);
  const Real q_total = outlet.flow;

  // C.2-C.3 layer flows and the sums of what they carry
  if (constituents)
    for (int n = 1; n <= active_count; ++n) concentration(jwd, active(n)) = 0.0;
  if (derived_on)
    for (int n = 1; n <= derived_count; ++n) derived(jwd, derived_list(n, g.JW)) = 0.0;
  Real heat = 0.0;
  Real sum = 0.0;
  const auto& weight = st.OUTLET_LAYER_WEIGHT;
  for (int k = zone.top; k <= zone.bottom; ++k) {
    const Real q = weight(k) / zone.weight_sum * q_total;
    QSW(k, jwd) += q;
    heat += T2(k, i) * q;
    if (constituents)
      for (int n = 1; n <= active_count; ++n) concentration(jwd, active(n)) += C(k, i, active(n)) * q;
    if (derived_on)
      for (int n = 1; n <= derived_count; ++n) {
        const int d = derived_list(n, g.JW);
        derived(jwd, d) += DERIVED(k, i, d) * q;
      }
    sum += q;
  }
  // C.4 the flow-weighted outflow quality, or the mark of no outflow
  const bool flowing = sum > 0.0;
  auto finish = [&](Real& value) { value = flowing ? value / sum : NO_OUTFLOW_MARK; };
  temperature(jwd) = heat;
  finish(temperature(jwd));
  if (constituents)
    for (int n = 1; n <= active_count; ++n) finish(concentration(jwd, active(n)));
  if (derived_on)
    for (int n = 1; n <= derived_count; ++n) finish(derived(jwd, derived_list(n, g.JW)));
  if (flowing)
    outflow_gas(model, model.kinetic.PRESSURE_FACTOR(i), temperature(jwd),
                [&](int jc) -> Real& { return concentration(jwd, jc); }, [&](int d) -> Real& { return derived(jwd, d); });
  // C.5 the zone's layers, also for an empty zone
  st.WITHDRAWAL_ZONE_TOP(jwd) = zone.top;
  st.WITHDRAWAL_ZONE_BOTTOM(jwd) = zone.bottom;
}

void STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(Model& model, int js, Real& estimate, Real trial_elevation) {
  model.structures.OUTLET_LAYER_OUTFLOW.fill(0.0);
  const ZoneOutlet outlet = structure_outlet(model, js, trial_elevation, true);
  const Zone zone = compute_zone(model, outlet);
  estimate = zone_temperature(model, zone, outlet.i, outlet.flow);
}

void LATERAL_WITHDRAWAL_ZONE_ESTIMATE(Model& model, int jwd, Real& estimate, Real trial_elevation) {
  auto& st = model.structures;
  for (int k = 1; k <= model.global.LAYER_COUNT; ++k) st.QSW(k, jwd) = 0.0;
  const ZoneOutlet outlet = lateral_outlet(model, jwd, trial_elevation);
  const Zone zone = compute_zone(model, outlet);
  estimate = zone_temperature(model, zone, outlet.i, outlet.flow);
  st.WITHDRAWAL_ZONE_TOP(jwd) = zone.top;
  st.WITHDRAWAL_ZONE_BOTTOM(jwd) = zone.bottom;
}

}  // namespace q5
