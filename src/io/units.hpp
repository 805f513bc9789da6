// The registry of open files by unit number (one per model, not global).
//
//   open_text(unit, path, status, position)   a sequential text file
//   open_unformatted(unit, path, status, position)  framed binary records
//   open_binary(unit, path, status, position) a raw byte stream
//   text(unit), unformatted(unit), binary(unit)     the file open on a unit
//   close(unit, delete_file), close_all(), is_open(unit), exists(path)
//
// Status as in Fortran OPEN: Old (the file must exist, else q5::InputError
// naming it), New (the file must not exist yet), Unknown (an existing file is
// kept and written again from its first line, a missing one is created),
// Replace (an existing file is emptied), Scratch (a temporary file deleted
// on close). Position Append starts at the end of the file; AsIs and Rewind
// at its start. Opening a unit that is open closes its old file first; one
// file cannot be open on two units at once (q5::InputError). close_all()
// flushes and closes every file, may be called on a stop path and twice, and
// runs from the destructor. Failures to create or write end the run with
// q5::RunStop naming the file. An Old file that is missing or no regular file
// is refused naming what stands there (a directory, a FIFO, a loop of
// symbolic links, ...). A file to be written that stands as a FIFO, a
// socket, a directory or a block device stops the run (q5::RunStop naming it
// and what it is) before anything opens it: an open of a FIFO for writing
// would wait for a reader for ever. A character device such as /dev/null may be
// written. The files opened Old to be read (not appended to) are kept in
// read_paths(), in the order opened, closed ones included. The open files are
// found by their identity (file_identity) in a hashed table, so that opening
// thousands of files costs no more than opening them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/binary_stream.hpp"
#include "io/text_file.hpp"
#include "io/unformatted_file.hpp"

namespace q5::io {

enum class Status { Old, New, Unknown, Replace, Scratch };
enum class Position { AsIs, Append, Rewind };

class Units {
 public:
  Units() = default;
  ~Units();
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;

  TextFile& open_text(int unit, const std::string& path, Status status, Position position = Position::AsIs);
  UnformattedFile& open_unformatted(int unit, const std::string& path, Status status,
                                    Position position = Position::AsIs);
  BinaryStream& open_binary(int unit, const std::string& path, Status status, Position position = Position::AsIs);

  bool is_open(int unit) const { return files_.count(unit) != 0; }
  TextFile& text(int unit);
  UnformattedFile& unformatted(int unit);
  BinaryStream& binary(int unit);
  // The name of the file open on `unit` (for messages).
  const std::string& name(int unit) const;

  void close(int unit, bool delete_file = false);
  void close_all() noexcept;
  void flush_all();

  static bool exists(const std::string& path);

  // Every file opened so far to be read (status Old, not for appending).
  const std::vector<std::string>& read_paths() const { return read_paths_; }

 private:
  struct Open {
    std::string path;
    bool scratch = false;
    std::unique_ptr<TextFile> text;
    std::unique_ptr<UnformattedFile> unformatted;
    std::unique_ptr<BinaryStream> binary;
    std::string identity;  // file_identity of a regular file, else empty
  };
  // Prepares the file on disk as the status asks and returns whether it may
  // be written; registers the unit.
  Open& prepare(int unit, const std::string& path, Status status, bool read_only_allowed, bool& writable);
  Open& find(int unit, const char* kind);
  // Drops the unit's entry without closing its file.
  void forget(int unit);

  std::map<int, Open> files_;
  std::unordered_map<std::string, int> units_by_identity_;  // the open regular files
  std::vector<std::string> read_paths_;
  int scratch_count_ = 0;
};

// A key that two paths share exactly when they name one file: the device and
// inode of a file that exists, else its absolute path with "." and ".." steps
// and the links of the folders that exist resolved. Computed once per path,
// it lets many paths be compared through a hashed set.
std::string file_identity(const std::string& path);

// True when the two paths name one file (their identities are equal).
bool same_file(const std::string& a, const std::string& b);

// What stands under `path` when it is not a file that may be written: "a FIFO
// (named pipe)", "a socket", "a directory", "a block device", or a symbolic
// link to one of them; empty for a regular file, a character device or
// nothing at all.
std::string unwritable_kind(const std::string& path);

}  // namespace q5::io
