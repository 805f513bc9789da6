// Positioning a continued text or byte-stream file: the day scan, its fields,
// and the cut made by the first write after positioning.
#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "io/record_scan.hpp"
#include "io/units.hpp"
#include "scratch_dir.hpp"

namespace q5::io {
namespace {

using testing::ScratchDir;

TEST(DayField, ColumnsBlanksAndShortLines) {
  struct Case {
    std::string line;
    DayField field;
    bool ok;
    double day;
  };
  // Columns count from 1 and include both ends. "Temperature," takes twelve characters, so its day
  // lies in columns 13-22. Columns 1-8 of "   150.375" hold only "   150.3", which is still a
  // valid number, so a range that is too narrow gives a wrong day without any error.
  const Case cases[] = {
      {"   150.375,  1.0", DayField::columns(1, 10), true, 150.375},
      {"   150.375,  1.0", DayField::columns(1, 8), true, 150.3},  // a day read short loses digits
      {"  150.25", DayField::columns(1, 10), true, 150.25},         // shorter than the field
      {"", DayField::columns(1, 10), true, 0.0},                     // empty field reads 0
      {"Temperature,   121.500,", DayField::columns(13, 22), true, 121.5},
      {"JDAY,SEG   2,", DayField::columns(1, 10), false, 0.0},
  };
  for (const auto& c : cases) {
    // A start value no case expects proves that an empty field stores 0.
    double day = -1.0;
    EXPECT_EQ(read_day_field(c.line, c.field, day), c.ok) << c.line;
    // The day is compared only on success; after a failure nothing is required of its value.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(day, c.day) << c.line;
    }
  }
}

// A heading line, then records dated 100.000, 100.500, 101.000.
const std::string kFile = "JDAY,ELWS,\n   100.000,1,\n   100.500,2,\n   101.000,3,\n";

TEST(DayScan, KeepsRecordsThroughTheDayAndCutsAtTheFirstNewLine) {
  ScratchDir dir;
  Units units;
  dir.write("f.opt", kFile);
  TextFile& f = units.open_text(20, dir.file("f.opt"), Status::Unknown, Position::Append);
  // The 1 is the number of heading lines to pass over, since "JDAY,ELWS," would not read as a day.
  // The record dated exactly 100.5 is kept, and the result is true because a later one, 101.000,
  // was found.
  EXPECT_TRUE(position_after_day(f, 1, DayField::columns(1, 10), 100.5));
  // This first write removes the 101.000 line, so the new record directly follows the last one
  // kept.
  f.write_line("   100.700,9,");
  // Close before reading the file back, so that everything written is on disk.
  units.close(20);
  EXPECT_EQ(dir.read("f.opt"), "JDAY,ELWS,\n   100.000,1,\n   100.500,2,\n   100.700,9,\n");
}

TEST(DayScan, PositionedFileNeverWrittenKeepsItsLines) {
  ScratchDir dir;
  Units units;
  dir.write("f.opt", kFile);
  TextFile& f = units.open_text(20, dir.file("f.opt"), Status::Unknown, Position::Append);
  // Lines dated 100.500 and 101.000 lie beyond the position, yet positioning alone must not remove
  // them. A run that stops before its first output thus loses nothing.
  EXPECT_TRUE(position_after_day(f, 1, DayField::columns(1, 10), 100.2));
  units.close(20);
  EXPECT_EQ(dir.read("f.opt"), kFile);
}

TEST(DayScan, DayAfterTheLastRecordOrShortFileAppends) {
  ScratchDir dir;
  Units units;
  dir.write("f.opt", kFile);
  TextFile& f = units.open_text(20, dir.file("f.opt"), Status::Unknown, Position::Append);
  // The last record is dated 101.0 and is kept, so nothing lies beyond the day. The result is
  // false and writing goes on at the end.
  EXPECT_FALSE(position_after_day(f, 1, DayField::columns(1, 10), 101.0));
  f.write_line("   101.200,4,");
  units.close(20);
  EXPECT_EQ(dir.read("f.opt"), kFile + "   101.200,4,\n");

  // Shorter than its heading: it stays at its end.
  dir.write("g.opt", "title 1\n");
  TextFile& g = units.open_text(21, dir.file("g.opt"), Status::Unknown, Position::Append);
  // Twelve heading lines are asked for where the file has one. The scan runs out of lines without
  // reading a day and without an error.
  EXPECT_FALSE(position_after_day(g, 12, DayField::columns(1, 10), 100.0));
  g.write_line("   100.100,");
  units.close(21);
  EXPECT_EQ(dir.read("g.opt"), "title 1\n   100.100,\n");
}

// Replacing from a day: a record dated on the day itself goes, the records
// before it stay; all records earlier leaves the file at its end.
TEST(DayScan, FromADayTheRecordOnItAndLaterOnesAreReplaced) {
  ScratchDir dir;
  Units units;
  const std::string heading = "Branch: 1\n      JDAY\n";
  const std::string lines = "  100.0000 1\n  125.0000 2\n  150.0000 3\n  175.0000 4\n";
  dir.write("f.opt", heading + lines);
  TextFile& f = units.open_text(20, dir.file("f.opt"), Status::Unknown, Position::Append);
  // Unlike position_after_day, the record dated exactly on the day is replaced as well: 150.0000
  // and 175.0000 both go, and 150.2500 takes their place.
  EXPECT_TRUE(position_at_day(f, 2, DayField::columns(1, 10), 150.0));
  f.write_line("  150.2500 9");
  units.close(20);
  EXPECT_EQ(dir.read("f.opt"), heading + "  100.0000 1\n  125.0000 2\n  150.2500 9\n");

  dir.write("g.opt", heading + lines);
  TextFile& g = units.open_text(21, dir.file("g.opt"), Status::Unknown, Position::Append);
  // Every record is earlier than 175.5, so nothing is cut and the result is false.
  EXPECT_FALSE(position_at_day(g, 2, DayField::columns(1, 10), 175.5));
  g.write_line("  176.0000 5");
  units.close(21);
  EXPECT_EQ(dir.read("g.opt"), heading + lines + "  176.0000 5\n");

  // One heading line: the first record is compared too (columns 1-8).
  dir.write("h.opt", "JDAY    VOLUME    \n  100.00  0.1000E+07\n  101.00  0.2000E+07\n");
  TextFile& h = units.open_text(22, dir.file("h.opt"), Status::Unknown, Position::Append);
  // The first record after the heading already has the wanted day, so only the heading remains in
  // front of the new line.
  EXPECT_TRUE(position_at_day(h, 1, DayField::columns(1, 8), 100.0));
  h.write_line("  100.00  0.3000E+07");
  units.close(22);
  EXPECT_EQ(dir.read("h.opt"), "JDAY    VOLUME    \n  100.00  0.3000E+07\n");
}

TEST(DayScan, EmptyAndMissingFiles) {
  ScratchDir dir;
  Units units;
  TextFile& f = units.open_text(20, dir.file("new.opt"), Status::Unknown, Position::Append);
  EXPECT_TRUE(is_empty(f));
  // A file just created has neither heading nor records; this is no error, and the result is false
  // as for any file without a later day.
  EXPECT_FALSE(position_after_day(f, 1, DayField::columns(1, 10), 100.0));
  dir.write("blank.opt", "\n");
  // A single line end already counts as content, even though the line holds no text.
  EXPECT_FALSE(is_empty(units.open_text(21, dir.file("blank.opt"), Status::Unknown, Position::Append)));
}

TEST(DayScan, DayFieldThatIsNoNumberNamesFileAndLine) {
  ScratchDir dir;
  Units units;
  dir.write("f.opt", "JDAY,\n   100.000,\n  garbage!,\n");
  TextFile& f = units.open_text(20, dir.file("f.opt"), Status::Unknown, Position::Append);
  try {
    position_after_day(f, 1, DayField::columns(1, 10), 100.5);
    FAIL() << "no error";
  } catch (const InputError& e) {
    // Lines are counted from the top of the file, heading included.
    EXPECT_EQ(e.info().line, 3);
    EXPECT_NE(std::string(e.what()).find("f.opt"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("columns 1-10"), std::string::npos);
  }
}

TEST(BinaryStream, PositionedStreamCutsAtTheFirstWriteOnly) {
  ScratchDir dir;
  Units units;
  BinaryStream& s = units.open_binary(45, dir.file("v.opt"), Status::Unknown);
  // Each value takes four bytes, so integer v starts at byte 4 * (v - 1), the real at byte 16, and
  // the file has 20 bytes.
  for (int v = 1; v <= 4; ++v) s.write_int(v);
  s.write_real4(2.5);
  units.close(45);

  BinaryStream& a = units.open_binary(45, dir.file("v.opt"), Status::Unknown, Position::Append);
  EXPECT_EQ(a.size(), 20u);
  std::int32_t i = 0;
  double r = 0.0;
  // Reads at a byte offset counted from 0, so offset 4 gives the second integer.
  EXPECT_TRUE(a.read_int_at(4, i));
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(a.read_real4_at(16, r));
  EXPECT_EQ(r, 2.5);
  // Four bytes from offset 18 would end at 22, beyond the 20 present, so the read reports false.
  EXPECT_FALSE(a.read_int_at(18, i));
  a.position_at(8);
  units.close(45);
  EXPECT_EQ(dir.read("v.opt").size(), 20u);  // never written: all bytes stay

  BinaryStream& b = units.open_binary(45, dir.file("v.opt"), Status::Unknown, Position::Append);
  // Keeps the integers 1 and 2, which fill bytes 0 to 7.
  b.position_at(8);
  // The first write cuts the file at byte 8 and the second only appends. Two kept and two new
  // integers make 16 bytes; a further cut at byte 8 would lose the 7.
  b.write_int(7);
  b.write_int(8);
  units.close(45);
  const std::string bytes = dir.read("v.opt");
  ASSERT_EQ(bytes.size(), 16u);
  // Each value is small enough for one byte, and the test expects that byte first, so integers are
  // stored with the low byte in front.
  EXPECT_EQ(bytes[8], 7);
  EXPECT_EQ(bytes[12], 8);
  EXPECT_EQ(bytes[4], 2);
}

}  // namespace
}  // namespace q5::io
