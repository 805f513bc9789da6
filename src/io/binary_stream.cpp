#include "io/binary_stream.hpp"

#include <bit>
#include <cerrno>
#include <cstring>

#include "core/run_stop.hpp"

namespace q5::io {

namespace {
void le32(unsigned char* b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

BinaryStream::BinaryStream(const std::string& path, bool at_end) : name_(path) {
  file_ = std::fopen(path.c_str(), "r+b");
  if (file_ == nullptr) {
    const int err = errno;
    throw q5::RunStop("Cannot open file \"" + path + "\": " + std::strerror(err));
  }
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  if (at_end) std::fseek(file_, 0, SEEK_END);
}

BinaryStream::~BinaryStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void BinaryStream::put(const void* bytes, std::size_t n) {
  if (file_ == nullptr || std::fwrite(bytes, 1, n, file_) != n) {
    const int err = errno;
    throw q5::RunStop("Cannot write to file \"" + name_ + "\"" + (err ? ": " + std::string(std::strerror(err)) : ""));
  }
}

void BinaryStream::write_int(std::int32_t v) {
  unsigned char b[4];
  le32(b, static_cast<std::uint32_t>(v));
  put(b, 4);
}

void BinaryStream::write_real4(double v) {
  unsigned char b[4];
  le32(b, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
  put(b, 4);
}

void BinaryStream::write_logical(bool v) { write_int(v ? -1 : 0); }

void BinaryStream::write_text(std::string_view text) { put(text.data(), text.size()); }

void BinaryStream::write_ints(std::span<const std::int32_t> v) {
  for (const auto x : v) write_int(x);
}

void BinaryStream::write_reals4(std::span<const double> v) {
  for (const auto x : v) write_real4(x);
}

void BinaryStream::flush() {
  if (file_ != nullptr) std::fflush(file_);
}

void BinaryStream::close() {
  if (file_ == nullptr) return;
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) throw q5::RunStop("Cannot close file \"" + name_ + "\"");
}

}  // namespace q5::io
