/*
 * Loads "graph.npt" into the model's name, format, multiplier and plotting arrays and cuts column
 * headers and units out of the names. read_output_description_file drives it: read_line decodes
 * and checks the lines of three blocks, the file is closed, the built-in last derived entry is
 * filled in, and only then do cut_constituent_name and derived_column_name work on the stored
 * names. Entries are matched to quantities by position alone, so the lines must follow the model's
 * numbering. Columns count from 1, hence the "- 1" at each character access.
 */
#include "input/input_files/output_description.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int kNameLength = 43;

// Columns first..last (counted from 1) of a name; empty when last < first.
std::string_view columns(const Text<43>& name, int first, int last) {
  // Keeps the length below from going negative and turning into a huge unsigned number, and the
  // start from passing the end of the name. Both occur: a comma in column 1 gives last = 0 for the
  // short name, and a comma in column 42 gives first = 44 for the units.
  if (last < first || first > kNameLength) return {};
  return name.view().substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// The result counts from 1, which leaves 0 free to mean that the name has no comma; both callers
// rely on that.
int first_comma(const Text<43>& name) {
  const auto at = name.view().find(',');
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool starts_with(const Text<6>& text, std::string_view prefix) { return text.view().substr(0, prefix.size()) == prefix; }

// The output formats are used unchanged by the writers: refuse here, with
// the line, any that the format interpreter cannot run.
void check_format(const io::CardReader& cards, std::string_view format) {
  try {
    // Constructing the object parses the text and throws FormatError if that fails; the object
    // itself is not needed.
    const io::Format parsed{format};
    (void)parsed;
  } catch (const io::FormatError& error) {
    cards.fail("format (columns 45-53)", std::string("an output format (") + error.what() + ")",
               io::quoted_field(format));
  }
}

// One line of the file: name, format, multiplier, two numbers and a word.
struct DescriptionLine {
  Text<43> name;
  Text<9> format;
  Real multiplier = 0.0;
  Real second = 0.0;
  Real third = 0.0;
  Word word;
};

DescriptionLine read_line(io::CardReader& cards, const std::string& place) {
  cards.set_place(place);
  cards.next_line();
  DescriptionLine d;
  d.name = cards.text_field(1, kNameLength);
  d.format = cards.text_field(45, 9);
  d.multiplier = cards.real_field(54);
  d.second = cards.real_field(62);
  d.third = cards.real_field(70);
  d.word = cards.word_field(78);
  // Checked while this line is still the reader's current one, so that the error can point at it.
  check_format(cards, d.format.view());
  return d;
}

Text<9> left_adjusted(const Text<9>& text) {
  const auto v = text.view();
  const auto first = v.find_first_not_of(' ');
  // A format of blanks only has no first character, and substr would throw if it were given npos
  // as a start.
  return first == std::string_view::npos ? Text<9>() : Text<9>(v.substr(first));
}

}  // namespace

// For "Dissolved oxygen, g/m^3" the comma is in column 17, so p = 19; the first blank from there
// is column 24, giving b = 6 and e = 25. The piece then starts with "g/m^3", the short name is
// columns 1 to 16, and the column name becomes "Dissolved_oxygen".
ConstituentNameParts cut_constituent_name(const Text<43>& name) {
  ConstituentNameParts parts;
  const int c = first_comma(name);
  // Skips the comma and the one blank expected after it. Without a comma p is 43, so the piece is
  // the last column alone and the short name is columns 1 to 40.
  const int p = c > 0 ? c + 2 : kNameLength;
  int b = 0;  // first blank of columns p..43, counted from p
  for (int column = p; column <= kNameLength; ++column) {
    if (name[static_cast<std::size_t>(column - 1)] == ' ') {
      b = column - p + 1;
      break;
    }
  }
  const int e = std::min(p + b, kNameLength);
  parts.piece = columns(name, p, e);
  parts.short_name = columns(name, 1, p - 3);
  parts.column_name = parts.short_name.view();
  // The short name ends at column p - 3 and the loop one column earlier, so the last character of
  // the short name is left as it is.
  for (int column = 1; column <= p - 4; ++column) {
    if (name[static_cast<std::size_t>(column - 1)] == ' ') parts.column_name[static_cast<std::size_t>(column - 1)] = '_';
  }
  // A provisional single letter: it survives for "g/", is set to "g" for "mg", and is blanked for
  // everything else by the last test. That test looks at the piece because units may have been
  // rewritten by then.
  parts.mass_units = std::string(1, parts.piece[0]);
  parts.units = parts.piece;
  if (starts_with(parts.piece, "mg")) {
    parts.units = "g/m^3";
    parts.mass_units = "g";
  }
  if (!starts_with(parts.piece, "g/") && !starts_with(parts.piece, "mg")) parts.mass_units = "";
  return parts;
}

Text<43> derived_column_name(const Text<43>& name) {
  constexpr int shortest = 4;
  // With no comma first_comma gives 0 and n falls back to 4, so "TDG(%)" yields "TDG(". With the
  // comma in column 21, n is 20.
  const int n = std::max(first_comma(name) - 1, shortest);
  Text<43> column(columns(name, 1, n));
  for (int l = 1; l <= n - 1; ++l) {
    if (name[static_cast<std::size_t>(l - 1)] == ' ') column[static_cast<std::size_t>(l - 1)] = '_';
  }
  return column;
}

void read_output_description_file(Model& model) {
  auto& g = model.global;
  auto& names = model.namesc;
  auto& prec = model.prec;
  auto& HYDRO_OUTPUT_FORMATS = prec.HYDRO_OUTPUT_FORMATS;
  auto& CONSTITUENT_OUTPUT_FORMATS = prec.CONSTITUENT_OUTPUT_FORMATS;
  auto& DERIVED_OUTPUT_FORMATS = prec.DERIVED_OUTPUT_FORMATS;
  auto& CONSTITUENT_NAMES = names.CONSTITUENT_NAMES;
  auto& DERIVED_CONSTITUENT_NAMES = names.DERIVED_CONSTITUENT_NAMES;

  io::TextFile& file = model.units.open_text(g.GRAPH_FILE_UNIT, "graph.npt", io::Status::Old);
  io::CardReader cards(file);
  cards.set_place("title and headers");
  cards.skip_lines(3);
  for (Int j = 1; j <= g.HYDRO_OUTPUT_COUNT; ++j) {
    const auto d = read_line(cards, "hydrodynamic quantity " + std::to_string(j));
    names.HYDRO_OUTPUT_NAMES(j) = d.name;
    HYDRO_OUTPUT_FORMATS(j) = d.format;
    names.HYDRO_OUTPUT_MULTIPLIERS(j) = d.multiplier;
    names.HYDRO_GRAPH_SECOND_VALUE(j) = d.second;
    names.HYDRO_GRAPH_THIRD_VALUE(j) = d.third;
    names.HYDRO_PLOT_WORD(j) = d.word;
  }
  cards.set_place("constituent headers");
  cards.skip_lines(2);
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    const auto d = read_line(cards, "constituent " + std::to_string(jc));
    CONSTITUENT_NAMES(jc) = d.name;
    CONSTITUENT_OUTPUT_FORMATS(jc) = d.format;
    names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc) = d.multiplier;
    names.CONSTITUENT_GRAPH_SECOND_VALUE(jc) = d.second;
    names.CONSTITUENT_GRAPH_THIRD_VALUE(jc) = d.third;
    names.CONSTITUENT_PLOT_WORD(jc) = d.word;
  }
  cards.set_place("derived-constituent headers");
  cards.skip_lines(2);
  const Int tdg = g.DERIVED_CONSTITUENT_COUNT;  // the built-in entry, not in the file
  // Runs zero times when tdg is 0 or 1; the two header lines before it are skipped all the same.
  for (Int jd = 1; jd <= tdg - 1; ++jd) {
    const auto d = read_line(cards, "derived constituent " + std::to_string(jd));
    DERIVED_CONSTITUENT_NAMES(jd) = d.name;
    DERIVED_OUTPUT_FORMATS(jd) = d.format;
    names.DERIVED_OUTPUT_MULTIPLIERS(jd) = d.multiplier;
    names.DERIVED_GRAPH_SECOND_VALUE(jd) = d.second;
    names.DERIVED_GRAPH_THIRD_VALUE(jd) = d.third;
    names.DERIVED_PLOT_WORD(jd) = d.word;
  }
  model.units.close(g.GRAPH_FILE_UNIT);

  // Total dissolved gas, in percent of saturation.
  if (tdg >= 1) {
    // Fills the last slot, which the reading loop left free, and must do so before the column
    // names are cut below. With tdg = 0 there is no slot to write.
    DERIVED_CONSTITUENT_NAMES(tdg) = "TDG(%)";
    // This text does not pass through check_format, so it has to be a valid format as written.
    DERIVED_OUTPUT_FORMATS(tdg) = " (F10.3) ";
    names.DERIVED_OUTPUT_MULTIPLIERS(tdg) = 1.0;
    names.DERIVED_GRAPH_SECOND_VALUE(tdg) = 0.0;
    names.DERIVED_GRAPH_THIRD_VALUE(tdg) = 0.0;
    names.DERIVED_PLOT_WORD(tdg) = "";
  }

  for (g.CONSTITUENT_INDEX = 1; g.CONSTITUENT_INDEX <= g.CONSTITUENT_COUNT; ++g.CONSTITUENT_INDEX) {
    const Int jc = g.CONSTITUENT_INDEX;
    const auto parts = cut_constituent_name(CONSTITUENT_NAMES(jc));
    names.CONSTITUENT_NAME_PIECE(jc) = parts.piece;
    names.CONSTITUENT_UNITS(jc) = parts.units;
    names.CONSTITUENT_MASS_UNITS(jc) = parts.mass_units;
    names.CONSTITUENT_SHORT_NAMES(jc) = parts.short_name;
    names.CONSTITUENT_COLUMN_NAMES(jc) = parts.column_name;
  }
  // The shared CONSTITUENT_INDEX, already the counter of the loop above, is used again for the
  // derived entries and ends at tdg + 1.
  for (g.CONSTITUENT_INDEX = 1; g.CONSTITUENT_INDEX <= tdg; ++g.CONSTITUENT_INDEX) {
    names.DERIVED_COLUMN_NAMES(g.CONSTITUENT_INDEX) = derived_column_name(DERIVED_CONSTITUENT_NAMES(g.CONSTITUENT_INDEX));
  }
  // Only these formats are shifted; constituent and derived formats keep leading blanks, such as
  // the one in " (F10.3) ".
  for (Int j = 1; j <= g.HYDRO_OUTPUT_COUNT; ++j) HYDRO_OUTPUT_FORMATS(j) = left_adjusted(HYDRO_OUTPUT_FORMATS(j));
}

}  // namespace q5
