#include "io/list_reader.hpp"

#include <algorithm>
#include <cctype>

#include "io/card_reader.hpp"
#include "io/input_error.hpp"
#include "io/number_field.hpp"

namespace q5::io {

void ListReader::fail(std::size_t item, const std::string& expected, const std::string& found) const {
  q5::InputErrorInfo info;
  info.file = file_.name();
  info.line = file_.line_number();
  info.place = place_;
  if (item > 0) info.field = "item " + std::to_string(item);
  info.expected = expected;
  info.found = found;
  throw q5::InputError(info);
}

bool ListReader::next_line() { return file_.read_line(line_); }

void ListReader::skip_lines(int n) {
  for (int i = 0; i < n; ++i) {
    if (!next_line()) q5::fail_at_end_of_file(file_.name(), file_.line_number() + 1, place_);
  }
}

void ListReader::store(const ListTarget& target, std::string_view token, bool quoted, std::size_t item) const {
  switch (target.kind()) {
    case ListTarget::Kind::Skip:
      return;
    case ListTarget::Kind::Text:
      target.assign_text(token);
      return;
    case ListTarget::Kind::Real: {
      double v = 0.0;
      if (quoted || token.empty() || !parse_real_field(token, v)) fail(item, "a number", quoted_field(token));
      *static_cast<double*>(target.target()) = v;
      return;
    }
    case ListTarget::Kind::Integer: {
      std::int32_t v = 0;
      if (quoted || token.empty() || !parse_integer_field(token, v)) fail(item, "an integer", quoted_field(token));
      *static_cast<std::int32_t*>(target.target()) = v;
      return;
    }
    case ListTarget::Kind::Logical: {
      std::string_view t = token;
      if (!t.empty() && t.front() == '.') t.remove_prefix(1);
      const char c = t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t.front())));
      if (quoted || (c != 'T' && c != 'F')) fail(item, "a logical (T or F)", quoted_field(token));
      *static_cast<bool*>(target.target()) = c == 'T';
      return;
    }
  }
}

void ListReader::read(std::span<const ListTarget> targets) {
  if (!next_line()) fail(0, "a further record", "the end of the file");
  std::size_t pos = 0;
  bool after_value = false;  // a comma now separates, it is not an empty item
  std::size_t index = 0;
  std::string token;
  while (index < targets.size()) {
    // Skip blanks, running on to further lines.
    while (true) {
      while (pos < line_.size() && (line_[pos] == ' ' || line_[pos] == '\t')) ++pos;
      if (pos < line_.size()) break;
      if (!next_line()) {
        fail(index + 1, std::to_string(targets.size()) + " items in the record", "the end of the file after " +
                                                                                   std::to_string(index) + " items");
      }
      pos = 0;
    }
    const char c = line_[pos];
    if (c == ',') {
      ++pos;
      if (after_value) {
        after_value = false;
      } else {
        ++index;  // an empty item: the target keeps its value
      }
      continue;
    }
    if (c == '/') return;  // the rest of the record keeps its values
    // One item: a quoted text or a run of characters up to a separator.
    token.clear();
    bool quoted = false;
    // A quoted text from the quote at `pos` on; a doubled quote stands for one.
    auto read_quoted = [&] {
      const char q = line_[pos++];
      token.clear();
      while (true) {
        if (pos >= line_.size()) fail(index + 1, std::string("a closing ") + q, quoted_field(token));
        if (line_[pos] == q) {
          if (pos + 1 < line_.size() && line_[pos + 1] == q) {
            token.push_back(q);
            pos += 2;
            continue;
          }
          ++pos;
          return;
        }
        token.push_back(line_[pos++]);
      }
    };
    const std::size_t token_start = pos;
    if (c == '\'' || c == '"') {
      quoted = true;
      read_quoted();
    } else {
      while (pos < line_.size() && line_[pos] != ' ' && line_[pos] != '\t' && line_[pos] != ',' && line_[pos] != '/') {
        token.push_back(line_[pos++]);
      }
    }
    // r*v and r*: a repeat count before the star.
    long repeat = 1;
    bool empty_items = false;
    if (!quoted) {
      const std::size_t star = token.find('*');
      if (star != std::string::npos && star > 0) {
        bool digits = true;
        for (std::size_t k = 0; k < star; ++k) digits = digits && std::isdigit(static_cast<unsigned char>(token[k]));
        if (digits) {
          // Counts beyond the record's items only repeat to its end; a huge
          // count is capped rather than overflowing.
          constexpr long kMaxRepeat = 1000000000L;
          repeat = 0;
          for (std::size_t k = 0; k < star; ++k) repeat = std::min(repeat * 10 + (token[k] - '0'), kMaxRepeat);
          if (repeat < 1) fail(index + 1, "a repeat count of at least 1", quoted_field(token));
          token.erase(0, star + 1);
          if (token.empty()) {
            empty_items = true;
          } else if (token.front() == '\'' || token.front() == '"') {
            // r*'text': the text may hold blanks, commas and slashes.
            pos = token_start + star + 1;
            read_quoted();
            quoted = true;
          }
        }
      }
    }
    for (long r = 0; r < repeat && index < targets.size(); ++r, ++index) {
      if (!empty_items) store(targets[index], token, quoted, index + 1);
    }
    after_value = true;
  }
  // The record is complete; the rest of its last line is dropped.
}

}  // namespace q5::io
