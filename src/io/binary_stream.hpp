// A raw binary byte stream without record framing (the vector-plot file):
// every write appends the bytes of its items and nothing else. 4-byte
// integers, 4-byte IEEE reals (doubles are rounded to single precision),
// 4-byte logicals (-1 true, 0 false), characters one byte each; all
// little-endian.
//
// A file continued by a later run is read back and positioned: size() and
// read_int_at / read_real4_at look at the bytes already there without moving
// the write position; position_at(offset) moves it, and the next write cuts
// the file there first, so that the old bytes from the offset on are gone. A
// stream positioned and then never written keeps its old bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace q5::io {

class BinaryStream {
 public:
  BinaryStream(const std::string& path, bool at_end);
  ~BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  void write_int(std::int32_t v);
  void write_real4(double v);
  void write_logical(bool v);
  void write_text(std::string_view text);  // exactly its characters
  void write_ints(std::span<const std::int32_t> v);
  void write_reals4(std::span<const double> v);

  void flush();
  void close();
  const std::string& name() const { return name_; }

  std::uint64_t size();
  // false when the item would reach past the end of the file.
  bool read_int_at(std::uint64_t offset, std::int32_t& v);
  bool read_real4_at(std::uint64_t offset, double& v);
  void position_at(std::uint64_t offset);

 private:
  void put(const void* bytes, std::size_t n);
  bool read_at(std::uint64_t offset, unsigned char* bytes, std::size_t n);
  [[noreturn]] void fail(const std::string& what) const;
  std::string name_;
  std::FILE* file_ = nullptr;
  std::uint64_t write_position_ = 0;
  bool cut_pending_ = false;  // the next write first ends the file at write_position_
};

}  // namespace q5::io
