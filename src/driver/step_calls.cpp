/*
 * Fills the table of component calls that the time loop runs through, and lists the entries that
 * are still empty. Most entries take a component function directly; the stability tests need an
 * adapter, because their verdict is a type of its own. The loop calls the required entries without
 * testing them, so the list of missing ones has to be checked before the first step.
 */
#include "driver/step_calls.hpp"

#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "fish/fish.hpp"
#include "hydro/first_pass.hpp"
#include "hydro/saved_state.hpp"
#include "hydro/second_pass.hpp"
#include "hydro/stability_tests.hpp"
#include "hydro/wind.hpp"
#include "layers/layeraddsub.hpp"
#include "output/balances.hpp"
#include "output/outputa.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "kinetics/wqconstituents.hpp"
#include "transport/temperature.hpp"

namespace q5 {

// An empty std::function converts to false, and its plain-language name is then added in table
// order. An empty result means the loop can run. The fish entry is not listed, because the loop
// tests it before calling it. A new required entry needs its own line here, or its absence shows
// up only when the loop calls it.
std::vector<std::string> StepCalls::missing() const {
  std::vector<std::string> names;
  const auto note = [&](bool present, const char* name) {
    if (!present) names.emplace_back(name);
  };
  note(static_cast<bool>(update_boundary_data), "boundary-data advance");
  note(static_cast<bool>(interpolate_boundary_data), "boundary-data interpolation");
  note(static_cast<bool>(wind_at_two_metres), "wind");
  note(static_cast<bool>(sources_and_sinks), "sources and sinks");
  note(static_cast<bool>(hydro_first_pass), "hydrodynamic first pass");
  note(static_cast<bool>(hydro_second_pass), "hydrodynamic second pass");
  note(static_cast<bool>(stability_tests), "stability tests");
  note(static_cast<bool>(restore_saved_state), "restore of a rejected step");
  note(static_cast<bool>(temperature), "temperature");
  note(static_cast<bool>(water_quality), "water quality");
  note(static_cast<bool>(surface_layer_adjustment), "surface-layer adjustment");
  note(static_cast<bool>(balances), "balances");
  note(static_cast<bool>(periodic_output), "periodic output");
  return names;
}

StepCalls landed_step_calls() {
  StepCalls calls;
  calls.update_boundary_data = UPDATE_TIME_VARYING_DATA;
  calls.interpolate_boundary_data = INTERPOLATE_TIME_VARYING_DATA;
  calls.wind_at_two_metres = wind_at_two_metres;
  calls.sources_and_sinks = HYDROINOUT;
  calls.hydro_first_pass = hydro_first_pass;
  calls.hydro_second_pass = hydro_second_pass;
  // Translates the verdict of the hydrodynamics into the loop's own, so the loop and its test
  // doubles need only AttemptVerdict.
  calls.stability_tests = [](Model& model) {
    switch (stability_tests(model)) {
      case StepVerdict::accept:
        return AttemptVerdict::accept;
      case StepVerdict::repeat:
        return AttemptVerdict::repeat;
      // Fatal leaves the switch for the return below it, so a value outside the three named cases
      // also ends the run instead of passing as accepted.
      case StepVerdict::fatal:
        break;
    }
    return AttemptVerdict::fatal;
  };
  calls.restore_saved_state = restore_saved_state;
  calls.temperature = TEMPERATURE;
  calls.water_quality = WQCONSTITUENTS;
  calls.fish = FISH;
  calls.surface_layer_adjustment = LAYERADDSUB;
  calls.balances = BALANCES;
  calls.periodic_output = OUTPUTA;
  return calls;
}

}  // namespace q5
