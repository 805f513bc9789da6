// Test support for the boundary series: a small model (one water body, one
// branch of three computational segments, six layers) in a fresh working
// directory, with helpers that write series files in the fixed-column form.
#pragma once

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

// A field of 8 columns, right-justified.
inline std::string field8(const std::string& text) { return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text; }

// A fixed-column line from fields of 8 columns.
inline std::string fixed_line(std::initializer_list<std::string> fields) {
  std::string line;
  for (const auto& f : fields) line += field8(f);
  return line;
}

inline void write_file(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream out(name, std::ios::binary);
  for (const auto& line : lines) out << line << '\n';
}

// Three header lines and then the given record lines.
inline void write_series(const std::string& name, const std::vector<std::string>& records, bool comma = false) {
  std::vector<std::string> lines = {comma ? "$ series" : "series title", "header 2", "header 3"};
  lines.insert(lines.end(), records.begin(), records.end());
  write_file(name, lines);
}

// Counts before the state is created; the defaults give the smallest run.
struct BoundaryCounts {
  Int tributaries = 0;
  Int withdrawals = 0;
  Int gates = 0;
  Int pipes = 0;
  Int pumps = 0;
  Int structures = 1;
};

struct BoundaryCase {
  TempDir dir;
  Model model;

  explicit BoundaryCase(BoundaryCounts counts = BoundaryCounts()) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = 1;
    g.SEGMENT_COUNT = 5;
    g.LAYER_COUNT = 6;
    g.TRIBUTARY_COUNT = counts.tributaries;
    g.WITHDRAWAL_COUNT = counts.withdrawals;
    g.GATE_COUNT = counts.gates;
    g.PIPE_COUNT = counts.pipes;
    g.PUMP_COUNT = counts.pumps;
    g.STRUCTURE_COUNT = counts.structures;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);
    // Outlet tables of the set-up.
    if (!model.structures.QSTR.created()) model.structures.QSTR.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    if (!model.structures.STRUCTURE_ELEVATION.created()) {
      model.structures.STRUCTURE_ELEVATION.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    }
    auto& geom = model.geomc;
    geom.WATER_BODY_FIRST_BRANCH(1) = 1;
    geom.WATER_BODY_LAST_BRANCH(1) = 1;
    geom.US(1) = 2;
    geom.DS(1) = 4;
    for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) geom.KB(i) = 5;
    model.logicc.FRESH_WATER(1) = true;
    model.kinetic.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    model.logicc.TRIBUTARIES_PRESENT = counts.tributaries >= 1;
    model.logicc.GATES_PRESENT = counts.gates >= 1;
    model.logicc.PIPES_PRESENT = counts.pipes >= 1;
    model.logicc.PUMPS_PRESENT = counts.pumps >= 1;
    for (Int jt = 1; jt <= counts.tributaries; ++jt) model.structures.TRIBUTARY_BRANCH(jt) = 1;

    model.namesc.SHADE_FILE_NAME = "shade.npt";
    model.namesc.WIND_SHELTER_FILE_NAME = "wind_sheltering.npt";
    model.namesc.METEOROLOGY_FILE_NAME(1) = "met.npt";
    write_shade_file({"0.9", "-1", "0.5", "0", "1"});
    write_series("wind_sheltering.npt", {fixed_line({"1.0", "1", "1", "1", "1", "1"}), fixed_line({"400.0", "0.8", "0.8", "0.8", "0.8", "0.8"})});
    write_series("met.npt", {fixed_line({"1.0", "10.5", "5.2", "3.0", "1.57", "4"}),
                             fixed_line({"2.0", "12.0", "6.0", "2.0", "3.14", "5"})});
  }

  // One shade line per segment: 8 ignored columns, the shade value, 28 more fields.
  void write_shade_file(const std::vector<std::string>& shade_values) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shade_values.size(); ++i) {
      std::string line = "SEG" + std::to_string(i + 1);
      line.resize(8, ' ');
      line += field8(shade_values[i]);
      for (int j = 2; j <= 29; ++j) line += field8(std::to_string(j) + ".0");
      lines.push_back(line);
    }
    write_series("shade.npt", lines);
  }

  // Water quality with the given constituents simulated (in ascending order).
  void simulate_constituents(std::initializer_list<Int> constituents) {
    model.global.CONSTITUENTS_ON = true;
    auto& k = model.kinetic;
    k.ACTIVE_CONSTITUENT_COUNT = 0;
    for (Int jc : constituents) {
      k.ACTIVE_CONSTITUENT_LIST(++k.ACTIVE_CONSTITUENT_COUNT) = jc;
      model.namesc.CONSTITUENT_SWITCH(jc) = "      ON";
    }
  }
};

}  // namespace q5::testing
