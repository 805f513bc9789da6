/*
 * Turns the outflow results of the last step into file rows: for each listed segment, one set of
 * rows per outlet and then a combined set with totals and flow-weighted means. An outlet is first
 * resolved to its flow and to the slot holding its temperature and concentrations, and the rows
 * and the sums both read from that slot. A SegmentPass carries the running sums from outlet to
 * outlet, while the shared segment arrays hold sums until the segment's last outlet is done and
 * means afterwards. Slots without flow must be marked before they are read, and segments must be
 * taken in list order because outlet numbering runs on from one to the next.
 */
#include "output/withdrawal_records.hpp"

#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"
#include "output/withdrawal_files.hpp"
#include "state/model.hpp"
#include "state/outlet_walk.hpp"

namespace q5 {

namespace {

// The mark is a real number, so it would distort a sum if it entered with a weight. It cannot: a
// slot is marked only where its flow is 0, and 0 x -99 adds nothing.
constexpr Real NO_OUTFLOW_MARK = -99.0;  // outflow values of an outlet without flow

// Where an outlet's outflow temperature and concentrations were computed in
// the last step attempt.
struct OutflowSlot {
  // With kind none the two numbers carry no meaning, and the slot readers return the mark without
  // indexing an array.
  enum class Kind { none, withdrawal, branch_outlet } kind = Kind::none;
  Int number = 0;  // withdrawal slot, or outlet number within `branch`
  Int branch = 0;
};

OutflowSlot withdrawal_slot(Int n) { return {OutflowSlot::Kind::withdrawal, n, 0}; }
// The outlet number comes before the branch, the same order as the indices of QSTR and the
// STRUCTURE_OUTFLOW arrays.
OutflowSlot branch_outlet(Int js, Int jb) { return {OutflowSlot::Kind::branch_outlet, js, jb}; }

// The slot the structures' code recorded for structure n of a kind.
OutflowSlot recorded_slot(const Array<Int, 1>& withdrawal, const Array<Int, 1>& outlet,
                          const Array<Int, 1>& upstream_branch, Int n) {
  // A withdrawal slot wins if both numbers are set. Numbers of 0 or below count as not recorded,
  // so a structure with neither gets a slot of kind none.
  if (withdrawal(n) > 0) return withdrawal_slot(withdrawal(n));
  if (outlet(n) > 0) return branch_outlet(outlet(n), upstream_branch(n));
  return {};
}

// Returns -99 for a missing slot, the same value a marked slot holds, so a row looks alike in both
// cases.
Real slot_temperature(const Model& model, const OutflowSlot& slot) {
  const auto& st = model.structures;
  switch (slot.kind) {
    case OutflowSlot::Kind::withdrawal:
      return st.WITHDRAWAL_OUTFLOW_TEMPERATURE(slot.number);
    case OutflowSlot::Kind::branch_outlet:
      return st.STRUCTURE_OUTFLOW_TEMPERATURE(slot.number, slot.branch);
    case OutflowSlot::Kind::none:
      break;
  }
  return NO_OUTFLOW_MARK;
}

// jc is the constituent's own number, as listed in ACTIVE_CONSTITUENT_LIST, not its position in
// that list.
Real slot_concentration(const Model& model, const OutflowSlot& slot, Int jc) {
  const auto& st = model.structures;
  switch (slot.kind) {
    case OutflowSlot::Kind::withdrawal:
      return st.LATERAL_OUTFLOW_CONCENTRATION(slot.number, jc);
    case OutflowSlot::Kind::branch_outlet:
      return st.STRUCTURE_OUTFLOW_CONCENTRATION(slot.number, slot.branch, jc);
    case OutflowSlot::Kind::none:
      break;
  }
  return NO_OUTFLOW_MARK;
}

// jd is the derived constituent's own number, taken from DERIVED_OUTPUT_LIST. The three slot
// readers and mark_no_outflow must agree on which array belongs to which kind.
Real slot_derived(const Model& model, const OutflowSlot& slot, Int jd) {
  const auto& st = model.structures;
  switch (slot.kind) {
    case OutflowSlot::Kind::withdrawal:
      return st.LATERAL_OUTFLOW_DERIVED(slot.number, jd);
    case OutflowSlot::Kind::branch_outlet:
      return st.STRUCTURE_OUTFLOW_DERIVED(slot.number, slot.branch, jd);
    case OutflowSlot::Kind::none:
      break;
  }
  return NO_OUTFLOW_MARK;
}

// Temperature, every constituent and every derived constituent of the slot := -99.
void mark_no_outflow(Model& model, const OutflowSlot& slot) {
  // This overwrites the shared outflow arrays, not a copy, so later readers of the slot see the
  // marks too. The loops cover all constituents rather than just the active ones, and a slot of
  // kind none changes nothing.
  auto& st = model.structures;
  const Int constituents = model.global.CONSTITUENT_COUNT;
  const Int derived = model.global.DERIVED_CONSTITUENT_COUNT;
  if (slot.kind == OutflowSlot::Kind::withdrawal) {
    st.WITHDRAWAL_OUTFLOW_TEMPERATURE(slot.number) = NO_OUTFLOW_MARK;
    for (Int jc = 1; jc <= constituents; ++jc) st.LATERAL_OUTFLOW_CONCENTRATION(slot.number, jc) = NO_OUTFLOW_MARK;
    for (Int jd = 1; jd <= derived; ++jd) st.LATERAL_OUTFLOW_DERIVED(slot.number, jd) = NO_OUTFLOW_MARK;
  } else if (slot.kind == OutflowSlot::Kind::branch_outlet) {
    st.STRUCTURE_OUTFLOW_TEMPERATURE(slot.number, slot.branch) = NO_OUTFLOW_MARK;
    for (Int jc = 1; jc <= constituents; ++jc)
      st.STRUCTURE_OUTFLOW_CONCENTRATION(slot.number, slot.branch, jc) = NO_OUTFLOW_MARK;
    for (Int jd = 1; jd <= derived; ++jd) st.STRUCTURE_OUTFLOW_DERIVED(slot.number, slot.branch, jd) = NO_OUTFLOW_MARK;
  }
}

// An outlet's flow in the step and where its outflow values are.
struct OutletFlow {
  Real q = 0.0;               // m3/s, negative for reverse flow
  bool pump_stopped = false;  // a pump that is not running: flow row 0, out of the sums
  OutflowSlot slot;
};

// Pairs each outlet kind with its discharge and slot. Structures and withdrawals own their slot by
// number, while the other four kinds look theirs up through recorded_slot.
OutletFlow outlet_flow(const Model& model, const WithdrawalOutlet& outlet) {
  const auto& st = model.structures;
  const Int j = outlet.number;
  switch (outlet.kind) {
    case OutletKind::structure:
      return {st.QSTR(j, outlet.branch), false, branch_outlet(j, outlet.branch)};
    case OutletKind::withdrawal:
      return {st.QWD(j), false, withdrawal_slot(j)};
    case OutletKind::spillway:
      return {st.SPILLWAY_DISCHARGE(j), false,
              recorded_slot(st.SPILLWAY_WITHDRAWAL_SLOT, st.SPILLWAY_BRANCH_OUTLET, st.SPILLWAY_UPSTREAM_BRANCH, j)};
    case OutletKind::pump:
      // The discharge is passed on even for a stopped pump. The flag, not q, keeps it out of the
      // sums and puts 0 in its flow row.
      return {st.PUMP_DISCHARGE(j), !st.PUMP_RUNNING(j),
              recorded_slot(st.PUMP_WITHDRAWAL_SLOT, st.PUMP_BRANCH_OUTLET, st.PUMP_UPSTREAM_BRANCH, j)};
    case OutletKind::pipe:
      return {st.PIPE_DISCHARGE(j), false,
              recorded_slot(st.PIPE_WITHDRAWAL_SLOT, st.PIPE_BRANCH_OUTLET, st.PIPE_UPSTREAM_BRANCH, j)};
    case OutletKind::gate:
      return {st.GATE_DISCHARGE(j), false,
              recorded_slot(st.GATE_WITHDRAWAL_SLOT, st.GATE_BRANCH_OUTLET, st.GATE_UPSTREAM_BRANCH, j)};
  }
  // A kind outside the five gives zero flow and no slot: its rows show 0 and -99, and it is not
  // counted.
  return {};
}

// The running sums of listed segment j and the row being built.
struct SegmentPass {
  Int j = 0;           // position in the list
  Int jw = 0;          // water body of the segment (0: none)
  Real q_sum = 0.0;    // m3/s
  Real qt_sum = 0.0;   // m3/s x deg C
  std::vector<io::Item> row;
};

void write_row(Model& model, Int unit, const io::Format& format, const std::vector<io::Item>& row) {
  format.write(model.units.text(unit), row);
}

// One outlet: the sums and its own rows.
void outlet_step(Model& model, SegmentPass& pass, const WithdrawalOutlet& outlet) {
  // These units are indexed by the outlet's running number, while the combined rows use
  // WITHDRAWAL_OUTPUT_UNITS, indexed by list position.
  const auto& units = model.main.OUTLET_OUTPUT_UNITS;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const auto& derived_list = model.namesc.DERIVED_OUTPUT_LIST;
  auto& selwc = model.selwc;
  static const io::Format flow_row("(F10.3,',',F10.4)");
  static const io::Format stopped_pump_row("(F10.3,',',F8.3)");
  static const io::Format temperature_row("(F10.3,',',F8.2)");
  static const io::Format values_row("(F10.3,',',1000(F10.4,','))");
  const Real jday = model.global.JDAY;
  const Int k = outlet.set;

  const OutletFlow flow = outlet_flow(model, outlet);
  const Real q = flow.q;
  // Marking comes before any read of the slot, so the rows below show -99 instead of values left
  // there earlier.
  if (q == 0.0) mark_no_outflow(model, flow.slot);
  // Water the outlet moved in the step: a running outlet with a slot.
  const bool counted = !flow.pump_stopped && flow.slot.kind != OutflowSlot::Kind::none;
  const Real t = slot_temperature(model, flow.slot);
  if (counted) {
    // Reverse flow enters with its sign and reduces both sums. Flows of 3 at 10 deg C and 1 at 14
    // give 4 and 44, which segment_rows later turns into a mean of 11.
    pass.q_sum += q;
    pass.qt_sum += q * t;
    selwc.WITHDRAWAL_SEGMENT_FLOW(pass.j) = pass.q_sum;
    // Holds the sum of q x T for now, despite its name; segment_rows replaces it with the mean.
    selwc.SEGMENT_OUTFLOW_TEMPERATURE(pass.j) = pass.qt_sum;
  }

  if (flow.pump_stopped) {
    stopped_pump_row.write(model.units.text(units(k, WITHDRAWAL_FLOW_FILE)), {jday, 0.0});
  } else {
    flow_row.write(model.units.text(units(k, WITHDRAWAL_FLOW_FILE)), {jday, q});
  }
  temperature_row.write(model.units.text(units(k, WITHDRAWAL_TEMPERATURE_FILE)), {jday, t});

  if (withdrawal_file_written(model, WITHDRAWAL_CONCENTRATION_FILE)) {
    // One item of value jday: the row buffer is shared by all files and outlets, so each use must
    // start by clearing it.
    pass.row.assign(1, jday);
    for (Int i = 1; i <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) {
      const Real c = slot_concentration(model, flow.slot, active(i));
      if (counted) selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS(active(i), pass.j) += q * c;
      pass.row.emplace_back(c);
    }
    write_row(model, units(k, WITHDRAWAL_CONCENTRATION_FILE), values_row, pass.row);
  }
  if (withdrawal_file_written(model, WITHDRAWAL_DERIVED_FILE)) {
    pass.row.assign(1, jday);
    // Without a water body there is no derived list to index, so the count is 0 and the row holds
    // only the date. segment_rows applies the same rule to the combined row.
    const Int count = pass.jw == 0 ? 0 : model.main.DERIVED_OUTPUT_COUNT(pass.jw);
    for (Int i = 1; i <= count; ++i) {
      const Int d = derived_list(i, pass.jw);
      const Real value = slot_derived(model, flow.slot, d);
      if (counted) selwc.WITHDRAWAL_SEGMENT_DERIVED(d, pass.j) += q * value;
      pass.row.emplace_back(value);
    }
    write_row(model, units(k, WITHDRAWAL_DERIVED_FILE), values_row, pass.row);
  }
}

// Listed segment j: its outlets' rows, then the combined rows. Its outlets
// are numbered on from `last_set`; returns the number of its last one.
Int segment_rows(Model& model, SegmentPass& pass, Int last_set) {
  auto& g = model.global;
  auto& st = model.structures;
  auto& selwc = model.selwc;
  auto& prec = model.prec;
  const auto& DS = model.geomc.DS;
  const auto& units = model.main.WITHDRAWAL_OUTPUT_UNITS;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const auto& derived_list = model.namesc.DERIVED_OUTPUT_LIST;
  const Int j = pass.j;
  const Int seg = model.main.WITHDRAWAL_OUTPUT_SEGMENTS(j);
  const Real jday = g.JDAY;

  // 1. reset
  selwc.WITHDRAWAL_SEGMENT_FLOW(j) = 0.0;
  // outlet_step adds to the concentration and derived arrays in place, so without this reset the
  // sums of the previous output date would carry over.
  selwc.SEGMENT_OUTFLOW_TEMPERATURE(j) = 0.0;
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS(jc, j) = 0.0;
  for (Int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd) selwc.WITHDRAWAL_SEGMENT_DERIVED(jd, j) = 0.0;
  pass.q_sum = 0.0;
  pass.qt_sum = 0.0;

  // 2. the structure slots in use of every branch ending at the segment, for
  // the individual columns of the combined rows
  std::vector<Real> slot_flows;
  std::vector<Real> slot_temperatures;
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    if (DS(jb) != seg) continue;
    for (Int js = 1; js <= st.BRANCH_OUTLET_COUNT_THIS_STEP(jb); ++js) {
      // Marked before the temperature is copied, so an idle slot's column shows -99 beside its
      // flow of 0.
      if (st.QSTR(js, jb) == 0.0) mark_no_outflow(model, branch_outlet(js, jb));
      slot_flows.push_back(st.QSTR(js, jb));
      slot_temperatures.push_back(st.STRUCTURE_OUTFLOW_TEMPERATURE(js, jb));
    }
  }
  // 3. water body of the segment
  pass.jw = water_body_of_segment(model, seg, false);
  // Stays 0 when the segment lies in no water body.
  g.JW = pass.jw;
  // 4. every withdrawal without flow, whatever its segment
  for (Int i = 1; i <= g.WITHDRAWAL_COUNT; ++i)
    if (st.QWD(i) == 0.0) mark_no_outflow(model, withdrawal_slot(i));
  // 3-5. the outlets in walk order
  const Int through =
      for_each_outlet_at(model, j, last_set, [&](const WithdrawalOutlet& outlet) { outlet_step(model, pass, outlet); });

  // 6. means and their texts
  if (pass.q_sum != 0.0) selwc.SEGMENT_OUTFLOW_TEMPERATURE(j) = pass.qt_sum / pass.q_sum;
  // Equals pass.q_sum, because outlet_step stores the sum after each addition; it stays 0 if no
  // outlet was counted.
  const Real total = selwc.WITHDRAWAL_SEGMENT_FLOW(j);
  static const io::Format text_field("(F10.4)");
  for (Int i = 1; i <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) {
    Real& c = selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS(active(i), j);
    // The total can be 0 with flow present, as when 5 and -5 cancel; the test avoids the division
    // and leaves the sum as it is. If every outlet is idle the sums are 0, so the combined row
    // shows 0 where the outlets' own rows show -99.
    if (total != 0.0) c /= total;
    // The texts are indexed by constituent alone, so the next segment overwrites them; this
    // segment's rows must be written before then.
    prec.WITHDRAWAL_CONCENTRATION_TEXT(active(i)) = cell_text(text_field, c);
  }
  const Int derived_count = pass.jw == 0 ? 0 : model.main.DERIVED_OUTPUT_COUNT(pass.jw);
  for (Int i = 1; i <= derived_count; ++i) {
    const Int d = derived_list(i, pass.jw);
    Real& value = selwc.WITHDRAWAL_SEGMENT_DERIVED(d, j);
    if (total != 0.0) value /= total;
    prec.WITHDRAWAL_DERIVED_TEXT(d) = cell_text(text_field, value);
  }

  // 7. the combined rows
  static const io::Format flow_row("(F10.3,',',F9.3,',',8X,100(F9.3,','))");
  // The 8X leaves eight blanks between the segment's value and the individual slot columns, as in
  // the flow row, so the columns of both files correspond.
  static const io::Format temperature_row("(F10.3,',',F8.2,',',8X,100(F8.2,','))");
  static const io::Format texts_row("(F10.3,',',1000(A10,','))");
  pass.row.assign({jday, total});
  for (const Real q : slot_flows) pass.row.emplace_back(q);
  write_row(model, units(j, WITHDRAWAL_FLOW_FILE), flow_row, pass.row);
  // By now the mean, no longer the sum, unless the total flow was 0.
  pass.row.assign({jday, selwc.SEGMENT_OUTFLOW_TEMPERATURE(j)});
  for (const Real t : slot_temperatures) pass.row.emplace_back(t);
  write_row(model, units(j, WITHDRAWAL_TEMPERATURE_FILE), temperature_row, pass.row);
  if (withdrawal_file_written(model, WITHDRAWAL_CONCENTRATION_FILE)) {
    pass.row.assign(1, jday);
    for (Int i = 1; i <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++i)
      pass.row.emplace_back(prec.WITHDRAWAL_CONCENTRATION_TEXT(active(i)));
    write_row(model, units(j, WITHDRAWAL_CONCENTRATION_FILE), texts_row, pass.row);
  }
  if (withdrawal_file_written(model, WITHDRAWAL_DERIVED_FILE)) {
    pass.row.assign(1, jday);
    for (Int i = 1; i <= derived_count; ++i) pass.row.emplace_back(prec.WITHDRAWAL_DERIVED_TEXT(derived_list(i, pass.jw)));
    write_row(model, units(j, WITHDRAWAL_DERIVED_FILE), texts_row, pass.row);
  }
  // The caller hands this number to the next segment, whose outlets continue from it.
  return through;
}

}  // namespace

// Numbering restarts at 0 on each call, so an outlet reaches the same units on every date only
// while the walk visits the same outlets in the same order.
void write_withdrawal_rows(Model& model) {
  SegmentPass pass;
  Int last_set = 0;
  for (Int j = 1; j <= model.main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++j) {
    pass.j = j;
    last_set = segment_rows(model, pass, last_set);
  }
}

}  // namespace q5
