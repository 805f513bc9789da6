/*
 * Sets the boundary values in force at JDAY by blending the two records, LAST and NEXT, that the
 * model holds for each series. The entry routine goes through the water bodies, then withdrawals,
 * gates and tributaries, then the branches, and hands each group to a helper that computes its
 * weights from the record days. Switches that belong to a single withdrawal, gate, tributary or
 * structure are tested inside the helpers, the others in the entry routine. A value whose switch
 * is off is left as it was. The records themselves are only read, except for the wind directions,
 * which are reduced in place.
 */
#include "boundary/interpolate_time_varying_data.hpp"

#include "boundary/head_end_binding.hpp"
#include "boundary/interpolate_time_varying_data_weight.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
using boundary::record_weight;
using boundary::weighted;

// Dew point, wind speed, wind direction, air temperature, cloud cover and
// the net solar radiation read from the file, with one weight; the stored
// directions are first reduced to at most 2 pi.
void interpolate_meteorology(Model& model, Int jw) {
  const auto& g = model.global;
  auto& met = model.time_varying_data.METEOROLOGY;
  auto& surface = model.surfhe;
  // The weight belongs to the LAST record: with records on days 10 and 12 and JDAY 10.5 it is (12
  // - 10.5) / 2 = 0.75, so three quarters of LAST and one quarter of NEXT.
  const Real w = record_weight(g.JDAY, met.LAST_DAY(jw), met.NEXT_DAY(jw));
  const auto between = [&](Meteorology value) { return weighted(w, met.LAST(value, jw), met.NEXT(value, jw)); };
  surface.TDEW(jw) = between(Meteorology::DEW_POINT);
  surface.WIND_SPEED(jw) = between(Meteorology::WIND_SPEED);
  // These are references into the store, so the reduction below is kept there. It has to come
  // before the interpolation, which adds at most one turn to one of the directions and so needs
  // both within a turn of each other.
  Real& last_direction = met.LAST(Meteorology::WIND_DIRECTION, jw);
  Real& next_direction = met.NEXT(Meteorology::WIND_DIRECTION, jw);
  last_direction = boundary::reduced_wind_direction(last_direction);
  next_direction = boundary::reduced_wind_direction(next_direction);
  // With w = 0.5, a last direction of 6.2 and a next of 0.2 differ by more than pi, so 0.2 is
  // taken as 6.483 and the result is 6.342 rather than 3.2. The result can thus lie slightly above
  // 2 pi.
  surface.PHI(jw) = boundary::interpolated_wind_direction(w, last_direction, next_direction);
  surface.TAIR(jw) = between(Meteorology::AIR_TEMPERATURE);
  surface.CLOUD(jw) = between(Meteorology::CLOUD_COVER);
  // Without solar radiation from the file, SRON is not touched here.
  if (model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) surface.SRON(jw) = between(Meteorology::SOLAR_RADIATION);
}

void interpolate_light_extinction(Model& model, Int jw) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  // With records on days 10 and 12 and JDAY 13, the plain weight would be -0.5; this one is 0, so
  // the NEXT value holds until a newer record is in place.
  const Real w = boundary::extinction_weight(g.JDAY, s.LIGHT_EXTINCTION.LAST_DAY(jw), s.LIGHT_EXTINCTION.NEXT_DAY(jw));
  model.surfhe.WATER_EXTINCTION(jw) = weighted(w, s.LIGHT_EXTINCTION.LAST(jw), s.LIGHT_EXTINCTION.NEXT(jw));
}

// Withdrawal flows (m3/s), one file and one weight for all.
void interpolate_withdrawals(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  const auto& on = model.logicc.WITHDRAWAL_INTERPOLATION_ON;
  const Real w = record_weight(g.JDAY, s.WITHDRAWAL.LAST_DAY, s.WITHDRAWAL.NEXT_DAY);
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) {
    // The switch is tested for each withdrawal because all of them share one file and one record
    // day.
    if (on(j)) QWD(j) = weighted(w, s.WITHDRAWAL.LAST(j), s.WITHDRAWAL.NEXT(j));
  }
}

// Gate crest elevations ("     ZGT") or openings, one file and one weight.
void interpolate_gates(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  const Real w = record_weight(g.JDAY, s.GATE.LAST_DAY, s.GATE.NEXT_DAY);
  for (Int jg = 1; jg <= g.GATE_COUNT; ++jg) {
    if (!st.GATE_INTERPOLATION_ON(jg)) continue;
    // The literal includes its five leading blanks. The type decides which quantity the gate's
    // single NEXT column stands for, and the matching last value comes from the structures record,
    // not from the GATE store.
    if (st.GATE_SCHEDULE_TYPE(jg) == "     ZGT") {
      st.GATE_CREST_ELEVATION(jg) = weighted(w, st.GATE_CREST_LAST_RECORD(jg), s.GATE.NEXT(jg));
    } else {
      st.GATE_OPENING(jg) = weighted(w, st.GATE_OPENING_LAST_RECORD(jg), s.GATE.NEXT(jg));
    }
  }
}

// Flow, temperature and listed concentrations of every tributary, each file
// with its own weight.
void interpolate_tributaries(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  const auto& list = model.tvdc.TRIBUTARY_CONSTITUENT_LIST;
  const auto& on = model.logicc.TRIBUTARY_INTERPOLATION_ON;
  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    if (!on(jt)) continue;
    // Each file has its own record days, so weights can't be shared: on day 5, temperature records
    // of days 0 and 10 give 0.5, while flow records of days 5 and 6 give 1.
    const Real wt = record_weight(g.JDAY, s.TRIBUTARY_TEMPERATURE.LAST_DAY(jt), s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt));
    const Real wq = record_weight(g.JDAY, s.TRIBUTARY_FLOW.LAST_DAY(jt), s.TRIBUTARY_FLOW.NEXT_DAY(jt));
    st.TTR(jt) = weighted(wt, s.TRIBUTARY_TEMPERATURE.LAST(jt), s.TRIBUTARY_TEMPERATURE.NEXT(jt));
    st.QTR(jt) = weighted(wq, s.TRIBUTARY_FLOW.LAST(jt), s.TRIBUTARY_FLOW.NEXT(jt));
    if (!s.TRIBUTARY_CONCENTRATION_ON(jt)) continue;
    const Real wc =
        record_weight(g.JDAY, s.TRIBUTARY_CONCENTRATION.LAST_DAY(jt), s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt));
    for (Int j = 1; j <= st.TRIBUTARY_CONSTITUENT_COUNT(jt); ++j) {
      // The list turns a position into a constituent number, and both the store and CTR are
      // indexed by that number. If the first entry is 4, row 4 is updated; constituents that are
      // not listed keep their values.
      const Int jc = list(j, jt);
      st.CTR(jc, jt) = weighted(wc, s.TRIBUTARY_CONCENTRATION.LAST(jc, jt), s.TRIBUTARY_CONCENTRATION.NEXT(jc, jt));
    }
  }
}

void interpolate_branch_inflow(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const Real wq = record_weight(g.JDAY, s.INFLOW.LAST_DAY(jb), s.INFLOW.NEXT_DAY(jb));
  const Real wt = record_weight(g.JDAY, s.INFLOW_TEMPERATURE.LAST_DAY(jb), s.INFLOW_TEMPERATURE.NEXT_DAY(jb));
  t.INFLOW_FILE_FLOW(jb) = weighted(wq, s.INFLOW.LAST(jb), s.INFLOW.NEXT(jb));
  t.INFLOW_FILE_TEMPERATURE(jb) = weighted(wt, s.INFLOW_TEMPERATURE.LAST(jb), s.INFLOW_TEMPERATURE.NEXT(jb));
  // Flow and temperature are already set at this point, so a branch without a concentration file
  // still gets both.
  if (!s.INFLOW_CONCENTRATION_ON(jb)) return;
  const Real wc = record_weight(g.JDAY, s.INFLOW_CONCENTRATION.LAST_DAY(jb), s.INFLOW_CONCENTRATION.NEXT_DAY(jb));
  for (Int j = 1; j <= t.INFLOW_CONSTITUENT_COUNT(jb); ++j) {
    const Int jc = t.INFLOW_CONSTITUENT_LIST(j, jb);
    t.INFLOW_FILE_CONCENTRATION(jc, jb) =
        weighted(wc, s.INFLOW_CONCENTRATION.LAST(jc, jb), s.INFLOW_CONCENTRATION.NEXT(jc, jb));
  }
}

void interpolate_structure_outflows(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& QSTR = model.structures.QSTR;
  const auto& on = model.logicc.STRUCTURE_INTERPOLATION_ON;
  const Real w = record_weight(g.JDAY, s.OUTFLOW.LAST_DAY(jb), s.OUTFLOW.NEXT_DAY(jb));
  for (Int js = 1; js <= model.structures.BRANCH_OUTLET_COUNT(jb); ++js) {
    // The switch is held per structure and branch, so structures of one branch can differ although
    // they share a weight.
    if (on(js, jb)) QSTR(js, jb) = weighted(w, s.OUTFLOW.LAST(js, jb), s.OUTFLOW.NEXT(js, jb));
  }
}

void interpolate_distributed_tributary(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const Real wq =
      record_weight(g.JDAY, s.DISTRIBUTED_TRIBUTARY_FLOW.LAST_DAY(jb), s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb));
  const Real wt = record_weight(g.JDAY, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST_DAY(jb),
                                s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb));
  t.QDTR(jb) = weighted(wq, s.DISTRIBUTED_TRIBUTARY_FLOW.LAST(jb), s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT(jb));
  t.TDTR(jb) = weighted(wt, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST(jb), s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT(jb));
  // Concentrations come last because they are optional; leaving here skips only them.
  if (!s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb)) return;
  const Real wc = record_weight(g.JDAY, s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST_DAY(jb),
                                s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb));
  for (Int j = 1; j <= t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb); ++j) {
    const Int jc = t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST(j, jb);
    t.CDT(jc, jb) = weighted(wc, s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST(jc, jb),
                             s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT(jc, jb));
  }
}

// One end of a branch: elevation (m), concentration profiles of every active
// constituent (g/m3) and temperature profile (deg C) over layers
// 2..LAYER_COUNT-1, each file with its weight.
void interpolate_head(Model& model, const boundary::HeadEndBinding& h, Int jb) {
  const auto& g = model.global;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const Int kmx = g.LAYER_COUNT;
  const auto& elevation = h.elevation_series;
  const auto& temperature = h.temperature_series;
  const auto& concentration = h.concentration_series;
  const Real we = record_weight(g.JDAY, elevation.LAST_DAY(jb), elevation.NEXT_DAY(jb));
  // The binding is const, but its members are references to the model's arrays, so this assignment
  // changes the model.
  h.elevation(jb) = weighted(we, elevation.LAST(jb), elevation.NEXT(jb));
  if (g.CONSTITUENTS_ON) {
    // When the head file has no constituent block, the opening sets both days to kNoUpdateDay; the
    // interval is then zero and the weight is 0, without a division.
    const Real wc = record_weight(g.JDAY, concentration.LAST_DAY(jb), concentration.NEXT_DAY(jb));
    for (Int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const Int jc = active(j);
      // The range is the same for every branch: with LAYER_COUNT 30 it is layers 2 to 29, even
      // where the head segment's bottom layer, down to which records are read, lies higher.
      for (Int k = 2; k <= kmx - 1; ++k) {
        h.concentration(k, jc, jb) = weighted(wc, concentration.LAST(k, jc, jb), concentration.NEXT(k, jc, jb));
      }
    }
  }
  const Real wt = record_weight(g.JDAY, temperature.LAST_DAY(jb), temperature.NEXT_DAY(jb));
  for (Int k = 2; k <= kmx - 1; ++k) {
    h.temperature(k, jb) = weighted(wt, temperature.LAST(k, jb), temperature.NEXT(k, jb));
  }
}

void interpolate_heads(Model& model, Int jb) {
  for (const boundary::HeadEnd end : {boundary::HeadEnd::Upstream, boundary::HeadEnd::Downstream}) {
    // The binding also carries the flags of its end, so it is built before the test. A branch may
    // have an external head at both ends, at one or at neither.
    const boundary::HeadEndBinding h = boundary::head_end_binding(model, end);
    if (h.present(jb)) interpolate_head(model, h, jb);
  }
}
}  // namespace

void INTERPOLATE_TIME_VARYING_DATA(Model& model) {
  auto& g = model.global;
  const auto& flags = model.logicc;
  // These are references to the model's own counters, so the loops change shared state. After its
  // loop each stands one past its count: with 3 water bodies JW ends at 4.
  Int& jw = g.JW;
  Int& jb = g.BRANCH_INDEX;

  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (flags.METEOROLOGY_INTERPOLATION_ON(jw)) interpolate_meteorology(model, jw);
    if (flags.EXTINCTION_FROM_FILE(jw) && flags.EXTINCTION_INTERPOLATION_ON(jw)) interpolate_light_extinction(model, jw);
  }
  if (g.WITHDRAWAL_COUNT >= 1) interpolate_withdrawals(model);
  if (flags.GATES_PRESENT) interpolate_gates(model);
  if (g.TRIBUTARY_COUNT > 0) interpolate_tributaries(model);
  for (jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    // Inflow that is internal, or that comes from another branch's outflow, does not come from
    // this branch's file, so the INFLOW_FILE values are then left alone.
    const bool inflow_from_file =
        flags.UPSTREAM_INFLOW(jb) && !flags.UPSTREAM_INTERNAL_FLOW(jb) && !flags.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb);
    if (inflow_from_file && flags.INFLOW_INTERPOLATION_ON(jb)) interpolate_branch_inflow(model, jb);
    // No interpolation switch is tested here because the helper tests it for each structure.
    if (flags.STRUCTURE_OUTFLOW_ON(jb) && model.structures.BRANCH_OUTLET_COUNT(jb) > 0) {
      interpolate_structure_outflows(model, jb);
    }
    if (flags.DISTRIBUTED_TRIBUTARY_ON(jb) && flags.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON(jb)) {
      interpolate_distributed_tributary(model, jb);
    }
    // One switch covers both ends of the branch; the helper finds out which of them has an
    // external head.
    if (flags.HEAD_INTERPOLATION_ON(jb)) interpolate_heads(model, jb);
  }
}

}  // namespace q5
