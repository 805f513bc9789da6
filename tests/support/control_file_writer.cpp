/*
 * Builds control-file text card by card in a CardText, and patches or saves the finished string.
 * The field helpers turn values into 8-column texts, which CardText merely joins behind an
 * 8-column label, so a field of another width shifts all that follows it. control_file_text runs
 * the card groups in ascending order on one CardText, because each call appends.
 */
#include "support/control_file_writer.hpp"

#include <fstream>
#include <stdexcept>

#include "io/format.hpp"

namespace q5::testing {

namespace {
std::string pad_label(const std::string& label) {
  std::string s = label.substr(0, 8);
  s.resize(8, ' ');
  return s;
}
}  // namespace

void CardText::title(const std::vector<std::string>& lines) {
  headings(1, 3);
  // Ten lines are written whatever the input: missing titles leave a bare label, and titles past
  // the tenth are dropped.
  for (int n = 0; n < 10; ++n) {
    raw(pad_label("TITLE") + (n < static_cast<int>(lines.size()) ? lines[n] : std::string()));
  }
}

void CardText::headings(int card, int count) {
  for (int n = 1; n <= count; ++n) {
    raw("HEAD    #" + std::to_string(card) + " line " + std::to_string(n) + " of " + std::to_string(count));
  }
}

void CardText::line(const std::vector<std::string>& fields, const std::string& label) {
  std::string s = pad_label(label);
  for (const auto& f : fields) s += f;
  raw(s);
}

void CardText::list(const std::vector<std::string>& values, int per_line, const std::string& label) {
  if (values.empty()) {
    line({}, label);
    return;
  }
  // per_line is the loop's step and must be positive. Twenty values at 9 a line give rows of 9, 9
  // and 2.
  for (std::size_t first = 0; first < values.size(); first += per_line) {
    std::vector<std::string> row;
    for (std::size_t n = first; n < values.size() && n < first + per_line; ++n) row.push_back(values[n]);
    line(row, label);
  }
}

std::string int_field(int value) { return io::Format("(I8)").record({value}); }

std::string real_field(double value, int decimals) {
  return io::Format("(F8." + std::to_string(decimals) + ")").record({value});
}

std::string word_field(const std::string& word) {
  if (word.size() > 8) throw std::invalid_argument("word longer than 8 characters: " + word);
  return std::string(8 - word.size(), ' ') + word;
}

std::string data_line(const std::string& label, const std::vector<std::string>& fields) {
  std::string line = label;
  line.resize(8, ' ');
  for (const auto& f : fields) line += f;
  return line;
}

void write_dimension_cards(CardText& out, const Dimensions& d) {
  out.title(d.title);
  out.headings(2);
  out.line({int_field(d.water_bodies), int_field(d.branches), int_field(d.segments), int_field(d.layers),
            int_field(0), word_field("  SPARE")});
  out.headings(3);
  out.line({int_field(d.tributaries), int_field(d.structures), int_field(d.internal_weirs), int_field(d.withdrawals),
            int_field(d.gates), int_field(d.spillways), int_field(d.pipes), int_field(d.pumps)});
  out.headings(4);
  out.line({int_field(d.generics), int_field(d.suspended_solids), int_field(d.algae), int_field(d.epiphyton),
            int_field(d.cbod), int_field(d.macrophytes), int_field(d.zooplankton)});
  // The five switches bypass word_field, so they must already be 8 characters wide.
  out.headings(5);
  out.line({int_field(d.date_capacity), d.selective_withdrawal, d.fish_habitat, d.environmental_performance,
            d.aeration, d.initial_level_velocity});
}

std::string control_file_text(const ControlFile& control) {
  CardText out;
  write_dimension_cards(out, control.dims);
  write_cards_6_118(out, control);
  write_cards_119_237(out, control);
  return out.str();
}

void set_card_line(std::string& text, const std::string& heading, int n, const std::string& lines) {
  // The leading newline ties the match to the start of a line; the space that ends "Card 2 " keeps
  // "Card 20" from matching.
  std::size_t at = text.find("\n" + heading);
  if (at == std::string::npos) throw std::runtime_error("no card " + heading + " in the control file");
  at += 1;
  // Passes two heading lines and n data lines, so n = 0 skips two newlines. The card must have
  // more than n data lines.
  for (int skip = 0; skip < 2 + n; ++skip) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  // The old line's newline stays in place, so `lines` needs none at its end.
  text.replace(at, end - at, lines);
}

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot write " + path);
  file << text;
}

}  // namespace q5::testing
