// The ancillary segment files of "Q5_con_anc.npt": per location a layer file
// (one row per layer: depth, temperature, extinction, zooplankton, area, top
// elevation, date) and a constituent file (one row of area-weighted means of
// the active constituents, pH and total phosphorus over the top six layers).
#pragma once

#include <string>

#include "state/model.hpp"

namespace q5 {

// Names of location n: the layer-file and constituent-file names up to their
// first ".", then "_", n, ".opt".
std::string ancillary_layer_file_name(const Model& model, Int n);
std::string ancillary_constituent_file_name(const Model& model, Int n);

// Opens and heads every layer file, then every constituent file.
void write_ancillary_headings(Model& model);
// The rows of every location: its layer-file rows, then its constituent row.
void write_ancillary_rows(Model& model);

}  // namespace q5
