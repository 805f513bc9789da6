// Where a value of a list of fixed fields stands, for the message that
// refuses it after the list was read.
#pragma once

#include <string>

#include "io/card_reader.hpp"

namespace q5 {

// An input error at value `index` (1-based) of the list of `count` values that
// `cards` read last with `layout`: names the file, the value's own line and
// columns, the place set on `cards`, and `name` ("TIMESTEP_SCHEDULE_FRACTION").
[[noreturn]] void fail_at_list_value(const io::CardReader& cards, const io::ListLayout& layout, int index, int count,
                                     const std::string& name, const std::string& expected, const std::string& found);

}  // namespace q5
