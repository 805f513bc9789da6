// Fixed-field and list-directed input.
#include <gtest/gtest.h>

#include <cmath>

#include "io/card_reader.hpp"
#include "io/input_error.hpp"
#include "io/list_reader.hpp"
#include "io/number_field.hpp"
#include "io/units.hpp"
#include "scratch_dir.hpp"

namespace q5::io {
namespace {

using testing::ScratchDir;

// A data line: an 8-column label, then each value right-justified in 8 columns.
std::string card_line(const std::string& label, std::initializer_list<std::string> values) {
  std::string line = label;
  // Sets the label to exactly eight columns, so that the first value starts in column 9; a longer
  // label would be cut.
  line.resize(8, ' ');
  // Every value must have at most eight characters. The subtraction is unsigned, so a longer one
  // would wrap to a huge count.
  for (const auto& v : values) line += std::string(8 - v.size(), ' ') + v;
  return line;
}

TEST(NumberField, RealsReadAsFortranReadsThem) {
  struct Case {
    const char* field;
    int implied;
    double expected;
  };
  // Blanks are ignored wherever they stand, so " 1 2    " is 12. Implied decimals apply only
  // without a written point: "     150" with 2 gives 1.5, but "    1.50" stays 1.5. The exponent
  // may use D or no letter at all, as in 1.5-3.
  const Case cases[] = {
      {"        ", 0, 0.0},  {" 1 2    ", 0, 12.0},   {"   12   ", 0, 12.0},     {"     150", 2, 1.5},
      {"    1.50", 2, 1.5},  {"  1.5E-3", 0, 1.5e-3}, {"   1.5D3", 0, 1500.0},   {"  1.5-3 ", 0, 1.5e-3},
      {"   +.5  ", 0, 0.5},  {"   1.5e3", 0, 1500.0}, {"   15E-1", 0, 1.5},      {"   1.5+3", 0, 1500.0},
      {"     25 ", 3, 0.025}, {"0.1     ", 0, 0.1},   {"-0.00001", 0, -1e-5},    {"    1E-400", 0, 0.0},
      {"1.5 E 2 ", 0, 150.0},
  };
  for (const auto& c : cases) {
    // A start value that no case expects shows that a blank field really stores 0 and does not
    // leave the target alone.
    double v = -99.0;
    ASSERT_TRUE(parse_real_field(c.field, v, c.implied)) << "'" << c.field << "'";
    // Exact comparison on purpose: the parsed value must be the same double as the literal.
    EXPECT_EQ(v, c.expected) << "'" << c.field << "'";
  }
  // Later code compares with -1.0 exactly.
  for (const char* minus_one : {"-1", "  -1.   ", "-1.0", " - 1 . 0", "-10E-1"}) {
    double v = 0.0;
    ASSERT_TRUE(parse_real_field(minus_one, v));
    EXPECT_EQ(v, -1.0) << minus_one;
  }
  // Overflow such as 1E999 is rejected, whereas 1E-400 above underflows to 0 and is accepted. A
  // tab does not count as a blank, and a sign or point without digits is no number.
  for (const char* bad : {"abc", "1.2.3", "1.5E", "--1", "1,5", "+", ".", "1e5x", "1.5E+3.0", "1E999", "nan", "1\t2"}) {
    double v = 0.0;
    EXPECT_FALSE(parse_real_field(bad, v)) << "'" << bad << "'";
  }
}

TEST(NumberField, IntegersRejectPointsAndLetters) {
  std::int32_t v = 0;
  ASSERT_TRUE(parse_integer_field(" 1 2    ", v));
  EXPECT_EQ(v, 12);
  // The target still holds 12 here, so the blank field must overwrite it with 0.
  ASSERT_TRUE(parse_integer_field("        ", v));
  EXPECT_EQ(v, 0);
  ASSERT_TRUE(parse_integer_field("   -2147483648", v));
  // Written as a subtraction because 2147483648 is not an int literal, so its negative would have
  // a wider type.
  EXPECT_EQ(v, -2147483647 - 1);
  // One above the largest 32-bit value is refused and not wrapped, and "1-2" is not taken for an
  // exponent form.
  for (const char* bad : {"12.", "1.5", "12a", "1E3", "- ", "2147483648", "1-2"}) {
    EXPECT_FALSE(parse_integer_field(bad, v)) << bad;
  }
}

TEST(CardReader, ListsContinueOnFurtherLinesAndEmptyListsTakeALine) {
  ScratchDir dir;
  // CR LF line ends; the first line is a header pair.
  const std::string path =
      dir.write("control.npt", "header 1\r\nheader 2\r\n" + card_line("LABEL", {"1.", "2", "3.5", "4", "5", "6", "7", "8", "9"}) +
                               "     XXX\r\n" + card_line("cont", {"10"}) + "\r\nempty\r\n" +
                               card_line("short", {"1.25"}) + "\r\n");
  Units units;
  CardReader cards(units.open_text(10, path, Status::Old));
  cards.skip_lines(2);
  // By default a list takes nine fields of eight columns from column 9 on, that is up to column
  // 80. XXX stands in columns 81-88 and is not read, and the tenth value comes from the "cont"
  // line.
  const auto v = cards.real_list(10);
  // Stops the test on a wrong count, since the loop below indexes the vector.
  ASSERT_EQ(v.size(), 10u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], i == 2 ? 3.5 : i + 1.0);
  EXPECT_EQ(v[9], 10.0);
  EXPECT_TRUE(cards.real_list(0).empty());  // takes the "empty" line
  // The line ends in column 16. The CR must have been removed before the fields are cut, or it
  // would stand in column 17 as part of the second value.
  const auto s = cards.real_list(3);        // fields beyond a short line read as 0
  EXPECT_EQ(s, (std::vector<double>{1.25, 0.0, 0.0}));
  // Two header lines, two lines for the ten values, one for the empty list and one for the short
  // list make six.
  EXPECT_EQ(cards.line_number(), 6);
}

TEST(CardReader, LayoutsWordsAndTexts) {
  ScratchDir dir;
  const std::string path = dir.write("b.npt",
                                     "     1.0     2.0     3.0     4.0     5.0     6.0     7.0     8.0     9.0    10.0\n"
                                     "    11.0\n"
                                     "TITLE         ON     OFF Some title text\n"
                                     "PIPE           1       2       3       4       5       6       7       8       9      10   ignored\n");
  Units units;
  CardReader cards(units.open_text(11, path, Status::Old));
  ListLayout bathymetry;
  // These lines have no label, so ten fields from column 1 fill columns 1-80, and the eleventh
  // value needs a second line.
  bathymetry.first_column = 1;
  bathymetry.fields_per_line = 10;
  EXPECT_EQ(cards.real_list(11, bathymetry).back(), 11.0);
  // Field functions read from the current line and do not advance, so one next_line() serves all
  // the calls below, in any column order.
  cards.next_line();
  EXPECT_EQ(cards.word_field(9), "      ON");
  // Leading blanks count in the comparison: a right-justified ON differs from a left-justified
  // one, and code that tests such a word must allow for that.
  EXPECT_FALSE(cards.word_field(9) == "ON");
  EXPECT_EQ(cards.word_field(17), "     OFF");
  // The text has 16 characters from column 25 on and is filled with blanks to the 20 requested.
  EXPECT_EQ(cards.text_field(25, 20), " Some title text    ");
  EXPECT_EQ(cards.word_field(1), "TITLE   ");
  ListLayout ten;
  ten.fields_per_line = 10;
  // The first column is left at its default of 9, so ten fields of eight end at column 88 and
  // "ignored" stays outside.
  const auto pipes = cards.int_list(10, ten);  // runs to column 88
  EXPECT_EQ(pipes.back(), 10);
  EXPECT_THROW(cards.next_line(), q5::InputError);
}

TEST(CardReader, MalformedFieldNamesFileLineCardAndColumns) {
  ScratchDir dir;
  const std::string path = dir.write("q5_con.npt", "h\nh\nGRID           1       2    12.5       4\n");
  Units units;
  CardReader cards(units.open_text(10, path, Status::Old));
  // The place is set once and kept by the reader, to be added to any later error.
  cards.set_place("card #2");
  cards.skip_lines(2);
  try {
    cards.int_list(4);
    FAIL() << "no error";
  } catch (const q5::InputError& e) {
    const auto& info = e.info();
    EXPECT_EQ(info.file, path);
    EXPECT_EQ(info.line, 3);
    EXPECT_EQ(info.place, "card #2");
    // The third field starts at column 9 + 2 * 8 = 25. Both numbers count from 1, as a user would
    // count in an editor.
    EXPECT_EQ(info.field, "value 3 of 4, columns 25-32");
    EXPECT_EQ(info.expected, "an integer");
    // The found text is the raw field with its blanks, so that a value shifted out of its columns
    // can be recognised.
    EXPECT_EQ(info.found, "'    12.5'");
    const std::string what = e.what();
    EXPECT_NE(what.find("line 3"), std::string::npos) << what;
    EXPECT_NE(what.find("columns 25-32"), std::string::npos) << what;
  }
}

TEST(CardReader, EarlyEndOfFileIsAnError) {
  ScratchDir dir;
  Units units;
  CardReader cards(units.open_text(10, dir.write("s.npt", "h\nh\n       1\n"), Status::Old));
  cards.set_place("card #3");
  cards.skip_lines(2);
  try {
    // Twelve values need a second line, which the file does not have.
    cards.real_list(12);
    FAIL();
  } catch (const q5::InputError& e) {
    // The file has three lines, so the error names the line that was wanted and not the last one
    // read.
    EXPECT_EQ(e.info().line, 4);
    EXPECT_EQ(e.info().found, "the end of the file");
  }
}

TEST(ListReader, CommaRecordsSpanLinesAndDropTheRest) {
  ScratchDir dir;
  const std::string path = dir.write("meteorology.npt",
                                     "$ title\r\n"
                                     "1.5, 2, 3.0e1\r\n"
                                     "  4,\r\n"
                                     "5 6 7 rest, of, line\r\n"
                                     "2.0,,9,/ 8\r\n"
                                     "3*4.5,2*,1\r\n"
                                     "'TEMP ''C''', T, abc\r\n");
  Units units;
  ListReader reader(units.open_text(20, path, Status::Old));
  reader.skip_lines(1);
  double v[7] = {};
  // Seven targets draw on three lines. Once the seventh is filled the rest of that line is
  // dropped, so the next read starts at "2.0,,9" and not at "rest".
  reader.read({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[2], 30.0);
  EXPECT_EQ(v[3], 4.0);
  EXPECT_EQ(v[6], 7.0);
  // The -1 marks targets that the record must leave alone.
  double w[4] = {-1, -1, -1, -1};
  std::int32_t count = 0;
  // Two commas in a row make an empty item, which still uses up its target: 9 goes to count, the
  // third. The slash ends the record, so the 8 after it is not read.
  reader.read({w[0], w[1], count, w[3]});
  EXPECT_EQ(w[0], 2.0);
  EXPECT_EQ(w[1], -1.0);  // empty item: unchanged
  EXPECT_EQ(count, 9);
  EXPECT_EQ(w[3], -1.0);  // after the slash: unchanged
  double r[6] = {0, 0, 0, -2, -2, 0};
  // 3*4.5 fills three targets, 2* passes over two without changing them, and the 1 lands in the
  // sixth.
  reader.read({r[0], r[1], r[2], r[3], r[4], r[5]});
  EXPECT_EQ(r[2], 4.5);
  EXPECT_EQ(r[3], -2.0);
  EXPECT_EQ(r[4], -2.0);
  EXPECT_EQ(r[5], 1.0);
  q5::Word label;
  bool flag = false;
  std::string word;
  // The type of each target decides how its item is read. Doubled quotes inside a quoted text
  // become one, and a plain word needs no quotes.
  reader.read({label, flag, word});
  EXPECT_EQ(label, "TEMP 'C'");
  EXPECT_TRUE(flag);
  EXPECT_EQ(word, "abc");
  EXPECT_THROW(reader.read({v[0]}), q5::InputError);
}

TEST(ListReader, RepeatedQuotedTextsAndOversizedRepeatCounts) {
  ScratchDir dir;
  const std::string path = dir.write("r.npt",
                                     "2*'A, B/C', x\n"
                                     "99999999999999999999*2.5\n"
                                     "99999999999999999999*\n");
  Units units;
  ListReader reader(units.open_text(20, path, Status::Old));
  std::string a, b, c;
  // The repeat count applies to the whole quoted text, so its comma and slash must not be taken as
  // separators.
  reader.read({a, b, c});
  EXPECT_EQ(a, "A, B/C");  // the quoted text keeps its blank, comma and slash
  EXPECT_EQ(b, "A, B/C");
  EXPECT_EQ(c, "x");
  // A repeat count beyond any integer fills the record and no more.
  double v[3] = {0.0, 0.0, 0.0};
  // The count has twenty digits and fits no 64-bit integer, so it must be limited and not rejected
  // or wrapped; only three targets take a value.
  reader.read({v[0], v[1], v[2]});
  EXPECT_EQ(v[0], 2.5);
  EXPECT_EQ(v[2], 2.5);
  double w = -1.0;
  reader.read({w});
  EXPECT_EQ(w, -1.0);  // r* of empty items leaves the target unchanged
}

TEST(ListReader, BadItemAndShortRecordNameThePlace) {
  ScratchDir dir;
  const std::string path = dir.write("p.npt", "1.0, x2\n1.0\n");
  Units units;
  ListReader reader(units.open_text(20, path, Status::Old));
  reader.set_place("temperature profile");
  double a = 0, b = 0, c = 0;
  try {
    reader.read({a, b});
    FAIL();
  } catch (const q5::InputError& e) {
    EXPECT_EQ(e.info().line, 1);
    // Items are counted from 1 within the record, as list input has no fixed columns to name.
    EXPECT_EQ(e.info().field, "item 2");
    EXPECT_EQ(e.info().found, "'x2'");
    EXPECT_EQ(e.info().place, "temperature profile");
  }
  EXPECT_THROW(reader.read({a, b, c}), q5::InputError);  // the file ends after one item
}

}  // namespace
}  // namespace q5::io
