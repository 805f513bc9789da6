// Calculation switches that hold boundary quantities at zero whatever the
// files say. The saved copies and the next records are zeroed with the
// values in force, so that the interpolation also gives zero until the next
// advance.
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
// NO_INFLOW of water body jw: branch inflows, distributed tributaries and
// precipitation of its branches.
void hold_off_branch_inflows(Model& model, Int jw) {
  const auto& geom = model.geomc;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  for (Int jb = geom.WATER_BODY_FIRST_BRANCH(jw); jb <= geom.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    t.QIN(jb) = 0.0;
    s.INFLOW.LAST(jb) = 0.0;
    t.INFLOW_FILE_FLOW(jb) = 0.0;
    s.INFLOW.NEXT(jb) = 0.0;
    t.QDTR(jb) = 0.0;
    s.DISTRIBUTED_TRIBUTARY_FLOW.LAST(jb) = 0.0;
    s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT(jb) = 0.0;
    t.PR(jb) = 0.0;
    s.PRECIPITATION.NEXT(jb) = 0.0;
  }
}

// NO_OUTFLOW of water body jw: every structure row of its branches.
void hold_off_outflows(Model& model, Int jw) {
  const auto& geom = model.geomc;
  auto& s = model.time_varying_data;
  auto& QSTR = model.structures.QSTR;
  for (Int jb = geom.WATER_BODY_FIRST_BRANCH(jw); jb <= geom.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (Int js = 1; js <= model.global.STRUCTURE_COUNT; ++js) {
      QSTR(js, jb) = 0.0;
      s.OUTFLOW.LAST(js, jb) = 0.0;
      s.OUTFLOW.NEXT(js, jb) = 0.0;
    }
  }
}

// A water body held without inflow stops every tributary and withdrawal of
// the model, the structure slots of QTR and QWD included.
void hold_off_tributaries_and_withdrawals(Model& model) {
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  st.QTR.fill(0.0);
  s.TRIBUTARY_FLOW.LAST.fill(0.0);
  s.TRIBUTARY_FLOW.NEXT.fill(0.0);
  st.QWD.fill(0.0);
  s.WITHDRAWAL.LAST.fill(0.0);
  s.WITHDRAWAL.NEXT.fill(0.0);
}
}  // namespace

void apply_hold_off_switches(Model& model) {
  auto& g = model.global;
  const auto& flags = model.logicc;
  auto& s = model.time_varying_data;
  auto& surface = model.surfhe;
  Int& jw = g.JW;

  bool inflow_held_anywhere = false;
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (flags.NO_INFLOW(jw)) {
      hold_off_branch_inflows(model, jw);
      inflow_held_anywhere = true;
    }
  }
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (flags.NO_OUTFLOW(jw)) hold_off_outflows(model, jw);
  }
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!flags.NO_WIND(jw)) continue;
    surface.WIND_SPEED(jw) = 0.0;
    s.METEOROLOGY.LAST(Meteorology::WIND_SPEED, jw) = 0.0;
    s.METEOROLOGY.NEXT(Meteorology::WIND_SPEED, jw) = 0.0;
  }
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!flags.SOLAR_RADIATION_FROM_FILE(jw) || !flags.NO_HEAT_EXCHANGE(jw)) continue;
    surface.SRON(jw) = 0.0;
    s.METEOROLOGY.LAST(Meteorology::SOLAR_RADIATION, jw) = 0.0;
    s.METEOROLOGY.NEXT(Meteorology::SOLAR_RADIATION, jw) = 0.0;
  }
  if (inflow_held_anywhere) hold_off_tributaries_and_withdrawals(model);
}

}  // namespace q5::boundary
