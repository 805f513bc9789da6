// Opening of the structure schedules: gate values (opening in m, or crest
// elevation in m for gates of type "     ZGT"), pipe flow factors from
// "dynpipe.npt" and pump settings from "dynpump"n".npt".
#include <array>
#include <string>
#include <vector>

#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "io/card_reader.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
constexpr std::string_view kSecondElevationKeyword = "EGT2ELEV";
constexpr std::string_view kPipeFileName = "dynpipe.npt";
constexpr int kFieldWidth = 8;        // second elevations after 8 ignored columns
constexpr int kFirstValueColumn = 9;

}  // namespace

// A gate whose schedule gives its crest elevation opens fully under the weir
// formula: opening and both opening exponents 1.
void set_gates_in_force(Model& model) {
  auto& st = model.structures;
  const auto& s = model.time_varying_data;
  for (Int jg = 1; jg <= model.global.GATE_COUNT; ++jg) {
    if (st.GATE_SCHEDULE_TYPE(jg) == "     ZGT") {
      st.GATE_CREST_ELEVATION(jg) = st.GATE_CREST_LAST_RECORD(jg) = s.GATE.NEXT(jg);
      st.GATE_OPENING(jg) = 1.0;
      st.GATE_FREE_FLOW_OPENING_EXPONENT(jg) = 1.0;
      st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(jg) = 1.0;
    } else {
      st.GATE_OPENING(jg) = st.GATE_OPENING_LAST_RECORD(jg) = s.GATE.NEXT(jg);
    }
  }
}

void read_gate_record(Model& model, Real& day, const std::string& place) {
  auto& s = model.time_varying_data;
  std::vector<Real*> values;
  for (Int jg = 1; jg <= model.global.GATE_COUNT; ++jg) values.push_back(&s.GATE.NEXT(jg));
  read_series_record(model, s.GATE.FILE_UNIT, false, RecordLayout::SingleLine, day, values, place);
}

void read_pump_record(Model& model, Int jp, const std::string& place) {
  auto& s = model.time_varying_data;
  std::array<Real*, PUMP_SETTING_COUNT> values{};
  for (Int setting = 1; setting <= PUMP_SETTING_COUNT; ++setting) values[setting - 1] = &s.PUMP.NEXT(setting, jp);
  read_series_record(model, s.PUMP.FILE_UNIT(jp), s.PUMP.COMMA_FORM(jp), RecordLayout::SingleLine, s.PUMP.NEXT_DAY(jp),
                     values, place);
}

// The gate file: line 2 may begin with "EGT2ELEV" and then carries a second
// elevation per gate (8 ignored columns, 8-column fields); the first record
// is line 4.
void open_gate_series(Model& model) {
  const auto& g = model.global;
  if (!model.logicc.GATES_PRESENT) return;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  s.GATE.FILE_UNIT = open_next_fixed_series_file(model, model.namesc.GATE_FILE_NAME.view());
  auto& file = model.units.text(s.GATE.FILE_UNIT);
  {
    io::CardReader cards(file);
    cards.set_place("gate file line 2");
    cards.skip_lines(1);
    cards.next_line();
    st.GATE_FILE_KEYWORD = cards.word_field(1);
  }
  if (st.GATE_FILE_KEYWORD == kSecondElevationKeyword) {
    file.rewind();
    io::CardReader cards(file);
    cards.set_place("second elevations of the gates (line 2)");
    cards.skip_lines(1);
    cards.next_line();
    for (Int jg = 1; jg <= g.GATE_COUNT; ++jg) {
      st.GATE_SECOND_ELEVATION(jg) = cards.real_field(kFirstValueColumn + kFieldWidth * (jg - 1), kFieldWidth);
    }
  }
  skip_series_lines(model, s.GATE.FILE_UNIT, 1, "header line 3");
  read_gate_record(model, s.GATE.LAST_DAY, record_place(1));
  set_gates_in_force(model);
  read_gate_record(model, s.GATE.NEXT_DAY, record_place(2));
}

// Pipe flow factors (-), one per pipe, when some pipe asks for them.
void open_pipe_series(Model& model) {
  const auto& g = model.global;
  if (!model.logicc.PIPES_PRESENT) return;
  auto& s = model.time_varying_data;
  s.DYNAMIC_PIPES_PRESENT = 0;
  for (Int jp = 1; jp <= g.PIPE_COUNT; ++jp) {
    if (model.structures.PIPE_DYNAMIC_OPTION(jp) == "      ON") {
      s.DYNAMIC_PIPES_PRESENT = 1;
      break;
    }
  }
  if (s.DYNAMIC_PIPES_PRESENT != 1) return;
  auto& factor = model.structures.PIPE_FLOW_FACTOR;
  s.PIPE.FILE_UNIT = open_next_fixed_series_file(model, kPipeFileName);
  skip_series_lines(model, s.PIPE.FILE_UNIT, 3, "header lines 1 to 3");
  std::vector<Real*> values;
  for (Int jp = 1; jp <= g.PIPE_COUNT; ++jp) values.push_back(&s.PIPE.NEXT(jp));
  read_series_record(model, s.PIPE.FILE_UNIT, false, RecordLayout::SingleLine, s.PIPE.NEXT_DAY, values,
                     record_place(1));
  for (Int jp = 1; jp <= g.PIPE_COUNT; ++jp) factor(jp) = s.PIPE.NEXT(jp);
  read_series_record(model, s.PIPE.FILE_UNIT, false, RecordLayout::SingleLine, s.PIPE.NEXT_DAY, values,
                     record_place(2));
}

// Pump settings: centre-line, switch-on and switch-off elevations (m) and
// discharge (m3/s), per pump whose option is on.
void open_pump_series(Model& model) {
  const auto& g = model.global;
  if (!model.logicc.PUMPS_PRESENT) return;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  for (Int jp = 1; jp <= g.PUMP_COUNT; ++jp) {
    if (!(st.PUMP_DYNAMIC_OPTION(jp) == "      ON")) continue;
    s.PUMP.FILE_UNIT(jp) =
        open_next_series_file(model, numbered_file_name("dynpump", jp, ".npt"), s.PUMP.COMMA_FORM(jp));
    read_pump_record(model, jp, record_place(1));
    st.PUMP_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::ELEVATION, jp);
    st.PUMP_ON_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::ON_ELEVATION, jp);
    st.PUMP_OFF_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::OFF_ELEVATION, jp);
    st.PUMP_DISCHARGE(jp) = s.PUMP.NEXT(PumpSetting::DISCHARGE, jp);
    read_pump_record(model, jp, record_place(2));
  }
}

}  // namespace q5::boundary
