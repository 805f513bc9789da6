// Small readers of the files a user looks at as pictures: the profile file,
// the classic and Tecplot contour files and the vector-plot file. Each reads
// the layout back from the text or bytes alone, so a test can compare what a
// plotting program would see with the model state.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "output/plot_output_fixture.hpp"

namespace q5::testing {

// Whitespace-separated numbers of a line.
inline std::vector<double> numbers_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  double v = 0.0;
  while (in >> v) values.push_back(v);
  return values;
}

// Fixed-width integer fields of a line.
inline std::vector<int> integer_fields(const std::string& line, std::size_t width) {
  std::vector<int> values;
  for (std::size_t at = 0; at + width <= line.size(); at += width) values.push_back(std::stoi(line.substr(at, width)));
  return values;
}

// ---- profile file --------------------------------------------------------

struct ProfileBlock {
  std::string name;  // eight characters
  int layers = 0;
  std::vector<double> values;
};

struct ProfileRecord {
  double jday = 0.0;
  int kt = 0;
  int count = 0;
  std::vector<ProfileBlock> blocks;
};

struct ProfileFile {
  int layer_count = 0, segment_count = 0, planned = 0, constituents = 0, derived = 0, columns = 0, kt = 0;
  bool water_quality = false;
  std::vector<int> segments, column_numbers, bottom_layers;
  std::vector<std::string> words, names;
  std::vector<double> multipliers, heights;
  std::vector<ProfileBlock> initial;
  std::vector<ProfileRecord> records;
};

// A block heading is the name in eight characters and the layer count in four.
inline bool is_block_heading(const std::string& line) {
  return line.size() == 12 && line.find_first_not_of(' ', 8) != std::string::npos &&
         line.substr(8).find_first_not_of(" 0123456789") == std::string::npos;
}

inline ProfileFile read_profile_file(const std::string& text) {
  const auto lines = lines_of(text);
  ProfileFile p;
  std::size_t n = 11;
  const auto counts = integer_fields(lines.at(n).substr(0, 64), 8);
  p.layer_count = counts[0];
  p.segment_count = counts[1];
  p.planned = counts[2];
  p.constituents = counts[3];
  p.derived = counts[4];
  p.columns = counts[5];
  p.kt = counts[7];
  p.water_quality = lines.at(n).substr(64) == " T";
  ++n;
  auto take = [&](std::size_t count, std::size_t per_line, auto&& read_line) {
    const std::size_t line_count = count == 0 ? 1 : (count + per_line - 1) / per_line;
    for (std::size_t l = 0; l < line_count; ++l) read_line(lines.at(n++));
  };
  take(p.segment_count, 10, [&](const std::string& l) {
    for (const int v : integer_fields(l, 8)) p.segments.push_back(v);
  });
  const std::size_t quantities = 1 + p.constituents + p.derived;
  take(quantities, 20, [&](const std::string& l) {
    for (std::size_t at = 0; at + 4 <= l.size(); at += 4) p.words.push_back(l.substr(at + 1, 3));
  });
  for (std::size_t q = 0; q < quantities; ++q) p.names.push_back(lines.at(n++));
  take(p.columns, 14, [&](const std::string& l) {
    for (const int v : integer_fields(l, 4)) p.column_numbers.push_back(v);
  });
  take(quantities, 10, [&](const std::string& l) {
    for (const double v : numbers_of(l)) p.multipliers.push_back(v);
  });
  take(p.segment_count, 14, [&](const std::string& l) {
    for (const int v : integer_fields(l, 4)) p.bottom_layers.push_back(v);
  });
  while (!is_block_heading(lines.at(n))) {
    for (const double v : numbers_of(lines.at(n++))) p.heights.push_back(v);
  }
  auto read_blocks = [&](std::vector<ProfileBlock>& blocks) {
    while (n < lines.size() && is_block_heading(lines[n])) {
      ProfileBlock b{lines[n].substr(0, 8), std::stoi(lines[n].substr(8)), {}};
      ++n;
      take(static_cast<std::size_t>(b.layers), 8, [&](const std::string& l) {
        for (const double v : numbers_of(l)) b.values.push_back(v);
      });
      blocks.push_back(std::move(b));
    }
  };
  read_blocks(p.initial);
  while (n < lines.size()) {
    const std::string& date = lines[n++];
    ProfileRecord r;
    r.jday = std::stod(date.substr(0, 8));
    r.kt = std::stoi(date.substr(23, 4));
    r.count = std::stoi(date.substr(35, 8));
    read_blocks(r.blocks);
    p.records.push_back(std::move(r));
  }
  return p;
}

// ---- classic contour file ------------------------------------------------

// A labelled block: its label (right-justified in 38 columns) and values.
struct ContourBlock {
  std::string label;
  std::vector<double> values;
};

struct ContourRecord {
  double jday = 0.0;
  int kt = 0;
  std::vector<int> cus;  // per branch
  std::vector<ContourBlock> blocks;
};

struct ContourFile {
  int branches = 0, segments = 0, layers = 0, active = 0;
  std::vector<int> us, ds;
  std::vector<std::vector<int>> bottom;  // per branch, KB(US .. DS)
  std::vector<std::string> names;
  std::vector<ContourRecord> records;
};

// Reads the heading and records of a water body with `branch_count`
// branches in a grid of `water_bodies`, `tributary_lines` lines of tributary values per record (flows, temperatures
// and the constituent lines) and the labels of the quantities after the
// temperature blocks in their order; every block length follows from the
// heading's ranges and bottom layers and the record's KT and CUS lines.
inline ContourFile read_classic_contour_file(const std::string& text, int branch_count, int water_bodies,
                                             int tributary_lines, int quality_quantities) {
  const auto lines = lines_of(text);
  ContourFile c;
  std::size_t n = 11;
  c.branches = std::stoi(lines.at(n++));
  const auto sizes = numbers_of(lines.at(n++));
  c.segments = static_cast<int>(sizes.at(0));
  c.layers = static_cast<int>(sizes.at(1));
  auto read_integers = [&](std::size_t count) {
    std::vector<int> v;
    const std::size_t line_count = count == 0 ? 1 : (count + 8) / 9;
    for (std::size_t l = 0; l < line_count; ++l) {
      for (const double x : numbers_of(lines.at(n++))) v.push_back(static_cast<int>(x));
    }
    return v;
  };
  for (int jb = 0; jb < branch_count; ++jb) {
    const auto range = numbers_of(lines.at(n++));
    c.us.push_back(static_cast<int>(range.at(0)));
    c.ds.push_back(static_cast<int>(range.at(1)));
    c.bottom.push_back(read_integers(static_cast<std::size_t>(c.ds.back() - c.us.back() + 1)));
  }
  n += static_cast<std::size_t>((c.segments + 7) / 8);                  // DLX
  n += static_cast<std::size_t>((c.layers * water_bodies + 7) / 8);     // layer heights
  c.active = std::stoi(lines.at(n++));
  const int name_lines = c.active == 0 ? 1 : c.active;
  for (int a = 0; a < name_lines; ++a) c.names.push_back(lines.at(n++));

  auto read_block = [&](std::size_t count) {
    ContourBlock b{lines.at(n++), {}};
    const std::size_t line_count = count == 0 ? 1 : (count + 8) / 9;
    for (std::size_t l = 0; l < line_count; ++l) {
      for (const double x : numbers_of(lines.at(n++))) b.values.push_back(x);
    }
    return b;
  };
  while (n < lines.size()) {
    ContourRecord r;
    r.jday = std::stod(lines.at(n++).substr(9, 12));
    r.kt = std::stoi(lines.at(n++));
    n += static_cast<std::size_t>(tributary_lines);
    for (int jb = 0; jb < branch_count; ++jb) {
      const int cus = std::stoi(lines.at(n++));
      r.cus.push_back(cus);
      ++n;  // inflow and outflow
      const auto kb = [&](int i) { return c.bottom[jb][static_cast<std::size_t>(i - c.us[jb])]; };
      const auto segment_blocks = [&](int first_layer) {
        for (int i = cus; i <= c.ds[jb]; ++i) {
          r.blocks.push_back(read_block(static_cast<std::size_t>(std::max(0, kb(i) - first_layer + 1))));
        }
      };
      segment_blocks(r.kt + 1);  // BHR
      segment_blocks(r.kt);      // U
      for (int b = 0; b < 3; ++b) r.blocks.push_back(read_block(static_cast<std::size_t>(c.ds[jb] - cus + 1)));
      segment_blocks(r.kt);  // temperature
      for (int q = 0; q < quality_quantities; ++q) segment_blocks(r.kt);
    }
    c.records.push_back(std::move(r));
  }
  return c;
}

// ---- Tecplot contour file ------------------------------------------------

struct TecplotZone {
  double jday = 0.0;
  int points_per_column = 0, columns = 0;
  std::vector<std::vector<double>> points;
  std::string date_text, day_text;
};

inline std::vector<TecplotZone> read_tecplot_zones(const std::string& text, std::string& variables) {
  const auto lines = lines_of(text);
  variables = lines.at(1);
  std::vector<TecplotZone> zones;
  std::size_t n = 2;
  while (n < lines.size()) {
    const std::string& z = lines.at(n++);
    TecplotZone zone;
    zone.jday = std::stod(z.substr(8, 9));
    zone.points_per_column = std::stoi(z.substr(21, 3));
    zone.columns = std::stoi(z.substr(27, 3));
    for (int p = 0; p < zone.points_per_column * zone.columns; ++p) zone.points.push_back(numbers_of(lines.at(n++)));
    zone.date_text = lines.at(n++);
    zone.day_text = lines.at(n++);
    zones.push_back(std::move(zone));
  }
  return zones;
}

// ---- vector-plot file ----------------------------------------------------

// Reads 4-byte little-endian items from a byte string.
class ByteReader {
 public:
  explicit ByteReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int32_t integer() {
    std::uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_.at(at_ + b))) << (8 * b);
    at_ += 4;
    return static_cast<std::int32_t>(v);
  }
  float real() {
    const std::int32_t bits = integer();
    float v = 0.0f;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  std::vector<float> reals(std::size_t n) {
    std::vector<float> v;
    for (std::size_t k = 0; k < n; ++k) v.push_back(real());
    return v;
  }
  std::string text(std::size_t n) {
    std::string t = bytes_.substr(at_, n);
    at_ += n;
    return t;
  }
  std::size_t position() const { return at_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

}  // namespace q5::testing
