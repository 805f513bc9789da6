// A run and its restarted twin in the test's scratch folders: the control
// file switched to write one dated restart file and to read one, the files'
// bytes and lines, and the state of a restart file in a comparable form.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/support/example_case.hpp"
#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "input/restart_further_input.hpp"
#include "input/restart_input.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "sediment/tesk_input.hpp"
#include "sediment/tesk_processes.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_mero.hpp"
#include "state/model.hpp"

namespace q5::testing {

inline std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// In the current folder's "q5_con.npt" (restart cards as the example has
// them): one dated restart file at `day` ("rso" + the day's whole part +
// ".opt").
inline void write_one_dated_restart_file(const std::string& day) {
  replace_once("q5_con.npt", "restart      OFF       0     OFF", "restart       ON       1     OFF");
  replace_once("q5_con.npt", "Card 117  restart output: dates (Julian)\n\n\n",
               "Card 117  restart output: dates (Julian)\n\ndates    " + day + "\n");
  replace_once("q5_con.npt", "Card 118  restart output: intervals (days)\n\n\n",
               "Card 118  restart output: intervals (days)\n\nfreq     100.000\n");
}

// After write_one_dated_restart_file: the run starts from `restart_file`.
inline void restart_from(const std::string& restart_file) {
  replace_once("q5_con.npt", "restart       ON       1     OFF", "restart       ON       1      ON");
  replace_once("q5_con.npt", "restart_input.npt", restart_file);
}

// The start-up of the program up to its first step, in this process: the
// control input and the sediment input, the restart read (from
// `restart_file` when `restart_in`), the one-time set-up with the further
// records of its moment, the set-ups of either selective withdrawal and of the
// sediment beds, and the further records of the last moment.
inline void start_as_program(Model& m, bool restart_in, const std::string& restart_file) {
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  TESK_Q5_INPUT(m);
  m.global.RESTART_IN = restart_in;
  m.global.JDAY = m.global.START_DAY;
  m.namesc.RESTART_IN_FILE_NAME = restart_file;
  read_restart_file(m);
  INIT(m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
  take_further_restart_records(m, FurtherRestartMoment::AfterSetUp);
  if (m.global.SELECTIVE_WITHDRAWAL_MODE == Word("      ON")) SELECTIVEINIT(m);
  if (m.global.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO")) SELECTIVEINITMERO(m);
  const auto& t = m.teskvars;
  if (t.TESK_ACTIVE && t.TESK_INPUT_PRESENT && t.TESK_BED_MODEL_ON) TESK_SEDIMENT_MODEL_INIT_ENTRY(m);
  take_further_restart_records(m, FurtherRestartMoment::AfterComponentSetUps);
}

struct RestartPoint {
  Real jday = 0.0;
  Int nit = 0;
  Int surface_layer = 0;          // KT of water body 1
  Int highest_surface_layer = 0;  // the smallest KTI of its segments
};

// The state of a restart file, read into a model of the case in `folder` and
// written again with the processor times and the next time-series day (the
// only values a restart changes on purpose) set to 0, followed by the
// further records as the file holds them.
inline std::string normalised_state(const std::filesystem::path& folder, const std::string& name,
                                    RestartPoint* point = nullptr) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);  // the control file of that folder
  auto m = std::make_unique<Model>();
  m->units.open_text(m->global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(*m);
  m->global.RESTART_IN = true;
  m->namesc.RESTART_IN_FILE_NAME = name;
  read_restart_file(*m);
  if (point != nullptr) {
    const auto& KTI = m->geomc.KTI;
    const Int first = m->geomc.US(m->geomc.WATER_BODY_FIRST_BRANCH(1));
    const Int last = m->geomc.DS(m->geomc.WATER_BODY_LAST_BRANCH(1));
    Int highest = KTI(first);
    for (Int i = first; i <= last; ++i) highest = std::min(highest, KTI(i));
    *point = {m->global.JDAY, m->global.NIT, m->geomc.WATER_BODY_SURFACE_LAYER(1), highest};
  }
  m->global.START_CPU_TIME = 0.0;
  m->global.ELAPSED_CPU_TIME = 0.0;
  m->main.NEXT_TIME_SERIES_OUTPUT_DAY = 0.0;
  RESTART_OUTPUT(*m, "normalised.opt");
  m->units.close_all();
  std::string bytes = bytes_of("normalised.opt");
  // Framed as the records of the file, so that records_of can tell them.
  for (const auto& payload : m->rstart.FURTHER_RECORD_PAYLOADS) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    const std::string frame{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                            static_cast<char>(n >> 24)};
    bytes += frame;
    bytes.append(payload.begin(), payload.end());
    bytes += frame;
  }
  fs::remove("normalised.opt");
  fs::current_path(previous);
  return bytes;
}

// Whether a line holds the clock of the run that wrote it.
inline bool clock_line(const std::string& line) {
  return line.starts_with(" Model run at ") || line.starts_with("Model run at ") ||
         line.starts_with(" Model restarted at ") || line.starts_with("Normal termination at ") ||
         line.starts_with("  Total CPU runtime");
}

// The lines of a snapshot listing without those that hold the clock of the
// run that wrote them.
inline std::vector<std::string> without_clock_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    if (!clock_line(line)) kept.push_back(line);
  }
  return kept;
}

// The lines with every clock line made the same.
inline std::vector<std::string> clock_lines_blanked(std::vector<std::string> lines) {
  for (auto& line : lines) {
    if (clock_line(line)) line = "(clock)";
  }
  return lines;
}

// Lines of a file whose rows begin with an F10.3 day, up to the last row
// dated at or before `day` as written.
inline std::size_t rows_through(const std::vector<std::string>& lines, std::size_t heading, Real day) {
  std::size_t n = heading;
  while (n < lines.size() && std::stod(lines[n].substr(0, 10)) <= day) ++n;
  return n;
}

// Every file of the straight run's folder but `not_compared` against the
// file of the restarted run's folder, continued from a restart file of day
// `restart_day`: the same bytes, but for the differences a restart makes on
// purpose. The time-series files and "wl.opt" are kept through the restart
// day and then get the row of the restart's first step, from which the
// restarted run's rows follow at the interval; the pages of the snapshot
// listing, and the heading lines of the other files ("Model run at"), carry
// the clock of the run that wrote them. Returns the number of files
// compared.
inline int expect_files_of_straight_run(const std::filesystem::path& straight, const std::filesystem::path& restarted,
                                        Real restart_day, const std::vector<std::string>& not_compared) {
  namespace fs = std::filesystem;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(straight)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::exists(restarted / name));
    if (!fs::exists(restarted / name)) continue;
    if (std::find(not_compared.begin(), not_compared.end(), name) != not_compared.end()) continue;
    const auto a = clock_lines_blanked(lines_of(straight / name));
    const auto b = clock_lines_blanked(lines_of(restarted / name));
    if (name.starts_with("time_series_") || name == "wl.opt") {
      const std::size_t heading = name == "wl.opt" ? 1 : 12;
      const Real day = std::round(restart_day * 1000.0) / 1000.0;
      const std::size_t kept = rows_through(a, heading, day);
      EXPECT_GT(kept, heading);
      EXPECT_GT(b.size(), kept);
      if (kept <= heading || b.size() <= kept || a.size() <= kept) continue;
      EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<long>(kept), b.begin()));
      EXPECT_GT(std::stod(b[kept].substr(0, 10)), day);
      EXPECT_LT(std::stod(b[kept].substr(0, 10)), std::stod(a[kept].substr(0, 10)));
    } else if (name.starts_with("snapshot_")) {
      EXPECT_EQ(without_clock_lines(lines_of(straight / name)), without_clock_lines(lines_of(restarted / name)));
    } else if (bytes_of(straight / name) != bytes_of(restarted / name)) {
      EXPECT_TRUE(a == b) << "differs in more than its clock lines";
    }
    ++compared;
  }
  return compared;
}

// The records of framed unformatted bytes (each record below 2 GB), whole.
inline std::vector<std::string> records_of(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    records.push_back(bytes.substr(at + 4, n));
    at += 8 + n;
  }
  return records;
}

}  // namespace q5::testing
