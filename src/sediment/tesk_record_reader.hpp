// One record of the component's input file after another: a label token,
// then the record's values, free-form over as many lines as they need (the
// list reader of the file layer). Lists and tables are created here with
// the count that sizes them, right before they are read. The reader keeps
// the line on which each record ended, for the checks that follow.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/array.hpp"
#include "io/list_reader.hpp"
#include "io/text_file.hpp"

namespace q5 {

class TeskRecordReader {
 public:
  static constexpr int kRecordCount = 168;

  explicit TeskRecordReader(io::TextFile& file) : file_(file), list_(file) {}

  // Passes over the heading lines: every line with a "$" in its first 256
  // columns; the first line without one is read again as record #1. An end
  // of the file here is an input error.
  void skip_header();

  template <class T>
  void scalar(int record, T& value) {
    start(record, "");
    list_.read({io::ListTarget::skip(), io::ListTarget(value)});
    finish(record);
  }

  // A list of `count` values, created with that count (empty for a count
  // below 1: the record is then its label alone).
  template <class T>
  void list(int record, Array<T, 1>& values, Int count) {
    values.create(count);
    start(record, "");
    targets_.assign(1, io::ListTarget::skip());
    for (Int k = 1; k <= count; ++k) targets_.emplace_back(values(k));
    list_.read(targets_);
    finish(record);
  }

  // A table (group, region) read one line per group, each holding the
  // group's values for all regions; no line at all without groups.
  void table(int record, Array<Real, 2>& values, Int groups, Int regions);

  // The line on which a record ended (0 when it was not read).
  int line_of(int record) const { return lines_[static_cast<std::size_t>(record)]; }
  const std::string& file_name() const { return file_.name(); }

 private:
  void start(int record, const std::string& detail) {
    list_.set_place("record #" + std::to_string(record) + detail);
  }
  void finish(int record) { lines_[static_cast<std::size_t>(record)] = file_.line_number(); }

  io::TextFile& file_;
  io::ListReader list_;
  std::vector<io::ListTarget> targets_;
  std::array<int, kRecordCount + 1> lines_{};
};

}  // namespace q5
