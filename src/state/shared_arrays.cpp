#include "state/shared_arrays.hpp"

#include <new>
#include <sstream>
#include <string>

#include "state/model.hpp"
#include "core/run_stop.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

namespace {

// The counts that size the shared state, for the message of a failed creation.
std::string count_summary(const GLOBAL& g) {
  std::ostringstream text;
  text << "WATER_BODY_COUNT = " << g.WATER_BODY_COUNT << ", BRANCH_COUNT = " << g.BRANCH_COUNT
       << ", SEGMENT_COUNT = " << g.SEGMENT_COUNT << ", LAYER_COUNT = " << g.LAYER_COUNT
       << ", CONSTITUENT_COUNT = " << g.CONSTITUENT_COUNT << ", TRIBUTARY_TOTAL_COUNT = " << g.TRIBUTARY_TOTAL_COUNT
       << ", WITHDRAWAL_TOTAL_COUNT = " << g.WITHDRAWAL_TOTAL_COUNT << ", DATE_LIST_CAPACITY = " << g.DATE_LIST_CAPACITY
       << ", MACROPHYTE_GROUP_DIM = " << g.MACROPHYTE_GROUP_DIM;
  return text.str();
}

// Applies f to every array of every shared record: those the creation pass
// fills and those that later steps of the input and the set-up create. The
// sediment component's record is created by its own reader and released by
// its own release.
template <class F>
void for_each_shared_array(Model& model, F&& f) {
  model.bioenergetics.for_each_array(f);
  model.eddy.for_each_array(f);
  model.envirpmod.for_each_array(f);
  model.geomc.for_each_array(f);
  model.global.for_each_array(f);
  model.initialvelocity.for_each_array(f);
  model.kinetic.for_each_array(f);
  model.logicc.for_each_array(f);
  model.macrophytec.for_each_array(f);
  model.main.for_each_array(f);
  model.namesc.for_each_array(f);
  model.porosityc.for_each_array(f);
  model.prec.for_each_array(f);
  model.rstart.for_each_array(f);
  model.screenc.for_each_array(f);
  model.selwc.for_each_array(f);
  model.shadec.for_each_array(f);
  model.structures.for_each_array(f);
  model.surfhe.for_each_array(f);
  model.tdgas.for_each_array(f);
  model.trans.for_each_array(f);
  model.tridiag_v.for_each_array(f);
  model.tvdc.for_each_array(f);
  model.zooplanktonc.for_each_array(f);
}

}  // namespace

void create_shared_arrays(Model& model) {
  try {
    create_water_quality_arrays(model);
    create_water_body_option_arrays(model);
    create_water_body_schedule_arrays(model);
    create_kinetic_coefficient_arrays(model);
    create_branch_inflow_arrays(model);
    create_constituent_table_arrays(model);
    create_branch_segment_arrays(model);
    create_algal_epiphyton_group_arrays(model);
    create_output_description_arrays(model);
    create_cell_arrays(model);
    create_switch_arrays(model);
    create_structure_slot_arrays(model);
    create_macrophyte_arrays(model);
    create_shading_zooplankton_sediment_arrays(model);  // ends with HABITAT and ICE_MELT_FLOW
  } catch (const RunStop& failure) {
    // An array that cannot be created names itself and its extents; the
    // counts of the control file that gave those extents are added.
    stop_run(std::string(failure.what()) + " for " + count_summary(model.global));
  } catch (const std::bad_alloc&) {
    stop_run("Memory exhausted while creating the shared arrays for " + count_summary(model.global));
  } catch (const ArrayError& error) {
    // The extents come from the counts of the control file: a product of
    // extents beyond the address space is an input fault, not a program fault.
    stop_run(std::string("Cannot create the shared arrays: ") + error.what() + " for " + count_summary(model.global));
  }
}

void release_shared_arrays(Model& model) {
  const auto release = [](auto& array) {
    if (array.created()) array.release();
  };
  for_each_shared_array(model, release);
}

}  // namespace q5
