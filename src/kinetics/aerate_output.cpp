#include "kinetics/aerate_output.hpp"

#include <string>
#include <vector>

#include "io/format.hpp"
#include "io/record_scan.hpp"
#include "io/units.hpp"
#include "kinetics/aerate.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int OPENING_LINES = 3;  // title, heading and the first data line
const io::DayField RECORD_DAY = io::DayField::columns(1, 9);

const char* const HEADING =
    "JDAY,INSTMASSRATE#1(KGO2/D),CUMMASS#1(KGO2),DOPROBE#1(MG/L),INSTMASSRATE#2(KGO2/D),CUMMASS#2(KGO2),"
    "DOPROBE#2(MG/L)";

std::string output_name(const Model& model) {
  return std::string(model.aeration_work.AERATION_OUTPUT_FILE_NAME.trimmed());
}

void write_heading(io::TextFile& file, int n) {
  for (const auto& line : aeration_heading(n)) file.write_line(line);
}

// Passes the opening lines; false when the file ends first.
bool pass_opening_lines(io::TextFile& file) {
  file.rewind();
  std::string line;
  for (int n = 0; n < OPENING_LINES; ++n) {
    if (!file.read_line(line)) return false;
  }
  return true;
}

// Reads the data lines up to the first dated after JDAY as the lines write
// it and steps back to it; at the end of the file stays there. The line of
// the restart day itself was written by the step that wrote the restart file
// and stays: the continued run's first line is that of its own first step.
void position_at_restart_day(io::TextFile& file, Real jday) {
  static const io::Format day_format("(F9.3)");
  Real last_kept = jday;
  io::read_day_field(day_format.record({jday}), RECORD_DAY, last_kept);
  std::string line;
  while (file.read_line(line)) {
    if (io::record_day(file, line, RECORD_DAY) > last_kept) {
      file.backspace();
      return;
    }
  }
}

}  // namespace

std::vector<std::string> aeration_heading(int n) {
  static const io::Format title("('OUTPUT FILE FOR AERATION INPUT WITH',I3,' INPUT(S).')");
  return {title.record({n}), HEADING};
}

void open_aeration_output(Model& model) {
  const auto& a = model.aeration_work;
  const int unit = AerationWork::AERATION_FILE_UNIT;
  if (!model.global.RESTART_IN) {
    write_heading(model.units.open_text(unit, output_name(model), io::Status::Replace), a.AERATION_INPUT_COUNT);
    return;
  }
  io::TextFile& file = model.units.open_text(unit, output_name(model), io::Status::Unknown, io::Position::Append);
  if (!pass_opening_lines(file)) {
    file.rewind();
    write_heading(file, a.AERATION_INPUT_COUNT);
    return;
  }
  position_at_restart_day(file, model.global.JDAY);
}

void AERATE_WRITE(Model& model) {
  const auto& a = model.aeration_work;
  if (!a.AERATION_CELL_MULTIPLIER.created()) return;
  static const io::Format line("(F9.3,1000(1X,E12.3,1X,E12.3,1X,F8.3))");
  const auto& DO = model.kinetic.DO_CONCENTRATION;
  const Int n_inputs = a.AERATION_INPUT_COUNT;
  std::vector<io::Item> items;
  items.reserve(static_cast<std::size_t>(1 + 3 * n_inputs));
  items.emplace_back(model.global.JDAY);
  for (Int n = 1; n <= n_inputs; ++n) {
    items.emplace_back(a.AERATION_INSTANT_MASS_RATE(n));
    items.emplace_back(a.AERATION_CUMULATIVE_MASS(n));
    items.emplace_back(DO(a.AERATION_PROBE_LAYER(n), a.AERATION_PROBE_SEGMENT(n)));
  }
  line.write(model.units.text(AerationWork::AERATION_FILE_UNIT), items);
}

}  // namespace q5
