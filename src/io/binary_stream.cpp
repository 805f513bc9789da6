/*
 * Reads and writes little-endian items through one C file handle. The place of the next write is
 * tracked in write_position_ apart from the handle's own position, so a read can move the handle
 * and put it back. The typed writes all pass through put, which also carries out the cut that
 * position_at leaves pending.
 */
#include "io/binary_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "core/run_stop.hpp"

namespace q5::io {

namespace {
// Shifting makes the byte order independent of the machine: 258 becomes 2, 1, 0, 0.
void le32(unsigned char* b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

BinaryStream::BinaryStream(const std::string& path, bool at_end) : name_(path) {
  // This mode needs an existing file and keeps its contents; without at_end, writing starts over
  // the bytes at offset 0.
  file_ = std::fopen(path.c_str(), "r+b");
  if (file_ == nullptr) {
    q5::stop_on_file_failure("open", path, errno);
  }
  // The buffer must be set before any other operation on the stream.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  if (at_end) std::fseek(file_, 0, SEEK_END);
  const long pos = std::ftell(file_);
  write_position_ = pos > 0 ? static_cast<std::uint64_t>(pos) : 0;
}

void BinaryStream::fail(const std::string& what) const {
  q5::stop_on_file_failure(what, name_, errno);
}

std::uint64_t BinaryStream::size() {
  if (file_ == nullptr) fail("inspect closed");
  // Buffered bytes are not in the size the system reports until they are flushed.
  if (std::fflush(file_) != 0) fail("write to");
  struct stat st {};
  if (fstat(fileno(file_), &st) != 0) fail("inspect");
  return static_cast<std::uint64_t>(st.st_size);
}

// size() also flushes, which C requires when a stream goes from writing to reading; the seek back
// afterwards serves the opposite change.
bool BinaryStream::read_at(std::uint64_t offset, unsigned char* bytes, std::size_t n) {
  if (offset + n > size()) return false;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 || std::fread(bytes, 1, n, file_) != n) fail("read");
  if (std::fseek(file_, static_cast<long>(write_position_), SEEK_SET) != 0) fail("position in");
  return true;
}

bool BinaryStream::read_int_at(std::uint64_t offset, std::int32_t& v) {
  unsigned char b[4];
  if (!read_at(offset, b, 4)) return false;
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | b[i];
  v = static_cast<std::int32_t>(u);
  return true;
}

bool BinaryStream::read_real4_at(std::uint64_t offset, double& v) {
  std::int32_t bits = 0;
  if (!read_int_at(offset, bits)) return false;
  v = static_cast<double>(std::bit_cast<float>(bits));
  return true;
}

// The file keeps its length until the next write: positioned at 100 in a file of 250 bytes, a
// 4-byte write leaves 104. An offset past the end gets zero bytes up to it at that write.
void BinaryStream::position_at(std::uint64_t offset) {
  if (file_ == nullptr) fail("position closed");
  if (std::fflush(file_) != 0) fail("write to");
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) fail("position in");
  write_position_ = offset;
  cut_pending_ = true;
}

BinaryStream::~BinaryStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void BinaryStream::put(const void* bytes, std::size_t n) {
  if (file_ != nullptr && cut_pending_) {
    // Cleared here so that one positioning cuts once; later writes simply append. Even an empty
    // text makes a pending cut.
    cut_pending_ = false;
    if (ftruncate(fileno(file_), static_cast<off_t>(write_position_)) != 0) fail("truncate");
  }
  write_position_ += n;
  if (file_ == nullptr || std::fwrite(bytes, 1, n, file_) != n) {
    q5::stop_on_file_failure("write to", name_, errno);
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
  // Cleared before closing, so that neither the destructor nor a second close() touches the handle
  // again, even when the close fails.
  file_ = nullptr;
  if (std::fclose(f) != 0) q5::stop_on_file_failure("Cannot close file \"" + name_ + "\"");
}

}  // namespace q5::io
