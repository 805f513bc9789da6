// A run and its restarted twin in the test's scratch folders: the control
// file switched to write one dated restart file and to read one, the files'
// bytes and lines, and the state of a restart file in a comparable form.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/support/example_case.hpp"
#include "input/input.hpp"
#include "input/restart_input.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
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
