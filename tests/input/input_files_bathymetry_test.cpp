#include "input/input_files/bathymetry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/input_error.hpp"
#include "state/constituent_layout.hpp"
#include "input/file_units.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// A grid of branches, one water body per entry of `branches_of_body`; the
// branches follow each other with a boundary segment at both ends.
struct Grid {
  std::vector<std::pair<int, int>> branch_segments;  // US, DS of each branch
  std::vector<std::pair<int, int>> body_branches;    // first, last branch of each water body
  int segments = 0;
  int layers = 0;
};

void create_state(Model& m, const Grid& grid, const std::vector<std::string>& files) {
  auto& g = m.global;
  g.WATER_BODY_COUNT = static_cast<int>(grid.body_branches.size());
  g.BRANCH_COUNT = static_cast<int>(grid.branch_segments.size());
  g.SEGMENT_COUNT = grid.segments;
  g.LAYER_COUNT = grid.layers;
  lay_out_constituents(m);
  create_shared_arrays(m);
  hand_out_water_body_units(m);
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    m.geomc.US(jb) = grid.branch_segments[jb - 1].first;
    m.geomc.DS(jb) = grid.branch_segments[jb - 1].second;
  }
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    m.geomc.WATER_BODY_FIRST_BRANCH(jw) = grid.body_branches[jw - 1].first;
    m.geomc.WATER_BODY_LAST_BRANCH(jw) = grid.body_branches[jw - 1].second;
    m.namesc.BATHYMETRY_FILE_NAME(jw) = files[jw - 1];
  }
}

// The geometry written into the files: a value per segment i and layer k
// that no other position shares.
double length(int i) { return 500.0 + 10.0 * i; }
double elevation(int i) { return 150.0 - 0.125 * i; }
double orientation(int i) { return 1.5 + 0.01 * i; }
double friction(int i) { return 60.0 + i; }
double height(int k) { return 1.0 + 0.25 * k; }
double width(int k, int i) { return k == 1 ? 0.0 : 100.0 * i + 2.0 * k + 0.5; }

std::string field(double v) { return testing::real_field(v, 3); }

// Fixed form: ten 8-column fields a line from column 1, two header lines
// before each block ("#" in column 1 so that reading one as data fails).
std::string fixed_form(int first, int last, int layers, const std::string& title = "Test reservoir bathymetry") {
  std::string text = title + "\n";
  const auto block = [&](const std::string& head, const std::vector<double>& values) {
    text += "#" + head + " header 1\n#" + head + " header 2\n";
    for (std::size_t n = 0; n < values.size(); ++n) {
      text += field(values[n]);
      if (n % 10 == 9 || n + 1 == values.size()) text += "\n";
    }
  };
  const auto per_segment = [&](double (*f)(int)) {
    std::vector<double> v;
    for (int i = first; i <= last; ++i) v.push_back(f(i));
    return v;
  };
  block("DLX", per_segment(length));
  block("ELWS", per_segment(elevation));
  block("PHI0", per_segment(orientation));
  block("FRIC", per_segment(friction));
  std::vector<double> h;
  for (int k = 1; k <= layers; ++k) h.push_back(height(k));
  block("H", h);
  for (int i = first; i <= last; ++i) {
    std::vector<double> b;
    for (int k = 1; k <= layers; ++k) b.push_back(width(k, i));
    block("B seg " + std::to_string(i), b);
  }
  return text;
}

// Comma form: "$" title, a skipped line, four labelled lists (each split
// over two lines), a skipped line, one list per layer.
std::string comma_form(int first, int last, int layers) {
  std::string text = "$Test reservoir bathymetry, comma form\n";
  text += "skipped line\n";
  const auto list = [&](const std::string& label, double (*f)(int)) {
    text += label;
    for (int i = first; i <= last; ++i) {
      text += ", " + std::to_string(f(i));
      if (i == (first + last) / 2) text += "\n";
    }
    text += "\n";
  };
  list("DLX", length);
  list("ELWS", elevation);
  list("PHI0", orientation);
  list("FRICTION", friction);
  text += "H,B\n";
  for (int k = 1; k <= layers; ++k) {
    text += std::to_string(height(k));
    for (int i = first; i <= last; ++i) text += "," + std::to_string(width(k, i));
    text += "\n";
  }
  return text;
}

void expect_geometry(const Model& m, int jw, int first, int last) {
  const auto& geo = m.geomc;
  const int layers = m.global.LAYER_COUNT;
  for (int k = 1; k <= layers; ++k) EXPECT_DOUBLE_EQ(geo.LAYER_HEIGHT(k, jw), height(k)) << "layer " << k;
  for (int i = first; i <= last; ++i) {
    EXPECT_DOUBLE_EQ(geo.DLX(i), length(i)) << "segment " << i;
    EXPECT_DOUBLE_EQ(geo.ELWS(i), elevation(i)) << "segment " << i;
    EXPECT_NEAR(geo.SEGMENT_ORIENTATION(i), orientation(i), 1e-12) << "segment " << i;
    EXPECT_DOUBLE_EQ(geo.BOTTOM_FRICTION(i), friction(i)) << "segment " << i;
    for (int k = 1; k <= layers; ++k) {
      EXPECT_DOUBLE_EQ(geo.LAYER_WIDTH(k, i), width(k, i)) << k << "," << i;
      EXPECT_DOUBLE_EQ(geo.H2(k, i), height(k)) << k << "," << i;  // boundary segments too
      EXPECT_DOUBLE_EQ(geo.H1(k, i), geo.H2(k, i));
      EXPECT_DOUBLE_EQ(geo.SURFACE_WIDTH(k, i), geo.LAYER_WIDTH(k, i));
      EXPECT_DOUBLE_EQ(geo.INITIAL_LEVEL_WIDTH(k, i), geo.LAYER_WIDTH(k, i));
    }
  }
}

// Both layouts of the same geometry, for a block that spills onto a second
// line (13 segments, 12 layers) and for blocks of exactly ten values, where
// the next block's headers follow the full line at once.
TEST(BathymetryFile, FixedAndCommaFormsGiveTheSameArrays) {
  struct Case {
    int us, ds, layers;
  };
  for (const Case c : {Case{2, 12, 12}, Case{2, 9, 10}}) {
    const int first = c.us - 1, last = c.ds + 1;
    const Grid grid{{{c.us, c.ds}}, {{1, 1}}, last, c.layers};
    for (const bool comma : {false, true}) {
      testing::TempDir dir;
      testing::write_text_file("bathymetry.npt", comma ? comma_form(first, last, c.layers)
                                                : fixed_form(first, last, c.layers));
      Model m;
      create_state(m, grid, {"bathymetry.npt"});
      read_bathymetry_files(m);
      SCOPED_TRACE(std::string(comma ? "comma" : "fixed") + " form, " + std::to_string(last) + " segments");
      expect_geometry(m, 1, first, last);
      EXPECT_FALSE(m.units.is_open(m.main.BATHYMETRY_FILE_UNIT(1)));
    }
  }
}

// Two water bodies, one file of each layout; the first title begins with a
// blank, which still means the fixed form. Each water body fills only its
// own range, boundary segments included, and its own height column.
TEST(BathymetryFile, EachWaterBodyFillsItsOwnRange) {
  testing::TempDir dir;
  const Grid grid{{{2, 5}, {8, 11}}, {{1, 1}, {2, 2}}, 12, 7};
  testing::write_text_file("upper.npt", fixed_form(1, 6, 7, " upper basin"));
  testing::write_text_file("lower.npt", comma_form(7, 12, 7));
  Model m;
  create_state(m, grid, {"upper.npt   ", "lower.npt"});
  read_bathymetry_files(m);
  expect_geometry(m, 1, 1, 6);
  expect_geometry(m, 2, 7, 12);
  EXPECT_FALSE(m.units.is_open(40));
  EXPECT_FALSE(m.units.is_open(43));
}

TEST(BathymetryFile, FaultsAreInputErrorsNamingFileLineAndBlock) {
  const Grid grid{{{2, 5}}, {{1, 1}}, 6, 4};
  struct Case {
    std::string name;
    std::string text;
    int line;
    std::string place;
  };
  std::string bad_width = fixed_form(1, 6, 4);
  // The third width block is at lines 1 + 5*(2+1) + 2*(2+1) + 3 = 25; its data line is 25.
  const auto at = [&](int line) {
    std::size_t pos = 0;
    for (int n = 1; n < line; ++n) pos = bad_width.find('\n', pos) + 1;
    return pos;
  };
  bad_width.replace(at(25), 8, "   12x.5");
  std::string short_file = fixed_form(1, 6, 4);
  short_file.resize(short_file.rfind("#B seg 6"));
  const Case cases[] = {
      {"not a number", bad_width, 25, "width block of segment 3"},
      {"ends early", short_file, 0, "width block of segment 6"},
      {"empty file", "", 1, "title line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::write_text_file("bathymetry.npt", c.text);
    Model m;
    create_state(m, grid, {"bathymetry.npt"});
    try {
      read_bathymetry_files(m);
      ADD_FAILURE() << "no input error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "bathymetry.npt");
      if (c.line > 0) {
        EXPECT_EQ(e.info().line, c.line);
      }
      EXPECT_NE(e.info().place.find(c.place), std::string::npos) << e.info().place;
    }
  }
}

// Layer heights and lengths of the segments between a branch's boundary
// segments must be above zero (they divide in the grid set-up); the length
// given for a boundary segment is replaced there and may be anything. A
// refused value is named by its line and its position in the list.
TEST(BathymetryFile, ZeroLayerHeightAndSegmentLengthAreRefusedWithTheirPlace) {
  const Grid grid{{{2, 5}}, {{1, 1}}, 6, 4};
  struct Case {
    const char* name;
    bool comma;
    std::string value, replacement;  // first occurrence after line 1 (fixed) or as written (comma)
    int line;                        // 0: accepted
    std::string place, field;
  };
  const Case cases[] = {
      {"fixed: length 0 of segment 3", false, " 530.000", "     0.0", 4, "segment-length block",
       "value 3 of 6 (DLX of segment 3), columns 17-24"},
      {"fixed: negative length of segment 5", false, " 550.000", "  -550.0", 4, "segment-length block",
       "value 5 of 6 (DLX of segment 5), columns 33-40"},
      {"fixed: length 0 of boundary segment 1", false, " 510.000", "     0.0", 0, "", ""},
      {"fixed: height 0 of the bottom layer", false, "   2.000", "        ", 16, "layer-height block",
       "value 4 of 4 (LAYER_HEIGHT of layer 4), columns 25-32"},
      {"comma: length 0 of segment 4", true, "540.000000", "0", 3, "segment-length list",
       "item 5 (DLX of segment 4) of the list on lines 3-4"},
      {"comma: length 0 of boundary segment 6", true, "560.000000", "0.0", 0, "", ""},
      {"comma: height 0 of layer 2", true, "\n1.500000,", "\n0.0,", 13, "list of layer 2",
       "item 1 (LAYER_HEIGHT of layer 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    std::string text = c.comma ? comma_form(1, 6, 4) : fixed_form(1, 6, 4);
    const std::size_t at = text.find(c.value, c.comma ? 0 : text.find('\n'));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.value.size(), c.replacement);
    testing::write_text_file("bathymetry.npt", text);
    Model m;
    create_state(m, grid, {"bathymetry.npt"});
    if (c.line == 0) {
      EXPECT_NO_THROW(read_bathymetry_files(m));
      continue;
    }
    try {
      read_bathymetry_files(m);
      ADD_FAILURE() << "no input error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "bathymetry.npt");
      EXPECT_EQ(e.info().line, c.line);
      EXPECT_EQ(e.info().place, c.place);
      EXPECT_EQ(e.info().field, c.field);
      EXPECT_NE(e.info().expected.find("above 0 (m)"), std::string::npos) << e.what();
    }
  }
}

TEST(BathymetryFile, MissingFileAndRangeOutsideTheGridAreRefused) {
  testing::TempDir dir;
  {
    Model m;
    create_state(m, Grid{{{2, 5}}, {{1, 1}}, 6, 4}, {"absent.npt"});
    EXPECT_THROW(read_bathymetry_files(m), InputError);
  }
  {
    testing::write_text_file("bathymetry.npt", fixed_form(1, 8, 4));
    Model m;
    create_state(m, Grid{{{2, 7}}, {{1, 1}}, 6, 4}, {"bathymetry.npt"});  // DS + 1 = 8 > SEGMENT_COUNT
    try {
      read_bathymetry_files(m);
      ADD_FAILURE() << "no input error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "bathymetry.npt");
      EXPECT_NE(e.info().found.find("1 to 8"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace q5
