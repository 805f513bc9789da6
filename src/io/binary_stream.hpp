// A raw binary byte stream without record framing (the vector-plot file):
// every write appends the bytes of its items and nothing else. 4-byte
// integers, 4-byte IEEE reals (doubles are rounded to single precision),
// 4-byte logicals (-1 true, 0 false), characters one byte each; all
// little-endian.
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

 private:
  void put(const void* bytes, std::size_t n);
  std::string name_;
  std::FILE* file_ = nullptr;
};

}  // namespace q5::io
