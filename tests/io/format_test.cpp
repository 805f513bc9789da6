// Formatted output: expected bytes come from the standard compiler
// (gfortran 12) for the standard cases and from the model's own output
// layouts where those differ (end of the item list).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/format.hpp"
#include "io/free_form.hpp"

namespace q5::io {
namespace {

// Runs a layout that must give exactly one record and returns that record. The size check does not
// stop the test, so with several records the caller still compares the first, and with none it
// gets an empty text instead of reading front() of an empty vector.
std::string one(const char* format, std::initializer_list<Item> items) {
  const auto lines = Format(format).records(items);
  EXPECT_EQ(lines.size(), 1u) << format;
  return lines.empty() ? std::string() : lines.front();
}

// One bare edit descriptor, the value written with it, and the exact field expected, blanks
// included.
struct RealCase {
  const char* format;
  double value;
  const char* expected;
};

// (A,<descriptor>,A) of '[', value, ']' as gfortran writes it.
TEST(FormatEditing, RealDescriptorsMatchCompilerBytes) {
  // Exact ties go to the even digit: 0.125 in F5.2 gives 0.12, 0.375 gives 0.38. Other decimals
  // round from their stored binary value, so 0.35, held slightly low, gives 0.3 and 0.05, held
  // slightly high, gives 0.1. The zero before the point is dropped when the width is short: -0.5
  // is "-0.50" in F5.2 but "-.50" in F4.2. A three-digit exponent loses its E. G chooses its form
  // after rounding, so 9999.6 in G12.4 becomes 0.1000E+05 while 0.09996 in G10.3 stays 0.100.
  const RealCase cases[] = {
      {"F5.2", 0.125, " 0.12"},      {"F5.2", 0.375, " 0.38"},     {"F5.2", -0.125, "-0.12"},
      {"F4.1", 0.25, " 0.2"},        {"F4.0", 2.5, "  2."},        {"F4.0", 0.5, "  0."},
      {"F4.2", -0.5, "-.50"},        {"F5.2", -0.5, "-0.50"},      {"F3.2", 0.5, ".50"},
      {"F6.3", -0.0001, "-0.000"},   {"F8.3", -1000.0, "********"}, {"F8.0", 1.0, "      1."},
      {"F0.2", 0.5, ".50"},          {"F0.2", 0.0, ".00"},         {"F0.2", -0.5, "-.50"},
      {"F0.1", 123.456, "123.5"},    {"F10.3", 123456.7894, "123456.789"}, {"F10.3", 1e300, "**********"},
      {"F6.2", 9.995, "  9.99"},     {"F6.2", 99.995, "100.00"},   {"F5.1", 0.05, "  0.1"},
      {"F5.1", 0.35, "  0.3"},       {"F7.3", -0.0, " -0.000"},    {"F8.6", 1.2345678e-3, "0.001235"},
      {"F4.1", -0.04, "-0.0"},       {"F3.1", -0.04, "-.0"},       {"F5.2", 1.005, " 1.00"},
      {"E10.3", 0.12345, " 0.123E+00"}, {"E10.2", 0.125, "  0.12E+00"}, {"E10.3", 2.5, " 0.250E+01"},
      {"E10.3", 1e-120, " 0.100-119"}, {"E10.3", 1e120, " 0.100+121"}, {"E9.3", 2.5, "0.250E+01"},
      {"E9.3", -2.5, "-.250E+01"},   {"E8.3", -2.5, "********"},   {"E10.3", 0.0, " 0.000E+00"},
      {"E12.4", -1234.5678, " -0.1235E+04"}, {"1PE15.8", 1234.5678, " 1.23456780E+03"},
      {"1PE15.8", 0.0, " 0.00000000E+00"}, {"ES12.4", 0.000123456, "  1.2346E-04"},
      {"E12.4E3", 1.5, " 0.1500E+001"}, {"E12.4E1", 1.5e15, "************"}, {"2PE12.4", 1.5, "  15.000E-01"},
      {"-1PE12.4", 1.5, "  0.0150E+02"}, {"1PF8.3", 1.5, "  15.000"}, {"E9.2", 1.5e-5, " 0.15E-04"},
      {"E10.3", 9.9996, " 0.100E+02"}, {"E10.3", 0.99996, " 0.100E+01"}, {"E10.3", 5e-324, " 0.494-323"},
      {"E11.3", 1e-100, "  0.100E-99"}, {"ES10.3", 2.5, " 2.500E+00"}, {"ES10.3", 9.9996, " 1.000E+01"},
      {"G12.4", 1.5, "   1.500    "}, {"G12.4", 1234.5, "   1234.    "}, {"G12.4", 12345.5, "  0.1235E+05"},
      {"G12.4", 0.01, "  0.1000E-01"}, {"G12.4", 0.1, "  0.1000    "}, {"G12.4", 0.0, "   0.000    "},
      {"G12.4", 9999.6, "  0.1000E+05"}, {"G10.3", 0.09996, " 0.100    "}, {"G10.3", 100.0, "  100.    "},
      {"G10.3", 999.6, " 0.100E+04"}, {"G10.3", 1000.0, " 0.100E+04"},
  };
  for (const auto& c : cases) {
    // The brackets fix both edges of the field, so a missing leading blank or one of the four
    // trailing blanks of a G field shows up in the comparison.
    const std::string format = std::string("(A,") + c.format + ",A)";
    EXPECT_EQ(one(format.c_str(), {"[", c.value, "]"}), std::string("[") + c.expected + "]") << c.format << " of " << c.value;
  }
}

TEST(FormatEditing, IntegerLogicalAndTextDescriptors) {
  EXPECT_EQ(one("(I5)", {-42}), "  -42");
  EXPECT_EQ(one("(I0)", {-42}), "-42");
  // The digit count after the point is a minimum filled with zeros, and blanks then fill the
  // width: 7 becomes 007, then two blanks in front.
  EXPECT_EQ(one("(I5.3)", {7}), "  007");
  EXPECT_EQ(one("(I5.3)", {-7}), " -007");
  // A number too wide for its field fills it with asterisks; no digits are cut off.
  EXPECT_EQ(one("(I3)", {1234}), "***");
  // With a minimum of zero digits the value 0 has no digits at all, so the field is blank.
  EXPECT_EQ(one("(A,I2.0,A)", {"[", 0, "]"}), "[  ]");
  EXPECT_EQ(one("(A,I0.0,A)", {"[", 0, "]"}), "[ ]");  // gfortran writes one blank
  EXPECT_EQ(one("(A,I0.3,A)", {"[", -7, "]"}), "[-007]");
  // The magnitude 2147483648 does not fit in 32 bits, so a conversion that simply negated the
  // value in its own type would overflow here.
  EXPECT_EQ(one("(I0)", {std::numeric_limits<std::int32_t>::min()}), "-2147483648");
  EXPECT_EQ(one("(L2,L2)", {true, false}), " T F");
  EXPECT_EQ(one("(A6)", {"abc"}), "   abc");  // a shorter text is right-justified
  EXPECT_EQ(one("(A2)", {"abc"}), "ab");      // a longer one keeps its first characters
  EXPECT_EQ(one("(A,A)", {"ab  ", "|"}), "ab  |");  // bare A keeps trailing blanks
  // A bare A writes the whole eight characters of a Word, padding blanks included.
  EXPECT_EQ(one("(A)", {q5::Word("ON")}), "ON      ");
}

TEST(FormatEditing, NotANumberAndInfinity) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(one("(F8.3)", {nan}), "     NaN");
  EXPECT_EQ(one("(F8.3)", {inf}), "     Inf");
  EXPECT_EQ(one("(E10.3)", {-inf}), "      -Inf");
  // "-Inf" needs four characters, so a width of three gives asterisks, as for a number that is too
  // wide.
  EXPECT_EQ(one("(F3.1)", {-inf}), "***");
  EXPECT_EQ(one("(F0.2)", {nan}), "NaN");
  // Infinity is right-justified over the full G width, without the four trailing blanks that
  // ordinary values get in the fixed form.
  EXPECT_EQ(one("(G10.3)", {inf}), "       Inf");
}

TEST(FormatControl, PositioningAndRecords) {
  // T back overwrites; TL and TR move; X and T at the end write nothing.
  EXPECT_EQ(one("(A,F10.3,1X,A,T5,A)", {"abcdefgh", 1.5, "x", "Z"}), "abcdZfgh     1.500 x");
  // After six characters the next column is 7; TL3 goes back to column 4, so XY replaces "de" and
  // the f beyond it stays.
  EXPECT_EQ(one("(A,TL3,A)", {"abcdef", "XY"}), "abcXYf");
  EXPECT_EQ(one("(A,TR3,A)", {"abc", "XY"}), "abc   XY");
  // Moving the position does not lengthen the record by itself. Blanks appear only once something
  // is written beyond them, as in the TR3 case.
  EXPECT_EQ(one("(A,5X)", {"abc"}), "abc");
  EXPECT_EQ(one("(A,T20)", {"abc"}), "abc");
  EXPECT_EQ(Format("(I3/I3)").records({1, 2}), (std::vector<std::string>{"  1", "  2"}));
  // Three items use three of the nine repeats and the rest write nothing. The value 2.5 is a tie
  // and goes to the even 2.
  EXPECT_EQ(one("(8X,9F8.0)", {1.0, 2.5, -3.0}), "              1.      2.     -3.");
  EXPECT_EQ(one("(3X,2000I10)", {12, 345}), "           12       345");
  EXPECT_EQ(one("(I0,'_',I2)", {150, 6}), "150_ 6");
  EXPECT_EQ(one("(12A8)", {"Jday99  ", "Segmnt  "}), "Jday99  Segmnt  ");
  // A closing slash leaves an empty line.
  EXPECT_EQ(Format("(3X,'NV =',I10,/)").records({7}), (std::vector<std::string>{"   NV =         7", ""}));
}

TEST(FormatControl, ReversionToLastTopLevelGroup) {
  std::vector<Item> segments;
  for (int i = 1; i <= 13; ++i) segments.emplace_back(i * 7);
  // The heading takes 24 columns, so T25 puts continued values under the first column of values.
  // The colon ends the output when the items run out exactly there, before the slash can open
  // another line.
  const Format tributaries("(5X,'Segment     [ITR] =',11I8,:,/,(T25,11I8))");
  // Eleven of the thirteen values fill the first line. The last two, 84 and 91, go through the
  // group at the end.
  EXPECT_EQ(tributaries.records(segments),
            (std::vector<std::string>{
                "     Segment     [ITR] =       7      14      21      28      35      42      49      56      63      70      77",
                "                              84      91"}));
  EXPECT_EQ(tributaries.records(std::span<const Item>(segments.data(), 3)),
            (std::vector<std::string>{"     Segment     [ITR] =       7      14      21"}));
  // With items left at the closing parenthesis, output starts a new record at the last top-level
  // group and takes its repeat count again. The leading A is not used a second time, so 4 and 5 go
  // to I3 and 6.5 to F6.2.
  EXPECT_EQ(Format("(A,2(I3,1X),F6.2)").records({"x", 1, 2, 3.25, 4, 5, 6.5}),
            (std::vector<std::string>{"x  1   2   3.25", "  4   5   6.50"}));
  EXPECT_EQ(Format("(2(I2,'|'))").records({1, 2, 3}), (std::vector<std::string>{" 1| 2|", " 3|"}));
  // Every branch line ends with the literal after the group.
  EXPECT_EQ(Format("(3X,'Precipitation [PR]',/,(3X,'  Branch ',I0,' = ',F8.6),' m/s')").records({1, 1e-6, 2, 2e-6}),
            (std::vector<std::string>{"   Precipitation [PR]", "     Branch 1 = 0.000001 m/s", "     Branch 2 = 0.000002 m/s"}));
  // 1000 segments fill the first line; the 1001st starts the next one.
  std::vector<Item> many(1001, Item(1));
  // Reversion returns to the repeated group and not to the start of the layout, so the second line
  // has no "JDAY,".
  const auto wl = Format("('JDAY,',1000('SEG',I4,','))").records(many);
  ASSERT_EQ(wl.size(), 2u);
  EXPECT_EQ(wl[1], "SEG   1,");
}

TEST(FormatControl, ScaleFactorPersistsForLaterItemsAndReversion) {
  // 1P also governs the second E10.3, which has no factor of its own, until 0P resets it: 2.5 is
  // written 2.500E+00 and 3.5 as 0.350E+01.
  EXPECT_EQ(one("(A,1PE10.3,E10.3,0PE10.3)", {"k", 1.5, 2.5, 3.5}), "k 1.500E+00 2.500E+00 0.350E+01");
  // In F editing the factor multiplies the written value, so 2.5 under 1P appears as 25.000.
  // Starting the second record does not reset it: 4.5 appears as 45.000.
  EXPECT_EQ(Format("(1PE10.3,2(F8.3))").records({1.5, 2.5, 3.5, 4.5, 5.5}),
            (std::vector<std::string>{" 1.500E+00  25.000  35.000", "  45.000  55.000"}));
}

TEST(FormatControl, EndOfItemListFollowsTheModelsLayouts) {
  // Water-level heading: ends with the comma after the last segment.
  EXPECT_EQ(one("('JDAY,',1000('SEG',I4,','))", {2, 3, 11}), "JDAY,SEG   2,SEG   3,SEG  11,");
  // Spreadsheet heading with no segments: only its three leading fields.
  EXPECT_EQ(one("(A,A,A,1000('Elevation,',A7,','))", {"Constituent,", "Julian_day,", "Depth,"}),
            "Constituent,Julian_day,Depth,");
  // Time-series row without value cells ends with the comma after its last number.
  EXPECT_EQ(one("(F10.3,',',2(F10.3,','),1000(A,','))", {1.0, 2.0, 3.0}), "     1.000,     2.000,     3.000,");
  // No items: literals up to the first data descriptor, one record.
  EXPECT_EQ(one("('JDAY,',1000('SEG',I4,','))", {}), "JDAY,");
  EXPECT_EQ(one("(5X,'  Layer              [KWD] =',12I7,/,(33X,12I7))", {}), "       Layer              [KWD] =");
  // The colon stops at once because there are no items, so the slash is not carried out and a
  // single empty record remains.
  EXPECT_EQ(Format("(:,/,3X,'Tributaries')").records({}), (std::vector<std::string>{""}));
  EXPECT_EQ(Format("(1000(A,','))").records({}), (std::vector<std::string>{""}));
  EXPECT_EQ(one("(F10.3,',',F8.3,',',1000(E12.4,','))", {150.5, 0.5, 5.0, -1.25e-3}),
            "   150.500,   0.500,  0.5000E+01, -0.1250E-02,");
}

TEST(FormatParsing, AcceptsBlanksCaseAndOptionalCommas) {
  EXPECT_EQ(one(" (F10.3) ", {1.5}), "     1.500");
  // Blanks outside quotes carry no meaning, even inside a number: "1 0.3" is width 10 with three
  // decimals.
  EXPECT_EQ(one("(f 1 0.3)", {1.5}), "     1.500");
  EXPECT_EQ(Format("(I2/I2)").records({1, 2}).size(), 2u);
  // Inside a quoted text the doubled delimiter stands for one such character, for either kind of
  // quote.
  EXPECT_EQ(one("('it''s',\"q\"\"\")", {}), "it'sq\"");
  EXPECT_EQ(one("()", {}), "");
}

TEST(FormatParsing, RejectsAnythingElseNamingTheText) {
  // Each text has to fail on its own, while close relatives stay valid: "(I2/I2)" needs no comma
  // but "(I4 I4)" does, and F accepts zero decimals where E and G do not. I3.4 asks for more
  // digits than its width holds.
  const char* bad[] = {"F10.3",       "(F10.3",  "(F10)",    "(D10.3)",    "(Z8)",       "(F10.3,)",  "(I4 I4)",
                       "(2X3)",       "(X)",     "(3T10)",   "(0I4)",      "(F1001.2)",  "(E10.0)",   "(G10.0)",
                       "(A0)",        "(L0)",    "(I3.4)",   "(100P)",     "('abc)",     "(F10.3))",  "(5H hello)",
                       "(BN,F8.2)",   "(SP,I4)", "(-I4)",    "(I4,'a' I4)", "(((((((((((((((((I4)))))))))))))))))"};
  for (const char* text : bad) {
    try {
      // Parsing happens in the constructor, so a bad layout fails before any item is written.
      Format f(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const FormatError& e) {
      // The message must contain the full layout text, so that the user can find it.
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

TEST(FormatWriting, WrongItemKindsAreErrors) {
  EXPECT_THROW(Format("(F8.2)").records({"text"}), FormatError);
  EXPECT_THROW(Format("(I8)").records({1.5}), FormatError);
  EXPECT_THROW(Format("(A)").records({3}), FormatError);
  // A layout without a data descriptor could never use up the item, so repeating it would not end.
  EXPECT_THROW(Format("('no data')").records({3}), FormatError);
  // The first item goes to I3, but the group that reversion returns to takes no data. The second
  // item could never be written, hence the error.
  EXPECT_THROW(Format("(I3,('x'))").records({1, 2}), FormatError);
  EXPECT_THROW(Format("(-3PE10.2)").records({1.0}), FormatError);  // k <= -d
  // One descriptor and two values make two records by reversion, which records() would return but
  // record() refuses.
  EXPECT_THROW(Format("(F8.2)").record({1.0, 2.0}), FormatError);   // two records into one text
  EXPECT_EQ(Format("(F10.3)").record({2.5}), "     2.500");
}

TEST(FreeForm, EachItemPrecededByOneBlank) {
  // Reals keep a digit after the point even when whole, as in 100.0, and very small or large ones
  // change to an exponent of at least two digits.
  EXPECT_EQ(free_form_line({"Volume error", 12, 0.1, 100.0, -1e-7, true, 2.5e20}),
            " Volume error 12 0.1 100.0 -1.0E-07 T 2.5E+20");
  EXPECT_EQ(free_form_line({}), "");
  // Sixteen digits are enough here to read the same double back.
  EXPECT_EQ(free_form_line({1.0 / 3.0}), " 0.3333333333333333");
}

}  // namespace
}  // namespace q5::io
