// Test support: a writer of the sediment component's input file
// "Q5_TESK_Input.npt".
//
// Every record is one line "#<n> <values>", so each label names its record.
// The defaults give every numeric scalar a value made of its record number
// (record #n holds n, n + 0.5 or n / 100 where the kind needs it), so a
// reader that takes one record for another reads a wrong value; counts are
// 1, every region covers segments 1..`segments`, the class fractions are
// 0.4 and 0.3, and the logicals switch on only the component, the
// diagenesis and its output files.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace q5::testing {

class TeskInputFile {
 public:
  static constexpr int kRecords = 168;

  explicit TeskInputFile(int segments);

  // Record n as one line "#n values".
  void set(int record, const std::string& values);
  // Record n as the given lines, written as they stand (continuation
  // lines, one line per organic group, or none at all).
  void set_lines(int record, std::vector<std::string> lines);
  // Heading lines before record #1.
  void set_header(std::vector<std::string> lines) { header_ = std::move(lines); }
  // The file ends after record n.
  void end_after(int record) { last_record_ = record; }

  std::string text() const;
  void write(const std::string& path = "Q5_TESK_Input.npt") const;

 private:
  std::vector<std::string> header_;
  std::array<std::vector<std::string>, kRecords + 1> records_;
  int last_record_ = kRecords;
};

}  // namespace q5::testing
