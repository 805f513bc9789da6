// Units, text files and their repositioning, unformatted records, byte streams.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "io/format.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "scratch_dir.hpp"
#include "core/run_stop.hpp"

namespace q5::io {
namespace {

using testing::ScratchDir;

TEST(Units, StatusRulesAndClosing) {
  ScratchDir dir;
  Units units;
  try {
    units.open_text(10, dir.file("missing.npt"), Status::Old);
    FAIL();
  } catch (const q5::InputError& e) {
    EXPECT_EQ(e.info().file, dir.file("missing.npt"));
    EXPECT_NE(std::string(e.what()).find("missing.npt"), std::string::npos);
  }
  EXPECT_FALSE(units.is_open(10));
  units.open_text(40, dir.file("a.opt"), Status::New).write_line("one");
  EXPECT_THROW(units.open_text(41, dir.file("a.opt"), Status::New), q5::InputError);      // exists already
  EXPECT_THROW(units.open_text(41, dir.file("a.opt"), Status::Unknown), q5::InputError);  // open on unit 40
  EXPECT_EQ(units.text(40).name(), dir.file("a.opt"));
  EXPECT_THROW(units.text(41), q5::RunStop);
  units.close(40);
  EXPECT_EQ(dir.read("a.opt"), "one\n");
  // Unknown writes an existing file again from its first line.
  units.open_text(40, dir.file("a.opt"), Status::Unknown).write_line("two");
  units.close(40);
  EXPECT_EQ(dir.read("a.opt"), "two\n");
  // Unknown without writing keeps the file; Replace empties it.
  units.open_text(40, dir.file("a.opt"), Status::Unknown);
  units.close(40);
  EXPECT_EQ(dir.read("a.opt"), "two\n");
  units.open_text(40, dir.file("a.opt"), Status::Replace);
  units.close(40);
  EXPECT_EQ(dir.read("a.opt"), "");
  // Append, close with delete, scratch files.
  dir.write("b.opt", "x\n");
  units.open_text(41, dir.file("b.opt"), Status::Unknown, Position::Append).write_line("y");
  units.close(41);
  EXPECT_EQ(dir.read("b.opt"), "x\ny\n");
  units.open_text(41, dir.file("b.opt"), Status::Old);
  units.close(41, true);
  EXPECT_FALSE(Units::exists(dir.file("b.opt")));
  EXPECT_TRUE(Units::exists(dir.file("a.opt")));
  units.close(99);  // not open: nothing happens
}

TEST(Units, CloseAllFlushesAndIsSafeTwice) {
  ScratchDir dir;
  Units units;
  units.open_text(32, dir.file("q5.wrn"), Status::Unknown).write_line("warning");
  units.open_text(33, dir.file("q5.err"), Status::Unknown).write_line("error");
  units.close_all();
  units.close_all();
  EXPECT_FALSE(units.is_open(32));
  EXPECT_EQ(dir.read("q5.wrn"), "warning\n");
  EXPECT_EQ(dir.read("q5.err"), "error\n");
}

TEST(TextFile, CarriageReturnsAndFinalLineWithoutEnd) {
  ScratchDir dir;
  Units units;
  TextFile& f = units.open_text(10, dir.write("crlf.npt", "a\r\n\r\nlast"), Status::Old);
  std::string line;
  ASSERT_TRUE(f.read_line(line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(f.read_line(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(f.read_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(f.read_line(line));
  EXPECT_EQ(f.line_number(), 3);
}

// The restart reposition pattern: open for appending, rewind, read to the
// first record at or after the restart day, step back, write.
TEST(TextFile, RewindBackspaceAndTruncatingWrite) {
  ScratchDir dir;
  const std::string old = "JDAY,SEG   2,\n    10.000,\n    11.000,\n    12.000,\n    13.000,\n";
  dir.write("wl.opt", old);
  Units units;
  TextFile& f = units.open_text(9510, dir.file("wl.opt"), Status::Unknown, Position::Append);
  f.rewind();
  std::string line;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.read_line(line));  // heading and the first two records
  double day = 0.0;
  while (f.read_line(line)) {
    day = std::stod(line.substr(0, 10));
    if (!(10.5 > day)) break;
  }
  EXPECT_EQ(day, 12.0);
  f.backspace();
  EXPECT_EQ(f.line_number(), 3);
  ASSERT_TRUE(f.read_line(line));  // backspace and read again gives the same line
  EXPECT_EQ(line, "    12.000,");
  f.backspace();
  Format("(F10.3,',')").write(f, {12.5});
  units.close(9510);
  EXPECT_EQ(dir.read("wl.opt"), "JDAY,SEG   2,\n    10.000,\n    11.000,\n    12.500,\n");

  // Positioned but never written: the old lines stay.
  dir.write("keep.opt", old);
  TextFile& k = units.open_text(40, dir.file("keep.opt"), Status::Unknown, Position::Append);
  k.rewind();
  k.read_line(line);
  k.read_line(line);
  k.backspace();
  units.close(40);
  EXPECT_EQ(dir.read("keep.opt"), old);

  // Scanning to the end leaves the file at its end: new lines are appended.
  dir.write("end.opt", "a\nb\n");
  TextFile& e = units.open_text(41, dir.file("end.opt"), Status::Unknown, Position::Append);
  e.rewind();
  while (e.read_line(line)) {
  }
  e.write_line("c");
  e.backspace();
  e.backspace();
  e.write_line("B");
  units.close(41);
  EXPECT_EQ(dir.read("end.opt"), "a\nB\n");
}

// A last line without its end of line is what a run killed while writing it
// leaves: the next line written after it, whether the file was scanned to
// its end or opened there, replaces the fragment. A file that receives no
// line keeps it.
TEST(TextFile, ACutLastLineIsDroppedByTheNextWrite) {
  ScratchDir dir;
  Units units;
  std::string line;
  dir.write("scanned.opt", "head\n   101.000, 1\n   10");
  TextFile& scanned = units.open_text(40, dir.file("scanned.opt"), Status::Unknown, Position::Append);
  scanned.rewind();
  while (scanned.read_line(line)) {
  }
  EXPECT_EQ(scanned.line_number(), 3);
  scanned.write_line("   102.000, 2");
  EXPECT_EQ(scanned.line_number(), 3);
  units.close(40);
  EXPECT_EQ(dir.read("scanned.opt"), "head\n   101.000, 1\n   102.000, 2\n");

  dir.write("at_end.opt", "only a fragment");
  units.open_text(41, dir.file("at_end.opt"), Status::Unknown, Position::Append).write_line("whole");
  units.close(41);
  EXPECT_EQ(dir.read("at_end.opt"), "whole\n");

  dir.write("kept.opt", "a\nb");
  units.open_text(42, dir.file("kept.opt"), Status::Unknown, Position::Append);
  units.close(42);
  EXPECT_EQ(dir.read("kept.opt"), "a\nb");
}

TEST(TextFile, BackspaceOverLongLines) {
  ScratchDir dir;
  const std::string long_line(10000, 'x');
  dir.write("long.opt", "first\n" + long_line + "\nthird\n");
  Units units;
  TextFile& f = units.open_text(40, dir.file("long.opt"), Status::Old);
  std::string line;
  f.read_line(line);
  f.read_line(line);
  f.read_line(line);
  f.backspace();
  f.backspace();
  ASSERT_TRUE(f.read_line(line));
  EXPECT_EQ(line, long_line);
  f.rewind();
  f.backspace();  // at the start: stays there
  ASSERT_TRUE(f.read_line(line));
  EXPECT_EQ(line, "first");
}

std::vector<std::int32_t> words_of(const std::string& bytes) {
  std::vector<std::int32_t> w(bytes.size() / 4);
  std::memcpy(w.data(), bytes.data(), w.size() * 4);
  return w;
}

// Two records, (1,2,3,4,5) and 7, written with a subrecord limit of 8 bytes,
// so that the first is split into continued subrecords.
void write_five_then_seven(Units& units, const std::string& file) {
  q5::Int a[5] = {1, 2, 3, 4, 5};
  q5::Int seven = 7;
  UnformattedFile& out = units.open_unformatted(31, file, Status::Unknown);
  out.set_subrecord_limit(8);
  RecordLayout r1;
  r1.add(std::span<q5::Int>(a, 5));
  RecordLayout r2;
  r2.add(seven);
  out.write_record(r1);
  out.write_record(r2);
  units.close(31);
}

TEST(UnformattedFile, RecordsRoundTripBitForBit) {
  ScratchDir dir;
  Units units;
  q5::Int nit = 1234;
  q5::Real jday = 150.0625;
  std::vector<q5::Real> field = {1.0, -0.0, 1e-300, 3.5};
  q5::Logical ice[3] = {true, false, true};
  {
    UnformattedFile& out = units.open_unformatted(31, dir.file("rso.opt"), Status::Unknown);
    RecordLayout r1;
    r1.add(nit).add(jday);
    RecordLayout r2;
    r2.add(std::span<q5::Real>(field)).add(std::span<q5::Logical>(ice, 3));
    EXPECT_EQ(r1.bytes(), 12u);
    EXPECT_EQ(r2.bytes(), 44u);
    out.write_record(r1);
    out.write_record(r2);
    units.close(31);
  }
  const std::string bytes = dir.read("rso.opt");
  ASSERT_EQ(bytes.size(), 12u + 8 + 44 + 8);
  const auto w = words_of(bytes);
  EXPECT_EQ(w[0], 12);
  EXPECT_EQ(w[1], 1234);
  EXPECT_EQ(w[4], 12);
  EXPECT_EQ(w[5], 44);
  EXPECT_EQ(w[6 + 8], -1);  // true is all bits set
  EXPECT_EQ(w[6 + 9], 0);

  q5::Int nit_in = 0;
  q5::Real jday_in = 0;
  std::vector<q5::Real> field_in(4);
  q5::Logical ice_in[3] = {};
  UnformattedFile& in = units.open_unformatted(10, dir.file("rso.opt"), Status::Old);
  RecordLayout r1;
  r1.add(nit_in).add(jday_in);
  RecordLayout r2;
  r2.add(std::span<q5::Real>(field_in)).add(std::span<q5::Logical>(ice_in, 3));
  in.read_record(r1, "record 1");
  in.read_record(r2, "record 2");
  EXPECT_EQ(nit_in, nit);
  EXPECT_EQ(jday_in, jday);
  EXPECT_EQ(std::memcmp(field_in.data(), field.data(), 32), 0);
  EXPECT_TRUE(ice_in[0] && !ice_in[1] && ice_in[2]);
  EXPECT_THROW(in.read_record(r1, "record 3"), q5::InputError);  // end of file
}

// A restart file written again under the same name ends after its last new
// record, whatever the earlier file held.
TEST(UnformattedFile, RewrittenFileEndsAfterItsLastRecord) {
  ScratchDir dir;
  dir.write("rso.opt", std::string(100, 'x'));
  Units units;
  q5::Int nit = 5;
  RecordLayout r;
  r.add(nit);
  units.open_unformatted(31, dir.file("rso.opt"), Status::Unknown).write_record(r);
  units.close(31);
  EXPECT_EQ(words_of(dir.read("rso.opt")), (std::vector<std::int32_t>{4, 5, 4}));
}

TEST(UnformattedFile, LengthMismatchNamesFileAndRecord) {
  ScratchDir dir;
  Units units;
  std::vector<q5::Real> twelve(12, 1.0);
  UnformattedFile& out = units.open_unformatted(31, dir.file("rso.opt"), Status::Replace);
  RecordLayout big;
  big.add(std::span<q5::Real>(twelve));
  out.write_record(big);
  units.close(31);
  std::vector<q5::Real> ten(10);
  RecordLayout small;
  small.add(std::span<q5::Real>(ten));
  UnformattedFile& in = units.open_unformatted(10, dir.file("rso.opt"), Status::Old);
  try {
    in.read_record(small, "record 15");
    FAIL();
  } catch (const q5::InputError& e) {
    EXPECT_EQ(e.info().file, dir.file("rso.opt"));
    EXPECT_EQ(e.info().place, "record 15");
    EXPECT_NE(e.info().expected.find("80 bytes"), std::string::npos);
    EXPECT_NE(e.info().found.find("96 bytes"), std::string::npos);
  }
  EXPECT_EQ(ten[0], 0.0);  // nothing was read into the wrong places
}

// A reader that takes longer records reads its items and passes over the
// rest of the record, continued subrecords included; the next read starts at
// the next record, and the end of the file shows before a read.
TEST(UnformattedFile, ALongerRecordIsTakenWhenAcceptedAndItsRestPassedOver) {
  ScratchDir dir;
  Units units;
  write_five_then_seven(units, dir.file("long.opt"));

  q5::Int first[3] = {};
  q5::Int s = 0;
  RecordLayout in1;
  in1.add(std::span<q5::Int>(first, 3));
  RecordLayout in2;
  in2.add(s);
  UnformattedFile& in = units.open_unformatted(10, dir.file("long.opt"), Status::Old);
  EXPECT_THROW(in.read_record(in1, "record 1"), q5::InputError);  // exact length by default
  in.rewind();
  in.read_record(in1, "record 1", UnformattedFile::Length::AtLeast);
  EXPECT_FALSE(in.at_end());
  in.read_record(in2, "record 2", UnformattedFile::Length::AtLeast);
  EXPECT_EQ(std::vector<q5::Int>(first, first + 3), (std::vector<q5::Int>{1, 2, 3}));
  EXPECT_EQ(s, 7);
  EXPECT_TRUE(in.at_end());
  // A shorter record is refused either way.
  in.rewind();
  in.read_record(in1, "record 1", UnformattedFile::Length::AtLeast);
  EXPECT_THROW(in.read_record(in1, "record 2", UnformattedFile::Length::AtLeast), q5::InputError);
}

// Records over the subrecord limit are continued subrecords. The bytes
// below are those gfortran writes with -fmax-subrecord-length=8 for
// write(10) (/1,2,3,4,5/); write(10) 7.
TEST(UnformattedFile, ContinuedSubrecordsMatchCompilerAndRoundTrip) {
  ScratchDir dir;
  Units units;
  write_five_then_seven(units, dir.file("sub.opt"));
  const std::vector<std::int32_t> expected = {-8, 1, 2, 8, -8, 3, 4, -8, 4, 5, -4, 4, 7, 4};
  EXPECT_EQ(words_of(dir.read("sub.opt")), expected);

  // Read back with the ordinary limit: the reader follows the markers.
  q5::Int b[5] = {};
  q5::Int s = 0;
  RecordLayout in1;
  in1.add(std::span<q5::Int>(b, 5));
  RecordLayout in2;
  in2.add(s);
  UnformattedFile& in = units.open_unformatted(10, dir.file("sub.opt"), Status::Old);
  in.read_record(in1, "record 1");
  in.read_record(in2, "record 2");
  EXPECT_EQ(std::vector<q5::Int>(b, b + 5), (std::vector<q5::Int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(s, 7);

  // A record an exact multiple of the limit, and an empty record.
  std::vector<q5::Real> reals(4, 2.5);
  UnformattedFile& again = units.open_unformatted(31, dir.file("sub2.opt"), Status::Unknown);
  again.set_subrecord_limit(16);
  RecordLayout exact;
  exact.add(std::span<q5::Real>(reals));
  RecordLayout empty;
  again.write_record(exact);
  again.write_record(empty);
  units.close(31);
  EXPECT_EQ(words_of(dir.read("sub2.opt")).front(), -16);
  std::vector<q5::Real> back(4);
  RecordLayout exact_in;
  exact_in.add(std::span<q5::Real>(back));
  UnformattedFile& in2f = units.open_unformatted(11, dir.file("sub2.opt"), Status::Old);
  in2f.read_record(exact_in, "record 1");
  in2f.read_record(empty, "record 2");
  EXPECT_EQ(back, reals);
}

// A record of long fields beside scalars and logicals, written with a
// subrecord limit that cuts the fields: the payload is each value's
// little-endian bytes in order (true all bits set), whether a field moves
// item by item or as a block, and every bit comes back, a stored payload
// unpacked included.
TEST(UnformattedFile, LongFieldsKeepEveryByteAcrossSubrecords) {
  ScratchDir dir;
  Units units;
  q5::Int nit = -7;
  std::vector<q5::Real> field(130);
  for (std::size_t i = 0; i < field.size(); ++i) field[i] = (static_cast<double>(i) - 60.5) * 1.0e-3;
  field[3] = -0.0;
  field[4] = 4.9e-324;  // the smallest subnormal
  field[5] = std::numeric_limits<double>::infinity();
  field[6] = std::bit_cast<double>(std::uint64_t{0x7ff8dead00000001});  // a NaN with a payload
  std::vector<q5::Int> layers(70);
  for (std::size_t i = 0; i < layers.size(); ++i) layers[i] = static_cast<q5::Int>(i * 37) - 1000;
  std::vector<std::int64_t> counts(64, std::int64_t{-3'000'000'000});
  using Flags = std::array<q5::Logical, 80>;
  Flags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 == 0;
  const auto layout_of = [](q5::Int& n, std::vector<q5::Real>& f, std::vector<q5::Int>& l,
                            std::vector<std::int64_t>& c, Flags& b) {
    RecordLayout r;
    r.add(n).add(std::span<q5::Real>(f)).add(std::span<q5::Int>(l)).add(std::span<std::int64_t>(c));
    r.add(std::span<q5::Logical>(b.data(), b.size()));
    return r;
  };
  {
    UnformattedFile& out = units.open_unformatted(31, dir.file("rso.opt"), Status::Unknown);
    out.set_subrecord_limit(200);
    out.write_record(layout_of(nit, field, layers, counts, flags));
    units.close(31);
  }
  std::string expected;
  const auto put = [&expected](std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) expected.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<std::uint32_t>(nit), 4);
  for (const double v : field) put(std::bit_cast<std::uint64_t>(v), 8);
  for (const q5::Int v : layers) put(static_cast<std::uint32_t>(v), 4);
  for (const std::int64_t v : counts) put(static_cast<std::uint64_t>(v), 8);
  for (const bool v : flags) put(v ? 0xFFFFFFFFu : 0u, 4);

  UnformattedFile& in = units.open_unformatted(10, dir.file("rso.opt"), Status::Old);
  const std::vector<unsigned char> payload = in.read_record("record 1");
  ASSERT_EQ(std::string(payload.begin(), payload.end()), expected);
  const std::size_t subrecords = (expected.size() + 199) / 200;
  EXPECT_EQ(dir.read("rso.opt").size(), expected.size() + 8 * subrecords);

  q5::Int nit_in = 0;
  std::vector<q5::Real> field_in(field.size());
  std::vector<q5::Int> layers_in(layers.size());
  std::vector<std::int64_t> counts_in(counts.size());
  Flags flags_in{};
  in.rewind();
  in.read_record(layout_of(nit_in, field_in, layers_in, counts_in, flags_in), "record 1");
  EXPECT_EQ(nit_in, nit);
  EXPECT_EQ(std::memcmp(field_in.data(), field.data(), field.size() * sizeof(double)), 0);
  EXPECT_EQ(layers_in, layers);
  EXPECT_EQ(counts_in, counts);
  EXPECT_EQ(flags_in, flags);

  std::vector<q5::Real> unpacked(field.size());
  std::vector<q5::Int> layers_unpacked(layers.size());
  std::vector<std::int64_t> counts_unpacked(counts.size());
  Flags flags_unpacked{};
  q5::Int nit_unpacked = 0;
  unpack_record(layout_of(nit_unpacked, unpacked, layers_unpacked, counts_unpacked, flags_unpacked), payload);
  EXPECT_EQ(std::memcmp(unpacked.data(), field.data(), field.size() * sizeof(double)), 0);
  EXPECT_EQ(layers_unpacked, layers);
  EXPECT_EQ(flags_unpacked, flags);
}

// Zeros of no variable, longer than the write stage and cut by subrecords,
// between two fields: the file holds the same bytes as with an array of
// zeros in their place, and reading passes over them (the record read, a
// stored payload unpacked) to the field after them.
TEST(UnformattedFile, StreamedZerosWriteTheBytesOfAnArrayOfZeros) {
  ScratchDir dir;
  Units units;
  std::vector<q5::Real> before(70, 1.5);
  std::vector<q5::Real> after(3, -2.25);
  constexpr std::size_t kZeros = 20000;  // 160000 bytes
  std::vector<q5::Real> zeros(kZeros, 0.0);
  const auto write = [&](const std::string& name, bool streamed) {
    RecordLayout r;
    r.add(std::span<q5::Real>(before));
    if (streamed) {
      r.add_zeros(RecordLayout::Kind::Real, kZeros);
    } else {
      r.add(std::span<q5::Real>(zeros));
    }
    r.add(std::span<q5::Real>(after));
    UnformattedFile& out = units.open_unformatted(31, dir.file(name), Status::Unknown);
    out.set_subrecord_limit(100000);
    out.write_record(r);
    units.close(31);
    return r.bytes();
  };
  EXPECT_EQ(write("streamed.opt", true), write("array.opt", false));
  ASSERT_EQ(dir.read("streamed.opt"), dir.read("array.opt"));

  std::vector<q5::Real> before_in(before.size());
  std::vector<q5::Real> after_in(after.size());
  RecordLayout in_layout;
  in_layout.add(std::span<q5::Real>(before_in)).add_zeros(RecordLayout::Kind::Real, kZeros);
  in_layout.add(std::span<q5::Real>(after_in));
  UnformattedFile& in = units.open_unformatted(10, dir.file("streamed.opt"), Status::Old);
  in.read_record(in_layout, "record 1");
  EXPECT_EQ(before_in, before);
  EXPECT_EQ(after_in, after);
  EXPECT_TRUE(in.at_end());
  in.rewind();
  const std::vector<unsigned char> payload = in.read_record("record 1");
  std::fill(after_in.begin(), after_in.end(), 0.0);
  unpack_record(in_layout, payload);
  EXPECT_EQ(after_in, after);
}

TEST(BinaryStream, BytesWithoutFraming) {
  ScratchDir dir;
  Units units;
  BinaryStream& s = units.open_binary(45, dir.file("vector.opt"), Status::Unknown);
  s.write_real4(4.0);
  s.write_text("AB");
  s.write_int(-2);
  s.write_logical(true);
  units.close(45);
  const std::string bytes = dir.read("vector.opt");
  ASSERT_EQ(bytes.size(), 14u);
  float v = 0;
  std::memcpy(&v, bytes.data(), 4);
  EXPECT_EQ(v, 4.0f);
  EXPECT_EQ(bytes.substr(4, 2), "AB");
  std::int32_t i = 0;
  std::memcpy(&i, bytes.data() + 6, 4);
  EXPECT_EQ(i, -2);
  std::memcpy(&i, bytes.data() + 10, 4);
  EXPECT_EQ(i, -1);
  // Reopened for appending: old bytes stay.
  units.open_binary(45, dir.file("vector.opt"), Status::Unknown, Position::Append).write_int(1);
  units.close(45);
  EXPECT_EQ(dir.read("vector.opt").size(), 18u);
}

}  // namespace
}  // namespace q5::io
