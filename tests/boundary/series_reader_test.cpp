// The reader of the series files: the "$" test, the fixed-column fields and
// layouts, and the free-format comma form.
#include <gtest/gtest.h>

#include <vector>

#include "boundary/series_file.hpp"
#include "io/input_error.hpp"
#include "boundary/boundary_fixture.hpp"

namespace q5 {
namespace {

using boundary::RecordLayout;
using testing::BoundaryCase;
using testing::write_file;
using testing::write_series;

// Opens a series file on unit 70 and returns its form after the headers.
bool open_on_70(Model& model, const std::string& name) {
  const bool comma = boundary::open_series_file(model, 70, name, true);
  boundary::skip_series_lines(model, 70, 2, "headers");
  return comma;
}

std::vector<Real> read_values(Model& model, bool comma, RecordLayout layout, Real& day, int n) {
  // The -99.0 tells a target the reader never wrote from one it set to zero, which matters where a
  // short line must give zeros.
  std::vector<Real> values(static_cast<std::size_t>(n), -99.0);
  std::vector<Real*> targets;
  // The targets point into the vector, so it must keep its size until the record has been read.
  for (auto& v : values) targets.push_back(&v);
  boundary::read_series_record(model, 70, comma, layout, day, targets, "record");
  return values;
}

TEST(SeriesReaderFixedFields, FieldsReadAsFortranRealsWithBlanksIgnored) {
  struct Case {
    std::string field;
    Real expected;
  };
  // Each field is eight columns wide. Blanks inside it are dropped, so "  1 2.5 " reads as 12.5, a
  // D exponent works like E, so 1.5D2 is 150, and an all-blank field is 0.
  const std::vector<Case> cases = {
      {"      12", 12.0}, {"  1 2.5 ", 12.5}, {"   1.5D2", 150.0}, {"  1.5E-1", 0.15}, {"        ", 0.0}, {"   -3.25", -3.25}};
  for (const auto& c : cases) {
    BoundaryCase bc;
    // The day fills columns 1 to 8, which puts the field under test exactly in columns 9 to 16.
    write_series("f.npt", {"     1.0" + c.field});
    const bool comma = open_on_70(bc.model, "f.npt");
    Real day = 0.0;
    const auto v = read_values(bc.model, comma, RecordLayout::TwoField, day, 1);
    EXPECT_FALSE(comma);
    EXPECT_DOUBLE_EQ(day, 1.0) << c.field;
    EXPECT_DOUBLE_EQ(v[0], c.expected) << "field '" << c.field << "'";
  }
}

TEST(SeriesReaderFixedFields, LineEndingEarlyGivesZerosForTheMissingFields) {
  BoundaryCase bc;
  write_series("f.npt", {"     2.0     1.5", "     3.0"});
  const bool comma = open_on_70(bc.model, "f.npt");
  Real day = 0.0;
  auto v = read_values(bc.model, comma, RecordLayout::SingleLine, day, 3);
  // The two fields past the end of the line come back as 0.0 and not as the -99.0 they were filled
  // with, so the reader does write them.
  EXPECT_EQ(v, (std::vector<Real>{1.5, 0.0, 0.0}));
  // The second line holds nothing but a day. Reading 3.0 here also shows that the short first
  // record took one line and did not borrow from the next.
  v = read_values(bc.model, comma, RecordLayout::SingleLine, day, 3);
  EXPECT_DOUBLE_EQ(day, 3.0);
  EXPECT_EQ(v, (std::vector<Real>{0.0, 0.0, 0.0}));
}

// Line k of a continued record: day or 8 ignored columns, then the values.
std::vector<std::string> continued_record(Real day, int n, int first) {
  std::vector<std::string> lines;
  std::string line = testing::field8(std::to_string(day).substr(0, 6));
  for (int j = 0; j < n; ++j) {
    // A line is closed only when a further value follows, so 9 values give one line and no empty
    // continuation, while 19 values give lines of 9, 9 and 1.
    if (j > 0 && j % 9 == 0) {
      lines.push_back(line);
      // Eight columns of text stand where the day would be. They are not a number, so a reader
      // that parsed them instead of skipping them would fail.
      line = "IGNORED ";
    }
    line += testing::field8(std::to_string(first + j));
  }
  lines.push_back(line);
  return lines;
}

TEST(SeriesReaderContinuedLayout, RecordTakesOneLinePerNineValuesAndTheNextStartsAfterIt) {
  struct Case {
    int values;
    int lines;
  };
  // The counts sit on both sides of the line breaks: 9 and 18 fill their last line exactly, 10 and
  // 19 carry a single value over to a new one.
  for (const Case c : {Case{9, 1}, Case{10, 2}, Case{18, 2}, Case{19, 3}}) {
    BoundaryCase bc;
    // Values run from 100 in the first record and from 200 in the second, so a wrong value shows
    // which record and position it came from.
    auto first = continued_record(1.0, c.values, 100);
    auto second = continued_record(2.0, c.values, 200);
    ASSERT_EQ(static_cast<int>(first.size()), c.lines);
    first.insert(first.end(), second.begin(), second.end());
    write_series("w.npt", first);
    const bool comma = open_on_70(bc.model, "w.npt");
    Real day = 0.0;
    auto v = read_values(bc.model, comma, RecordLayout::Continued, day, c.values);
    EXPECT_DOUBLE_EQ(day, 1.0);
    for (int j = 0; j < c.values; ++j) EXPECT_DOUBLE_EQ(v[j], 100 + j) << c.values << " values, value " << j + 1;
    EXPECT_EQ(bc.model.units.text(70).line_number(), 3 + c.lines);
    v = read_values(bc.model, comma, RecordLayout::Continued, day, c.values);
    EXPECT_DOUBLE_EQ(day, 2.0) << c.values << " values";
    EXPECT_DOUBLE_EQ(v.back(), 200 + c.values - 1);
  }
}

TEST(SeriesReaderFormTest, OnlyADollarInColumnOneOfLineOneSelectsTheCommaForm) {
  struct Case {
    std::string line1;
    bool comma;
  };
  for (const auto& c : {Case{"$ comma form", true}, Case{" $ in column 2", false}, Case{"", false},
                        Case{"title $", false}}) {
    BoundaryCase bc;
    write_file("f.npt", {c.line1, "h2", "h3", c.comma ? "4.0,7.5" : "     4.0     7.5"});
    const bool comma = open_on_70(bc.model, "f.npt");
    EXPECT_EQ(comma, c.comma) << "line 1 '" << c.line1 << "'";
    Real day = 0.0;
    const auto v = read_values(bc.model, comma, RecordLayout::TwoField, day, 1);
    EXPECT_DOUBLE_EQ(day, 4.0);
    EXPECT_DOUBLE_EQ(v[0], 7.5);
  }
}

TEST(SeriesReaderCommaForm, RecordsRunOverLinesDropExtrasAndKeepValuesOfEmptyItems) {
  BoundaryCase bc;
  write_series("c.npt",
               {"1.0, 10.0,", "20.0", " 30.0, 99.0, 98.0", "2.0,3*2.0", "3.0,,5.0,,", "4.0, 7.0 /", "5.0 8.0 9.0 6.0"},
               true);
  const bool comma = open_on_70(bc.model, "c.npt");
  ASSERT_TRUE(comma);
  // Values and day live outside the reads because an empty item keeps what its target held before.
  // The helper read_values would refill them with -99.0 at each call.
  std::vector<Real> values(3, 0.0);
  std::vector<Real*> targets = {&values[0], &values[1], &values[2]};
  Real day = 0.0;
  auto read = [&] { boundary::read_series_record(bc.model, 70, true, RecordLayout::Continued, day, targets, "r"); };
  read();  // over three lines; the two extra values of line 3 are dropped
  EXPECT_DOUBLE_EQ(day, 1.0);
  EXPECT_EQ(values, (std::vector<Real>{10.0, 20.0, 30.0}));
  read();
  EXPECT_DOUBLE_EQ(day, 2.0);
  // The item 3*2.0 is a repeat count and supplies all three values.
  EXPECT_EQ(values, (std::vector<Real>{2.0, 2.0, 2.0}));
  read();  // empty first item and missing last item keep what the record before gave
  EXPECT_DOUBLE_EQ(day, 3.0);
  EXPECT_EQ(values, (std::vector<Real>{2.0, 5.0, 2.0}));
  read();  // the slash ends the record
  EXPECT_DOUBLE_EQ(day, 4.0);
  EXPECT_EQ(values, (std::vector<Real>{7.0, 5.0, 2.0}));
  read();
  EXPECT_DOUBLE_EQ(day, 5.0);
  // Blanks separate items just as commas do.
  EXPECT_EQ(values, (std::vector<Real>{8.0, 9.0, 6.0}));
}

TEST(SeriesReaderFailures, MissingFileBadNumberAndEarlyEndAreInputErrorsNamingTheFile) {
  BoundaryCase bc;
  EXPECT_THROW(boundary::open_series_file(bc.model, 70, "absent.npt", true), InputError);

  write_series("bad.npt", {"     1.0    1.x5"});
  bool comma = open_on_70(bc.model, "bad.npt");
  Real day = 0.0;
  try {
    read_values(bc.model, comma, RecordLayout::TwoField, day, 1);
    FAIL() << "a malformed number must be refused";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "bad.npt");
    EXPECT_EQ(e.info().line, 4);
  }
  // One model serves the whole test, so unit 70 is released by hand before it takes the next file.
  bc.model.units.close(70);

  write_series("short.npt", {"     1.0     1.0"});
  comma = open_on_70(bc.model, "short.npt");
  read_values(bc.model, comma, RecordLayout::TwoField, day, 1);
  // The file holds one record, which the read above used up, so this one meets the end of the
  // file.
  EXPECT_THROW(read_values(bc.model, comma, RecordLayout::TwoField, day, 1), InputError);
}

TEST(SeriesReaderFileNames, ItemNumberIsWrittenWithoutBlanks) {
  EXPECT_EQ(boundary::numbered_file_name("dynselev", 3, ".npt"), "dynselev3.npt");
  EXPECT_EQ(boundary::numbered_file_name("dynselev", 12, ".npt"), "dynselev12.npt");
}

}  // namespace
}  // namespace q5
