#include "state/input.hpp"

#include "state/constituent_layout.hpp"
#include "state/dimension_cards.hpp"
#include "state/file_units.hpp"
#include "state/model.hpp"
#include "state/run_stop.hpp"
#include "state/shared_arrays.hpp"

namespace q5 {

// The steps of the control input, in their fixed order. Each step is the
// code of its own file; a step that this build does not hold ends the run
// with a message instead of being skipped.
void INPUT(Model& model) {
  read_title_and_dimension_cards(model);  // steps 1-2: cards #1-#5
  lay_out_constituents(model);            // step 3
  create_shared_arrays(model);            // step 4
  if (model.global.ANCILLARY_CONTROL_FILE_EXISTS) {
    stop_run("The ancillary control file \"Q5_con_anc.npt\" cannot be read by this build");  // step 5
  }
  // step 6: private work arrays of the components
  // step 7: named views and arrays that start at zero
  hand_out_water_body_units(model);  // step 8
  stop_run("The control input after card #5 cannot be read by this build");  // steps 9-13
}

}  // namespace q5
