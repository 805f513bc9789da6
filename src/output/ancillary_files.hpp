// The ancillary segment files of "Q5_con_anc.npt": per location a layer file
// (one row per layer: depth, temperature, extinction, zooplankton, area, top
// elevation, date) and a constituent file (one row of area-weighted means of
// the active constituents, pH and total phosphorus over the top six layers).
#pragma once

#include <string>
#include <vector>

#include "state/model.hpp"

namespace q5 {

// Names of location n: the layer-file and constituent-file names up to their
// first ".", then "_", n, ".opt".
std::string ancillary_layer_file_name(const Model& model, Int n);
std::string ancillary_constituent_file_name(const Model& model, Int n);

// The headings: the layer file's twelve column names; the constituent file's
// "jday", the active constituents, "pH" and "TP", fifty to a line.
std::vector<std::string> ancillary_layer_heading(const Model& model);
std::vector<std::string> ancillary_constituent_heading(const Model& model);

// A location whose segment lies in no branch is an input error of
// "Q5_con_anc.npt".
void check_ancillary_locations(const Model& model);

// Opens and heads every layer file, then every constituent file.
void write_ancillary_headings(Model& model);
// The rows of every location: its layer-file rows, then its constituent row.
void write_ancillary_rows(Model& model);

}  // namespace q5
