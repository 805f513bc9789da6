// Sequential unformatted files (the restart file): framed binary records.
//
// Each record is its payload framed by a 4-byte little-endian length before
// and after. Integers are 4-byte (8-byte for the few counters kept as
// 64-bit integers), reals 8-byte IEEE, logicals 4-byte (true
// written as -1, read back as true when the lowest bit is set), all
// little-endian, with no padding.
//
// A record longer than the subrecord limit (2147483639 bytes, that of the
// common compilers) is written as continued subrecords: every subrecord is
// framed on its own; the leading length is negative when another subrecord
// follows, the trailing length is negative when one came before. Reading
// follows the same convention, so files of any size round-trip.
//
// A record is described once by a RecordLayout (the variables it holds, in
// order); the same layout writes it and reads it back, so writer and reader
// cannot drift apart. Reading checks that the stored length equals the
// layout's length (or, where the caller accepts longer records, at least
// that length, the rest of the record being passed over) and otherwise
// raises q5::InputError naming the file and the record: a file written with
// other dimensions is refused rather than read into the wrong places.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/array.hpp"

namespace q5::io {

class RecordLayout {
 public:
  enum class Kind : std::uint8_t { Int, Real, Logical, Int64 };
  struct Entry {
    Kind kind;
    void* data;
    std::size_t count;
  };

  RecordLayout& add(q5::Int& v) { return add(Kind::Int, &v, 1); }
  RecordLayout& add(q5::Real& v) { return add(Kind::Real, &v, 1); }
  RecordLayout& add(q5::Logical& v) { return add(Kind::Logical, &v, 1); }
  RecordLayout& add(std::span<q5::Int> v) { return add(Kind::Int, v.data(), v.size()); }
  RecordLayout& add(std::span<q5::Real> v) { return add(Kind::Real, v.data(), v.size()); }
  RecordLayout& add(std::span<q5::Logical> v) { return add(Kind::Logical, v.data(), v.size()); }
  RecordLayout& add(std::span<std::int64_t> v) { return add(Kind::Int64, v.data(), v.size()); }
  // A whole array or view (contiguous, element order).
  template <class T, int R>
  RecordLayout& add(const q5::Span<T, R>& a) {
    return add(std::span<T>(a.data(), static_cast<std::size_t>(a.size())));
  }
  // `count` items of zero that stand for no variable: written as zero bytes
  // streamed from a fixed block, passed over when read. An entry of this
  // kind has no data (null).
  RecordLayout& add_zeros(Kind kind, std::size_t count) { return add(kind, nullptr, count); }

  std::size_t bytes() const { return bytes_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // Bytes of one item in the file.
  static std::size_t size_of(Kind k) { return k == Kind::Real || k == Kind::Int64 ? 8 : 4; }

 private:
  RecordLayout& add(Kind kind, void* data, std::size_t count) {
    entries_.push_back({kind, data, count});
    bytes_ += size_of(kind) * count;
    return *this;
  }
  std::vector<Entry> entries_;
  std::size_t bytes_ = 0;
};

class UnformattedFile {
 public:
  static constexpr std::int64_t kDefaultSubrecordLimit = 2147483639;

  UnformattedFile(const std::string& path, bool writable, bool at_end);
  ~UnformattedFile();
  UnformattedFile(const UnformattedFile&) = delete;
  UnformattedFile& operator=(const UnformattedFile&) = delete;

  void write_record(const RecordLayout& layout);
  void write_record(std::span<const unsigned char> payload);
  // How the stored length of a record must compare with its layout's.
  enum class Length : std::uint8_t { Exact, AtLeast };
  // Reads the next record into the layout's variables; its length must equal
  // layout.bytes(), or with Length::AtLeast be at least that (the bytes
  // beyond are passed over). `label` names the record in messages
  // ("record 15").
  void read_record(const RecordLayout& layout, const std::string& label, Length length = Length::Exact);
  // Reads the next record whole.
  std::vector<unsigned char> read_record(const std::string& label);

  // The lengths of up to `count` records from the position on, fewer when the
  // file ends or a record is damaged before; the position stays where it is.
  std::vector<std::uint64_t> record_lengths_ahead(int count);
  // True when no further record follows the position (the end of the file).
  bool at_end();

  void rewind();
  void flush();
  void close();
  const std::string& name() const { return name_; }
  int record_number() const { return records_; }

  // Lowered only by tests, to exercise continued subrecords on small data.
  void set_subrecord_limit(std::int64_t limit) { subrecord_limit_ = limit; }

 private:
  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] void bad_record(const std::string& label, const std::string& expected, const std::string& found) const;
  void write_marker(std::int32_t value);
  bool read_marker(std::int32_t& value);
  std::uint64_t scan_length(const std::string& label);
  template <class Put>
  void write_framed(std::uint64_t total, Put&& put);

  std::string name_;
  std::FILE* file_ = nullptr;
  bool writable_ = false;
  bool writing_ = false;
  int records_ = 0;
  std::int64_t subrecord_limit_ = kDefaultSubrecordLimit;
};

// Puts a record's payload, read whole earlier, into the layout's variables;
// its length must equal layout.bytes() (a program fault otherwise).
void unpack_record(const RecordLayout& layout, std::span<const unsigned char> payload);

}  // namespace q5::io
