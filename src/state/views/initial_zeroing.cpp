#include "state/model.hpp"
#include "state/views/view_steps.hpp"

namespace q5 {

// Every inflow slot (tributaries and the inflow sides of gates, spillways,
// pipes and pumps) starts with no inflow, no placement and no constituents
// until the tributary cards or the structure computations fill it; every
// output date list starts at zero, so the entries that the output cards do
// not fill stay zero until the set-up replaces them. Twenty arrays, in order.
void zero_initial_arrays(Model& model) {
  STRUCTURES& s = model.structures;
  MAIN& main = model.main;
  s.ITR.fill(0);
  s.TRIBUTARY_BRANCH.fill(0);
  s.TRIBUTARY_TOP_LAYER.fill(0);
  s.TRIBUTARY_BOTTOM_LAYER.fill(0);
  s.QTR.fill(0.0);
  s.TTR.fill(0.0);
  s.CTR.fill(0.0);
  s.TRIBUTARY_LAYER_FRACTION.fill(0.0);
  main.SNAPSHOT_OUTPUT_DATES.fill(0.0);
  main.TIME_SERIES_OUTPUT_DATES.fill(0.0);
  main.PROFILE_OUTPUT_DATES.fill(0.0);
  main.SPREADSHEET_OUTPUT_DATES.fill(0.0);
  main.CONTOUR_OUTPUT_DATES.fill(0.0);
  main.VECTOR_OUTPUT_DATES.fill(0.0);
  main.SCREEN_OUTPUT_DATES.fill(0.0);
  main.FLUX_OUTPUT_DATES.fill(0.0);
  main.WITHDRAWAL_OUTPUT_DATES.fill(0.0);
  model.rstart.RESTART_OUTPUT_DATES.fill(0.0);
  s.TRIBUTARY_BOTTOM_ELEVATION.fill(0.0);
  s.TRIBUTARY_TOP_ELEVATION.fill(0.0);
}

}  // namespace q5
