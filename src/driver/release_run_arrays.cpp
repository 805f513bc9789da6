/*
 * Gives back the arrays of a run in the numbered order 12.1 to 12.5: the shared ones first, then
 * the ancillary output arrays, the work arrays of the components, the pH-buffering tables and the
 * sediment arrays. The components release their own arrays through their own calls, and the arrays
 * named here go through a check that they were created. The switches tested on the way are read
 * after the shared arrays have gone, so they must outlive that first call.
 */
#include "driver/end_simulation.hpp"

#include "boundary/time_varying_data.hpp"
#include "kinetics/aerate.hpp"
#include "kinetics/kinetics_work.hpp"
#include "mixing/turbulence_state.hpp"
#include "output/vector_plot_file.hpp"
#include "sediment/tesk_arrays.hpp"
#include "state/model.hpp"
#include "sources_sinks/setup_checks.hpp"
#include "state/shared_arrays.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_mero.hpp"
#include "transport/transport_work.hpp"
#include "transport/waterbody_work.hpp"

namespace q5 {

namespace {
// The fold over the comma operator visits the arrays from left to right and passes over one that
// was never created, so a run that ended early or left an option off can come through here.
template <class... A>
void release_existing(A&... arrays) {
  ((arrays.created() ? arrays.release() : void()), ...);
}
}  // namespace

void release_run_arrays(Model& model) {
  auto& g = model.global;
  release_shared_arrays(model);                                                       // 12.1
  release_existing(g.ANC_LAYER_FILE_UNITS, g.ANC_CONSTITUENT_FILE_UNITS,              // 12.2
                   g.ANC_SCALED_CONCENTRATION, g.ANC_SEGMENT_WEIGHT, g.ANC_SEGMENT_MEAN_CONCENTRATION,
                   g.CSV_OUTPUT_SEGMENT, g.ANC_OUTPUT_DATES, g.ANC_OUTPUT_FREQUENCY, g.ANC_LAYER_COLUMN_NAMES);
  DEALLOCATE_TIME_VARYING_DATA(model);                                                // 12.3
  DEALLOCATE_TRANSPORT(model);
  DEALLOCATE_KINETICS(model);
  DEALLOCATE_WATERBODY(model);
  DEALLOCATE_PIPE_ARRAYS(model);
  DEALLOCATE_OPEN_CHANNEL_ARRAYS(model);
  // Switch texts are right-aligned in eight columns, so the blanks in the literals count. Both
  // selective tests read the same mode, so at most one of the two releases runs.
  if (g.AERATION_SWITCH == Word("      ON")) DEALLOCATE_AERATE(model);
  if (g.SELECTIVE_WITHDRAWAL_MODE == Word("      ON")) DEALLOCATE_SELECTIVE(model);
  if (g.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO")) DEALLOCATE_SELECTIVEMERO(model);
  release_sources_sinks_work(model);
  release_turbulence_state(model);
  release_vector_plot_buffers(model);
  auto& k = model.kinetic;                                                            // 12.4
  release_existing(k.OM_BUFFER_GROUP_SITE_DENSITY, k.OM_BUFFER_GROUP_PKA, k.OM_BUFFER_GROUP_PKA_STD_DEV,
                   k.OM_BUFFER_SITE_DENSITY, k.OM_BUFFER_SITE_PKA, k.OM_BUFFER_SITE_WEIGHT);
  if (model.teskvars.TESK_INPUT_PRESENT) DEALLOCATE_TESK(model);                      // 12.5
}

}  // namespace q5
