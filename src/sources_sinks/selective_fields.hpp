// The fixed fields of "q5_selective.npt" and the checks that both readers
// of it make: columns 1-8 of a data line are ignored, field n lies in
// columns 8n+1..8n+8, and each section follows two heading lines. A failed
// check is a q5::InputError naming the file, the line and the field.
#pragma once

#include <string>

#include "core/array.hpp"
#include "core/text.hpp"
#include "io/card_reader.hpp"

namespace q5 {

class Model;

inline constexpr int SELECTIVE_FIELD_WIDTH = 8;

inline const Word SELECTIVE_STRUCTURE_KIND("      ST");
inline const Word SELECTIVE_WITHDRAWAL_KIND("      WD");
inline const Word SELECTIVE_ON("      ON");
inline const Word SELECTIVE_OFF("     OFF");

// First column of data field n (1-based).
constexpr int selective_column(int n) { return 1 + SELECTIVE_FIELD_WIDTH * n; }

// "field n (NAME), columns a-b", as the messages name a field.
std::string selective_field_name(int n, const char* name);

// Two heading lines, then the named section.
void begin_selective_section(io::CardReader& cards, const std::string& place);

// A count of zero or more in field n.
Int selective_count_at(const io::CardReader& cards, int n, const char* name);

// `value` within first..last (`what` names what the field must hold).
void check_selective_range(const io::CardReader& cards, int n, const char* name, Int value, Int first, Int last,
                           const std::string& what);

// The outlet of a line of kind "      ST" (structure `outlet` of `branch`)
// or "      WD" (withdrawal `outlet`): both numbers within their tables.
// Other kinds control nothing and are not checked.
void check_selective_outlet(const Model& model, const io::CardReader& cards, const Word& kind, Int branch,
                            int branch_field, const char* branch_name, Int outlet, int outlet_field,
                            const char* outlet_name);

}  // namespace q5
