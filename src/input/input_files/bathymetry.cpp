#include "input/input_files/bathymetry.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "input/list_value_fault.hpp"
#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "io/list_reader.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The segments of a water body: from the boundary segment before its first
// branch to the boundary segment after its last, in segment order.
struct SegmentRange {
  Int first = 0;
  Int last = 0;
  Int count() const { return last - first + 1; }
};

InputError bathymetry_fault(const std::string& file, int line, const std::string& place, const std::string& expected,
                            const std::string& found) {
  return InputError(InputErrorInfo{file, line, place, "", expected, found});
}

// The range from the branch cards, refused when it leaves the grid (a wrong
// branch or segment number would otherwise read into another water body's
// columns or past the arrays).
SegmentRange segment_range(const Model& model, Int jw, const std::string& file) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const Int first_branch = geomc.WATER_BODY_FIRST_BRANCH(jw);
  const Int last_branch = geomc.WATER_BODY_LAST_BRANCH(jw);
  const std::string place = "water body " + std::to_string(jw);
  if (first_branch < 1 || last_branch > g.BRANCH_COUNT || first_branch > last_branch) {
    throw bathymetry_fault(file, 0, place, "branches 1 to " + std::to_string(g.BRANCH_COUNT) + " in order",
                           "branches " + std::to_string(first_branch) + " to " + std::to_string(last_branch));
  }
  SegmentRange range{geomc.US(first_branch) - 1, geomc.DS(last_branch) + 1};
  if (range.first < 1 || range.last > g.SEGMENT_COUNT || range.count() < 1) {
    throw bathymetry_fault(file, 0, place, "segments within 1 to " + std::to_string(g.SEGMENT_COUNT),
                           "segments " + std::to_string(range.first) + " to " + std::to_string(range.last));
  }
  return range;
}

// A segment of the water body's range that lies between the boundary
// segments of one of its branches (US..DS): its length enters the slopes, the
// distances and the volumes, so it must be above zero. The lengths given for
// boundary segments are replaced by their neighbours' in the grid set-up.
bool computational_segment(const Model& model, Int jw, Int i) {
  const auto& geomc = model.geomc;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    if (geomc.US(jb) <= i && i <= geomc.DS(jb)) return true;
  }
  return false;
}

std::string found_value(Real v) { return io::free_form_line({v}).substr(1); }

constexpr const char* kLengthExpected = "a segment length above 0 (m)";
// Every layer height divides: the widths at the layer bottoms, the centre
// distances and the curvature of the vertical transport. Heights and widths
// beyond any water on Earth (a layer deeper than the deepest ocean, a width
// across a continent) are typing slips that overflow the areas and volumes.
constexpr Real kLargestLayerHeight = 1.0e4;  // m
constexpr Real kLargestWidth = 1.0e7;        // m
constexpr const char* kHeightExpected = "a layer height above 0 (m)";
constexpr const char* kTallHeightExpected = "a layer height of at most 1.0E+04 (m)";
constexpr const char* kWidthExpected = "a width of at most 1.0E+07 (m)";

// What a refused layer height should have been; nullptr for a sound one.
const char* height_fault(Real v) {
  if (!(v > 0.0)) return kHeightExpected;
  return v <= kLargestLayerHeight ? nullptr : kTallHeightExpected;
}

// Where the widths of segment i leave the column: a width beyond any real
// one, or a width of 0 or less above the segment's deepest layer of positive
// width (between the boundary layers), which would end the column there and
// cut off the layers below it. Returns the layer (0 when the column is
// sound) and what was expected there.
struct WidthFault {
  Int layer = 0;
  std::string expected;
};

WidthFault width_fault(const Model& model, Int jw, Int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const Int kmx = model.global.LAYER_COUNT;
  for (Int k = 1; k <= kmx; ++k) {
    if (!(B(k, i) <= kLargestWidth)) return {k, kWidthExpected};
  }
  if (!computational_segment(model, jw, i)) return {};
  Int deepest = 0;
  for (Int k = 2; k <= kmx - 1; ++k) {
    if (B(k, i) > 0.0) deepest = k;
  }
  for (Int k = 2; k < deepest; ++k) {
    if (!(B(k, i) > 0.0)) {
      return {k, "a width above 0 (m), as layer " + std::to_string(k) + " lies above layer " +
                     std::to_string(deepest) + ", the deepest of positive width in the segment"};
    }
  }
  return {};
}

std::string dlx_name(Int i) { return "DLX of segment " + std::to_string(i); }
std::string height_name(Int k) { return "LAYER_HEIGHT of layer " + std::to_string(k); }
std::string width_name(Int k, Int i) {
  return "LAYER_WIDTH of layer " + std::to_string(k) + " of segment " + std::to_string(i);
}

// Fixed form: blocks of ten 8-column fields a line from column 1, each block
// behind two header lines of its own.
void read_fixed_form(Model& model, io::TextFile& file, Int jw, const SegmentRange& range) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  auto& DLX = geomc.DLX;
  auto& ELWS = geomc.ELWS;
  auto& SEGMENT_ORIENTATION = geomc.SEGMENT_ORIENTATION;
  auto& BOTTOM_FRICTION = geomc.BOTTOM_FRICTION;
  auto& LAYER_HEIGHT = geomc.LAYER_HEIGHT;
  auto& LAYER_WIDTH = geomc.LAYER_WIDTH;
  auto& H2 = geomc.H2;

  const io::ListLayout layout{.first_column = 1, .fields_per_line = 10};
  io::CardReader cards(file);
  const auto read_block = [&](const std::string& place, Int n) {
    cards.set_place(place);
    cards.skip_lines(2);
    return cards.real_list(n, layout);
  };
  const auto fill_range = [&](Array<Real, 1>& target, const std::vector<double>& values) {
    for (Int n = 0; n < range.count(); ++n) target(range.first + n) = values[static_cast<std::size_t>(n)];
  };

  const auto lengths = read_block("segment-length block", range.count());
  for (Int n = 1; n <= range.count(); ++n) {
    const Int i = range.first + n - 1;
    const Real v = lengths[static_cast<std::size_t>(n - 1)];
    if (computational_segment(model, jw, i) && !(v > 0.0)) {
      fail_at_list_value(cards, layout, n, range.count(), dlx_name(i), kLengthExpected, found_value(v));
    }
  }
  fill_range(DLX, lengths);
  fill_range(ELWS, read_block("water-surface-elevation block", range.count()));
  fill_range(SEGMENT_ORIENTATION, read_block("orientation block", range.count()));
  fill_range(BOTTOM_FRICTION, read_block("friction block", range.count()));
  const auto heights = read_block("layer-height block", g.LAYER_COUNT);
  for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
    const Real v = heights[static_cast<std::size_t>(k - 1)];
    if (const char* expected = height_fault(v)) {
      fail_at_list_value(cards, layout, k, g.LAYER_COUNT, height_name(k), expected, found_value(v));
    }
  }
  for (g.LAYER_INDEX = 1; g.LAYER_INDEX <= g.LAYER_COUNT; ++g.LAYER_INDEX) {
    LAYER_HEIGHT(g.LAYER_INDEX, jw) = heights[static_cast<std::size_t>(g.LAYER_INDEX - 1)];
  }
  for (g.SEGMENT_INDEX = range.first; g.SEGMENT_INDEX <= range.last; ++g.SEGMENT_INDEX) {
    const Int i = g.SEGMENT_INDEX;
    const auto widths = read_block("width block of segment " + std::to_string(i), g.LAYER_COUNT);
    for (g.LAYER_INDEX = 1; g.LAYER_INDEX <= g.LAYER_COUNT; ++g.LAYER_INDEX) {
      const Int k = g.LAYER_INDEX;
      LAYER_WIDTH(k, i) = widths[static_cast<std::size_t>(k - 1)];
      H2(k, i) = LAYER_HEIGHT(k, jw);
    }
    const WidthFault fault = width_fault(model, jw, i);
    if (fault.layer > 0) {
      fail_at_list_value(cards, layout, fault.layer, g.LAYER_COUNT, width_name(fault.layer, i), fault.expected,
                         found_value(LAYER_WIDTH(fault.layer, i)));
    }
  }
}

// Comma form: four labelled lists over the segments, one skipped line, then
// one list per layer holding its height and its widths segment by segment.
void read_comma_form(Model& model, io::TextFile& file, Int jw, const SegmentRange& range) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  auto& LAYER_HEIGHT = geomc.LAYER_HEIGHT;
  auto& LAYER_WIDTH = geomc.LAYER_WIDTH;
  auto& H2 = geomc.H2;

  io::ListReader reader(file);
  reader.skip_lines(1);  // line 2
  // A value refused after its list was read: the list's first line, and the
  // lines it ran over when it took more than one.
  int list_first_line = 0;
  const auto refuse = [&](const std::string& place, int item, const std::string& name, const char* expected, Real v) {
    std::string field = "item " + std::to_string(item) + " (" + name + ")";
    if (file.line_number() > list_first_line) {
      field += " of the list on lines " + std::to_string(list_first_line) + "-" + std::to_string(file.line_number());
    }
    throw InputError(InputErrorInfo{file.name(), list_first_line, place, field, expected, found_value(v)});
  };
  const auto read_labelled = [&](const std::string& place, Array<Real, 1>& target) {
    std::vector<double> values(static_cast<std::size_t>(range.count()), 0.0);
    Word label;  // read and not used
    std::vector<io::ListTarget> targets;
    targets.reserve(values.size() + 1);
    targets.emplace_back(label);
    for (auto& v : values) targets.emplace_back(v);
    reader.set_place(place);
    list_first_line = file.line_number() + 1;
    reader.read(targets);
    for (Int n = 0; n < range.count(); ++n) target(range.first + n) = values[static_cast<std::size_t>(n)];
  };
  read_labelled("segment-length list", geomc.DLX);
  for (Int i = range.first; i <= range.last; ++i) {
    if (computational_segment(model, jw, i) && !(geomc.DLX(i) > 0.0)) {
      refuse("segment-length list", i - range.first + 2, dlx_name(i), kLengthExpected, geomc.DLX(i));
    }
  }
  read_labelled("water-surface-elevation list", geomc.ELWS);
  read_labelled("orientation list", geomc.SEGMENT_ORIENTATION);
  read_labelled("friction list", geomc.BOTTOM_FRICTION);
  reader.skip_lines(1);
  std::vector<std::pair<int, int>> layer_lines(static_cast<std::size_t>(std::max(g.LAYER_COUNT, 0)));  // first, last
  for (g.LAYER_INDEX = 1; g.LAYER_INDEX <= g.LAYER_COUNT; ++g.LAYER_INDEX) {
    const Int k = g.LAYER_INDEX;
    double height = 0.0;
    std::vector<double> widths(static_cast<std::size_t>(range.count()), 0.0);
    std::vector<io::ListTarget> targets;
    targets.reserve(widths.size() + 1);
    targets.emplace_back(height);
    for (auto& w : widths) targets.emplace_back(w);
    reader.set_place("list of layer " + std::to_string(k));
    list_first_line = file.line_number() + 1;
    reader.read(targets);
    layer_lines[static_cast<std::size_t>(k - 1)] = {list_first_line, file.line_number()};
    if (const char* expected = height_fault(height)) refuse(reader.place(), 1, height_name(k), expected, height);
    LAYER_HEIGHT(k, jw) = height;
    for (g.SEGMENT_INDEX = range.first; g.SEGMENT_INDEX <= range.last; ++g.SEGMENT_INDEX) {
      LAYER_WIDTH(k, g.SEGMENT_INDEX) = widths[static_cast<std::size_t>(g.SEGMENT_INDEX - range.first)];
    }
  }
  // The columns are whole once every layer's list is read.
  for (Int i = range.first; i <= range.last; ++i) {
    const WidthFault fault = width_fault(model, jw, i);
    if (fault.layer == 0) continue;
    const auto [first, last] = layer_lines[static_cast<std::size_t>(fault.layer - 1)];
    std::string field = "item " + std::to_string(i - range.first + 2) + " (" + width_name(fault.layer, i) + ")";
    if (last > first) field += " of the list on lines " + std::to_string(first) + "-" + std::to_string(last);
    throw InputError(InputErrorInfo{file.name(), first, "list of layer " + std::to_string(fault.layer), field,
                                    fault.expected, found_value(LAYER_WIDTH(fault.layer, i))});
  }
  for (g.LAYER_INDEX = 1; g.LAYER_INDEX <= g.LAYER_COUNT; ++g.LAYER_INDEX) {
    for (g.SEGMENT_INDEX = range.first; g.SEGMENT_INDEX <= range.last; ++g.SEGMENT_INDEX) {
      H2(g.LAYER_INDEX, g.SEGMENT_INDEX) = LAYER_HEIGHT(g.LAYER_INDEX, jw);
    }
  }
}

// to(K, I) := from(K, I) for every layer and segment (equal extents).
void copy_whole(Array<Real, 2>& to, const Array<Real, 2>& from) {
  for (int i = 1; i <= to.extent(2); ++i) {
    for (int k = 1; k <= to.extent(1); ++k) to(k, i) = from(k, i);
  }
}

}  // namespace

void read_bathymetry_files(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  const auto& BATHYMETRY_FILE_NAME = model.namesc.BATHYMETRY_FILE_NAME;
  const auto& BATHYMETRY_FILE_UNIT = model.main.BATHYMETRY_FILE_UNIT;

  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    const Int jw = g.JW;
    const std::string name(BATHYMETRY_FILE_NAME(jw).trimmed());
    const SegmentRange range = segment_range(model, jw, name);
    const int unit = BATHYMETRY_FILE_UNIT(jw);
    io::TextFile& file = model.units.open_text(unit, name, io::Status::Old);
    std::string title;
    if (!file.read_line(title)) {
      throw bathymetry_fault(name, 1, "title line", "a title line", "the end of the file");
    }
    const bool comma_form = !title.empty() && title[0] == '$';
    if (comma_form) {
      read_comma_form(model, file, jw, range);
    } else {
      read_fixed_form(model, file, jw, range);
    }
    model.units.close(unit);
  }

  // First copies: the new time level starts equal to the old one, the
  // surface widths and the widths kept for the initial-level computation
  // start as read.
  copy_whole(geomc.H1, geomc.H2);
  copy_whole(geomc.SURFACE_WIDTH, geomc.LAYER_WIDTH);
  if (!geomc.INITIAL_LEVEL_WIDTH.created()) geomc.INITIAL_LEVEL_WIDTH.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  geomc.INITIAL_LEVEL_WIDTH.fill(0.0);
  copy_whole(geomc.INITIAL_LEVEL_WIDTH, geomc.LAYER_WIDTH);
}

}  // namespace q5
