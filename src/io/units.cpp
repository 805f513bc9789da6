#include "io/units.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "io/input_error.hpp"
#include "core/run_stop.hpp"

namespace q5::io {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannot(const std::string& what, const std::string& path) {
  q5::stop_on_file_failure(what, path, errno);
}

void create_empty(const std::string& path) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) cannot("create", path);
  std::fclose(f);
}

// The name of a kind of file, in the words of a message.
std::string kind_name(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO (named pipe)";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::character:
      return "a character device";
    default:
      return "something that is not a file";
  }
}

// What stands under `path` when it is no regular file, in the words of a
// message: a FIFO or a loop of symbolic links is no more "no such file" than
// a directory is.
std::string what_stands_at(const std::string& path) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (ec || link.type() == fs::file_type::not_found) return "no such file";
  std::string prefix;
  fs::file_status target = link;
  if (link.type() == fs::file_type::symlink) {
    target = fs::status(path, ec);
    if (ec && ec.value() == ELOOP) return "a loop of symbolic links";
    if (ec || target.type() == fs::file_type::not_found) return "a symbolic link to a missing file";
    prefix = "a symbolic link to ";
  }
  return prefix + kind_name(target.type());
}

}  // namespace

std::string file_identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    return "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  }
  // Not there yet: the same path once "." and ".." steps and the links of
  // the folders that do exist are resolved.
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (!ec) {
    const fs::path normal = fs::weakly_canonical(absolute, ec);
    if (!ec) return "path " + normal.string();
  }
  return "name " + fs::path(path).lexically_normal().string();
}

bool same_file(const std::string& a, const std::string& b) { return file_identity(a) == file_identity(b); }

std::string unwritable_kind(const std::string& path) {
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  if (ec) return {};  // nothing there (or a loop of links, which the open reports)
  switch (target.type()) {
    case fs::file_type::directory:
    case fs::file_type::fifo:
    case fs::file_type::socket:
    case fs::file_type::block:
      return what_stands_at(path);
    default:
      return {};
  }
}

Units::~Units() { close_all(); }

bool Units::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

Units::Open& Units::prepare(int unit, const std::string& path_in, Status status, bool read_only_allowed,
                            bool& writable) {
  if (is_open(unit)) close(unit);
  std::string path = path_in;
  if (status == Status::Scratch) {
    path = "q5_scratch_" + std::to_string(getpid()) + "_" + std::to_string(unit) + "_" +
           std::to_string(++scratch_count_) + ".tmp";
  }
  if (path.empty()) {
    q5::InputErrorInfo info;
    info.file = path;
    info.expected = "a file name for unit " + std::to_string(unit);
    info.found = "an empty name";
    throw q5::InputError(info);
  }
  const bool present = exists(path);
  // A FIFO would hold the open until a reader comes; a directory, a socket
  // or a disk cannot take the lines.
  if (status != Status::Old && status != Status::Scratch) {
    const std::string kind = unwritable_kind(path);
    if (!kind.empty()) {
      q5::stop_on_file_failure("Cannot write to file \"" + path + "\": it is " + kind +
                               ", not a regular file or a character device such as /dev/null");
    }
  }
  // One file, one unit.
  std::string identity = present ? file_identity(path) : std::string();
  if (present) {
    if (const auto it = units_by_identity_.find(identity); it != units_by_identity_.end()) {
      q5::InputErrorInfo info;
      info.file = path;
      info.expected = "a file not yet open";
      info.found = "the file already open on unit " + std::to_string(it->second);
      throw q5::InputError(info);
    }
  }
  switch (status) {
    case Status::Old:
      if (!present) {
        q5::InputErrorInfo info;
        info.file = path;
        info.expected = "an existing file";
        info.found = what_stands_at(path);
        throw q5::InputError(info);
      }
      break;
    case Status::New:
      if (present) {
        q5::InputErrorInfo info;
        info.file = path;
        info.expected = "a new file";
        info.found = "a file of that name exists already";
        throw q5::InputError(info);
      }
      create_empty(path);
      break;
    case Status::Unknown:
      if (!present) create_empty(path);
      break;
    case Status::Replace:
    case Status::Scratch:
      create_empty(path);
      break;
  }
  writable = access(path.c_str(), W_OK) == 0;
  if (!writable && !read_only_allowed) cannot("write to", path);
  Open& open = files_[unit];
  open.path = path;
  open.scratch = status == Status::Scratch;
  // A regular file, now there, is found again by its identity.
  if (!present && exists(path)) identity = file_identity(path);
  if (!identity.empty()) {
    open.identity = identity;
    units_by_identity_[identity] = unit;
  }
  return open;
}

TextFile& Units::open_text(int unit, const std::string& path, Status status, Position position) {
  bool writable = false;
  Open& open = prepare(unit, path, status, status == Status::Old, writable);
  try {
    open.text = std::make_unique<TextFile>(open.path, writable ? TextFile::Access::ReadWrite : TextFile::Access::ReadOnly,
                                           position == Position::Append);
  } catch (...) {
    forget(unit);
    throw;
  }
  if (status == Status::Old && position != Position::Append) read_paths_.push_back(open.path);
  return *open.text;
}

UnformattedFile& Units::open_unformatted(int unit, const std::string& path, Status status, Position position) {
  bool writable = false;
  Open& open = prepare(unit, path, status, status == Status::Old, writable);
  try {
    open.unformatted = std::make_unique<UnformattedFile>(open.path, writable, position == Position::Append);
  } catch (...) {
    forget(unit);
    throw;
  }
  if (status == Status::Old && position != Position::Append) read_paths_.push_back(open.path);
  return *open.unformatted;
}

BinaryStream& Units::open_binary(int unit, const std::string& path, Status status, Position position) {
  bool writable = false;
  Open& open = prepare(unit, path, status, false, writable);
  try {
    if (status == Status::Unknown && position != Position::Append) {
      // A byte stream written again from its start ends after its last byte.
      create_empty(open.path);
    }
    open.binary = std::make_unique<BinaryStream>(open.path, position == Position::Append);
  } catch (...) {
    forget(unit);
    throw;
  }
  return *open.binary;
}

void Units::forget(int unit) {
  const auto it = files_.find(unit);
  if (it == files_.end()) return;
  if (!it->second.identity.empty()) units_by_identity_.erase(it->second.identity);
  files_.erase(it);
}

Units::Open& Units::find(int unit, const char* kind) {
  auto it = files_.find(unit);
  if (it == files_.end()) throw q5::RunStop("No file is open on unit " + std::to_string(unit));
  Open& open = it->second;
  const bool ok = (kind[0] == 't' && open.text) || (kind[0] == 'u' && open.unformatted) || (kind[0] == 'b' && open.binary);
  if (!ok) throw q5::RunStop("The file \"" + open.path + "\" on unit " + std::to_string(unit) + " is not a " + kind + " file");
  return open;
}

TextFile& Units::text(int unit) { return *find(unit, "text").text; }
UnformattedFile& Units::unformatted(int unit) { return *find(unit, "unformatted").unformatted; }
BinaryStream& Units::binary(int unit) { return *find(unit, "binary").binary; }

const std::string& Units::name(int unit) const {
  static const std::string none;
  auto it = files_.find(unit);
  return it == files_.end() ? none : it->second.path;
}

void Units::close(int unit, bool delete_file) {
  auto it = files_.find(unit);
  if (it == files_.end()) return;  // closing a unit that is not open does nothing
  Open open = std::move(it->second);
  files_.erase(it);
  if (!open.identity.empty()) units_by_identity_.erase(open.identity);
  if (open.text) open.text->close();
  if (open.unformatted) open.unformatted->close();
  if (open.binary) open.binary->close();
  if (delete_file || open.scratch) {
    std::error_code ec;
    fs::remove(open.path, ec);
  }
}

void Units::flush_all() {
  for (auto& [unit, open] : files_) {
    if (open.text) open.text->flush();
    if (open.unformatted) open.unformatted->flush();
    if (open.binary) open.binary->flush();
  }
}

void Units::close_all() noexcept {
  // Last unit first: the C library keeps its open files in a list with the
  // newest first and walks it to unlink each one it closes, so closing
  // thousands of files oldest first would take the square of their count.
  while (!files_.empty()) {
    const int unit = files_.rbegin()->first;
    try {
      close(unit);
    } catch (...) {
      forget(unit);  // on a stop path a file that cannot be closed is let go
    }
  }
}

}  // namespace q5::io
