// Test support: writes complete, syntactically valid control files
// "q5_con.npt" from a small description, card by card.
//
// Every card's heading lines name the card ("HEAD    #12 line 1 of 2"): a
// reader that takes a heading line for data meets "#12" in its first field
// and fails with an input error, and one that skips too many lines reads the
// next card's heading; so an aligned read is the only one that passes.
//
// Cards #1-#5 are written here; the later card groups are written by the
// writer files of their own (control_cards_*_writer.cpp) as they are built.
#pragma once

#include <string>
#include <vector>

#include "support/control_cards_119_237_writer.hpp"
#include "support/control_cards_6_118_writer.hpp"

namespace q5::testing {

// Fixed-field text of a control file.
class CardText {
 public:
  // Card #1: three heading lines and the ten title lines.
  void title(const std::vector<std::string>& lines);
  // The two heading lines of card `card`.
  void headings(int card, int count = 2);
  // One data line: label in columns 1-8, then 8-column fields.
  void line(const std::vector<std::string>& fields, const std::string& label = "");
  // A list of values, `per_line` fields a line from column 9; no values still
  // take one line.
  void list(const std::vector<std::string>& values, int per_line = 9, const std::string& label = "");
  // Any raw line.
  void raw(const std::string& line) { text_ += line + "\n"; }

  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Field texts, right-justified in 8 columns.
std::string int_field(int value);
std::string real_field(double value, int decimals = 3);
// A word exactly as given (right-justify it yourself: "      ON").
std::string word_field(const std::string& word);
// A data line: its label in columns 1-8, then the 8-column fields.
std::string data_line(const std::string& label, const std::vector<std::string>& fields);

struct Dimensions {
  std::vector<std::string> title = {"Test case written by the control-file writer"};
  int water_bodies = 1, branches = 1, segments = 5, layers = 6;
  int tributaries = 0, structures = 0, internal_weirs = 0, withdrawals = 0;
  int gates = 0, spillways = 0, pipes = 0, pumps = 0;
  int generics = 0, suspended_solids = 0, algae = 0, epiphyton = 0, cbod = 0, macrophytes = 0, zooplankton = 0;
  int date_capacity = 20;
  std::string selective_withdrawal = "     OFF", fish_habitat = "     OFF", environmental_performance = "     OFF",
              aeration = "     OFF", initial_level_velocity = "     OFF";
};

struct ControlFile {
  Dimensions dims;
  Cards6to118 cards_6_118;
  Cards119to237 cards_119_237;
};

// Cards #1-#5.
void write_dimension_cards(CardText& out, const Dimensions& dims);
// Cards #6-#118 and #119-#237 (control_cards_*_writer.cpp).
void write_cards_6_118(CardText& out, const ControlFile& control);
void write_cards_119_237(CardText& out, const ControlFile& control);

// The whole control file as far as the writer knows its cards.
std::string control_file_text(const ControlFile& control);

// Writes `text` to `path`.
void write_text_file(const std::string& path, const std::string& text);

// In the text of a control file, replaces data line n (counted from 0) of the
// card whose first heading line starts with `heading` ("Card 12 ") by
// `lines` (one line, or several separated by newlines).
void set_card_line(std::string& text, const std::string& heading, int n, const std::string& lines);

}  // namespace q5::testing
