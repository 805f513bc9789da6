// TVDC: time-varying boundary data: inflows, tributaries, outflows and their temperatures and concentrations.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TVDC {
  // per branch (BRANCH_COUNT), option words and structure counts from the control file
  Array<Word, 1> INFLOW_INTERPOLATION_WORD{"INFLOW_INTERPOLATION_WORD"};          // "      ON": the branch inflow series are interpolated in time (card #17)
  Array<Word, 1> DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD{"DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD"};  // "      ON": the distributed-tributary series are interpolated in time (card #17)
  Array<Word, 1> HEAD_INTERPOLATION_WORD{"HEAD_INTERPOLATION_WORD"};              // "      ON": the external head elevations are interpolated in time (card #17)
  Array<Word, 1> DISTRIBUTED_TRIBUTARY_WORD{"DISTRIBUTED_TRIBUTARY_WORD"};        // "      ON": the branch has a distributed tributary (card #63)

  // per branch, topology and inflow bookkeeping written by the grid set-up, the set-up and the driver (BRANCH_COUNT)
  Array<Int, 1> INFLOW_CONSTITUENT_COUNT{"INFLOW_CONSTITUENT_COUNT"};             // number of constituents switched on for the branch inflow
  Array<Int, 1> DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT{"DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT"};  // number of constituents switched on for the branch's distributed tributary
  Array<Int, 1> PRECIPITATION_CONSTITUENT_COUNT{"PRECIPITATION_CONSTITUENT_COUNT"};  // number of constituents switched on for the branch's precipitation
  Array<Logical, 1> INFLOW_TIC_FROM_PH{"INFLOW_TIC_FROM_PH"};                     // the branch inflow switch of the inorganic-carbon constituent is "      PH"
  Array<Logical, 1> DISTRIBUTED_TRIBUTARY_TIC_FROM_PH{"DISTRIBUTED_TRIBUTARY_TIC_FROM_PH"};  // the same for the distributed tributary
  Array<Logical, 1> PRECIPITATION_TIC_FROM_PH{"PRECIPITATION_TIC_FROM_PH"};       // the same for precipitation

  // per branch, current boundary flows and temperatures (BRANCH_COUNT)
  Array<Real, 1> QIN{"QIN"};                                                  // upstream inflow of the branch: the inflow-file value plus INTERNAL_INFLOW
  Array<Real, 1> INFLOW_FILE_FLOW{"INFLOW_FILE_FLOW"};                        // upstream inflow from the branch inflow file, interpolated when requested
  Array<Real, 1> INTERNAL_INFLOW{"INTERNAL_INFLOW"};                          // flow entering the branch's upstream end from inside the grid
  Array<Real, 1> TIN{"TIN"};                                                  // temperature of the branch's upstream inflow
  Array<Real, 1> INFLOW_FILE_TEMPERATURE{"INFLOW_FILE_TEMPERATURE"};          // inflow temperature from the branch inflow-temperature file
  Array<Real, 1> INTERNAL_INFLOW_TEMPERATURE{"INTERNAL_INFLOW_TEMPERATURE"};  // flow-weighted temperature of INTERNAL_INFLOW
  Array<Real, 1> QDTR{"QDTR"};                                                // distributed-tributary inflow of the branch, spread over its segments
  Array<Real, 1> TDTR{"TDTR"};                                                // temperature of the distributed-tributary inflow
  Array<Real, 1> PR{"PR"};                                                    // precipitation on the branch (m/s)
  Array<Real, 1> PRECIPITATION_TEMPERATURE{"PRECIPITATION_TEMPERATURE"};      // temperature of the precipitation
  Array<Real, 1> BRANCH_PRECIPITATION_FLOW{"BRANCH_PRECIPITATION_FLOW"};      // precipitation flow summed over the branch's segments
  Array<Real, 1> EV{"EV"};                                                    // evaporation from the branch

  // per constituent and branch (CONSTITUENT_COUNT, BRANCH_COUNT)
  Array<Real, 2> INFLOW_FILE_CONCENTRATION{"INFLOW_FILE_CONCENTRATION"};          // concentrations of the branch inflow from its concentration file
  Array<Real, 2> INTERNAL_INFLOW_CONCENTRATION{"INTERNAL_INFLOW_CONCENTRATION"};  // flow-weighted concentrations of INTERNAL_INFLOW

  // inflow switches per constituent and source
  Array<Word, 2> INFLOW_CONSTITUENT_SWITCH{"INFLOW_CONSTITUENT_SWITCH"};          // (CONSTITUENT_COUNT, BRANCH_COUNT) switch of the branch inflow (card #132)
  Array<Word, 2> TRIBUTARY_CONSTITUENT_SWITCH{"TRIBUTARY_CONSTITUENT_SWITCH"};    // (CONSTITUENT_COUNT, TRIBUTARY_COUNT) switch of the tributary inflow (card #134)
  Array<Word, 2> DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH{"DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH"};  // (CONSTITUENT_COUNT, BRANCH_COUNT) switch of the distributed tributary (card #136)
  Array<Word, 2> PRECIPITATION_CONSTITUENT_SWITCH{"PRECIPITATION_CONSTITUENT_SWITCH"};  // (CONSTITUENT_COUNT, BRANCH_COUNT) switch of the precipitation (card #138)

  // per branch: head boundaries and boundary files (BRANCH_COUNT)
  Array<Real, 1> ELUH{"ELUH"};  // external upstream head elevation of the branch (m)
  Array<Real, 1> ELDH{"ELDH"};  // external downstream head elevation of the branch (m)

  // per segment: surface exchange, wind, ice and sources (SEGMENT_COUNT)
  Array<Real, 1> SEGMENT_EVAPORATION_FLOW{"SEGMENT_EVAPORATION_FLOW"};            // evaporation flow of the segment (m3/s)
  Array<Real, 1> SEGMENT_PRECIPITATION_FLOW{"SEGMENT_PRECIPITATION_FLOW"};        // precipitation inflow of the segment (m3/s) = precipitation rate x surface width x DLX
  Array<Real, 1> SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW{"SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW"};  // distributed-tributary inflow of the segment (m3/s)

  // per constituent and boundary (CONSTITUENT_COUNT, BRANCH_COUNT unless stated)
  Array<Int, 2> INFLOW_CONSTITUENT_LIST{"INFLOW_CONSTITUENT_LIST"};               // (CONSTITUENT_COUNT, BRANCH_COUNT) numbers of the constituents switched on for the branch inflow
  Array<Int, 2> DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST{"DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST"};  // (CONSTITUENT_COUNT, BRANCH_COUNT) the same for the distributed-tributary concentration file
  Array<Int, 2> PRECIPITATION_CONSTITUENT_LIST{"PRECIPITATION_CONSTITUENT_LIST"};  // (CONSTITUENT_COUNT, BRANCH_COUNT) the same for the precipitation concentration file
  Array<Int, 2> TRIBUTARY_CONSTITUENT_LIST{"TRIBUTARY_CONSTITUENT_LIST"};         // (CONSTITUENT_COUNT, TRIBUTARY_COUNT) the same for each tributary's concentration file
  Array<Real, 2> CIN{"CIN"};                                                      // (CONSTITUENT_COUNT, BRANCH_COUNT) concentration of each constituent in the branch's upstream inflow (g/m3)
  Array<Real, 2> CDT{"CDT"};                                                      // (CONSTITUENT_COUNT, BRANCH_COUNT) concentration of each constituent in the branch's distributed tributary (g/m3)
  Array<Real, 2> PRECIPITATION_CONCENTRATION{"PRECIPITATION_CONCENTRATION"};      // (CONSTITUENT_COUNT, BRANCH_COUNT) concentration of each constituent in the branch's precipitation (g/m3)

  // per layer and branch (LAYER_COUNT, BRANCH_COUNT): head boundaries and branch ends
  Array<Real, 2> UPSTREAM_HEAD_LAYER_FLOW{"UPSTREAM_HEAD_LAYER_FLOW"};            // flow per layer through the upstream end of a branch with a head boundary (m3/s)
  Array<Real, 2> DOWNSTREAM_HEAD_LAYER_FLOW{"DOWNSTREAM_HEAD_LAYER_FLOW"};        // flow per layer through the downstream end of a branch with a head boundary (m3/s)
  Array<Real, 2> UPSTREAM_HEAD_LAYER_VOLUME{"UPSTREAM_HEAD_LAYER_VOLUME"};        // UPSTREAM_HEAD_LAYER_FLOW x step of the last accepted step (m3)
  Array<Real, 2> DOWNSTREAM_HEAD_LAYER_VOLUME{"DOWNSTREAM_HEAD_LAYER_VOLUME"};    // DOWNSTREAM_HEAD_LAYER_FLOW x step (m3)
  Array<Real, 2> UPSTREAM_HEAD_TEMPERATURE{"UPSTREAM_HEAD_TEMPERATURE"};          // temperature profile of the external upstream head (deg C), from its file
  Array<Real, 2> DOWNSTREAM_HEAD_TEMPERATURE{"DOWNSTREAM_HEAD_TEMPERATURE"};      // temperature profile of the external downstream head (deg C)
  Array<Real, 2> UPSTREAM_HEAD_HEAT_FLUX{"UPSTREAM_HEAD_HEAT_FLUX"};              // heat transport through the upstream head boundary per layer (temperature x flow), heat budget
  Array<Real, 2> DOWNSTREAM_HEAD_HEAT_FLUX{"DOWNSTREAM_HEAD_HEAT_FLUX"};          // heat transport through the downstream head boundary per layer
  Array<Real, 2> UPSTREAM_HEAD_HEAT_TRANSPORT_DLT{"UPSTREAM_HEAD_HEAT_TRANSPORT_DLT"};  // UPSTREAM_HEAD_HEAT_FLUX x step of the last accepted step
  Array<Real, 2> DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT{"DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT"};  // DOWNSTREAM_HEAD_HEAT_FLUX x step of the last accepted step
  Array<Real, 2> BRANCH_INFLOW_LAYER_FRACTION{"BRANCH_INFLOW_LAYER_FRACTION"};    // fraction of the branch's upstream inflow that enters layer K

  // three-dimensional arrays (LAYER_COUNT, CONSTITUENT_COUNT, BRANCH_COUNT)
  Array<Real, 3> UPSTREAM_HEAD_CONCENTRATION{"UPSTREAM_HEAD_CONCENTRATION"};      // concentration profiles of the external upstream head (g/m3), from its file
  Array<Real, 3> DOWNSTREAM_HEAD_CONCENTRATION{"DOWNSTREAM_HEAD_CONCENTRATION"};  // concentration profiles of the external downstream head (g/m3)
  Array<Real, 3> UPSTREAM_HEAD_CONSTITUENT_FLUX{"UPSTREAM_HEAD_CONSTITUENT_FLUX"};  // constituent transport through the upstream head boundary per layer (g/s)
  Array<Real, 3> DOWNSTREAM_HEAD_CONSTITUENT_FLUX{"DOWNSTREAM_HEAD_CONSTITUENT_FLUX"};  // constituent transport through the downstream head boundary per layer (g/s)
  Array<Real, 3> UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT{"UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT"};  // UPSTREAM_HEAD_CONSTITUENT_FLUX x step of the last accepted step
  Array<Real, 3> DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT{"DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT"};  // DOWNSTREAM_HEAD_CONSTITUENT_FLUX x step of the last accepted step

  template <class F>
  void for_each_array(F&& f) {
    f(INFLOW_INTERPOLATION_WORD);
    f(DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD);
    f(HEAD_INTERPOLATION_WORD);
    f(DISTRIBUTED_TRIBUTARY_WORD);
    f(INFLOW_CONSTITUENT_COUNT);
    f(DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT);
    f(PRECIPITATION_CONSTITUENT_COUNT);
    f(INFLOW_TIC_FROM_PH);
    f(DISTRIBUTED_TRIBUTARY_TIC_FROM_PH);
    f(PRECIPITATION_TIC_FROM_PH);
    f(QIN);
    f(INFLOW_FILE_FLOW);
    f(INTERNAL_INFLOW);
    f(TIN);
    f(INFLOW_FILE_TEMPERATURE);
    f(INTERNAL_INFLOW_TEMPERATURE);
    f(QDTR);
    f(TDTR);
    f(PR);
    f(PRECIPITATION_TEMPERATURE);
    f(BRANCH_PRECIPITATION_FLOW);
    f(EV);
    f(INFLOW_FILE_CONCENTRATION);
    f(INTERNAL_INFLOW_CONCENTRATION);
    f(INFLOW_CONSTITUENT_SWITCH);
    f(TRIBUTARY_CONSTITUENT_SWITCH);
    f(DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH);
    f(PRECIPITATION_CONSTITUENT_SWITCH);
    f(ELUH);
    f(ELDH);
    f(SEGMENT_EVAPORATION_FLOW);
    f(SEGMENT_PRECIPITATION_FLOW);
    f(SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW);
    f(INFLOW_CONSTITUENT_LIST);
    f(DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST);
    f(PRECIPITATION_CONSTITUENT_LIST);
    f(TRIBUTARY_CONSTITUENT_LIST);
    f(CIN);
    f(CDT);
    f(PRECIPITATION_CONCENTRATION);
    f(UPSTREAM_HEAD_LAYER_FLOW);
    f(DOWNSTREAM_HEAD_LAYER_FLOW);
    f(UPSTREAM_HEAD_LAYER_VOLUME);
    f(DOWNSTREAM_HEAD_LAYER_VOLUME);
    f(UPSTREAM_HEAD_TEMPERATURE);
    f(DOWNSTREAM_HEAD_TEMPERATURE);
    f(UPSTREAM_HEAD_HEAT_FLUX);
    f(DOWNSTREAM_HEAD_HEAT_FLUX);
    f(UPSTREAM_HEAD_HEAT_TRANSPORT_DLT);
    f(DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT);
    f(BRANCH_INFLOW_LAYER_FRACTION);
    f(UPSTREAM_HEAD_CONCENTRATION);
    f(DOWNSTREAM_HEAD_CONCENTRATION);
    f(UPSTREAM_HEAD_CONSTITUENT_FLUX);
    f(DOWNSTREAM_HEAD_CONSTITUENT_FLUX);
    f(UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT);
    f(DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT);
  }
};

}  // namespace q5
