// The files of the fish-habitat component: the whole-model file, one file
// per water body ("fish_habitat_wb<JW>.opt") and per branch
// ("fish_habitat_br<JB>.opt"), and with dissolved oxygen simulated the
// whole-column and surface water-quality files and, when a water body has
// the first-order sediment compartment, the segment sediment file. Each file
// is a header and one record per periodic call, beginning with JDAY (F10.3).
#pragma once

namespace q5 {
class Model;

inline constexpr int HABITAT_SUMMARY_UNIT = 9530;     // also "q5_habitat.npt", read before
inline constexpr int HABITAT_WQ_UNIT = 9531;          // whole-column means
inline constexpr int HABITAT_SURFACE_UNIT = 9532;     // surface means
inline constexpr int HABITAT_SEDIMENT_UNIT = 9533;    // segment sediment content
inline constexpr int HABITAT_WATER_BODY_UNIT_BASE = 9549;  // + JW
inline constexpr int HABITAT_BRANCH_UNIT_FIRST = 9750;     // then upward, branch by branch

// A fresh run: creates each file (replacing an old one) and writes its header.
void create_habitat_files(Model& model);
// A restarted run: reopens each file, which must exist, passes its header
// and positions it at its first record dated (as written) at or after JDAY,
// so that the next record replaces that one and ends the file; the records
// before stay. A missing file, or one shorter than its header, is an input
// error naming it.
void reopen_habitat_files(Model& model);
// One record in each open file: the whole-model file, each water body's file
// followed by those of its branches.
void write_habitat_volume_records(Model& model);
// The surface, the whole-column and (when it exists) the sediment record.
void write_habitat_quality_records(Model& model);
// Hands every record written so far to the files.
void flush_habitat_files(Model& model);
void close_habitat_files(Model& model);

}  // namespace q5
