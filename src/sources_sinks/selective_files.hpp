// The output files of the selective withdrawal, on consecutive units from
// 1950: one "str_br"JB".opt" per branch with outlet structures (in branch
// order), "wd_out.opt" when there are withdrawals, then one volume file per
// water body. The outlet files and their lines are the same in both variants;
// the volume files differ in name and heading only (VolumeFileNaming).
//
// A new run creates each file and writes its heading. A restarted run
// reopens it for appending and positions it at the first line dated on or
// after JDAY (the day in columns 1-10 of an outlet line, 1-8 of a volume
// line), past the heading lines, so that the next line written replaces it
// and cuts off the rest; a file that holds nothing (or did not exist) gets
// its heading.
//
// Lines: an outlet line holds JDAY (F10.4), then the outflow temperatures,
// the flows and the centre-line elevations of the outlets (F10.2 each); a
// volume line JDAY (F8.2), then the water body's volume and the volumes at or
// below each critical temperature in 12 columns, 4 significant digits: fixed
// form and 4 blanks from 0.1 to below 10000, exponent form otherwise (0
// included), 200 values a line.
#pragma once

#include <string>
#include <vector>

#include "core/array.hpp"

namespace q5 {

class Model;
struct SelectiveTowerState;

struct VolumeFileNaming {
  const char* prefix;         // "VOLUME_WB"
  const char* suffix;         // ".OPT"
  const char* first_heading;  // "JDAY    VOLUME    "
  const char* per_critical;   // "VOLCRIT      "
};

inline constexpr VolumeFileNaming PLAIN_VOLUME_FILES{"VOLUME_WB", ".OPT", "JDAY    VOLUME    ", "VOLCRIT      "};
inline constexpr VolumeFileNaming BLENDED_VOLUME_FILES{"Volume_wb", ".opt", "jday    Volume    ", "Volcrit      "};

// The two heading lines of a branch file (n structures) and of "wd_out.opt".
std::vector<std::string> branch_file_heading(Int jb, Int n);
std::vector<std::string> withdrawal_file_heading(Int n);

// Opens the branch files and "wd_out.opt" from unit 1950; returns the unit
// after the last one opened.
Int open_selective_outlet_files(Model& model);

// Opens the volume files of every water body from `first_unit`.
void open_selective_volume_files(Model& model, Int first_unit, const VolumeFileNaming& naming,
                                 Int critical_count);

// One line in each branch file and in "wd_out.opt"; returns the unit after
// the last one written (the first volume file's).
Int write_selective_outlet_lines(Model& model);

// The output occasion, when JDAY has reached NEXT_SELECTIVE_OUTPUT_DAY
// (which then grows by one interval): the outlet lines, then each water
// body's volumes and its line.
void write_selective_output(Model& model, SelectiveTowerState& s);

// The volume line of water body jw (volumes of `s`) on `unit`.
void write_selective_volume_line(Model& model, Int unit, Int jw, const SelectiveTowerState& s);

// The volume line's text: day, then the volumes (several lines past 200).
std::vector<std::string> volume_line_records(Real jday, const std::vector<Real>& volumes);

}  // namespace q5
