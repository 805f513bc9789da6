#include "sources_sinks/structure_flows.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "io/free_form.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "sources_sinks/slot_counters.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "sources_sinks/constituent_active.hpp"
#include "structures/dissolved_gas.hpp"
#include "structures/pipe_flow.hpp"
#include "structures/pump_control.hpp"
#include "structures/weir_gate_discharge.hpp"

namespace q5 {

namespace {

constexpr std::string_view ON = "      ON";
constexpr std::string_view BY_DENSITY = " DENSITY";
constexpr std::string_view BETWEEN_ELEVATIONS = " SPECIFY";

enum class Kind { spillway, pump, pipe, gate };

struct Placement {
  std::string_view word;
  Real top, bottom;  // m, for " SPECIFY"
};

// Everything the pairing needs of one structure in this attempt.
struct Structure {
  Kind kind;
  int number;
  int iu, id, jbu, jbd, jwu, jwd;
  bool lateral;
  Real q;                  // m3/s, negative = reverse flow
  Real outflow_elevation;  // m, centre line of the forward outflow
  Real reverse_elevation;  // m, centre line of the reverse outflow at ID
  int up_top, up_bottom, down_top, down_bottom;
  Placement at_down, at_up;
  bool gas_word_on;
};

// The gas change of a spillway or gate on water at temperature t with the
// concentrations c(jc): dissolved oxygen and total dissolved gas, each when
// simulated; only for forward flow through a structure with gas transfer.
template <class Concentration>
void pass_gas(Model& model, const Structure& s, Real pressure, Real t, Concentration&& c) {
  if (!s.gas_word_on || !(s.q > 0.0)) return;
  const int is_gate = s.kind == Kind::gate ? 1 : 0;
  const int oxygen = model.global.DO_CONSTITUENT_INDEX;
  const int gas = model.global.GAS_GENERIC_INDEX;
  if (constituent_active(model, oxygen)) TOTAL_DISSOLVED_GAS(model, 0, pressure, is_gate, s.number, t, c(oxygen));
  if (constituent_active(model, gas)) TOTAL_DISSOLVED_GAS(model, 1, pressure, is_gate, s.number, t, c(gas));
}

void set_position(Model& model, int jb, int jw) {
  auto& g = model.global;
  g.BRANCH_INDEX = jb;
  g.JW = jw;
  g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
}

// A lateral withdrawal slot at segment i of branch jb with flow q; the zone
// is drawn from max(i, CUS(jb)) and subtracted from its cells. Returns the slot.
int lateral_outflow(Model& model, int i, int jb, int jw, Real q, int top, int bottom, Real elevation) {
  auto& st = model.structures;
  auto& g = model.global;
  const int n = take_withdrawal_slot(model);
  st.QWD(n) = q;
  st.WITHDRAWAL_SEGMENT(n) = i;
  st.WITHDRAWAL_BRANCH(n) = jb;
  st.WITHDRAWAL_TOP_LAYER(n) = top;
  st.WITHDRAWAL_BOTTOM_LAYER(n) = bottom;
  st.WITHDRAWAL_ELEVATION(n) = elevation;
  set_position(model, jb, jw);
  g.SEGMENT_INDEX = std::max(model.geomc.CUS(jb), i);
  g.WITHDRAWAL_INDEX = n;
  LATERAL_WITHDRAWAL_ZONE(model);
  auto& QSS = model.main.CELL_SOURCE_FLOW;
  for (int k = st.WITHDRAWAL_ZONE_TOP(n); k <= st.WITHDRAWAL_ZONE_BOTTOM(n); ++k) QSS(k, g.SEGMENT_INDEX) -= st.QSW(k, n);
  return n;
}

// A tributary slot at segment i of branch jb with flow q; its temperature and
// concentrations are left for the caller. Returns the slot.
int tributary_inflow(Model& model, int i, int jb, Real q, const Placement& p) {
  auto& st = model.structures;
  const int m = take_tributary_slot(model);
  st.ITR(m) = i;
  st.QTR(m) = q;
  st.TRIBUTARY_BRANCH(m) = jb;
  st.TRIBUTARY_PLACEMENT_BY_DENSITY(m) = p.word == BY_DENSITY;
  st.TRIBUTARY_PLACEMENT_SPECIFIED(m) = p.word == BETWEEN_ELEVATIONS;
  if (p.word == BETWEEN_ELEVATIONS) {
    st.TRIBUTARY_TOP_ELEVATION(m) = p.top;
    st.TRIBUTARY_BOTTOM_ELEVATION(m) = p.bottom;
  }
  return m;
}

// Sums over the zone of withdrawal slot n, from the cells of the slot's own
// segment, into `heat` and OUTFLOW_MASS_SUM; returns the flow sum.
Real zone_sums(Model& model, int n, Real& heat) {
  const auto& st = model.structures;
  const auto& T2 = model.main.T2;
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  auto& mass = model.structures.OUTFLOW_MASS_SUM;
  const int seg = st.WITHDRAWAL_SEGMENT(n);
  Real flow = 0.0;
  heat = 0.0;
  mass.fill(0.0);
  for (int k = st.WITHDRAWAL_ZONE_TOP(n); k <= st.WITHDRAWAL_ZONE_BOTTOM(n); ++k) {
    const Real q = st.QSW(k, n);
    flow += q;
    heat += q * T2(k, seg);
    for (int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) mass(active(j)) += q * C(k, seg, active(j));
  }
  return flow;
}

// Tributary slot m takes the zone mix of withdrawal slot n (with the gas
// change of the structure at the withdrawal's segment).
void zone_mix_into_slot(Model& model, const Structure& s, int n, int m) {
  auto& st = model.structures;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  Real heat = 0.0;
  const Real flow = zone_sums(model, n, heat);
  const bool mix = s.kind == Kind::spillway && s.lateral && s.q >= 0.0 ? s.q > 0.0 : flow > 0.0;
  if (mix) {
    st.TTR(m) = heat / flow;
    for (int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j)
      st.CTR(active(j), m) = st.OUTFLOW_MASS_SUM(active(j)) / flow;
  } else if (s.kind == Kind::gate) {
    st.TTR(m) = 0.0;
    for (int jc = 1; jc <= model.global.CONSTITUENT_COUNT; ++jc) st.CTR(jc, m) = 0.0;
    return;
  } else {
    return;
  }
  pass_gas(model, s, model.kinetic.PRESSURE_FACTOR(model.global.SEGMENT_INDEX), st.TTR(m),
           [&](int jc) -> Real& { return st.CTR(jc, m); });
}

bool upstream_end_free(const Model& model, int jb) {
  return !model.logicc.UPSTREAM_JOINS_BRANCH_END(jb) && !model.logicc.UPSTREAM_HEAD_BOUNDARY(jb);
}

// Whether the forward inflow of s enters JBD as internal inflow. Only a free
// upstream end reads the internal inflow (a head boundary or a continued
// branch end takes its flow from the level or from the feeding branch), so
// an outlet spillway or gate into any other first segment enters as a
// tributary slot there, like a pump: otherwise its water would arrive nowhere.
bool enters_as_internal_inflow(const Model& model, const Structure& s) {
  if (s.id != model.geomc.US(s.jbd)) return false;
  switch (s.kind) {
    case Kind::spillway:
    case Kind::gate:
    case Kind::pump:
      return !s.lateral && upstream_end_free(model, s.jbd);
    case Kind::pipe:
      return upstream_end_free(model, s.jbd);
  }
  return false;
}

// The concentrations of layer k of segment i after the structure's gas change,
// into `layer` (only the active constituents are read).
void layer_after_structure(Model& model, const Structure& s, int k, int i, Array<Real, 1>& layer) {
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  for (int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) layer(active(j)) = C(k, i, active(j));
  pass_gas(model, s, model.kinetic.PRESSURE_FACTOR(i), model.main.T2(k, i),
           [&](int jc) -> Real& { return layer(jc); });
}

// The slot a structure's outflow took in this attempt; 0 for none.
struct SlotTaken {
  int withdrawal = 0;  // withdrawal slot (lateral outflow, or reverse flow drawn at ID)
  int outlet = 0;      // outlet added to the upstream branch
};

// Steps of an outlet structure's forward flow: the added outlet, the branch
// outflow mix over all outlets, and the inflow at ID. Returns the outlet.
int outlet_forward(Model& model, const Structure& s) {
  auto& st = model.structures;
  auto& g = model.global;
  const auto& T2 = model.main.T2;
  const auto& KB = model.geomc.KB;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  auto& mass = st.OUTFLOW_MASS_SUM;
  auto& layer = model.sources_sinks_work.STRUCTURE_LAYER_CONCENTRATION;
  const int jb = s.jbu;
  const int iu = s.iu;

  const int j = take_branch_outlet(model, jb);
  st.STRUCTURE_TOP_LAYER(j, jb) = s.up_top;
  st.STRUCTURE_BOTTOM_LAYER(j, jb) = s.up_bottom;
  st.STRUCTURE_POINT_SINK(j, jb) = true;
  st.QSTR(j, jb) = s.q;
  st.STRUCTURE_ELEVATION(j, jb) = s.outflow_elevation;
  set_position(model, jb, s.jwu);
  g.DOWNSTREAM_SEGMENT = iu;
  g.STRUCTURE_INDEX = j;
  STRUCTURE_WITHDRAWAL_ZONE(model, j);

  // The outflow mix of everything leaving the branch's outlets.
  Real total = 0.0;
  Real heat = 0.0;
  mass.fill(0.0);
  for (int k = g.KT; k <= KB(iu); ++k) {
    const Real q = st.QOUT(k, jb);
    layer_after_structure(model, s, k, iu, layer);
    total += q;
    heat += q * T2(k, iu);
    for (int n = 1; n <= active_count; ++n) mass(active(n)) += q * layer(active(n));
  }
  st.BRANCH_TOTAL_OUTFLOW(jb) = total;
  if (total != 0.0) {
    st.OUTFLOW_TEMPERATURE(jb) = heat / total;
    for (int n = 1; n <= active_count; ++n) st.OUTFLOW_CONCENTRATION(active(n), jb) = mass(active(n)) / total;
  }

  if (s.id == 0) return j;
  // What this outlet alone carries, from its own layer flows.
  Real flow = 0.0;
  heat = 0.0;
  mass.fill(0.0);
  for (int k = g.KT; k <= KB(iu); ++k) {
    const Real q = st.OUTLET_LAYER_OUTFLOW(k);
    layer_after_structure(model, s, k, iu, layer);
    flow += q;
    heat += q * T2(k, iu);
    for (int n = 1; n <= active_count; ++n) mass(active(n)) += q * layer(active(n));
  }
  if (enters_as_internal_inflow(model, s)) {
    mix_into_internal_inflow(model, s.jbd, flow, heat);
    return j;
  }
  // The tributary slot carries this outlet's own water: the mix of every
  // outlet of the branch would hand the receiving segment the heat and mass
  // of other outlets' layers with this outlet's flow (with no flow, the mix).
  const int m = tributary_inflow(model, s.id, s.jbd, s.q, s.at_down);
  const bool own_mix = flow != 0.0;
  st.TTR(m) = own_mix ? heat / flow : st.OUTFLOW_TEMPERATURE(jb);
  for (int n = 1; n <= active_count; ++n)
    st.CTR(active(n), m) = own_mix ? mass(active(n)) / flow : st.OUTFLOW_CONCENTRATION(active(n), jb);
  // The mix is passed through the structure once more, at the receiving
  // segment for a spillway and at the gate's own segment for a gate.
  const int at = s.kind == Kind::gate ? iu : s.id;
  pass_gas(model, s, model.kinetic.PRESSURE_FACTOR(at), st.TTR(m), [&](int jc) -> Real& { return st.CTR(jc, m); });
  return j;
}

// A lateral structure's forward flow: a withdrawal slot at IU and the inflow
// at ID. Returns the withdrawal slot.
int lateral_forward(Model& model, const Structure& s) {
  const int n = lateral_outflow(model, s.iu, s.jbu, s.jwu, s.q, s.up_top, s.up_bottom, s.outflow_elevation);
  if (s.id == 0) return n;
  if (enters_as_internal_inflow(model, s)) {  // a lateral pipe into a free upstream end
    Real heat = 0.0;
    const Real flow = zone_sums(model, n, heat);
    mix_into_internal_inflow(model, s.jbd, flow, heat);
    return n;
  }
  const int m = tributary_inflow(model, s.id, s.jbd, s.q, s.at_down);
  zone_mix_into_slot(model, s, n, m);
  return n;
}

// Reverse flow: drawn laterally at ID, entering IU as a tributary; no gas
// change. Returns the withdrawal slot at ID.
int reverse(Model& model, const Structure& s) {
  const int m = tributary_inflow(model, s.iu, s.jbu, -s.q, s.at_up);
  const int n =
      lateral_outflow(model, s.id, s.jbd, s.jwd, -s.q, s.down_top, s.down_bottom, s.reverse_elevation);
  zone_mix_into_slot(model, s, n, m);
  return n;
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::spillway:
      return "Spillway";
    case Kind::pump:
      return "Pump";
    case Kind::pipe:
      return "Pipe";
    case Kind::gate:
      return "Gate";
  }
  return "";
}

// Reverse flow with no receiving segment has no water to draw: no flow.
void refuse_reverse_without_receiver(Model& model, Structure& s, Real& discharge, Logical& reported) {
  if (!(s.q < 0.0) || s.id != 0) return;
  if (!reported) {
    write_warning(model, std::string(kind_name(s.kind)) + " " + std::to_string(s.number) +
                             ": reverse flow of " + io::free_form_line({s.q}).substr(1) +
                             " m3/s at day " + io::free_form_line({model.global.JDAY}).substr(1) +
                             " has no receiving segment to draw from and is taken as no flow");
    reported = true;
  }
  s.q = 0.0;
  discharge = 0.0;
}

SlotTaken carry(Model& model, const Structure& s) {
  if (s.q < 0.0) return {reverse(model, s), 0};
  if (s.lateral) return {lateral_forward(model, s), 0};
  return {0, outlet_forward(model, s)};
}

// Keeps the slot of structure n for the withdrawal output of the step.
void record_slot(Array<Int, 1>& withdrawal_slot, Array<Int, 1>& branch_outlet, int n, SlotTaken slot) {
  withdrawal_slot(n) = slot.withdrawal;
  branch_outlet(n) = slot.outlet;
}

void set_gas_context(Model& model, const Structure& s) {
  auto& st = model.structures;
  st.STRUCTURE_GAS_NUMBER = s.number;
  st.STRUCTURE_GAS_KIND = s.kind == Kind::gate ? 1 : 0;
  const int oxygen = model.global.DO_CONSTITUENT_INDEX;
  st.STRUCTURE_GAS_TRANSFER_ON =
      s.gas_word_on && oxygen != 0 && model.namesc.CONSTITUENT_SWITCH(oxygen).view() == ON;
}

void spillways(Model& model) {
  auto& st = model.structures;
  SPILLWAY_FLOW(model);
  for (int js = 1; js <= model.global.SPILLWAY_COUNT; ++js) {
    Structure s{Kind::spillway,
                js,
                st.SPILLWAY_UPSTREAM_SEGMENT(js),
                st.SPILLWAY_DOWNSTREAM_SEGMENT(js),
                st.SPILLWAY_UPSTREAM_BRANCH(js),
                st.SPILLWAY_DOWNSTREAM_BRANCH(js),
                st.SPILLWAY_UPSTREAM_WATER_BODY(js),
                st.SPILLWAY_DOWNSTREAM_WATER_BODY(js),
                st.SPILLWAY_LATERAL(js),
                st.SPILLWAY_DISCHARGE(js),
                st.SPILLWAY_CREST_ELEVATION(js),
                st.SPILLWAY_CREST_ELEVATION(js),
                st.SPILLWAY_UPSTREAM_TOP_LAYER(js),
                st.SPILLWAY_UPSTREAM_BOTTOM_LAYER(js),
                st.SPILLWAY_DOWNSTREAM_TOP_LAYER(js),
                st.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER(js),
                {st.SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT(js).view(), st.SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION(js),
                 st.SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION(js)},
                {st.SPILLWAY_UPSTREAM_INFLOW_PLACEMENT(js).view(), st.SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION(js),
                 st.SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION(js)},
                model.tdgas.SPILLWAY_GAS_TRANSFER(js).view() == ON};
    set_gas_context(model, s);
    refuse_reverse_without_receiver(model, s, st.SPILLWAY_DISCHARGE(js),
                                    model.sources_sinks_work.SPILLWAY_REVERSE_REPORTED(js));
    record_slot(st.SPILLWAY_WITHDRAWAL_SLOT, st.SPILLWAY_BRANCH_OUTLET, js, carry(model, s));
  }
}

void pumps(Model& model) {
  auto& st = model.structures;
  for (int jp = 1; jp <= model.global.PUMP_COUNT; ++jp) {
    st.STRUCTURE_GAS_TRANSFER_ON = false;
    record_slot(st.PUMP_WITHDRAWAL_SLOT, st.PUMP_BRANCH_OUTLET, jp, {});
    if (!pump_runs(model, jp)) continue;
    const Placement at_down{st.PUMP_INFLOW_PLACEMENT(jp).view(), st.PUMP_INFLOW_TOP_ELEVATION(jp),
                            st.PUMP_INFLOW_BOTTOM_ELEVATION(jp)};
    const Structure s{Kind::pump,
                      jp,
                      st.PUMP_UPSTREAM_SEGMENT(jp),
                      st.PUMP_DOWNSTREAM_SEGMENT(jp),
                      st.PUMP_UPSTREAM_BRANCH(jp),
                      st.PUMP_DOWNSTREAM_BRANCH(jp),
                      st.PUMP_UPSTREAM_WATER_BODY(jp),
                      st.PUMP_DOWNSTREAM_WATER_BODY(jp),
                      st.PUMP_LATERAL(jp),
                      st.PUMP_DISCHARGE(jp),
                      st.PUMP_ELEVATION(jp),
                      st.PUMP_ELEVATION(jp),
                      st.PUMP_TOP_LAYER(jp),
                      st.PUMP_BOTTOM_LAYER(jp),
                      st.PUMP_TOP_LAYER(jp),
                      st.PUMP_BOTTOM_LAYER(jp),
                      at_down,
                      at_down,
                      false};
    record_slot(st.PUMP_WITHDRAWAL_SLOT, st.PUMP_BRANCH_OUTLET, jp, carry(model, s));
  }
}

void pipes(Model& model) {
  auto& st = model.structures;
  begin_pipe_attempt(model);
  COMPUTE_PIPE_FLOWS(model);
  for (int jp = 1; jp <= model.global.PIPE_COUNT; ++jp)
    if (st.PIPE_DYNAMIC_OPTION(jp).view() == ON) st.PIPE_DISCHARGE(jp) *= st.PIPE_FLOW_FACTOR(jp);
  for (int jp = 1; jp <= model.global.PIPE_COUNT; ++jp) {
    st.STRUCTURE_GAS_TRANSFER_ON = false;
    Structure s{Kind::pipe,
                jp,
                st.PIPE_UPSTREAM_SEGMENT(jp),
                st.PIPE_DOWNSTREAM_SEGMENT(jp),
                st.PIPE_UPSTREAM_BRANCH(jp),
                st.PIPE_DOWNSTREAM_BRANCH(jp),
                st.PIPE_UPSTREAM_WATER_BODY(jp),
                st.PIPE_DOWNSTREAM_WATER_BODY(jp),
                st.PIPE_LATERAL(jp),
                st.PIPE_DISCHARGE(jp),
                st.PIPE_UPSTREAM_INVERT(jp),
                st.PIPE_DOWNSTREAM_INVERT(jp),
                st.PIPE_UPSTREAM_TOP_LAYER(jp),
                st.PIPE_UPSTREAM_BOTTOM_LAYER(jp),
                st.PIPE_DOWNSTREAM_TOP_LAYER(jp),
                st.PIPE_DOWNSTREAM_BOTTOM_LAYER(jp),
                {st.PIPE_DOWNSTREAM_INFLOW_PLACEMENT(jp).view(), st.PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION(jp),
                 st.PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION(jp)},
                {st.PIPE_UPSTREAM_INFLOW_PLACEMENT(jp).view(), st.PIPE_UPSTREAM_INFLOW_TOP_ELEVATION(jp),
                 st.PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION(jp)},
                false};
    refuse_reverse_without_receiver(model, s, st.PIPE_DISCHARGE(jp), model.sources_sinks_work.PIPE_REVERSE_REPORTED(jp));
    record_slot(st.PIPE_WITHDRAWAL_SLOT, st.PIPE_BRANCH_OUTLET, jp, carry(model, s));
  }
}

// A "     ZGT" gate draws at its second elevation when the gate file gives one.
Real gate_outflow_elevation(const Model& model, int jg) {
  const auto& st = model.structures;
  if (st.GATE_SCHEDULE_TYPE(jg).view() == "     ZGT" && st.GATE_FILE_KEYWORD.view() == "EGT2ELEV" &&
      st.GATE_SECOND_ELEVATION(jg) != 0.0)
    return st.GATE_SECOND_ELEVATION(jg);
  return st.GATE_CREST_ELEVATION(jg);
}

void gates(Model& model) {
  auto& st = model.structures;
  GATE_FLOW(model);
  for (int jg = 1; jg <= model.global.GATE_COUNT; ++jg) {
    Structure s{Kind::gate,
                jg,
                st.GATE_UPSTREAM_SEGMENT(jg),
                st.GATE_DOWNSTREAM_SEGMENT(jg),
                st.GATE_UPSTREAM_BRANCH(jg),
                st.GATE_DOWNSTREAM_BRANCH(jg),
                st.GATE_UPSTREAM_WATER_BODY(jg),
                st.GATE_DOWNSTREAM_WATER_BODY(jg),
                st.GATE_LATERAL(jg),
                st.GATE_DISCHARGE(jg),
                gate_outflow_elevation(model, jg),
                st.GATE_CREST_ELEVATION(jg),
                st.GATE_UPSTREAM_TOP_LAYER(jg),
                st.GATE_UPSTREAM_BOTTOM_LAYER(jg),
                st.GATE_DOWNSTREAM_TOP_LAYER(jg),
                st.GATE_DOWNSTREAM_BOTTOM_LAYER(jg),
                {st.GATE_DOWNSTREAM_INFLOW_PLACEMENT(jg).view(), st.GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION(jg),
                 st.GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION(jg)},
                {st.GATE_UPSTREAM_INFLOW_PLACEMENT(jg).view(), st.GATE_UPSTREAM_INFLOW_TOP_ELEVATION(jg),
                 st.GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION(jg)},
                model.tdgas.GATE_GAS_TRANSFER(jg).view() == ON};
    set_gas_context(model, s);
    refuse_reverse_without_receiver(model, s, st.GATE_DISCHARGE(jg), model.sources_sinks_work.GATE_REVERSE_REPORTED(jg));
    record_slot(st.GATE_WITHDRAWAL_SLOT, st.GATE_BRANCH_OUTLET, jg, carry(model, s));
  }
  st.STRUCTURE_GAS_TRANSFER_ON = false;
}

}  // namespace

void structure_flows(Model& model) {
  const auto& l = model.logicc;
  if (l.SPILLWAYS_PRESENT) spillways(model);
  if (l.PUMPS_PRESENT) pumps(model);
  if (l.PIPES_PRESENT) pipes(model);
  if (l.GATES_PRESENT) gates(model);
  model.structures.STRUCTURE_GAS_TRANSFER_ON = false;
}

}  // namespace q5
