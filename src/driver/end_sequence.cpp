#include "driver/end_sequence.hpp"

#include "driver/end_simulation.hpp"
#include "driver/exit_status.hpp"
#include "fish/fish_output.hpp"
#include "fish/envirp.hpp"
#include "fish/habitat.hpp"
#include "output/balances.hpp"
#include "output/finite_output.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"

namespace q5 {

int end_run(Model& model, std::ostream& console, const WallClock& clock, bool stopped_after_step) {
  auto& g = model.global;
  refuse_unclosed_volume_balance(model);  // a broken balance is not a normal end
  // A component that flags a fatal error without a text of its own (the
  // sediment component, the blended selective-withdrawal set-up) would leave
  // the last console line empty: a failed run would then end like one that
  // printed nothing wrong, with no pointer to the error file. It gets the
  // text every other fatal error gives.
  if (g.FATAL_ERROR && g.END_MESSAGE.view().find_first_not_of(' ') == std::string_view::npos) {
    g.END_MESSAGE = "Runtime error - see q5.err";
  }
  // E1: the final restart file, only after a run that reached its end day or
  // that a stop signal ended after a whole step, whose state a step accepted
  // and whose outputs are whole (the work since the last dated file is kept).
  // A run ended by a fatal error stopped in a state no step accepted (a
  // structure refused, a porosity at zero, a malformed boundary record), and
  // "rso.opt" of that state would restart a run from it; the dated files
  // written on the way stay the ones to restart from.
  const bool performance = g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON");
  if ((g.RUN_FINISHED || stopped_after_step) && model.logicc.RESTART_OUT_FLAG) {
    if (fields_finite(model)) {
      // A run that made no periodic call still writes the statistics' record,
      // of zeros, so that a run restarted from the file can read it.
      const bool never_set_up = performance && !model.envirpmod.ENVIRONMENTAL_PERFORMANCE_SET_UP;
      if (never_set_up) set_up_environmental_performance(model);
      RESTART_OUTPUT(model, "rso.opt");
      if (never_set_up) release_environmental_performance(model);
    } else if (!g.FATAL_ERROR) {
      // fields that are not finite numbers give no restart file to go on
      // from; the last output time did not see them, so the first is named here
      output_fields_finite(model);
    }
  }
  g.OUTPUT_CALL_STATE = 3;                     // E2
  if (performance) ENVIRP(model);             // E3
  if (g.FISH_HABITAT_SWITCH == Word("      ON")) FISHHABITAT(model, g.OUTPUT_CALL_STATE);  // E3
  ENDSIMULATION(model, clock);                 // E4
  if (g.FISH_INPUT_PRESENT) FISHOUTPUT(model, console);
  std::string_view message = g.END_MESSAGE.view();  // E5
  while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
  console << message << std::endl;
  return g.FATAL_ERROR ? EXIT_RUNTIME_ERROR : EXIT_NORMAL;
}

}  // namespace q5
