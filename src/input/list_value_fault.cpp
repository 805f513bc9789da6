#include "input/list_value_fault.hpp"

#include <algorithm>

#include "io/input_error.hpp"

namespace q5 {

void fail_at_list_value(const io::CardReader& cards, const io::ListLayout& layout, int index, int count,
                        const std::string& name, const std::string& expected, const std::string& found) {
  // The list ended on the line read last; value n sits in slot (n-1) mod
  // per_line of the ((n-1) div per_line)-th of its lines.
  const int per_line = std::max(layout.fields_per_line, 1);
  const int first_line = cards.line_number() - (count - 1) / per_line;
  const int column = layout.first_column + ((index - 1) % per_line) * layout.width;
  InputErrorInfo info;
  info.file = cards.file_name();
  info.line = first_line + (index - 1) / per_line;
  info.place = cards.place();
  info.field = "value " + std::to_string(index) + " of " + std::to_string(count) + " (" + name + "), columns " +
               std::to_string(column) + "-" + std::to_string(column + layout.width - 1);
  info.expected = expected;
  info.found = found;
  throw InputError(info);
}

}  // namespace q5
