/*
 * Brings the boundary series of a run to their starting state in one fixed sequence. The store is
 * created first, then the openers fill it, going from run-wide series to those of each water body
 * and branch and on to gates, pipes and pumps. The checks and the shade marking work on the
 * result.
 */
#include "boundary/time_varying_data.hpp"

#include "boundary/opening_pass.hpp"
#include "boundary/primed_series_checks.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
// A negative shade factor in the shade file asks for shade computed from the
// bank vegetation and topography.
void mark_dynamic_shade(Model& model) {
  auto& shade = model.shadec;
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) shade.DYNAMIC_SHADE(i) = shade.SHADE_FILE_VALUE(i) < 0.0;
}
}  // namespace

void TIME_VARYING_DATA(Model& model) {
  auto& g = model.global;
  const auto& geom = model.geomc;
  // The openers write units, days and values into these arrays, so they must exist before the
  // first file is opened.
  create_time_varying_store(model);

  boundary::open_shade_file(model);
  boundary::open_wind_shelter_series(model);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) boundary::open_meteorology_series(model, jw);
  boundary::open_withdrawal_series(model);
  boundary::open_tributary_series(model);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geom.WATER_BODY_FIRST_BRANCH(jw); jb <= geom.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      boundary::open_branch_inflow_series(model, jw, jb);
      boundary::open_structure_outflow_series(model, jb);
      boundary::open_precipitation_series(model, jw, jb);
      boundary::open_distributed_tributary_series(model, jw, jb);
      boundary::open_upstream_head_series(model, jw, jb);
      boundary::open_downstream_head_series(model, jw, jb);
    }
  }
  boundary::open_gate_series(model);
  boundary::open_pipe_series(model);
  boundary::open_pump_series(model);
  boundary::check_primed_series(model);

  mark_dynamic_shade(model);
  // NEXT_FILE_UNIT is one past the last unit handed out: if it stands at 58, 57 is stored.
  g.LAST_INPUT_FILE_UNIT = g.NEXT_FILE_UNIT - 1;
}

}  // namespace q5
