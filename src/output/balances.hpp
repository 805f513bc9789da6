// The balances of an accepted step, in this order per water body: the volume
// balance (the spatially integrated volume change against the sum of every
// cumulative inflow and outflow, with its one warning of the run) and its
// "flowbal.opt" row; the energy balance (heat held against the initial heat
// plus all cumulative exchanges, deg C x m3); the constituent, macrophyte and
// nutrient mass balance (g, kg) and its "massbal.opt" row.
//
// Called after the surface-layer adjustment of the step and before the
// end-of-step update: JDAY is the day at the start of the step, the
// cumulative flow and heat terms already include the step.
#pragma once

#include "state/model.hpp"

namespace q5 {

// A branch volume error above this (m3) is worth a warning.
inline constexpr Real VOLUME_ERROR_THRESHOLD = 1000.0;

void BALANCES(Model& model);

// A run does not end normally with a volume balance that fails to close by
// more than this (percent of the spatial change) and VOLUME_ERROR_THRESHOLD.
inline constexpr Real LARGEST_VOLUME_ERROR_PERCENT = 1.0;

// After the balances of every accepted step and at the end of a run without
// a fatal error: the first water body whose volume balance is on and whose
// error passes both limits is a fatal error of the run, named with its error
// in m3 and percent and the day.
void refuse_unclosed_volume_balance(Model& model);

// The sections of BALANCES for water body jw (surface layer kt); each is
// called by BALANCES only when its switch is on.
struct FlowBalanceSums {
  Real VOLIN = 0.0, VOLPR = 0.0, VOLOUT = 0.0, VOLWD = 0.0, VOLEV = 0.0, VOLDT = 0.0, VOLTRB = 0.0, VOLICE = 0.0;
};
struct NutrientInventory {
  Real phosphorus_water = 0.0, phosphorus_sediment = 0.0, phosphorus_plants = 0.0;
  Real nitrogen_water = 0.0, nitrogen_sediment = 0.0, nitrogen_plants = 0.0;
};
FlowBalanceSums volume_balance(Model& model, Int jw, Int kt);
void energy_balance(Model& model, Int jw, Int kt);
NutrientInventory mass_balance(Model& model, Int jw, Int kt);

}  // namespace q5
