// Gas bubbles of the sediment: the bubble that grows in the bed of each
// segment until the bed cracks, the groups of equal bubbles that escape
// through the crack, their rise, their gas exchange with the water, their
// release to the air and the mixing they cause. The whole-grid operations are
// declared with the component's other processes (tesk_processes.hpp).
//
// Gas index n: 1 H2S, 2 CH4, 3 NH3, 4 CO2. Bubble radii in m; gas
// concentrations in g/m3; pressures in the units of the input constants.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Formation in segment TESK_SEGMENT_INDEX after its flux solution: grows the
// segment's bubble `radius` (m) over `dt` (s) in a bed of volume
// `bed_volume` (m3) at layer-1 temperature `sediment_temperature` (deg C),
// opens or closes the crack and, while it is open, starts one bubble group in
// the bottom layer. A segment without gas in the gas phase, or whose bubble
// or bed has no volume, keeps its radius, crack and gases and forms nothing.
// A full group table writes its line to the log and stops the run.
void GASBUBBLESFORMATION(Model& model, Real& radius, Real dt, Real bed_volume, Real sediment_temperature);

// The crack's two states: an open crack closes when the gas pressure Pg falls
// below the fraction f of the fracture pressure Pc; then a closed crack opens
// when Pg exceeds Pc (`opened`). Otherwise it stays as it is.
struct CrackState {
  bool open = false;
  bool opened = false;
};
CrackState crack_after(bool open, Real Pg, Real Pc, Real f);

// Rise velocity (m/s) of one bubble of radius r (m) whose gas has density
// `gas_density` (kg/m3), in four regimes of the radius in millimetres.
Real TESKBUBBLESRISEVELOCITY(Real radius, Real gas_density);

}  // namespace q5
