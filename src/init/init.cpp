/*
 * Runs the set-up of a simulation as one fixed sequence on a shared Model, which carries the
 * results of each step to the next. Flags and boundary types come first, then the grid, the
 * initial fields, the boundary series and the first kinetic rates. Steps that can refuse input
 * record it in FATAL_ERROR, which is tested before anything is built on their results. Several
 * routines take only the model, so the current water body, branch and segment range are handed to
 * them through its global fields.
 */
#include "init/init.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "hydro/first_pass_checks.hpp"
#include "hydro/saved_state.hpp"
#include "init/active_lists.hpp"
#include "init/activity_flags.hpp"
#include "init/branch_boundary_types.hpp"
#include "init/flux_labels.hpp"
#include "init/grid_geometry.hpp"
#include "init/heat_constants.hpp"
#include "init/initial_conditions.hpp"
#include "init/option_flags.hpp"
#include "init/option_word_notes.hpp"
#include "init/rate_conversions.hpp"
#include "init/schedules.hpp"
#include "init/state_reset.hpp"
#include "init/structure_links.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "mixing/turbulence_state.hpp"
#include "sources_sinks/setup_checks.hpp"
#include "state/diagnostics.hpp"
#include "state/finite_state.hpp"
#include "state/gregorian_date.hpp"
#include "state/model.hpp"
#include "transport/geometric_transport_coefficients.hpp"
#include "transport/surface_heat/position_checks.hpp"

namespace q5 {

void INIT(Model& model, const WallClock& clock) {
  auto& g = model.global;
  reset_state(model);                                           // 1
  set_option_flags(model);                                      // 2
  note_unlisted_option_words(model);
  check_water_body_positions(model);
  set_constituent_activity_flags(model);
  set_branch_boundary_types(model);
  set_turbulence_flags(model);
  check_first_pass_input(model);
  set_kinetic_flux_labels(model);                               // 3
  if (g.CONSTITUENTS_ON) convert_rates_to_per_second(model);    // 4
  set_branch_angles(model);                                     // 5
  set_schedules(model);                                         // 6
  link_structures(model);                                       // 7
  // A structure refused above (its message is in "q5.err") leaves the outlet
  // tables incomplete: nothing more is built on them.
  if (g.FATAL_ERROR) return;
  // The lists must stand before INITCOND, whose constituent step walks the active list to decide
  // which concentrations to fill.
  if (g.CONSTITUENTS_ON) build_active_lists(model);             // 8
  stamp_run(model, clock);                                      // 9
  INITGEOM(model);                                              // 10
  set_heat_constants(model);                                    // 11
  // Relies on the head-boundary flags set in step 2 and on the segment spacing that INITGEOM has
  // just built.
  set_density_gradient_factors(model);
  // Placed between the grid and INITCOND: the depth search reads layer depths and bottom layers,
  // and INITCOND expects the weir layers and cell mask to be set.
  if (model.logicc.INTERNAL_WEIRS_PRESENT) set_internal_weir_cells(model);  // 12
  if (g.FATAL_ERROR) return;  // a weir refused above closes no cell
  set_up_sources_and_sinks(model);
  if (g.FATAL_ERROR) return;  // a tributary, withdrawal or outlet refused above cannot be placed
  // The loop counter is the model's own JW, because the routine receives nothing but the model.
  // After the loop JW is WATER_BODY_COUNT + 1, an index of no water body, until INITCOND sets it
  // again.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) GEOMETRIC_TRANSPORT_COEFFICIENTS(model);  // 13
  INITCOND(model);                                              // 14
  // On a restarted run the saved arrays are left as they stand at this point instead of being
  // overwritten from the current fields.
  if (!g.RESTART_IN) save_copies_for_step_repetition(model);    // 15
  save_surface_in_force(model);  // no restart file holds these copies
  set_up_turbulence_state(model);
  GREGORIAN_DATE(model);                                        // 16
  TIME_VARYING_DATA(model);                                     // 17
  UPDATE_TIME_VARYING_DATA(model, g.NEXT_UPDATE_DAY);
  if (g.CONSTITUENTS_ON) compute_first_kinetic_rates(model);    // 18
  check_finite_state(model);  // debug configuration: no NaN or infinity left by the set-up
}

namespace {

// A clock field as its digits, zero-filled to `width`.
std::string digits(int value, int width) {
  // The width is used twice, as field width and as minimum digit count: digits(7, 2) builds
  // "(I2.2)" and gives "07". Without the second number the field would be padded with blanks, and
  // the fixed positions cut out by stamp_run would hold blanks.
  const std::string w = std::to_string(width);
  return io::Format("(I" + w + "." + w + ")").record({value});
}

// The first water body whose segments US(first branch) .. DS(last branch)
// hold segment i; 0 when none does.
int water_body_holding(const Model& model, int i) {
  // The test spans the whole range from the first branch to the last, so segments between two
  // branches count as inside. With branches 2 to 10 and 13 to 20, segment 11 belongs to the water
  // body.
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (i >= geomc.US(geomc.WATER_BODY_FIRST_BRANCH(jw)) && i <= geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw))) return jw;
  }
  return 0;
}

// Copies in storage order and stops at the shorter of the two, so neither array is overrun and
// surplus target elements keep their values. Elements correspond by index only when both arrays
// have the same shape.
template <class T, int R>
void copy_whole(const Span<T, R>& target, const Span<T, R>& source) {
  for (std::ptrdiff_t n = 0; n < target.size() && n < source.size(); ++n) target.data()[n] = source.data()[n];
}

}  // namespace

void stamp_run(Model& model, const WallClock& clock) {
  auto& g = model.global;
  // Byte 248 is the degree sign in code page 437. It is a single byte and not valid UTF-8 by
  // itself.
  g.DEGREE_SYMBOL = std::string{static_cast<char>(248), 'C'};

  // One reading serves both texts, so the date and the time cannot fall on different sides of
  // midnight.
  const ClockReading now = clock.now();
  g.RUN_DATE_TEXT = digits(now.year, 4) + digits(now.month, 2) + digits(now.day, 2);
  g.RUN_TIME_TEXT = digits(now.hour, 2) + digits(now.minute, 2) + digits(now.second, 2) + "." +
                    digits(now.millisecond, 3);

  // The pieces are cut by position. Date "20240307" and time "140509.250" give "14:05:09 on
  // 03/07/24"; the milliseconds and the century are dropped.
  const std::string date = g.RUN_DATE_TEXT.str();
  const std::string time = g.RUN_TIME_TEXT.str();
  const std::string start = g.RESTART_IN ? "Model restarted at " : "Model run at ";
  g.TITLE_LINES(11) = start + time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2) + " on " +
                      date.substr(4, 2) + "/" + date.substr(6, 2) + "/" + date.substr(2, 2);
}

// Each weir is resolved on its own: first its top layer, then its bottom layer, then the cells
// between them. A refused weir does not stop the loop, so one run reports every weir that lies in
// no water body, and INIT tests FATAL_ERROR afterwards.
void set_internal_weir_cells(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& st = model.structures;
  const auto& KB = geomc.KB;
  const auto& DEPTH_TO_LAYER_BOTTOM = geomc.DEPTH_TO_LAYER_BOTTOM;
  auto& INTERNAL_WEIR_TOP_LAYER = st.INTERNAL_WEIR_TOP_LAYER;
  auto& INTERNAL_WEIR_BOTTOM_LAYER = st.INTERNAL_WEIR_BOTTOM_LAYER;
  auto& INTERNAL_WEIR_CELL = st.INTERNAL_WEIR_CELL;

  for (int n = 1; n <= g.INTERNAL_WEIR_COUNT; ++n) {
    const int i = st.INTERNAL_WEIR_SEGMENT(n);
    const Real top = st.INTERNAL_WEIR_TOP_INPUT(n);
    const Real bottom = st.INTERNAL_WEIR_BOTTOM_INPUT(n);
    // Zeroed before the refusal below, so a refused weir keeps 0 for both layers rather than
    // earlier values.
    INTERNAL_WEIR_TOP_LAYER(n) = 0;
    INTERNAL_WEIR_BOTTOM_LAYER(n) = 0;
    // Only a top at the surface (input 0) needs the weir's water body.
    const int jw = top == 0.0 ? water_body_holding(model, i) : 0;
    if (top == 0.0 && jw == 0) {
      write_error(model, io::free_form_line({"Internal weir", n, "at segment", i,
                                             "lies in no water body: its layers cannot be found"}));
      continue;
    }
    // A fractional top input loses its fraction, so 3.7 means layer 3. The water body index is
    // used only for input 0, where the check above has ensured it is not 0.
    const int top_layer = top != 0.0 ? static_cast<int>(std::trunc(top)) : geomc.WATER_BODY_SURFACE_LAYER(jw);
    int bottom_layer = 0;
    // The sign selects the meaning: 6.0 is layer 6, while -4.0 is a depth of 4 m. Input 0 is taken
    // as a depth of 0 m, not as a layer.
    if (bottom > 0.0) {
      bottom_layer = static_cast<int>(std::trunc(bottom));
    } else {
      // The depth search never starts above the first layer, whatever the top input.
      const Real depth = std::fabs(bottom);
      // Takes the first layer deep enough. From top layer 2, with layer bottoms at 1.5, 3.0 and
      // 4.5 m, a depth of 4 m selects layer 4.
      for (int k = std::max(top_layer, 1); k <= KB(i); ++k) {
        if (DEPTH_TO_LAYER_BOTTOM(k, i) >= depth) {
          bottom_layer = k;
          break;
        }
      }
      // The value 0 can mark "not found" because the search starts at layer 1 or below. If the top
      // layer is already below KB, the search is empty and the fallback to KB leaves an empty
      // range, so no cell is closed.
      if (bottom_layer == 0) {
        bottom_layer = KB(i);
        write_warning(model, io::free_form_line({"Internal weir", n, "at segment", i, ": no layer reaches", depth,
                                                 "m below the water surface; the weir closes down to layer",
                                                 bottom_layer}));
      }
    }
    INTERNAL_WEIR_TOP_LAYER(n) = top_layer;
    INTERNAL_WEIR_BOTTOM_LAYER(n) = bottom_layer;
    // The first and last layers are never marked, even when the weir range includes them: a weir
    // from 1 to 4 marks 2 to 4. Cells are only set, never cleared, so weirs sharing a segment add
    // up.
    for (int k = 2; k <= g.LAYER_COUNT - 1; ++k) {
      if (k >= top_layer && k <= bottom_layer) INTERNAL_WEIR_CELL(k, i) = true;
    }
  }
}

void save_copies_for_step_repetition(Model& model) {
  auto& geomc = model.geomc;
  auto& main = model.main;
  // Whole arrays are copied, boundary and inactive cells included, so no branch or layer ranges
  // are needed here.
  copy_whole<Real, 1>(geomc.SZ, geomc.Z);
  copy_whole<Real, 2>(main.SU, main.U);
  copy_whole<Real, 2>(main.SAVED_VERTICAL_VELOCITY, main.VERTICAL_VELOCITY);
  copy_whole<Real, 2>(main.SAVED_VERTICAL_EDDY_VISCOSITY, main.VERTICAL_EDDY_VISCOSITY);
  copy_whole<Int, 1>(geomc.SAVED_SEGMENT_SURFACE_LAYER, geomc.KTI);
  copy_whole<Real, 1>(geomc.SAVED_SURFACE_LAYER_MEAN_WIDTH, geomc.SURFACE_LAYER_MEAN_WIDTH);
  copy_whole<Real, 2>(geomc.SAVED_CENTRE_DISTANCE, geomc.CENTRE_DISTANCE);
  copy_whole<Real, 2>(geomc.SAVED_FACE_LAYER_THICKNESS, geomc.FACE_LAYER_THICKNESS);
}

void compute_first_kinetic_rates(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  // JW and BRANCH_INDEX are both loop counters and the inputs of the two routines called, so a
  // routine that changed them would disturb the loops.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(g.JW);
    for (g.BRANCH_INDEX = geomc.WATER_BODY_FIRST_BRANCH(g.JW); g.BRANCH_INDEX <= geomc.WATER_BODY_LAST_BRANCH(g.JW);
         ++g.BRANCH_INDEX) {
      g.UPSTREAM_SEGMENT = geomc.US(g.BRANCH_INDEX);
      g.DOWNSTREAM_SEGMENT = geomc.DS(g.BRANCH_INDEX);
      // Called once the segment range is set and before KINETIC_RATES, for each branch in turn.
      TEMPERATURE_RATE_MULTIPLIERS(model);
      KINETIC_RATES(model);
    }
  }
}

}  // namespace q5
