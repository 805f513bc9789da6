/*
 * Runs the boundary steps in a fixed order, passing one running minimum, next_update_day, through
 * the steps that limit the next update, and zeroes the held-off quantities last so that no advance
 * can overwrite the zeros.
 */
#include "boundary/update_time_varying_data.hpp"

#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5 {

void UPDATE_TIME_VARYING_DATA(Model& model, Real& next_update_day) {
  auto& g = model.global;
  const auto& geom = model.geomc;
  // References, so the loops here move the model's own counters rather than local copies.
  Int& jw = g.JW;
  Int& jb = g.BRANCH_INDEX;

  // Has to come before the steps, which can lower this value but not raise it.
  next_update_day = boundary::kNoUpdateDay;
  boundary::advance_wind_sheltering(model);
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    boundary::advance_meteorology(model, jw, next_update_day);
    boundary::advance_light_extinction(model, jw);
  }
  boundary::advance_withdrawals(model, next_update_day);
  boundary::advance_tributaries(model, next_update_day);
  for (jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (jb = geom.WATER_BODY_FIRST_BRANCH(jw); jb <= geom.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      boundary::advance_branch_inflow(model, jw, jb, next_update_day);
      boundary::advance_structure_outflows(model, jb, next_update_day);
      boundary::advance_distributed_tributary(model, jw, jb, next_update_day);
      boundary::advance_precipitation(model, jw, jb, next_update_day);
      boundary::advance_heads(model, jw, jb, next_update_day);
    }
  }
  boundary::advance_gates(model, next_update_day);
  boundary::advance_pipes(model, next_update_day);
  boundary::advance_pumps(model, next_update_day);
  boundary::apply_hold_off_switches(model);
}

}  // namespace q5
