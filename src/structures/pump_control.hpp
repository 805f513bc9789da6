// Whether a pump runs in a step attempt.
//
// Inside its operating window (start day <= JDAY < end day) a pump with a
// positive discharge switches on when the level at its intake reaches the
// switch-on level and off when it falls to the switch-off level or below;
// between the two the previous state holds (hysteresis). From the end day on
// it is off. The state persists from step to step and is not put back when a
// step is repeated.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

struct PumpSettings {
  Real start_day, end_day;  // Julian days
  Real on_level, off_level;  // m
  Real discharge;            // m3/s
};

// Updates `running` for the intake level `level` (m) on day `jday`; returns
// true when the pump delivers its discharge in this attempt.
bool pump_delivers(bool& running, Real level, Real jday, const PumpSettings& pump);

// The water level (m) at the intake of pump jp from the levels at the start
// of the step: at its segment centre, or at the segment's downstream face for
// an outlet ("    DOWN") pump.
Real pump_intake_level(const Model& model, int jp);

// Updates PUMP_RUNNING(jp) for this attempt; true when the pump delivers
// PUMP_DISCHARGE(jp).
bool pump_runs(Model& model, int jp);

}  // namespace q5
