// The optional ancillary control file "Q5_con_anc.npt": the per-location
// layer and constituent output files.
#pragma once

namespace q5 {
class Model;

// Reads the rest of the file (open on ANC_FILE_UNIT after its 16 heading
// lines): card A the switch word, the date count and the location count;
// cards B and C the output dates and intervals (days); card D the location
// segments; card E the name of the layer files. Creates the arrays of these
// outputs (the date lists with DATE_LIST_CAPACITY entries), closes the file,
// names the constituent files "weight.opt", sets ANC_OUTPUT_ON and, when it
// is on, the layer-file column names (9 + ZOOPLANKTON_GROUP_COUNT).
// A date count above DATE_LIST_CAPACITY and a location segment outside
// 1..SEGMENT_COUNT are input errors.
void read_ancillary_control_file(Model& model);

}  // namespace q5
