#include "boundary/interpolate_time_varying_data.hpp"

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
  auto& s = model.time_varying_data;
  auto& surface = model.surfhe;
  const Real w = record_weight(g.JDAY, s.LAST_METEOROLOGY_DAY(jw), s.NEXT_METEOROLOGY_DAY(jw));
  surface.TDEW(jw) = weighted(w, s.LAST_DEW_POINT(jw), s.NEXT_DEW_POINT(jw));
  surface.WIND_SPEED(jw) = weighted(w, s.LAST_WIND_SPEED(jw), s.NEXT_WIND_SPEED(jw));
  s.LAST_WIND_DIRECTION(jw) = boundary::reduced_wind_direction(s.LAST_WIND_DIRECTION(jw));
  s.NEXT_WIND_DIRECTION(jw) = boundary::reduced_wind_direction(s.NEXT_WIND_DIRECTION(jw));
  surface.PHI(jw) = boundary::interpolated_wind_direction(w, s.LAST_WIND_DIRECTION(jw), s.NEXT_WIND_DIRECTION(jw));
  surface.TAIR(jw) = weighted(w, s.LAST_AIR_TEMPERATURE(jw), s.NEXT_AIR_TEMPERATURE(jw));
  surface.CLOUD(jw) = weighted(w, s.LAST_CLOUD_COVER(jw), s.NEXT_CLOUD_COVER(jw));
  if (model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) {
    surface.SRON(jw) = weighted(w, s.LAST_SOLAR_RADIATION(jw), s.NEXT_SOLAR_RADIATION(jw));
  }
}

void interpolate_light_extinction(Model& model, Int jw) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  const Real w = boundary::extinction_weight(g.JDAY, s.LAST_LIGHT_EXTINCTION_DAY(jw), s.NEXT_LIGHT_EXTINCTION_DAY(jw));
  model.surfhe.WATER_EXTINCTION(jw) = weighted(w, s.LAST_WATER_EXTINCTION(jw), s.NEXT_WATER_EXTINCTION(jw));
}

// Withdrawal flows (m3/s), one file and one weight for all.
void interpolate_withdrawals(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  const auto& on = model.logicc.WITHDRAWAL_INTERPOLATION_ON;
  const Real w = record_weight(g.JDAY, s.LAST_WITHDRAWAL_DAY, s.NEXT_WITHDRAWAL_DAY);
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) {
    if (on(j)) QWD(j) = weighted(w, s.LAST_WITHDRAWAL_FLOW(j), s.NEXT_WITHDRAWAL_FLOW(j));
  }
}

// Gate crest elevations ("     ZGT") or openings, one file and one weight.
void interpolate_gates(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  const Real w = record_weight(g.JDAY, s.LAST_GATE_DAY, s.NEXT_GATE_DAY);
  for (Int jg = 1; jg <= g.GATE_COUNT; ++jg) {
    if (!st.GATE_INTERPOLATION_ON(jg)) continue;
    if (st.GATE_SCHEDULE_TYPE(jg) == "     ZGT") {
      st.GATE_CREST_ELEVATION(jg) = weighted(w, st.GATE_CREST_LAST_RECORD(jg), s.NEXT_GATE_VALUE(jg));
    } else {
      st.GATE_OPENING(jg) = weighted(w, st.GATE_OPENING_LAST_RECORD(jg), s.NEXT_GATE_VALUE(jg));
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
    const Real wt = record_weight(g.JDAY, s.LAST_TRIBUTARY_TEMPERATURE_DAY(jt), s.NEXT_TRIBUTARY_TEMPERATURE_DAY(jt));
    const Real wq = record_weight(g.JDAY, s.LAST_TRIBUTARY_FLOW_DAY(jt), s.NEXT_TRIBUTARY_FLOW_DAY(jt));
    st.TTR(jt) = weighted(wt, s.LAST_TRIBUTARY_TEMPERATURE(jt), s.NEXT_TRIBUTARY_TEMPERATURE(jt));
    st.QTR(jt) = weighted(wq, s.LAST_TRIBUTARY_FLOW(jt), s.NEXT_TRIBUTARY_FLOW(jt));
    if (!s.TRIBUTARY_CONCENTRATION_ON(jt)) continue;
    const Real wc =
        record_weight(g.JDAY, s.LAST_TRIBUTARY_CONCENTRATION_DAY(jt), s.NEXT_TRIBUTARY_CONCENTRATION_DAY(jt));
    for (Int j = 1; j <= st.TRIBUTARY_CONSTITUENT_COUNT(jt); ++j) {
      const Int jc = list(j, jt);
      st.CTR(jc, jt) = weighted(wc, s.LAST_TRIBUTARY_CONCENTRATION(jc, jt), s.NEXT_TRIBUTARY_CONCENTRATION(jc, jt));
    }
  }
}

void interpolate_branch_inflow(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const Real wq = record_weight(g.JDAY, s.LAST_INFLOW_DAY(jb), s.NEXT_INFLOW_DAY(jb));
  const Real wt = record_weight(g.JDAY, s.LAST_INFLOW_TEMPERATURE_DAY(jb), s.NEXT_INFLOW_TEMPERATURE_DAY(jb));
  t.INFLOW_FILE_FLOW(jb) = weighted(wq, s.LAST_INFLOW(jb), s.NEXT_INFLOW(jb));
  t.INFLOW_FILE_TEMPERATURE(jb) = weighted(wt, s.LAST_INFLOW_TEMPERATURE(jb), s.NEXT_INFLOW_TEMPERATURE(jb));
  if (!s.INFLOW_CONCENTRATION_ON(jb)) return;
  const Real wc = record_weight(g.JDAY, s.LAST_INFLOW_CONCENTRATION_DAY(jb), s.NEXT_INFLOW_CONCENTRATION_DAY(jb));
  for (Int j = 1; j <= t.INFLOW_CONSTITUENT_COUNT(jb); ++j) {
    const Int jc = t.INFLOW_CONSTITUENT_LIST(j, jb);
    t.INFLOW_FILE_CONCENTRATION(jc, jb) =
        weighted(wc, s.LAST_INFLOW_CONCENTRATION(jc, jb), s.NEXT_INFLOW_CONCENTRATION(jc, jb));
  }
}

void interpolate_structure_outflows(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& QSTR = model.structures.QSTR;
  const auto& on = model.logicc.STRUCTURE_INTERPOLATION_ON;
  const Real w = record_weight(g.JDAY, s.LAST_OUTFLOW_DAY(jb), s.NEXT_OUTFLOW_DAY(jb));
  for (Int js = 1; js <= model.structures.BRANCH_OUTLET_COUNT(jb); ++js) {
    if (on(js, jb)) QSTR(js, jb) = weighted(w, s.LAST_STRUCTURE_OUTFLOW(js, jb), s.NEXT_STRUCTURE_OUTFLOW(js, jb));
  }
}

void interpolate_distributed_tributary(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const Real wq =
      record_weight(g.JDAY, s.LAST_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb), s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb));
  const Real wt = record_weight(g.JDAY, s.LAST_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb),
                                s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb));
  t.QDTR(jb) = weighted(wq, s.LAST_DISTRIBUTED_TRIBUTARY_FLOW(jb), s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW(jb));
  t.TDTR(jb) = weighted(wt, s.LAST_DISTRIBUTED_TRIBUTARY_TEMPERATURE(jb), s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE(jb));
  if (!s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb)) return;
  const Real wc = record_weight(g.JDAY, s.LAST_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb),
                                s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb));
  for (Int j = 1; j <= t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb); ++j) {
    const Int jc = t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST(j, jb);
    t.CDT(jc, jb) = weighted(wc, s.LAST_DISTRIBUTED_TRIBUTARY_CONCENTRATION(jc, jb),
                             s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION(jc, jb));
  }
}

// One end of a branch: elevation (m), concentration profiles of every active
// constituent (g/m3) and temperature profile (deg C) over layers
// 2..LAYER_COUNT-1, each file with its weight.
struct HeadInterpolation {
  Real last_elevation_day, next_elevation_day, last_elevation, next_elevation;
  Real last_temperature_day, next_temperature_day;
  const Array<Real, 2>& last_temperature;
  const Array<Real, 2>& next_temperature;
  Real last_concentration_day, next_concentration_day;
  const Array<Real, 3>& last_concentration;
  const Array<Real, 3>& next_concentration;
  Real& elevation;
  Array<Real, 2>& temperature;
  Array<Real, 3>& concentration;
};

void interpolate_head(Model& model, const HeadInterpolation& h, Int jb) {
  const auto& g = model.global;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const Int kmx = g.LAYER_COUNT;
  const Real we = record_weight(g.JDAY, h.last_elevation_day, h.next_elevation_day);
  h.elevation = weighted(we, h.last_elevation, h.next_elevation);
  if (g.CONSTITUENTS_ON) {
    const Real wc = record_weight(g.JDAY, h.last_concentration_day, h.next_concentration_day);
    for (Int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const Int jc = active(j);
      for (Int k = 2; k <= kmx - 1; ++k) {
        h.concentration(k, jc, jb) = weighted(wc, h.last_concentration(k, jc, jb), h.next_concentration(k, jc, jb));
      }
    }
  }
  const Real wt = record_weight(g.JDAY, h.last_temperature_day, h.next_temperature_day);
  for (Int k = 2; k <= kmx - 1; ++k) {
    h.temperature(k, jb) = weighted(wt, h.last_temperature(k, jb), h.next_temperature(k, jb));
  }
}

void interpolate_heads(Model& model, Int jb) {
  const auto& flags = model.logicc;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  if (flags.UPSTREAM_EXTERNAL_HEAD(jb)) {
    interpolate_head(model,
                     {s.LAST_UPSTREAM_HEAD_ELEVATION_DAY(jb), s.NEXT_UPSTREAM_HEAD_ELEVATION_DAY(jb),
                      s.LAST_UPSTREAM_HEAD_ELEVATION(jb), s.NEXT_UPSTREAM_HEAD_ELEVATION(jb),
                      s.LAST_UPSTREAM_HEAD_TEMPERATURE_DAY(jb), s.NEXT_UPSTREAM_HEAD_TEMPERATURE_DAY(jb),
                      s.LAST_UPSTREAM_HEAD_TEMPERATURE, s.NEXT_UPSTREAM_HEAD_TEMPERATURE,
                      s.LAST_UPSTREAM_HEAD_CONCENTRATION_DAY(jb), s.NEXT_UPSTREAM_HEAD_CONCENTRATION_DAY(jb),
                      s.LAST_UPSTREAM_HEAD_CONCENTRATION, s.NEXT_UPSTREAM_HEAD_CONCENTRATION, t.ELUH(jb),
                      t.UPSTREAM_HEAD_TEMPERATURE, t.UPSTREAM_HEAD_CONCENTRATION},
                     jb);
  }
  if (flags.DOWNSTREAM_EXTERNAL_HEAD(jb)) {
    interpolate_head(model,
                     {s.LAST_DOWNSTREAM_HEAD_ELEVATION_DAY(jb), s.NEXT_DOWNSTREAM_HEAD_ELEVATION_DAY(jb),
                      s.LAST_DOWNSTREAM_HEAD_ELEVATION(jb), s.NEXT_DOWNSTREAM_HEAD_ELEVATION(jb),
                      s.LAST_DOWNSTREAM_HEAD_TEMPERATURE_DAY(jb), s.NEXT_DOWNSTREAM_HEAD_TEMPERATURE_DAY(jb),
                      s.LAST_DOWNSTREAM_HEAD_TEMPERATURE, s.NEXT_DOWNSTREAM_HEAD_TEMPERATURE,
                      s.LAST_DOWNSTREAM_HEAD_CONCENTRATION_DAY(jb), s.NEXT_DOWNSTREAM_HEAD_CONCENTRATION_DAY(jb),
                      s.LAST_DOWNSTREAM_HEAD_CONCENTRATION, s.NEXT_DOWNSTREAM_HEAD_CONCENTRATION, t.ELDH(jb),
                      t.DOWNSTREAM_HEAD_TEMPERATURE, t.DOWNSTREAM_HEAD_CONCENTRATION},
                     jb);
  }
}
}  // namespace

void INTERPOLATE_TIME_VARYING_DATA(Model& model) {
  auto& g = model.global;
  const auto& flags = model.logicc;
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
    const bool inflow_from_file =
        flags.UPSTREAM_INFLOW(jb) && !flags.UPSTREAM_INTERNAL_FLOW(jb) && !flags.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb);
    if (inflow_from_file && flags.INFLOW_INTERPOLATION_ON(jb)) interpolate_branch_inflow(model, jb);
    if (flags.STRUCTURE_OUTFLOW_ON(jb) && model.structures.BRANCH_OUTLET_COUNT(jb) > 0) {
      interpolate_structure_outflows(model, jb);
    }
    if (flags.DISTRIBUTED_TRIBUTARY_ON(jb) && flags.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON(jb)) {
      interpolate_distributed_tributary(model, jb);
    }
    if (flags.HEAD_INTERPOLATION_ON(jb)) interpolate_heads(model, jb);
  }
}

}  // namespace q5
