/*
 * Takes in the records after the restart table in two stages. read_further_records keeps them as
 * raw bytes, because the arrays they belong to may not be set up yet; take_further_restart_records
 * is then called once for each moment of the set-up and unpacks the records due at it. The two
 * share the payload list and the read flag in rstart: each payload taken is erased, so whatever is
 * left at the last moment has no owner and stops the run.
 */
#include "input/restart_further_input.hpp"

#include <algorithm>
#include <string>

#include "input/restart_checks.hpp"
#include "io/input_error.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr std::size_t TAG_BYTES = 4;

// The tag is the first four bytes of a payload, lowest byte first: 7, 1, 0, 0 gives 7 + 256 = 263.
// A payload too short to hold one counts as tag 0.
Int tag_of(const std::vector<unsigned char>& payload) {
  if (payload.size() < TAG_BYTES) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < TAG_BYTES; ++i) v |= static_cast<std::uint32_t>(payload[i]) << (8 * i);
  return static_cast<Int>(v);
}

std::string file_name(const Model& model) { return std::string(model.namesc.RESTART_IN_FILE_NAME.trimmed()); }

// Writes a warning and returns, so the run goes on; refuse below ends the read with an exception
// instead.
void starts_afresh(Model& model, const std::string& why) {
  write_warning(model, "Restart file \"" + file_name(model) + "\" " + why +
                           ": what only its further records hold (tower ports and shares, light extinction, plant"
                           " volumes, aeration totals, sediment beds and bubbles) starts afresh");
}

[[noreturn]] void refuse(const Model& model, int record, const std::string& place, const std::string& expected,
                         const std::string& found) {
  InputErrorInfo info;
  info.file = file_name(model);
  info.line = record;
  info.place = place;
  info.expected = expected;
  info.found = found;
  throw InputError(info);
}

}  // namespace

void read_further_records(Model& model, io::UnformattedFile& in, int table_records) {
  auto& rs = model.rstart;
  // Cleared first, so that each early return below leaves the later stage nothing to do.
  rs.FURTHER_RECORDS_READ = false;
  rs.FURTHER_RECORD_PAYLOADS.clear();
  if (in.at_end()) {
    starts_afresh(model, "ends after record " + std::to_string(table_records));
    return;
  }
  const int layout_position = table_records + 1;
  const std::string label = "record " + std::to_string(layout_position) + " (layout of the further records)";
  const auto layout = in.read_record(label);
  Int words[3] = {0, 0, 0};
  // A record of another length is not unpacked; the words keep their zeros and go through the mark
  // test like read ones.
  if (layout.size() == sizeof(words)) {
    io::RecordLayout items;
    items.add(words[0]).add(words[1]).add(words[2]);
    io::unpack_record(items, layout);
  }
  if (words[0] != FURTHER_RECORDS_MARK) {
    starts_afresh(model, "holds a record after record " + std::to_string(table_records) +
                             " that is no layout record of this program");
    return;
  }
  if (words[1] != FURTHER_RECORDS_LAYOUT) {
    starts_afresh(model, "holds further records of layout " + std::to_string(words[1]) + ", not of layout " +
                             std::to_string(FURTHER_RECORDS_LAYOUT));
    return;
  }
  // With 21 table records the layout is record 22 and further record n is record 22 + n. A count
  // of 0 reads nothing, yet the flag is still set, so records this run expects are then looked for
  // and missed.
  for (Int n = 1; n <= words[2]; ++n) {
    rs.FURTHER_RECORD_PAYLOADS.push_back(
        in.read_record("record " + std::to_string(layout_position + n) + " (further record " + std::to_string(n) + ")"));
  }
  rs.FURTHER_RECORDS_READ = true;
}

void take_further_restart_records(Model& model, FurtherRestartMoment moment) {
  auto& rs = model.rstart;
  if (!model.global.RESTART_IN || !rs.FURTHER_RECORDS_READ) return;
  auto& payloads = rs.FURTHER_RECORD_PAYLOADS;
  FurtherRestartRecords further(model);
  for (auto& r : further.records()) {
    if (r.moment != moment) continue;
    const std::string place = "further record " + std::to_string(r.tag) + " (" + r.content + ")";
    // Found by tag and not by position, so the order of the records in the file does not matter.
    const auto held = std::find_if(payloads.begin(), payloads.end(), [&](const auto& p) { return tag_of(p) == r.tag; });
    if (held == payloads.end() && r.added_later) {
      write_warning(model, "Restart file \"" + file_name(model) + "\" holds no " + place +
                               ", written by an earlier version: its state starts afresh");
      continue;
    }
    if (held == payloads.end()) {
      refuse(model, 0, place, "a further record of " + r.content, "none (a file written with other options?)");
    }
    // The length must match exactly, unlike in the table, where a longer record is accepted.
    if (held->size() != r.layout.bytes()) {
      refuse(model, 0, place, "a record of " + std::to_string(r.layout.bytes()) + " bytes",
             "a record of " + std::to_string(held->size()) +
                 " bytes (a file written with other dimensions or options?)");
    }
    // Must come before the unpacking, which overwrites these integers in the model; the check
    // compares the restored ones with them.
    const auto run_values = integer_values(r.layout);
    io::unpack_record(r.layout, *held);
    // Erasing makes the iterator invalid, so the payload has to be unpacked by now.
    payloads.erase(held);
    check_further_restart_record(model, file_name(model), r.layout, r.tag, run_values, place);
  }
  // The last moment: every further record of the file has found its place.
  if (moment == FurtherRestartMoment::AfterComponentSetUps && !payloads.empty()) {
    refuse(model, 0, "further record " + std::to_string(tag_of(payloads.front())),
           "only the further records of this run's options",
           "a further record it has no place for (a file written with other options?)");
  }
}

}  // namespace q5
