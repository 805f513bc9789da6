// The aeration input file "Q5_AERATE.NPT", fixed columns:
//   lines 1-2   free text
//   line 3      columns 1-8 (I8) the number of inputs N, 9-24 (A16) the name
//               of the output file
//   lines 4-5   free text (only read when N > 0)
//   line 5 + n  input n: eleven 8-column fields from column 1: segment, top
//               layer, bottom layer (I8); oxygen mass rate (kg O2/day), start
//               day, end day, diffusivity factor, oxygen thresholds 1 and 2
//               (g/m3) (F8.0); probe segment, probe layer (I8).
// A count of 0 declares no inputs; a negative count, a blank output name or
// one naming the run's own input ("Q5_AERATE.NPT", "q5_con.npt"), and a layer
// outside 1..LAYER_COUNT or a segment outside 1..SEGMENT_COUNT are input
// errors naming the line and field, as are a missing file, an early end and
// a field that is not a number.
#pragma once

namespace q5 {

class Model;

// Reads the file on AERATION_FILE_UNIT into model.aeration_work: the count,
// the output name and the per-input arrays (created with N elements; the
// delivered rate and mass 0); closes the file.
void read_aeration_input(Model& model);

}  // namespace q5
