// Fixed-field input: lines of a text file read by column, as the control
// file, the bathymetry file and the fixed form of the series and profile
// files are written.
//
//   CardReader cards(file);
//   cards.set_place("card #12");     // named in every message until changed
//   cards.skip_lines(2);              // the card's header lines
//   cards.next_line();
//   int n = cards.int_field(9, 8);    // columns 9-16 of the line
//   auto v = cards.real_list(n);      // 9 fields a line from column 9, on
//                                     // as many further lines as needed
//
// Fields follow number_field.hpp; a line shorter than a field reads as if
// padded with blanks, and columns after the fields read are ignored. A word
// is the 8 characters as they stand; a text is its columns, blank-padded.
// A list of n values fills `fields_per_line` fields a line from
// `first_column` (8, 9 or 10 fields; column 9, or column 1 for the fixed
// bathymetry form); a list of no values still takes one line. Every
// malformed field and every early end of the file raises q5::InputError
// with the file, line, place, columns, what was expected and what was found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/text_file.hpp"
#include "core/text.hpp"

namespace q5::io {

struct ListLayout {
  int first_column = 9;       // column of the first field of each line
  int fields_per_line = 9;
  int width = 8;
  int implied_decimals = 0;   // real lists only
  // The first values stand on the line read last (after fields the caller
  // has taken from it) instead of on a new line.
  bool start_on_current_line = false;
};

class CardReader {
 public:
  explicit CardReader(TextFile& file) : file_(file) {}

  void set_place(std::string place) { place_ = std::move(place); }
  const std::string& place() const { return place_; }

  void skip_lines(int n);
  const std::string& next_line();  // the next line; the end of the file is an error
  bool try_next_line();            // false at the end of the file
  const std::string& line() const { return line_; }
  int line_number() const { return file_.line_number(); }
  const std::string& file_name() const { return file_.name(); }

  // Fields of the line read last; col_first counts from 1.
  int int_field(int col_first, int width = 8) const { return int_field(line_, col_first, width); }
  double real_field(int col_first, int width = 8, int implied_decimals = 0) const {
    return real_field(line_, col_first, width, implied_decimals);
  }
  q5::Word word_field(int col_first) const { return word_field(line_, col_first); }
  std::string text_field(int col_first, int width) const { return text_field(line_, col_first, width); }

  // The same on a given line (messages name the line read last).
  int int_field(std::string_view line, int col_first, int width) const;
  double real_field(std::string_view line, int col_first, int width, int implied_decimals = 0) const;
  q5::Word word_field(std::string_view line, int col_first) const;
  std::string text_field(std::string_view line, int col_first, int width) const;

  std::vector<double> real_list(int n, const ListLayout& layout = {});
  std::vector<int> int_list(int n, const ListLayout& layout = {});
  std::vector<q5::Word> word_list(int n, const ListLayout& layout = {});

  [[noreturn]] void fail(const std::string& field, const std::string& expected, const std::string& found) const;

 private:
  template <class T, class Read>
  std::vector<T> list(int n, const ListLayout& layout, const char* what, Read&& read);
  std::string_view field(std::string_view line, int col_first, int width) const;
  std::string columns(int col_first, int width, const std::string& prefix = {}) const;

  TextFile& file_;
  std::string line_;
  std::string place_;
  std::string field_label_;  // "value 3 of 12 " while a list is read
};

// Quotes a field for a message: the text between apostrophes.
std::string quoted_field(std::string_view text);

}  // namespace q5::io
