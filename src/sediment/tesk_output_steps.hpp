// The blocks of "TESKOutput.opt" that the first blocks and the later record
// groups share; they differ only in their edits.
#pragma once

#include <string_view>

namespace q5 {

class Model;

// "Bed elevation(m)" and "Bed elevation layer(m)" blocks: SEDIMENT_LAYER_THICKNESS
// and BOTTOM_LAYER_BED_CHANGE (m) with the time line in `time_edit`.
void write_bed_elevation_blocks(Model& model, std::string_view time_edit, std::string_view value_edit);
// "Bed porosity (%)" block: 100 x BED_POROSITY.
void write_bed_porosity_block(Model& model, std::string_view value_edit);
// The three total lines (m3).
void write_bed_totals(Model& model);

}  // namespace q5
