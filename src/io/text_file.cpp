#include "io/text_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/run_stop.hpp"

namespace q5::io {

namespace {
constexpr std::size_t kStreamBuffer = 1 << 16;

// After a write that failed part-way (a full disk, the file-size limit): the
// part of a line it left at the end of the file goes, so that the file ends
// with its last whole line. What cannot be read back is left as it stands.
void drop_cut_tail(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
  char chunk[4096];
  off_t end = st.st_size;
  while (end > 0) {
    const off_t begin = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
    const auto count = static_cast<std::size_t>(end - begin);
    if (pread(fd, chunk, count, begin) != static_cast<ssize_t>(count)) return;
    for (std::size_t i = count; i > 0; --i) {
      if (chunk[i - 1] == '\n') {
        const off_t whole = begin + static_cast<off_t>(i);
        if (whole < st.st_size && ftruncate(fd, whole) != 0) return;
        return;
      }
    }
    end = begin;
  }
  if (ftruncate(fd, 0) != 0) return;  // not one whole line
}
}  // namespace

TextFile::TextFile(const std::string& path, Access access, bool at_end) : name_(path) {
  writable_ = access == Access::ReadWrite;
  file_ = std::fopen(path.c_str(), writable_ ? "r+b" : "rb");
  if (file_ == nullptr) fail("open");
  std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
  if (at_end) {
    if (std::fseek(file_, 0, SEEK_END) != 0) fail("position");
    // The line count of a file opened at its end is not known; it counts
    // from there.
  }
}

TextFile::~TextFile() {
  if (file_ != nullptr) std::fclose(file_);
  std::free(read_buffer_);
}

void TextFile::fail(const std::string& what) const {
  q5::stop_on_file_failure(what, name_, errno);
}

void TextFile::fail_write() const {
  const int err = errno;
  if (file_ != nullptr) drop_cut_tail(fileno(file_));
  errno = err;
  fail("write");
}

void TextFile::prepare_write() {
  if (file_ == nullptr) fail("write to closed");
  if (!writable_) {
    errno = 0;
    fail("write to read-only");
  }
  if (writing_) return;
  // A write inside the file ends the file after the written line.
  const long pos = std::ftell(file_);
  if (pos < 0) fail("position in");
  struct stat st {};
  if (fstat(fileno(file_), &st) != 0) fail("inspect");
  if (pos < st.st_size) {
    std::fflush(file_);
    if (ftruncate(fileno(file_), pos) != 0) fail("truncate");
  }
  if (std::fseek(file_, pos, SEEK_SET) != 0) fail("position in");
  if (pos > 0) drop_cut_last_line(pos);
  writing_ = true;
}

void TextFile::drop_cut_last_line(long pos) {
  // A last line without its end of line is the part of a line that a run
  // killed while writing it left behind: it goes before a new line follows,
  // so that no fragment stands between the lines.
  char last = '\n';
  if (std::fseek(file_, pos - 1, SEEK_SET) != 0 || std::fread(&last, 1, 1, file_) != 1) fail("read");
  if (last == '\n') {
    if (std::fseek(file_, pos, SEEK_SET) != 0) fail("position in");
    return;
  }
  if (std::fseek(file_, pos, SEEK_SET) != 0) fail("position in");
  backspace();
  const long start = std::ftell(file_);
  if (start < 0) fail("position in");
  std::fflush(file_);
  if (ftruncate(fileno(file_), start) != 0) fail("truncate");
  if (std::fseek(file_, start, SEEK_SET) != 0) fail("position in");
}

void TextFile::prepare_read() {
  if (file_ == nullptr) fail("read from closed");
  if (writing_) {
    if (std::fflush(file_) != 0) fail("write");
    std::fseek(file_, 0, SEEK_CUR);
    writing_ = false;
  }
}

bool TextFile::read_line(std::string& out) {
  prepare_read();
  errno = 0;
  const ssize_t n = getline(&read_buffer_, &read_capacity_, file_);
  if (n < 0) {
    if (std::ferror(file_)) fail("read");
    out.clear();
    return false;
  }
  std::size_t len = static_cast<std::size_t>(n);
  if (len > 0 && read_buffer_[len - 1] == '\n') --len;
  if (len > 0 && read_buffer_[len - 1] == '\r') --len;
  // An editor's UTF-8 byte-order mark before the first line is not text of
  // the file: column 1 (the "$" of the comma form) follows it.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t first = 0;
  if (line_number_ == 0 && std::string_view(read_buffer_, len).starts_with(kByteOrderMark)) first = kByteOrderMark.size();
  out.assign(read_buffer_ + first, len - first);
  ++line_number_;
  return true;
}

void TextFile::write_line(std::string_view line) {
  prepare_write();
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) fail_write();
  ++line_number_;
}

void TextFile::rewind() {
  prepare_read();
  if (std::fseek(file_, 0, SEEK_SET) != 0) fail("rewind");
  line_number_ = 0;
}

void TextFile::backspace() {
  prepare_read();
  long pos = std::ftell(file_);
  if (pos < 0) fail("position in");
  if (pos == 0) return;  // at the first line already
  // Step over the end of the previous line, then search back for the end of
  // the line before it.
  long start = 0;
  char chunk[4096];
  long end = pos - 1;  // search [0, end): the byte at pos - 1 ends the previous line
  bool found = false;
  while (end > 0 && !found) {
    const long begin = end > static_cast<long>(sizeof chunk) ? end - static_cast<long>(sizeof chunk) : 0;
    const std::size_t count = static_cast<std::size_t>(end - begin);
    if (std::fseek(file_, begin, SEEK_SET) != 0 || std::fread(chunk, 1, count, file_) != count) fail("backspace in");
    for (long i = static_cast<long>(count) - 1; i >= 0; --i) {
      if (chunk[i] == '\n') {
        start = begin + i + 1;
        found = true;
        break;
      }
    }
    end = begin;
  }
  if (std::fseek(file_, start, SEEK_SET) != 0) fail("backspace in");
  if (line_number_ > 0) --line_number_;
}

void TextFile::flush() {
  // Only written lines wait in the buffer; a file being read has none.
  if (file_ != nullptr && writing_ && std::fflush(file_) != 0) fail_write();
}

void TextFile::close() {
  if (file_ == nullptr) return;
  // The lines still in the buffer go first, so that a write they fail
  // leaves no part of a line behind.
  int flush_error = 0;
  if (writing_ && std::fflush(file_) != 0) {
    flush_error = errno;
    drop_cut_tail(fileno(file_));
  }
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0 || flush_error != 0) {
    if (flush_error != 0) errno = flush_error;
    errno = errno ? errno : EIO;
    fail("close");
  }
}

}  // namespace q5::io
