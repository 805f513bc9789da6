/*
 * Holds the input file as a list of lines per record and joins them in record order when text or
 * write is called. The constructor fills all the records, and a test then replaces those it is
 * about. A later set or set_lines replaces the whole record, so the last call counts.
 */
#include "support/tesk_input_writer.hpp"

#include <fstream>

namespace q5::testing {

namespace {
std::string label(int record) { return "#" + std::to_string(record); }
}  // namespace

TeskInputFile::TeskInputFile(int segments) {
  const std::string last = std::to_string(segments);
  // Must run first, as the calls below replace these defaults: record 17 stays "#17 17.5", while
  // 19 becomes "#19 0.19".
  for (int n = 1; n <= kRecords; ++n) set(n, std::to_string(n) + ".5");  // reals by default
  // Component switch and linked constituents.
  set(1, "T");
  for (int n = 2; n <= 10; ++n) set(n, std::to_string(n));
  // Bed model: one zone over the whole grid, constant rate.
  set(11, "F");
  set(12, "0.12");
  set(13, "1");
  set(14, "1");
  set(15, last);
  set(16, "0");
  set(18, "'zone 1.npt'");
  set(19, "0.19");
  set(20, "0.2");
  set(22, "F");
  set(23, "F");
  set(25, "1");
  set(28, "F");
  set(29, "T");
  set(30, "T");
  // Windows.
  set(31, "F");
  set(32, "1");
  set(33, "33");
  set(34, "34");
  set(37, "F");
  set(38, "T");
  // Initial conditions: one region.
  set(39, "1");
  set(40, "1");
  set(41, last);
  // Organic groups: off, none, one region each.
  set(57, "F");
  set(58, "0");
  set(59, "");
  set(60, "1");
  set(61, "1");
  set(62, last);
  // An empty list drops the record altogether, label included, whereas set(59, "") still writes
  // the line "#59".
  set_lines(63, {});
  set(64, "1");
  set(65, "1");
  set(66, last);
  set_lines(67, {});
  set_lines(68, {});
  // Parameters: one region.
  set(69, "1");
  set(70, "1");
  set(71, last);
  set(72, "0.4");
  set(73, "0.3");
  set(74, "0.4");
  set(75, "0.3");
  set(76, "0.4");
  set(77, "0.3");
  set(118, "0");
  set(131, "F");
  set(133, "F");
  set(136, "2");
  set(139, "F");
  set(143, "T");
  set(146, "F");
  set(147, "F");
  set(162, "F");
  set(163, "0");
  set(166, "F");
}

void TeskInputFile::set(int record, const std::string& values) {
  // The index is not checked: record must lie in 1 to kRecords. Slot 0 exists so that numbers
  // serve as indices, and text skips it.
  records_[static_cast<std::size_t>(record)] = {values.empty() ? label(record) : label(record) + " " + values};
}

void TeskInputFile::set_lines(int record, std::vector<std::string> lines) {
  records_[static_cast<std::size_t>(record)] = std::move(lines);
}

std::string TeskInputFile::text() const {
  std::string text;
  for (const auto& line : header_) text += line + "\n";
  // Records past last_record_ stay stored and are merely left out.
  for (int n = 1; n <= last_record_; ++n) {
    for (const auto& line : records_[static_cast<std::size_t>(n)]) text += line + "\n";
  }
  return text;
}

void TeskInputFile::write(const std::string& path) const {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text();
}

}  // namespace q5::testing
