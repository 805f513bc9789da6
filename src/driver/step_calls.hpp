// The calls of one pass of the time loop that belong to the components, as a
// table the loop runs through. The program fills it with the components'
// entry points (landed_step_calls); tests fill it with their own doubles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/array.hpp"

namespace q5 {
class Model;

// How the stability tests end an attempt.
enum class AttemptVerdict {
  accept,  // the attempt stands
  repeat,  // DLT is shortened and NV counted: restore the saved state and attempt again
  fatal,   // FATAL_ERROR and END_MESSAGE are set: leave the loop for the end of the run
};

struct StepCalls {
  // Loop head, once per pass: advance the boundary series (when a record is
  // due; the argument is NEXT_UPDATE_DAY), interpolate them to JDAY, and the
  // wind at 2 m.
  std::function<void(Model&, Real&)> update_boundary_data;
  std::function<void(Model&)> interpolate_boundary_data;
  std::function<void(Model&)> wind_at_two_metres;

  // The attempt, repeated from the saved state until it is accepted.
  std::function<void(Model&)> sources_and_sinks;
  std::function<void(Model&)> hydro_first_pass;
  std::function<void(Model&)> hydro_second_pass;
  std::function<AttemptVerdict(Model&)> stability_tests;
  std::function<void(Model&)> restore_saved_state;

  // After acceptance.
  std::function<void(Model&)> temperature;
  std::function<void(Model&)> water_quality;  // only with CONSTITUENTS_ON
  std::function<void(Model&)> fish;           // only with FISH_INPUT_PRESENT
  std::function<void(Model&)> surface_layer_adjustment;
  std::function<void(Model&)> balances;
  std::function<void(Model&)> periodic_output;  // after the end-of-step update

  // The names of the entries without a call, for the message of a build
  // that cannot step.
  std::vector<std::string> missing() const;
};

// The entry points of the components as far as they are part of this build.
StepCalls landed_step_calls();

}  // namespace q5
