// A sequential text file: lines read and written one at a time.
//
//   read_line(out)  next line without its end of line; a trailing CR is
//                   dropped (CR LF input); false at the end of the file.
//   write_line(s)   writes s and "\n". A write at a position inside the file
//                   (after rewind, reading or backspace) makes that line the
//                   last one: the old lines from there on are cut off. A file
//                   that receives no line keeps its old lines. A write after a
//                   last line without its end of line (a line cut by a killed
//                   run) drops that fragment first.
//   rewind()        back to the first line.
//   backspace()     back to the start of the line read or written last.
//   line_number()   lines passed so far (the number of the line read or
//                   written last).
//
// The reposition pattern for continuing output after a restart: open for
// appending, rewind, read to a line or to the end of the file, backspace to
// the remembered line, and let the next write cut the file there.
//
// Files are opened through Units (units.hpp). A failure to create, read or
// write a file ends the run with q5::RunStop naming the file; a write that
// fails part-way (a full disk, the file-size limit), also when the buffer is
// flushed at the close, first drops the part of a line it left, so the file
// ends with its last whole line. A missing file opened as existing is a
// q5::InputError.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace q5::io {

class TextFile {
 public:
  enum class Access { ReadOnly, ReadWrite };

  // Opens `path` for reading (and writing). The file must exist; Units
  // creates or empties it beforehand as its status says.
  TextFile(const std::string& path, Access access, bool at_end);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  bool read_line(std::string& out);
  void write_line(std::string_view line);
  void rewind();
  void backspace();
  void flush();
  void close();

  int line_number() const { return line_number_; }
  const std::string& name() const { return name_; }
  bool is_open() const { return file_ != nullptr; }

 private:
  [[noreturn]] void fail(const std::string& what) const;
  // A failed write of lines: the part of a line it left goes, then fail.
  [[noreturn]] void fail_write() const;
  void prepare_write();
  void drop_cut_last_line(long pos);
  void prepare_read();

  std::string name_;
  std::FILE* file_ = nullptr;
  bool writable_ = false;
  bool writing_ = false;  // the last operation was a write (the position is the end of the file)
  int line_number_ = 0;
  char* read_buffer_ = nullptr;
  std::size_t read_capacity_ = 0;
};

}  // namespace q5::io
