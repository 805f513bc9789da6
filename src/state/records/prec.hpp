// PREC: precision and output-format texts of the output description.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct PREC {
  // per constituent (CONSTITUENT_COUNT)
  Array<Text<10>, 1> CONSTITUENT_VALUE_TEXT{"CONSTITUENT_VALUE_TEXT"};  // the constituent values of one time-series or withdrawal-output row

  // row texts of the output writers (each entry one value formatted into 10 characters)
  Array<Text<10>, 1> DERIVED_VALUE_TEXT{"DERIVED_VALUE_TEXT"};          // (DERIVED_CONSTITUENT_COUNT) the derived-constituent values of one row (extent DERIVED_CONSTITUENT_COUNT)
  Array<Text<10>, 1> FLUX_VALUE_TEXT{"FLUX_VALUE_TEXT"};                // (KINETIC_FLUX_COUNT) the kinetic-flux values of one flux-table row (extent KINETIC_FLUX_COUNT)
  Array<Text<10>, 1> ALGAL_P_LIMIT_TEXT{"ALGAL_P_LIMIT_TEXT"};          // (ALGAL_GROUP_COUNT) APLIM of each algal group at the time-series cell (extent ALGAL_GROUP_COUNT)
  Array<Text<10>, 1> ALGAL_N_LIMIT_TEXT{"ALGAL_N_LIMIT_TEXT"};          // (ALGAL_GROUP_COUNT) ANLIM of each algal group at the time-series cell (extent ALGAL_GROUP_COUNT)
  Array<Text<10>, 1> ALGAL_LIGHT_LIMIT_TEXT{"ALGAL_LIGHT_LIMIT_TEXT"};  // (ALGAL_GROUP_COUNT) ALLIM of each algal group at the time-series cell (extent ALGAL_GROUP_COUNT)
  Array<Text<10>, 1> EPIPHYTON_VALUE_TEXT{"EPIPHYTON_VALUE_TEXT"};      // (EPIPHYTON_GROUP_DIM) the epiphyton values of one time-series row (extent EPIPHYTON_GROUP_DIM)
  Array<Text<10>, 1> MACROPHYTE_VALUE_TEXT{"MACROPHYTE_VALUE_TEXT"};    // (MACROPHYTE_GROUP_DIM) the macrophyte values of one time-series row (extent MACROPHYTE_GROUP_DIM)

  // per hydrodynamic output quantity (HYDRO_OUTPUT_COUNT)
  Array<Text<9>, 1> HYDRO_OUTPUT_FORMATS{"HYDRO_OUTPUT_FORMATS"};  // edit descriptor with which the quantity's values are written, left-adjusted by the reader

  // per constituent (CONSTITUENT_COUNT)
  Array<Text<9>, 1> CONSTITUENT_OUTPUT_FORMATS{"CONSTITUENT_OUTPUT_FORMATS"};     // edit descriptor of each constituent's output values
  Array<Text<10>, 1> WITHDRAWAL_CONCENTRATION_TEXT{"WITHDRAWAL_CONCENTRATION_TEXT"};  // the withdrawal-output concentration of each switched-on constituent formatted as text for one

  // per derived constituent (DERIVED_CONSTITUENT_COUNT, 24 entries)
  Array<Text<9>, 1> DERIVED_OUTPUT_FORMATS{"DERIVED_OUTPUT_FORMATS"};     // edit descriptor of the derived constituent
  Array<Text<10>, 1> WITHDRAWAL_DERIVED_TEXT{"WITHDRAWAL_DERIVED_TEXT"};  // derived-constituent values formatted as text for one withdrawal-output row (output writer)

  // per cell: output text (LAYER_COUNT, SEGMENT_COUNT)
  Array<Text<10>, 2> CELL_TEXT_TABLE{"CELL_TEXT_TABLE"};                    // text of each cell's value in the layer tables of the snapshot writer
  Array<Text<10>, 2> SNAPSHOT_CELL_TEXT{"SNAPSHOT_CELL_TEXT"};              // text of each cell's value in a snapshot table, formatted with the quantity's edit descriptor
  Array<Text<10>, 2> CELL_TEXT_TABLE_SNAPSHOT{"CELL_TEXT_TABLE_SNAPSHOT"};  // per-cell text buffer of the periodic output writer

  template <class F>
  void for_each_array(F&& f) {
    f(CONSTITUENT_VALUE_TEXT);
    f(DERIVED_VALUE_TEXT);
    f(FLUX_VALUE_TEXT);
    f(ALGAL_P_LIMIT_TEXT);
    f(ALGAL_N_LIMIT_TEXT);
    f(ALGAL_LIGHT_LIMIT_TEXT);
    f(EPIPHYTON_VALUE_TEXT);
    f(MACROPHYTE_VALUE_TEXT);
    f(HYDRO_OUTPUT_FORMATS);
    f(CONSTITUENT_OUTPUT_FORMATS);
    f(WITHDRAWAL_CONCENTRATION_TEXT);
    f(DERIVED_OUTPUT_FORMATS);
    f(WITHDRAWAL_DERIVED_TEXT);
    f(CELL_TEXT_TABLE);
    f(SNAPSHOT_CELL_TEXT);
    f(CELL_TEXT_TABLE_SNAPSHOT);
  }
};

}  // namespace q5
