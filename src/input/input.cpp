#include "input/input.hpp"

#include "kinetics/kinetics_work.hpp"
#include "input/cards/cards_119_237.hpp"
#include "input/cards/cards_6_118.hpp"
#include "state/constituent_layout.hpp"
#include "input/dimension_cards.hpp"
#include "input/file_units.hpp"
#include "input/input_files/ancillary_control.hpp"
#include "input/input_files/bathymetry.hpp"
#include "input/input_files/initial_value_sources.hpp"
#include "input/input_files/output_description.hpp"
#include "input/input_files/output_units.hpp"
#include "input/input_files/ph_buffering.hpp"
#include "input/input_files/standing_biomass.hpp"
#include "input/input_files/total_dissolved_gas.hpp"
#include "input/input_files/warning_error_files.hpp"
#include "output/output_paths.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"
#include "transport/transport_work.hpp"
#include "transport/waterbody_work.hpp"

namespace q5 {

// The steps of the control input, in their fixed order; each step is the
// code of its own file.
void INPUT(Model& model) {
  read_title_and_dimension_cards(model);  // steps 1-2: cards #1-#5
  lay_out_constituents(model);            // step 3
  create_shared_arrays(model);            // step 4
  if (model.global.ANCILLARY_CONTROL_FILE_EXISTS) {
    read_ancillary_control_file(model);  // step 5
  }
  // Step 6: the components' private work arrays; after step 4 because
  // TRANSPORT zeroes shared arrays and PIPE_FLOW_INITIALIZE sets the
  // previous pipe discharges.
  TRANSPORT(model);
  KINETICS(model);
  WATERBODY(model);
  OPEN_CHANNEL_INITIALIZE(model);
  PIPE_FLOW_INITIALIZE(model);
  associate_named_views(model);      // step 7, with the arrays that start at zero
  hand_out_water_body_units(model);  // step 8
  read_cards_6_118(model);           // step 9
  read_cards_119_237(model);         // step 10; closes the control file
  // step 11: the files the control file names, then the units and flags derived from them
  read_bathymetry_files(model);
  read_standing_biomass_file(model);
  hand_out_output_units(model);
  read_output_description_file(model);
  classify_initial_values(model);
  create_kinetic_flux_arrays(model);  // sized by the water-quality switch just set
  // step 12; "q5.wrn", "q5.err", the pH-buffering report and the version
  // file the start-up writes next must not replace an input
  check_start_up_files(model, ph_buffering_report_files(model));
  open_warning_and_error_files(model);
  read_ph_buffering_file(model);
  settle_total_dissolved_gas(model);  // step 13
}

}  // namespace q5
