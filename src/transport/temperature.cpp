#include "transport/temperature.hpp"

#include <cmath>

#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "transport/boundary_heat.hpp"
#include "transport/surface_heat/ice_cover.hpp"
#include "transport/surface_heat/surface_heat_budget.hpp"
#include "transport/temperature_solve.hpp"

namespace q5 {

namespace {

// 1. The extinction read from file applies to every cell of the water body.
void extinction_from_file(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  auto& EXT = model.kinetic.EXT;
  const Real extinction = model.surfhe.WATER_EXTINCTION(jw);
  const int first = geomc.US(geomc.WATER_BODY_FIRST_BRANCH(jw));
  const int last = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
  for (int i = first; i <= last; ++i) {
    for (int k = 1; k <= g.LAYER_COUNT; ++k) EXT(k, i) = extinction;
  }
}

// First pass over one water body: every heat source of the step.
void gather_heat_sources(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const int jw = g.JW;
  if (logicc.EXTINCTION_FROM_FILE(jw)) extinction_from_file(model);
  g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const bool exchange = !logicc.NO_HEAT_EXCHANGE(jw);
  if (exchange) surface_terms_of_water_body(model);
  for (g.BRANCH_INDEX = geomc.WATER_BODY_FIRST_BRANCH(jw); g.BRANCH_INDEX <= geomc.WATER_BODY_LAST_BRANCH(jw);
       ++g.BRANCH_INDEX) {
    const int jb = g.BRANCH_INDEX;
    // the link fluxes to other water bodies read the branch's segment range
    g.UPSTREAM_SEGMENT = geomc.CUS(jb);
    g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
    if (exchange) {
      for (g.SEGMENT_INDEX = geomc.CUS(jb); g.SEGMENT_INDEX <= geomc.DS(jb); ++g.SEGMENT_INDEX) {
        surface_heat_budget(model);
      }
      if (logicc.ICE_CALCULATION_ON(jw)) {
        for (g.SEGMENT_INDEX = geomc.CUS(jb); g.SEGMENT_INDEX <= geomc.DS(jb); ++g.SEGMENT_INDEX) ice_step(model);
      }
    }
    boundary_heat(model);
  }
}

// Second pass over one water body: transport and the new temperature.
void transport_and_solve(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const int jw = g.JW;
  g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (g.BRANCH_INDEX = geomc.WATER_BODY_FIRST_BRANCH(jw); g.BRANCH_INDEX <= geomc.WATER_BODY_LAST_BRANCH(jw);
       ++g.BRANCH_INDEX) {
    g.UPSTREAM_SEGMENT = geomc.CUS(g.BRANCH_INDEX);
    g.DOWNSTREAM_SEGMENT = geomc.DS(g.BRANCH_INDEX);
    solve_branch_temperature(model);
  }
}

// The new temperature of every active cell goes back to that of the start of
// the step, so that no non-finite value reaches the outputs or the error dump.
void keep_last_temperature(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& T1 = model.trans.T1;
  const auto& T2 = model.main.T2;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int k = kt; k <= geomc.KB(i); ++k) T1(k, i) = T2(k, i);
      }
    }
  }
}

// The first cell of the water body whose new temperature is not finite, as
// a fatal error; true when one was found.
bool refuse_non_finite_temperature(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& T1 = model.trans.T1;
  const int jw = g.JW;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (int k = kt; k <= geomc.KB(i); ++k) {
        if (std::isfinite(T1(k, i))) continue;
        write_error(model, io::free_form_line({"Non-finite temperature", T1(k, i), "in layer", k, "of segment", i,
                                               "of water body", jw, "at step", g.NIT + 1, "on day", g.JDAY}));
        model.global.END_MESSAGE = "Runtime error - see q5.err";
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void TEMPERATURE(Model& model) {
  auto& g = model.global;
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) gather_heat_sources(model);
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) transport_and_solve(model);
  const int last_water_body = g.WATER_BODY_COUNT;
  for (int jw = 1; jw <= last_water_body; ++jw) {
    g.JW = jw;
    if (refuse_non_finite_temperature(model)) {
      keep_last_temperature(model);
      break;
    }
  }
  g.JW = last_water_body;
}

}  // namespace q5
