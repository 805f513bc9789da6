// Discharge of spillways (weirs) and gates from the water levels on both
// sides.
//
// Heads are signed: a power |x|^e takes the sign of x, so a head that points
// upstream gives reverse (negative) flow of the same magnitude. A structure is
// submerged when its submerged coefficient is not 0, it has a receiving
// segment, the downstream level stands above the crest and the downstream
// head over the crest is more than 0.67 of the upstream energy head (level
// plus velocity head) over the crest; a ratio of exactly 0.67 is free flow.
//
// Levels: the upstream level of an outlet structure (one at the downstream
// end of its branch) is carried half a segment downstream along the surface,
// the downstream level at the first segment of a branch half a segment
// upstream. Without a receiving segment the downstream level is -1 m for a
// spillway and -100 m for a gate.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// The levels at one structure and the velocity head of its approach flow.
struct StructureLevels {
  Real upstream;       // m
  Real downstream;     // m
  Real velocity_head;  // m, v^2 / (2 g) of the upstream surface layer
  bool receives;       // the structure has a receiving segment
};

struct WeirCoefficients {
  Real free_coefficient, free_exponent;            // a1, b1
  Real submerged_coefficient, submerged_exponent;  // a2, b2; a2 = 0: never submerged
};

struct GateCoefficients {
  Real free_coefficient, free_head_exponent, free_opening_exponent;                 // f1, f2, f3
  Real submerged_coefficient, submerged_head_exponent, submerged_opening_exponent;  // g1, g2, g3
  WeirCoefficients weir;  // flow over a gate opened to 0.8 of the head or more; a1 = 0 disables it
};

// |x|^e with the sign of x.
Real signed_power(Real x, Real e);

bool structure_submerged(const StructureLevels& h, Real crest, Real submerged_coefficient);

// Discharge (m3/s) of a weir with crest `crest` (m).
Real weir_discharge(const StructureLevels& h, Real crest, const WeirCoefficients& c);

// Discharge (m3/s) of a gate of opening `opening` (m) over its sill `crest`;
// a "    FLOW" gate is not computed here (its scheduled value is its flow).
// A negative scheduled opening is a fatal error naming the gate and the day
// (a line in "q5.err"); the gate then carries nothing.
Real gate_discharge(const StructureLevels& h, Real crest, Real opening, const GateCoefficients& c);

// SPILLWAY_FLOW and GATE_FLOW: SPILLWAY_DISCHARGE and GATE_DISCHARGE of every
// spillway and gate from the current ELWS, U and schedules.
void SPILLWAY_FLOW(Model& model);
void GATE_FLOW(Model& model);

}  // namespace q5
