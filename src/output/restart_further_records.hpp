// This program's own records of a restart file, after the last record of the
// restart table (restart_output.hpp): the state that a run carries from step
// to step and that the table has no place for, so that a run continued from
// the file goes on as the straight run would have.
//
// They follow record 21 as one layout record and the further records it
// names:
// - the layout record holds three integers: FURTHER_RECORDS_MARK, which
//   tells it from a record of another writer, FURTHER_RECORDS_LAYOUT (the
//   layout below) and the number of further records;
// - each further record holds its tag (an integer naming its content) and
//   then its items, every array whole in element order.
// Which further records a file holds follows from the switches of the run
// that wrote it, like records 19 and 20 of the table. Their arrays belong to
// components set up at different moments of the start-up, so each record is
// put back at one of two moments (FurtherRestartMoment): after the one-time
// set-up, or after the components' own set-ups at the end of the start-up.
//
// Uses core, io and state.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/array.hpp"
#include "io/unformatted_file.hpp"

namespace q5 {

class Model;

inline constexpr Int FURTHER_RECORDS_MARK = 0x51355246;  // the bytes "FR5Q"
inline constexpr Int FURTHER_RECORDS_LAYOUT = 1;

// Tags of the further records; a tag is never reused for other content.
enum FurtherTag : Int {
  FLOWS_LIGHT_AND_PLANTS = 1,
  SELECTIVE_WITHDRAWAL = 2,
  BLENDED_SELECTIVE_WITHDRAWAL = 3,
  AERATION = 4,
  ENVIRONMENTAL_PERFORMANCE_DEPTHS = 5,
  SEDIMENT_COMPONENT = 6,
  STRUCTURE_STATE = 7,
  PLANT_STATE = 8,
  GRID_AS_LAST_STEP_LEFT_IT = 9,
  PLANT_GROWTH_RATES = 10,
  ENVIRONMENTAL_PERFORMANCE_LAST_CALL = 11,
  RATES_OF_THE_LAST_KINETICS_UPDATE = 12,
  EPIPHYTON_PROCESS_RATES_OF_THE_LAST_STEP = 13,
};

enum class FurtherRestartMoment : std::uint8_t {
  AfterSetUp,            // after INIT: arrays of the control-input reader and the grid
  AfterComponentSetUps,  // after the selective-withdrawal, aeration and sediment set-ups
};

struct FurtherRestartRecord {
  Int tag = 0;
  std::string content;  // what it holds, for messages
  FurtherRestartMoment moment = FurtherRestartMoment::AfterSetUp;
  io::RecordLayout layout;  // the tag first, then the items
  // Added after files of this layout were first written: a file without it
  // starts what it holds afresh, with one q5.wrn line naming the file.
  bool added_later = false;
};

// The further records of a restart file of `model` as its switches give them,
// in file order, their layouts pointing into the model's arrays: build the
// list after the arrays exist and use it while they live.
class FurtherRestartRecords {
 public:
  explicit FurtherRestartRecords(Model& model);
  FurtherRestartRecords(const FurtherRestartRecords&) = delete;
  FurtherRestartRecords& operator=(const FurtherRestartRecords&) = delete;

  std::vector<FurtherRestartRecord>& records() { return records_; }

  // The layout record that names them.
  io::RecordLayout& layout_record() { return layout_record_; }

 private:
  std::vector<FurtherRestartRecord> records_;
  std::deque<Int> tags_;  // the tag items; a deque keeps their addresses
  Int mark_ = FURTHER_RECORDS_MARK;
  Int layout_ = FURTHER_RECORDS_LAYOUT;
  Int count_ = 0;
  io::RecordLayout layout_record_;
};

}  // namespace q5
