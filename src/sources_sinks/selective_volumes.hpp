// The water of a water body at or below each critical temperature: the
// volume of every active cell (segments CUS..DS of each branch of the water
// body; the surface cell at its present area LAYER_AREA, the cells below at
// their full area LAYER_AREA_FULL, times the segment length), summed into
// WATER_BODY_VOLUME(jw) and, where T2 is at or below CRITICAL_TEMPERATURE(jw,
// n), into CRITICAL_TEMPERATURE_VOLUME(jw, n) (m3). Both selective-withdrawal
// variants report these sums.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;
struct SelectiveTowerState;

// Clears and fills the sums of water body jw.
void sum_critical_temperature_volumes(const Model& model, SelectiveTowerState& s, Int jw);

}  // namespace q5
