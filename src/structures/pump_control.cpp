/*
 * Decides for each attempt whether a pump delivers. pump_runs gathers the settings and the intake
 * level, lets pump_delivers update a local copy of the on/off state, and stores that copy in
 * PUMP_RUNNING, where the next call picks it up.
 */
#include "structures/pump_control.hpp"

#include "state/model.hpp"

namespace q5 {

bool pump_delivers(bool& running, Real level, Real jday, const PumpSettings& pump) {
  if (jday >= pump.end_day) running = false;
  if (!(pump.start_day <= jday && jday < pump.end_day)) return false;
  if (level <= pump.off_level) {
    running = false;
    return false;
  }
  if (!(pump.discharge > 0.0)) return false;
  // With on at 10 m and off at 8 m, a level of 9 m changes nothing: a running pump keeps running
  // and a stopped one stays stopped.
  if (level >= pump.on_level) running = true;
  return running;
}

Real pump_intake_level(const Model& model, int jp) {
  const auto& st = model.structures;
  const auto& geomc = model.geomc;
  const int iu = st.PUMP_UPSTREAM_SEGMENT(jp);
  const int jbu = st.PUMP_UPSTREAM_BRANCH(jp);
  const int ktu = geomc.WATER_BODY_SURFACE_LAYER(st.PUMP_UPSTREAM_WATER_BODY(jp));
  Real level = geomc.LAYER_TOP_ELEVATION(ktu, iu) - geomc.Z(iu) * geomc.BRANCH_SLOPE_COSINE(jbu);
  // A slope sine of 0.01 and a 200 m segment lower the level by 1 m.
  if (!st.PUMP_LATERAL(jp)) level -= 0.5 * geomc.BRANCH_SLOPE_SINE(jbu) * geomc.DLX(iu);
  return level;
}

bool pump_runs(Model& model, int jp) {
  auto& st = model.structures;
  const PumpSettings pump{st.PUMP_START_DAY(jp), st.PUMP_END_DAY(jp), st.PUMP_ON_ELEVATION(jp),
                          st.PUMP_OFF_ELEVATION(jp), st.PUMP_DISCHARGE(jp)};
  bool running = st.PUMP_RUNNING(jp);
  const bool delivers = pump_delivers(running, pump_intake_level(model, jp), model.global.JDAY, pump);
  st.PUMP_RUNNING(jp) = running;
  return delivers;
}

}  // namespace q5
