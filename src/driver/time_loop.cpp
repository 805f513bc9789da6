#include "driver/time_loop.hpp"

#include <algorithm>

#include "driver/stop_signals.hpp"
#include "driver/update.hpp"
#include "kinetics/porosity.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_mero.hpp"

namespace q5 {

namespace {

// The sediment component's copy of the heat sources of the accepted step.
void copy_heat_sources(Model& model) {
  const auto& source = model.trans.HEAT_SOURCE_SINK;
  auto& copy = model.teskvars.SAVED_HEAT_SOURCE_SINK;
  std::copy(source.begin(), source.end(), copy.begin());
}

// Step 4: the hydrodynamic attempt, repeated from the saved state until the
// stability tests accept it. False when they end the run.
bool accepted_attempt(Model& model, const StepCalls& calls) {
  for (;;) {
    if (model.global.SELECTIVE_WITHDRAWAL_MODE == Word("      ON")) SELECTIVE(model);  // 4.1
    if (model.global.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO")) SELECTIVEMERO(model);
    calls.sources_and_sinks(model);   // 4.2
    const auto& tesk = model.teskvars;  // 4.3
    if (tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_BED_MODEL_ON) TESK_PORE_WATER_RELEASE_ENTRY(model);
    calls.hydro_first_pass(model);    // 4.4
    calls.hydro_second_pass(model);   // 4.5
    switch (calls.stability_tests(model)) {  // 4.6, 4.7
      case AttemptVerdict::accept:
        return true;
      case AttemptVerdict::fatal:
        return false;
      case AttemptVerdict::repeat:
        calls.restore_saved_state(model);
        break;
    }
  }
}

}  // namespace

int run_time_loop(Model& model, const StepCalls& calls, std::ostream& console, const WallClock& clock) {
  auto& g = model.global;
  for (;;) {
    if (g.JDAY >= g.NEXT_UPDATE_DAY) calls.update_boundary_data(model, g.NEXT_UPDATE_DAY);  // 1
    calls.interpolate_boundary_data(model);
    cut_step_at_boundary_update(model);                                                     // 2
    calls.wind_at_two_metres(model);                                                        // 3

    if (!accepted_attempt(model, calls)) return 0;                                          // 4

    model.main.LIMITING_CELL_COUNT(g.KMIN, g.IMIN) += 1.0;                                  // 5.1
    set_layer_depths(model);                                                                // 5.2
    calls.temperature(model);                                                               // 5.3
    if (g.CONSTITUENTS_ON) calls.water_quality(model);                                      // 5.4
    if (g.FISH_INPUT_PRESENT && calls.fish) calls.fish(model);                              // 5.5
    const auto& tesk = model.teskvars;                                                      // 5.6
    if (tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_BED_MODEL_ON) {
      TESK_BED_LAYER_UPDATE_ENTRY(model);
      TESKCOMPUTETURBIDITY(model);
    }
    calls.surface_layer_adjustment(model);                                                  // 5.7
    if (g.FATAL_ERROR) return 0;                                                            // 5.8
    calls.balances(model);                                                                  // 5.9
    if (tesk.TESK_ACTIVE) copy_heat_sources(model);                                        // 5.10
    // The room the plants take, when the kinetics are due: the step's flows,
    // transport and balances belong to the cells as they were, and the next
    // step starts from the narrowed cells. A cell the plants fill ends the run.
    if (g.CONSTITUENTS_ON && model.macrophytec.MACROPHYTES_ACTIVE && model.logicc.KINETICS_UPDATE_DUE &&
        !narrow_within_step(model))
      return 0;
    UPDATE(model);                                                                          // 5.11
    periodic_habitat_block(model);                                                          // 5.12
    calls.periodic_output(model);                                                           // 5.13
    if (g.FATAL_ERROR) return 0;  // fields that could not be written
    write_screen_lines(model, console, clock);                                              // 5.14
    if (g.RUN_FINISHED) return 0;                                                           // 5.15
    if (const int signal = received_stop_signal(); signal != 0) {                           // 5.16
      note_stop_by_signal(model, signal);
      return signal;
    }
  }
}

}  // namespace q5
