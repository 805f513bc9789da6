// Shared pieces of the output writers: opening an output file, building file
// names, finding the water body of a listed segment, and cell texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"
#include "io/format.hpp"
#include "io/text_file.hpp"
#include "state/model.hpp"

namespace q5 {

// Opens a text output file for writing from its first line (status
// "UNKNOWN"); a file that cannot be created ends the run at once with a
// message naming it.
io::TextFile& open_output_file(Model& model, Int unit, std::string_view name);

// Opens a text output file that a restarted run continues: an existing file
// keeps its lines, a missing one is created empty.
io::TextFile& open_continued_output_file(Model& model, Int unit, std::string_view name);

// Writes each text as one line.
void write_lines(io::TextFile& file, const std::vector<std::string>& lines);

// A number as it appears in a file name: as few digits as it needs.
std::string name_number(Int n);

// The part of a name before its first "." and before its last "."; empty when
// the name has none or starts with it.
std::string base_before_first_dot(std::string_view name);
std::string base_before_last_dot(std::string_view name);

// The first water body whose segment range holds `segment`: US(first branch)
// .. DS(last branch), widened by the boundary segment at each end when
// `with_boundary_segments`; 0 when there is none.
Int water_body_of_segment(const Model& model, Int segment, bool with_boundary_segments);

// A value written with a parenthesised edit descriptor into a 10-character
// cell; a narrower field leaves the rest blank.
Text<10> cell_text(const io::Format& descriptor, Real value);
Text<10> cell_text(std::string_view descriptor, Real value);

}  // namespace q5
