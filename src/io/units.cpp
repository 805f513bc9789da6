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
  const int err = errno;
  q5::stop_on_file_failure("Cannot " + what + " file \"" + path + "\"" + (err != 0 ? ": " + std::string(std::strerror(err)) : ""));
}

void create_empty(const std::string& path) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) cannot("create", path);
  std::fclose(f);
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
  switch (target.type()) {
    case fs::file_type::directory:
      return prefix + "a directory";
    case fs::file_type::fifo:
      return prefix + "a FIFO (named pipe)";
    case fs::file_type::socket:
      return prefix + "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return prefix + "a device";
    default:
      return prefix + "something that is not a file";
  }
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (a_exists != b_exists) return false;
  // Neither exists yet: the same path once "." and ".." steps and the
  // links of the folders that do exist are resolved.
  std::error_code ec_a;
  std::error_code ec_b;
  const fs::path na = fs::weakly_canonical(fs::absolute(a, ec_a), ec_a);
  const fs::path nb = fs::weakly_canonical(fs::absolute(b, ec_b), ec_b);
  if (ec_a || ec_b) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  return na == nb;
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
  // One file, one unit.
  if (present) {
    for (const auto& [u, open] : files_) {
      std::error_code ec;
      if (fs::equivalent(open.path, path, ec)) {
        q5::InputErrorInfo info;
        info.file = path;
        info.expected = "a file not yet open";
        info.found = "the file already open on unit " + std::to_string(u);
        throw q5::InputError(info);
      }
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
  return open;
}

TextFile& Units::open_text(int unit, const std::string& path, Status status, Position position) {
  bool writable = false;
  Open& open = prepare(unit, path, status, status == Status::Old, writable);
  try {
    open.text = std::make_unique<TextFile>(open.path, writable ? TextFile::Access::ReadWrite : TextFile::Access::ReadOnly,
                                           position == Position::Append);
  } catch (...) {
    files_.erase(unit);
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
    files_.erase(unit);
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
    files_.erase(unit);
    throw;
  }
  return *open.binary;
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
  while (!files_.empty()) {
    const int unit = files_.begin()->first;
    try {
      close(unit);
    } catch (...) {
      files_.erase(unit);  // on a stop path a file that cannot be closed is let go
    }
  }
}

}  // namespace q5::io
