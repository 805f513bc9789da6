// A grid built by hand for the fish-habitat tests: water body 1 of branches
// 1 and 2, water body 2 of branch 3; each branch three computational
// segments between two boundary segments (branch b over segments 5(b-1)+2 ..
// 5(b-1)+4), layers 2..4 active under a boundary layer 1 and above the
// boundary layer 5. Every cell of the grid holds 10 m3 unless a test sets
// it; temperatures, concentrations and the switches are those a test sets.
// The description file is written by HabitatInput into the test's folder.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

struct HabitatGrid {
  static constexpr int kLayers = 5;
  static constexpr int kSegments = 15;
  Model model;

  HabitatGrid() {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 2;
    g.BRANCH_COUNT = 3;
    g.SEGMENT_COUNT = kSegments;
    g.LAYER_COUNT = kLayers;
    g.STRUCTURE_COUNT = 1;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    auto& geo = model.geomc;
    geo.WATER_BODY_FIRST_BRANCH(1) = 1;
    geo.WATER_BODY_LAST_BRANCH(1) = 2;
    geo.WATER_BODY_FIRST_BRANCH(2) = 3;
    geo.WATER_BODY_LAST_BRANCH(2) = 3;
    for (int jw = 1; jw <= 2; ++jw) geo.WATER_BODY_SURFACE_LAYER(jw) = 2;
    for (int b = 1; b <= 3; ++b) {
      geo.US(b) = 5 * (b - 1) + 2;
      geo.DS(b) = geo.US(b) + 2;
      geo.CUS(b) = geo.US(b);
    }
    for (int i = 1; i <= kSegments; ++i) {
      geo.KB(i) = 4;
      model.kinetic.PRESSURE_FACTOR(i) = 1.0;
      for (int k = 1; k <= kLayers; ++k) geo.CELL_VOLUME(k, i) = 10.0;
    }
    g.JDAY = 130.25;
    g.NIT = 1;
    auto& names = model.namesc;
    names.CONSTITUENT_CONTROL_NAME(g.PO4_CONSTITUENT_INDEX) = "PO4";
    names.CONSTITUENT_CONTROL_NAME(g.NH4_CONSTITUENT_INDEX) = "NH4";
    names.CONSTITUENT_CONTROL_NAME(g.NO3_CONSTITUENT_INDEX) = "NO3";
    names.CONSTITUENT_CONTROL_NAME(g.DO_CONSTITUENT_INDEX) = "DO";
    names.DERIVED_CONSTITUENT_LABELS(12) = "TP";
    names.DERIVED_CONSTITUENT_LABELS(14) = "CHLA";
  }

  void set_temperature(Real t) {
    for (int i = 1; i <= kSegments; ++i)
      for (int k = 1; k <= kLayers; ++k) model.main.T2(k, i) = t;
  }
};

struct HabitatSpecies {
  std::string name;
  Real minimum, maximum, oxygen;
};

// The thirteen entries of "q5_habitat.npt".
struct HabitatInput {
  std::string summary = "habitat.csv";
  std::vector<HabitatSpecies> species = {{"trout", 5.0, 18.0, 6.0}, {"bass", 10.0, 28.0, 4.0}};
  std::vector<int> segments = {3};
  std::string wq_file = "wq_column.csv";
  int surface_layers = 2;
  std::string surface_file = "wq_surface.csv";
  std::string sediment_file = "sediment.csv";

  std::string text() const {
    std::string s = "Fish habitat description\nSpecies count and file\n";
    s += std::to_string(species.size()) + ", '" + summary + "'\n";
    s += "Name, T minimum, T maximum, DO minimum\n";
    for (const auto& sp : species) {
      s += "'" + sp.name + "' " + std::to_string(sp.minimum) + " " + std::to_string(sp.maximum) + " " +
           std::to_string(sp.oxygen) + "\n";
    }
    s += "Segments of the water-quality means\n" + std::to_string(segments.size()) + " " + wq_file + "\n";
    s += "Segment numbers\n";
    // twenty numbers a line: one read runs on over the lines it needs
    for (std::size_t n = 0; n < segments.size(); ++n) {
      s += std::to_string(segments[n]) + (n % 20 == 19 && n + 1 < segments.size() ? "\n" : " ");
    }
    s += "\n";
    s += "Surface layers\n" + std::to_string(surface_layers) + " " + surface_file + "\n";
    s += "Sediment file\n" + sediment_file + "\n";
    return s;
  }
  void write() const { std::ofstream("q5_habitat.npt", std::ios::binary) << text(); }
};

inline std::vector<std::string> file_lines(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace q5::testing
