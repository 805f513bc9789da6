/*
 * Turns records described by a RecordLayout into framed bytes on a stdio stream and back. Writing
 * goes from write_record through serialise, which hands chunks of bytes to write_framed, where
 * they are split into subrecords and the lengths are put around them. Reading first walks the
 * frames of a whole record in scan_length, then returns to its start and moves the payload, so a
 * damaged or wrongly sized record is refused before a variable is touched. The flag writing_ ties
 * the two directions together: while it is set the position is the end of the file, and the first
 * write after a read or rewind cuts the file there. serialise, read_record and unpack_record each
 * hold the same conversions and must change together.
 */
#include "io/unformatted_file.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "io/input_error.hpp"
#include "core/run_stop.hpp"

namespace q5::io {

namespace {

// Size in bytes of the serialising stage, of the block of zeros and of the stream's own buffer.
constexpr std::size_t kStage = 1 << 16;

// Shifts instead of copying memory, so the lowest byte comes first on any machine: 258 in 4 bytes
// becomes 02 01 00 00. `bytes` may be at most 8.
void store_le(unsigned char* out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint64_t load_le(const unsigned char* in, int bytes) {
  std::uint64_t v = 0;
  // Each byte is widened before the shift; as a plain int it could not be shifted by 32 or more
  // for the 8-byte items.
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return v;
}

// On a little-endian machine the file's bytes of a number are its bytes in
// memory: a long block of numbers (a field of the grid) moves as it lies,
// instead of item by item. Logicals are always converted (true is all bits
// set in the file).
constexpr std::size_t kBlockItems = 64;
// Both directions ask this same question, but the bytes in the file do not depend on the answer:
// 63 reals go one by one, 64 as a block, with the same result. A null entry has to be handled by
// the caller.
bool moves_as_block(const RecordLayout::Entry& e) {
  return std::endian::native == std::endian::little && e.kind != RecordLayout::Kind::Logical &&
         e.count >= kBlockItems;
}

// Serialises the variables of a layout into little-endian bytes, a stage at a time.
template <class Emit>
void serialise(const RecordLayout& layout, Emit&& emit) {
  unsigned char stage[kStage];
  std::size_t used = 0;
  // Empties the stage when the next item would not fit whole. Since 4- and 8-byte items mix, it
  // may go out not quite full: with 65532 bytes used, an 8-byte item sends those first and then
  // starts at 0.
  auto room = [&](std::size_t n) {
    if (used + n > kStage) {
      emit(stage, used);
      used = 0;
    }
  };
  for (const auto& e : layout.entries()) {
    if (e.data == nullptr) {
      // Zeros of no variable: streamed from one fixed block, however many.
      static constexpr unsigned char kZeros[kStage] = {};
      // What is already staged belongs to earlier entries and has to leave before the zeros, or
      // the payload would be out of order.
      if (used > 0) emit(stage, used);
      used = 0;
      for (std::size_t left = e.count * RecordLayout::size_of(e.kind); left > 0;) {
        const std::size_t n = std::min(left, kStage);
        emit(kZeros, n);
        left -= n;
      }
      continue;
    }
    if (moves_as_block(e)) {
      // The block bypasses the stage, so the staged bytes of earlier entries go first here too.
      if (used > 0) emit(stage, used);
      used = 0;
      emit(static_cast<const unsigned char*>(e.data), e.count * RecordLayout::size_of(e.kind));
      continue;
    }
    for (std::size_t i = 0; i < e.count; ++i) {
      switch (e.kind) {
        case RecordLayout::Kind::Int: {
          room(4);
          const auto v = static_cast<const q5::Int*>(e.data)[i];
          store_le(stage + used, static_cast<std::uint32_t>(v), 4);
          used += 4;
          break;
        }
        case RecordLayout::Kind::Logical: {
          room(4);
          const bool v = static_cast<const q5::Logical*>(e.data)[i];
          store_le(stage + used, v ? 0xFFFFFFFFu : 0u, 4);
          used += 4;
          break;
        }
        case RecordLayout::Kind::Real: {
          room(8);
          const double v = static_cast<const q5::Real*>(e.data)[i];
          store_le(stage + used, std::bit_cast<std::uint64_t>(v), 8);
          used += 8;
          break;
        }
        case RecordLayout::Kind::Int64: {
          room(8);
          const auto v = static_cast<const std::int64_t*>(e.data)[i];
          store_le(stage + used, static_cast<std::uint64_t>(v), 8);
          used += 8;
          break;
        }
      }
    }
  }
  // The last, partly filled stage; a layout without bytes emits nothing at all.
  if (used > 0) emit(stage, used);
}

}  // namespace

// Neither mode creates or empties the file, so it must exist already. Opening at the end leaves
// the record count at 0: records are counted from where the file was opened, not from its start.
UnformattedFile::UnformattedFile(const std::string& path, bool writable, bool at_end)
    : name_(path), writable_(writable) {
  file_ = std::fopen(path.c_str(), writable ? "r+b" : "rb");
  if (file_ == nullptr) fail("open");
  // setvbuf has to come before any other operation on the stream, hence ahead of the seek.
  std::setvbuf(file_, nullptr, _IOFBF, kStage);
  if (at_end && std::fseek(file_, 0, SEEK_END) != 0) fail("position in");
}

// The result of closing is dropped here; a caller that must learn of a failed last write calls
// close() first.
UnformattedFile::~UnformattedFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void UnformattedFile::fail(const std::string& what) const {
  q5::stop_on_file_failure(what, name_, errno);
}

// records_ grows once a record is complete, so the record in trouble is number records_ + 1; that
// number also stands in for an empty label.
void UnformattedFile::bad_record(const std::string& label, const std::string& expected, const std::string& found) const {
  q5::InputErrorInfo info;
  info.file = name_;
  info.line = records_ + 1;
  info.place = label.empty() ? "record " + std::to_string(records_ + 1) : label;
  info.expected = expected;
  info.found = found;
  throw q5::InputError(info);
}

void UnformattedFile::write_marker(std::int32_t value) {
  unsigned char b[4];
  store_le(b, static_cast<std::uint32_t>(value), 4);
  if (std::fwrite(b, 1, 4, file_) != 4) fail("write to");
}

// Returns false when fewer than 4 bytes are left, leaving `value` as it was; a real read error
// ends in fail instead. The caller decides whether the end of the file is a fault.
bool UnformattedFile::read_marker(std::int32_t& value) {
  unsigned char b[4];
  const std::size_t n = std::fread(b, 1, 4, file_);
  if (n != 4) {
    if (std::ferror(file_)) fail("read");
    return false;
  }
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(load_le(b, 4)));
  return true;
}

// `total` must be the number of bytes `put` emits, because each leading length is written before
// its payload is seen. With a limit of 10 and a total of 25, the framing lengths are -10 and 10,
// then -10 and -10, then 5 and -5.
template <class Put>
void UnformattedFile::write_framed(std::uint64_t total, Put&& put) {
  if (file_ == nullptr) fail("write to closed");
  if (!writable_) fail("write to read-only");
  if (!writing_) {
    // Writing inside the file makes this record the last one.
    std::fflush(file_);
    const long pos = std::ftell(file_);
    // Seeking to the present position looks idle, but C requires a positioning call between
    // reading and writing on one stream.
    if (pos < 0 || std::fseek(file_, pos, SEEK_SET) != 0) fail("position in");
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, pos, SEEK_SET);
    // Cuts through the descriptor, beneath the stream's buffer, which is why the stream was
    // flushed and positioned beforehand. With the position at the end already there is nothing to
    // cut.
    if (pos < size && ftruncate(fileno(file_), pos) != 0) fail("truncate");
    writing_ = true;
  }
  // The limit has to be at least 1, or no subrecord could take a byte, and must fit the signed
  // 4-byte length.
  const std::uint64_t limit = static_cast<std::uint64_t>(subrecord_limit_);
  std::uint64_t remaining = total;
  bool first = true;
  std::uint64_t length = 0;
  std::uint64_t left = 0;
  auto begin = [&] {
    length = std::min(remaining, limit);
    // Strictly greater: a remainder of exactly the limit fits in one last subrecord and gets a
    // positive leading length.
    const bool more = remaining > limit;
    write_marker(more ? -static_cast<std::int32_t>(length) : static_cast<std::int32_t>(length));
    left = length;
  };
  auto finish = [&] {
    write_marker(first ? static_cast<std::int32_t>(length) : -static_cast<std::int32_t>(length));
    first = false;
    remaining -= length;
  };
  // Opened before any byte arrives, so that an empty record still gets its two zero lengths.
  begin();
  auto emit = [&](const unsigned char* p, std::size_t n) {
    while (n > 0) {
      // A full subrecord is closed when a further byte turns up, not as soon as it fills. With a
      // limit of 10, a record of 20 bytes therefore ends after its second subrecord, without an
      // empty third one.
      if (left == 0) {
        finish();
        begin();
      }
      const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, left));
      if (std::fwrite(p, 1, k, file_) != k) fail("write to");
      p += k;
      n -= k;
      left -= k;
    }
  };
  put(emit);
  finish();
  ++records_;
}

void UnformattedFile::write_record(const RecordLayout& layout) {
  write_framed(layout.bytes(), [&](auto& emit) { serialise(layout, emit); });
}

void UnformattedFile::write_record(std::span<const unsigned char> payload) {
  write_framed(payload.size(), [&](auto& emit) { emit(payload.data(), payload.size()); });
}

// Adds up the payload of the next record across its subrecords and goes back to where it began,
// which must be the start of a record. If a frame does not hold, it throws through bad_record and
// the position stays where the check failed.
std::uint64_t UnformattedFile::scan_length(const std::string& label) {
  if (file_ == nullptr) fail("read from closed");
  if (writing_) {
    std::fflush(file_);
    // Changing from writing to reading needs a flush or a positioning call. The position remains
    // the end of the file, so without a rewind the read that follows finds no record.
    std::fseek(file_, 0, SEEK_CUR);
    writing_ = false;
  }
  const long start = std::ftell(file_);
  std::uint64_t total = 0;
  bool more = true;
  bool first = true;
  while (more) {
    std::int32_t head = 0;
    if (!read_marker(head)) {
      bad_record(label, first ? "a further record" : "the rest of a continued record", "the end of the file");
    }
    // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::uint64_t length = static_cast<std::uint64_t>(head < 0 ? -static_cast<std::int64_t>(head) : head);
    more = head < 0;
    // Seeking beyond the end of a file succeeds, so a payload cut short is noticed by the trailing
    // length that cannot be read.
    if (std::fseek(file_, static_cast<long>(length), SEEK_CUR) != 0) fail("read");
    std::int32_t tail = 0;
    if (!read_marker(tail) || static_cast<std::uint64_t>(tail < 0 ? -static_cast<std::int64_t>(tail) : tail) != length) {
      bad_record(label, "a record framed by equal lengths", "a damaged or incomplete record");
    }
    total += length;
    first = false;
  }
  std::fseek(file_, start, SEEK_SET);
  return total;
}

// Walks the frames as scan_length does, but damage or the end of the file just ends the list; a
// read error still goes to fail. A count of zero or less gives an empty list.
std::vector<std::uint64_t> UnformattedFile::record_lengths_ahead(int count) {
  if (file_ == nullptr) fail("read from closed");
  // After a write the position is the end of the file, so nothing lies ahead.
  if (writing_) return {};
  const long start = std::ftell(file_);
  std::vector<std::uint64_t> lengths;
  bool whole = true;
  while (whole && static_cast<int>(lengths.size()) < count) {
    std::uint64_t total = 0;
    for (bool more = true; more && whole;) {
      std::int32_t head = 0;
      std::int32_t tail = 0;
      whole = read_marker(head);
      const std::int64_t length = head < 0 ? -static_cast<std::int64_t>(head) : head;
      whole = whole && std::fseek(file_, static_cast<long>(length), SEEK_CUR) == 0 && read_marker(tail) &&
              (tail < 0 ? -static_cast<std::int64_t>(tail) : tail) == length;
      more = head < 0;
      total += static_cast<std::uint64_t>(length);
    }
    // A record that breaks off part-way adds no length, not even for its whole subrecords.
    if (whole) lengths.push_back(total);
  }
  // Running into the end sets the stream's end-of-file mark, which must not outlive this look
  // ahead.
  std::clearerr(file_);
  std::fseek(file_, start, SEEK_SET);
  return lengths;
}

// When the length is refused, scan_length has already gone back, so the file still stands at the
// start of the record and the variables are unchanged.
void UnformattedFile::read_record(const RecordLayout& layout, const std::string& label, Length length) {
  const std::uint64_t total = scan_length(label);
  const bool accepted = total == layout.bytes() || (length == Length::AtLeast && total > layout.bytes());
  if (!accepted) {
    bad_record(label, std::string("a record of ") + (length == Length::AtLeast ? "at least " : "") +
                          std::to_string(layout.bytes()) + " bytes",
               "a record of " + std::to_string(total) + " bytes (a file written with other dimensions or options?)");
  }
  // Stream the payload across subrecords into the variables; `out` null
  // passes over bytes (the tail of a longer record).
  std::uint64_t left = 0;
  // `left` counts the payload bytes remaining in the current subrecord and lasts between calls, so
  // an item may straddle two subrecords: with 3 bytes left, an 8-byte real takes 3 from this one
  // and 5 from the next. The results of read_marker are not looked at because scan_length has just
  // read the same lengths.
  auto fetch = [&](unsigned char* out, std::uint64_t n) {
    while (n > 0) {
      if (left == 0) {
        std::int32_t head = 0;
        read_marker(head);
        left = static_cast<std::uint64_t>(head < 0 ? -static_cast<std::int64_t>(head) : head);
        if (left == 0) continue;
      }
      const std::uint64_t k = std::min<std::uint64_t>(n, left);
      if (out != nullptr) {
        if (std::fread(out, 1, static_cast<std::size_t>(k), file_) != k) fail("read");
        out += k;
      } else if (std::fseek(file_, static_cast<long>(k), SEEK_CUR) != 0) {
        fail("read");
      }
      n -= k;
      left -= k;
      // The trailing length is taken with the last payload byte, so after the final fetch the file
      // stands at the next record.
      if (left == 0) {
        std::int32_t tail = 0;
        read_marker(tail);
      }
    }
  };
  unsigned char b[8];
  for (const auto& e : layout.entries()) {
    // Null data reaches fetch as a null `out`, so zeros that stand for no variable are skipped,
    // whatever the file holds there.
    if (e.data == nullptr || moves_as_block(e)) {
      fetch(static_cast<unsigned char*>(e.data), e.count * RecordLayout::size_of(e.kind));
      continue;
    }
    for (std::size_t i = 0; i < e.count; ++i) {
      switch (e.kind) {
        case RecordLayout::Kind::Int:
          fetch(b, 4);
          static_cast<q5::Int*>(e.data)[i] = static_cast<q5::Int>(static_cast<std::uint32_t>(load_le(b, 4)));
          break;
        case RecordLayout::Kind::Logical:
          fetch(b, 4);
          // Only the lowest bit counts, so both 1 and the -1 written by serialise read as true.
          static_cast<q5::Logical*>(e.data)[i] = (load_le(b, 4) & 1u) != 0;
          break;
        case RecordLayout::Kind::Real:
          fetch(b, 8);
          static_cast<q5::Real*>(e.data)[i] = std::bit_cast<double>(load_le(b, 8));
          break;
        case RecordLayout::Kind::Int64:
          fetch(b, 8);
          static_cast<std::int64_t*>(e.data)[i] = static_cast<std::int64_t>(load_le(b, 8));
          break;
      }
    }
  }
  // Cannot go below zero, because a record shorter than the layout was refused above; with
  // Length::Exact it is 0 and fetch does nothing.
  fetch(nullptr, total - layout.bytes());
  // For an empty record fetch never read a length, so its two zero lengths are passed over here;
  // otherwise the next read would start inside this frame.
  if (total == 0) {
    std::int32_t m = 0;
    read_marker(m);
    read_marker(m);
  }
  ++records_;
}

// Looks one byte ahead and puts it back, so the position does not move. Any leftover byte counts
// as a further record, even if no whole frame follows.
bool UnformattedFile::at_end() {
  if (file_ == nullptr) fail("read from closed");
  if (writing_) return true;
  const int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) fail("read");
    // The end-of-file mark is cleared so that it does not linger on the stream after a mere
    // question.
    std::clearerr(file_);
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

// The in-memory counterpart of reading through a layout: `at` moves by the file size of each item,
// including entries without data, and the length check up front keeps it inside the payload.
void unpack_record(const RecordLayout& layout, std::span<const unsigned char> payload) {
  if (payload.size() != layout.bytes()) {
    throw q5::RunStop("A stored record of " + std::to_string(payload.size()) + " bytes does not hold " +
                      std::to_string(layout.bytes()) + " bytes");
  }
  const unsigned char* at = payload.data();
  for (const auto& e : layout.entries()) {
    if (e.data == nullptr) {
      at += e.count * RecordLayout::size_of(e.kind);
      continue;
    }
    if (moves_as_block(e)) {
      const std::size_t bytes = e.count * RecordLayout::size_of(e.kind);
      // memcpy has no demands on alignment, and the payload gives none for its numbers.
      std::memcpy(e.data, at, bytes);
      at += bytes;
      continue;
    }
    for (std::size_t i = 0; i < e.count; ++i) {
      switch (e.kind) {
        case RecordLayout::Kind::Int:
          static_cast<q5::Int*>(e.data)[i] = static_cast<q5::Int>(static_cast<std::uint32_t>(load_le(at, 4)));
          at += 4;
          break;
        case RecordLayout::Kind::Logical:
          static_cast<q5::Logical*>(e.data)[i] = (load_le(at, 4) & 1u) != 0;
          at += 4;
          break;
        case RecordLayout::Kind::Real:
          static_cast<q5::Real*>(e.data)[i] = std::bit_cast<double>(load_le(at, 8));
          at += 8;
          break;
        case RecordLayout::Kind::Int64:
          static_cast<std::int64_t*>(e.data)[i] = static_cast<std::int64_t>(load_le(at, 8));
          at += 8;
          break;
      }
    }
  }
}

// Joins the payloads of all subrecords without their lengths, which is the form unpack_record
// takes. The loop runs at least once, so an empty record needs no special case for its two
// lengths.
std::vector<unsigned char> UnformattedFile::read_record(const std::string& label) {
  const std::uint64_t total = scan_length(label);
  std::vector<unsigned char> out(static_cast<std::size_t>(total));
  std::size_t at = 0;
  bool more = true;
  while (more) {
    std::int32_t head = 0;
    read_marker(head);
    const std::size_t length = static_cast<std::size_t>(head < 0 ? -static_cast<std::int64_t>(head) : head);
    more = head < 0;
    if (length > 0 && std::fread(out.data() + at, 1, length, file_) != length) fail("read");
    at += length;
    std::int32_t tail = 0;
    read_marker(tail);
  }
  ++records_;
  return out;
}

// Clearing writing_ matters as much as the seek: a write straight after it then cuts the file at
// position 0 and starts it anew, while a read finds the first record.
void UnformattedFile::rewind() {
  if (file_ == nullptr) fail("rewind closed");
  std::fflush(file_);
  std::fseek(file_, 0, SEEK_SET);
  writing_ = false;
  records_ = 0;
}

// Does nothing on a closed file; a failure to pass on the buffered bytes goes to fail.
void UnformattedFile::flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) fail("write to");
}

// May be called again without effect. file_ is cleared before fclose because the stream is gone
// even when closing fails, and the destructor must not close it a second time.
void UnformattedFile::close() {
  if (file_ == nullptr) return;
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) fail("close");
}

}  // namespace q5::io
