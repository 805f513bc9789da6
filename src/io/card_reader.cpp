/*
 * Reads fixed-column fields from the line last taken from a text file. Single fields are cut out
 * by field(), parsed, and reported through fail() when malformed. Lists run through one template
 * that works out line and column for each value and hands the parsing to a callable. The place and
 * the list label are kept as members so that an error deep in a field can say where it arose.
 */
#include "io/card_reader.hpp"

#include <algorithm>

#include "io/input_error.hpp"
#include "io/number_field.hpp"

namespace q5::io {

std::string quoted_field(std::string_view text) { return "'" + std::string(text) + "'"; }

void CardReader::fail(const std::string& field, const std::string& expected, const std::string& found) const {
  q5::InputErrorInfo info;
  info.file = file_.name();
  info.line = file_.line_number();
  info.place = place_;
  info.field = field;
  info.expected = expected;
  info.found = found;
  throw q5::InputError(info);
}

void CardReader::skip_lines(int n) {
  for (int i = 0; i < n; ++i) next_line();
}

const std::string& CardReader::next_line() {
  // The line named is the missing one, one past the last line read.
  if (!file_.read_line(line_)) q5::fail_at_end_of_file(file_.name(), file_.line_number() + 1, place_);
  return line_;
}

bool CardReader::try_next_line() { return file_.read_line(line_); }

// Columns count from 1 and the result is clipped to the line: columns 17-24 of a line of 20
// characters give the 4 characters 17-20, and a field wholly past the end is empty. The view
// points into the given line, so line_ must not be read anew while it is in use.
std::string_view CardReader::field(std::string_view line, int col_first, int width) const {
  const std::size_t first = static_cast<std::size_t>(col_first - 1);
  if (first >= line.size()) return {};
  return line.substr(first, std::min(static_cast<std::size_t>(width), line.size() - first));
}

std::string CardReader::columns(int col_first, int width, const std::string& prefix) const {
  return prefix + "columns " + std::to_string(col_first) + "-" + std::to_string(col_first + width - 1);
}

// Outside a list field_label_ is empty and the message names the columns alone, such as "columns
// 9-16".
int CardReader::int_field(std::string_view line, int col_first, int width) const {
  const std::string_view f = field(line, col_first, width);
  std::int32_t v = 0;
  if (!parse_integer_field(f, v)) fail(columns(col_first, width, field_label_), "an integer", quoted_field(f));
  return v;
}

double CardReader::real_field(std::string_view line, int col_first, int width, int implied_decimals) const {
  const std::string_view f = field(line, col_first, width);
  double v = 0.0;
  if (!parse_real_field(f, v, implied_decimals)) fail(columns(col_first, width, field_label_), "a number", quoted_field(f));
  return v;
}

q5::Word CardReader::word_field(std::string_view line, int col_first) const { return q5::Word(field(line, col_first, 8)); }

std::string CardReader::text_field(std::string_view line, int col_first, int width) const {
  std::string t(field(line, col_first, width));
  // Pads a short field, so the result has exactly the asked width.
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}

template <class T, class Read>
std::vector<T> CardReader::list(int n, const ListLayout& layout, const char*, Read&& read) {
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(std::max(n, 0)));
  // A negative count is treated like 0.
  if (n <= 0) {
    if (!layout.start_on_current_line) next_line();  // an empty list still takes its line
    return out;
  }
  const int per_line = std::max(layout.fields_per_line, 1);
  // With the default layout, 12 values take two lines: value 9 has slot 8 and column 9 + 8 * 8 =
  // 73, and value 10 returns to slot 0, a new line and column 9.
  for (int i = 0; i < n; ++i) {
    const int slot = i % per_line;
    // Only the first value may stay on the current line; each later slot 0 takes a new one.
    if (slot == 0 && !(i == 0 && layout.start_on_current_line)) next_line();
    const int col = layout.first_column + slot * layout.width;
    field_label_ = "value " + std::to_string(i + 1) + " of " + std::to_string(n) + ", ";
    try {
      out.push_back(read(col, layout));
    } catch (...) {
      // Without this, an error in a later single field would still carry this list's value number
      // if the caller catches the exception and reads on.
      field_label_.clear();
      throw;
    }
  }
  field_label_.clear();
  return out;
}

std::vector<double> CardReader::real_list(int n, const ListLayout& layout) {
  // line_ is looked up at each call, so the callable sees the line list() has just read.
  return list<double>(n, layout, "a number", [&](int col, const ListLayout& l) {
    return real_field(line_, col, l.width, l.implied_decimals);
  });
}

std::vector<int> CardReader::int_list(int n, const ListLayout& layout) {
  return list<int>(n, layout, "an integer", [&](int col, const ListLayout& l) { return int_field(line_, col, l.width); });
}

std::vector<q5::Word> CardReader::word_list(int n, const ListLayout& layout) {
  return list<q5::Word>(n, layout, "a word", [&](int col, const ListLayout&) { return word_field(line_, col); });
}

}  // namespace q5::io
