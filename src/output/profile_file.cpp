/*
 * Writes the vertical profiles of a water body: a heading once, then a block at each due output.
 * Both go through write_profiles, so the initial profiles and the later blocks list their
 * quantities in one order: temperature, constituents, derived constituents. Beneath it
 * write_blocks loops over the segments and lets a small function supply each value, already
 * scaled. The heading must come first, as it also sets the planned count and the date index. When
 * longitudinal profiles are chosen, both entry points turn away before they look up the unit.
 */
#include "output/profile_file.hpp"

#include <string>
#include <vector>

#include "io/format.hpp"
#include "output/longitudinal_profile_file.hpp"

namespace q5 {

namespace {

// The segments of the profile list of jw.
std::vector<Int> profile_segments(const Model& model, Int jw) {
  // Entries are taken as they stand, in list order, and a count of 0 gives an empty list and so no
  // blocks. The marker -1 would pass as a segment number, so callers must first rule out
  // longitudinal profiles.
  std::vector<Int> segments;
  for (Int j = 1; j <= model.logicc.PROFILE_SEGMENT_COUNT(jw); ++j) {
    segments.push_back(model.main.PROFILE_OUTPUT_SEGMENTS(j, jw));
  }
  return segments;
}

// The constituents shown in jw: the active ones switched on for its output.
std::vector<Int> constituents_shown(const Model& model, Int jw) {
  // The order is that of the active list, not of the output switches, and it sets the order of the
  // blocks.
  std::vector<Int> shown;
  const auto& kinetic = model.kinetic;
  for (Int i = 1; i <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) {
    const Int jc = kinetic.ACTIVE_CONSTITUENT_LIST(i);
    if (model.logicc.CONSTITUENT_OUTPUT_ON(jc, jw)) shown.push_back(jc);
  }
  return shown;
}

// One block per segment: its name, its layer count KB - KT + 1, then the
// values of layers KT .. KB written by `values`.
template <class Value>
void write_blocks(const Model& model, io::TextFile& file, Int jw, const io::Format& format, std::string_view name,
                  Value&& value) {
  // The surface layer is read at each call, so the length of a block can change between outputs
  // and the layer count written before the values tells a reader how many follow. With KT = 5 and
  // KB = 24 the count is 20, and eight values to a line give lines of 8, 8 and 4.
  const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  std::vector<io::Item> items;
  for (const Int i : profile_segments(model, jw)) {
    const Int kb = model.geomc.KB(i);
    items.clear();
    items.emplace_back(name);
    items.emplace_back(kb - kt + 1);
    for (Int k = kt; k <= kb; ++k) items.emplace_back(value(k, i));
    format.write(file, items);
  }
}

// Temperature, the constituents shown (scaled) and, when `with_derived`, the
// derived constituents of the list of jw (scaled), each block by block.
void write_profiles(const Model& model, io::TextFile& file, Int jw, const io::Format& concentration_format,
                    bool with_derived) {
  const auto& names = model.namesc;
  const auto& C = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& D = model.kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& T2 = model.main.T2;
  static const io::Format temperature_format("(A8,I4,/,(8F10.2))");
  // The name is padded to eight characters, the width of the A8 field.
  write_blocks(model, file, jw, temperature_format, "TEMP    ", [&](Int k, Int i) { return T2(k, i); });
  for (const Int jc : constituents_shown(model, jw)) {
    const Real multiplier = names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc);
    write_blocks(model, file, jw, concentration_format, names.CONSTITUENT_CONTROL_NAME(jc).view(),
                 [&](Int k, Int i) { return C(k, i, jc) * multiplier; });
  }
  // The heading always asks for the derived constituents; the dated blocks do so only when
  // CONSTITUENTS_ON is set.
  if (!with_derived) return;
  for (Int n = 1; n <= model.main.DERIVED_OUTPUT_COUNT(jw); ++n) {
    const Int jd = names.DERIVED_OUTPUT_LIST(n, jw);
    const Real multiplier = names.DERIVED_OUTPUT_MULTIPLIERS(jd);
    write_blocks(model, file, jw, concentration_format, names.DERIVED_CONSTITUENT_LABELS(jd).view(),
                 [&](Int k, Int i) { return D(k, i, jd) * multiplier; });
  }
}

// Heading items 2 to 9: dimensions and switches, segments, output words,
// names, column numbers, multipliers, bottom layers and layer heights.
void write_description(Model& model, io::TextFile& file, Int jw, const std::vector<Int>& segments) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  const auto& logicc = model.logicc;
  const auto& names = model.namesc;
  const auto& main = model.main;
  const Int n = static_cast<Int>(segments.size());
  const Int derived_count = main.DERIVED_OUTPUT_COUNT(jw);

  static const io::Format counts("(8I8,L2)");
  // Eight integers and one logical, in the order the format expects. The sixth number is the
  // length of the column-number list written below: temperature, the active constituents and the
  // derived ones of jw. PLANNED_PROFILE_COUNT and the date index must be set before this line is
  // written.
  counts.write(file, {g.LAYER_COUNT, n, main.PLANNED_PROFILE_COUNT, g.CONSTITUENT_COUNT, g.DERIVED_CONSTITUENT_COUNT,
                      kinetic.ACTIVE_CONSTITUENT_COUNT + derived_count + 1, main.PROFILE_OUTPUT_DATE_INDEX(jw),
                      geomc.WATER_BODY_SURFACE_LAYER(jw), static_cast<bool>(g.CONSTITUENTS_ON)});

  std::vector<io::Item> items(segments.begin(), segments.end());
  static const io::Format ten_integers("(10I8)");
  ten_integers.write(file, items);

  // Characters 6 to 8 of the right-justified option words: " ON" or "OFF".
  std::vector<std::string> words = {" ON"};
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    words.emplace_back(logicc.CONSTITUENT_OUTPUT_WORD(jc, jw).view().substr(5, 3));
  }
  for (Int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd) {
    words.emplace_back(logicc.DERIVED_OUTPUT_WORD(jd, jw).view().substr(5, 3));
  }
  items.assign(words.begin(), words.end());
  static const io::Format word_format("(20(1X,A))");
  word_format.write(file, items);

  const Text<43> temperature_name("Temperature, " + std::string(g.DEGREE_SYMBOL.view()));
  items.assign({temperature_name});
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) items.emplace_back(names.CONSTITUENT_NAMES(jc));
  for (Int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd) items.emplace_back(names.DERIVED_CONSTITUENT_NAMES(jd));
  static const io::Format text_lines("(A)");
  text_lines.write(file, items);

  // Column numbers point into the name list above, where temperature is 1, constituent jc is jc +
  // 1 and the derived constituents follow all constituents. With 20 constituents, constituent 3
  // has number 4 and derived constituent 2 has number 23.
  items.assign({1});
  for (Int i = 1; i <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) items.emplace_back(kinetic.ACTIVE_CONSTITUENT_LIST(i) + 1);
  for (Int i = 1; i <= derived_count; ++i) {
    items.emplace_back(names.DERIVED_OUTPUT_LIST(i, jw) + g.CONSTITUENT_COUNT + 1);
  }
  static const io::Format fourteen_integers("(14I4)");
  fourteen_integers.write(file, items);

  // Temperature takes the first place here too, with 1.0 because its values are written unscaled.
  // The multipliers cover all constituents, active or not, so they line up with the names.
  items.assign({1.0});
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) items.emplace_back(names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc));
  for (Int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd) items.emplace_back(names.DERIVED_OUTPUT_MULTIPLIERS(jd));
  static const io::Format multipliers("(10F8.0)");
  multipliers.write(file, items);

  items.clear();
  for (const Int i : segments) items.emplace_back(geomc.KB(i));
  fourteen_integers.write(file, items);

  // The heights of every water body are written, not only those of jw, with the layers running
  // fastest: 2 water bodies of 30 layers give 60 values on 6 lines.
  items.clear();
  for (Int w = 1; w <= g.WATER_BODY_COUNT; ++w) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) items.emplace_back(geomc.LAYER_HEIGHT(k, w));
  }
  static const io::Format heights("(10F8.2)");
  heights.write(file, items);
}

}  // namespace

bool longitudinal_profiles_chosen(const Model& model) {
  // The count is tested first so that no entry of an empty list is read.
  return model.logicc.PROFILE_SEGMENT_COUNT(1) >= 1 && model.main.PROFILE_OUTPUT_SEGMENTS(1, 1) == -1;
}

// Walks through the run on a local day and index, leaving the schedule itself untouched. The start
// day counts as the first output: from day 1 to day 10 with a frequency of 3 the days are 1, 4, 7
// and 10, so the result is 4. The loop body runs before its test, so a start after the end must be
// caught beforehand or it would count as 1.
Int planned_profile_count(const Model& model, Int jw) {
  const auto& g = model.global;
  const auto& main = model.main;
  // Without dates the schedule is never due.
  if (model.logicc.PROFILE_DATE_COUNT(jw) <= 0 || g.START_DAY > g.END_DAY) return 0;
  const Int capacity = main.PROFILE_OUTPUT_DATES.extent(1);
  Int count = 0;
  Int i = main.PROFILE_OUTPUT_DATE_INDEX(jw);
  Real day = g.START_DAY;
  do {
    ++count;
    const Real frequency = main.PROFILE_OUTPUT_FREQUENCY(i, jw);
    // The input refuses intervals of 0 or less; without one the count would never end.
    if (!(frequency > 0.0)) break;
    day += frequency;
    // The test against the capacity comes first and keeps i + 1 inside the date list.
    if (i < capacity && day >= main.PROFILE_OUTPUT_DATES(i + 1, jw)) ++i;
  } while (day <= g.END_DAY);
  return count;
}

void write_profile_heading(Model& model, Int jw) {
  if (longitudinal_profiles_chosen(model)) return;
  auto& main = model.main;
  io::TextFile& file = model.units.text(main.PROFILE_OUTPUT_UNIT(jw));
  // The count starts from the current date index, so it is taken before that index is set to 1.
  main.PLANNED_PROFILE_COUNT = planned_profile_count(model, jw);
  main.PROFILE_OUTPUT_DATE_INDEX(jw) = 1;

  std::vector<io::Item> titles;
  for (Int line = 1; line <= 11; ++line) titles.emplace_back(model.global.TITLE_LINES(line));
  static const io::Format text_lines("(A)");
  text_lines.write(file, titles);
  write_description(model, file, jw, profile_segments(model, jw));
  static const io::Format initial_format("(A,I4,/,(8(E13.6,1X)))");
  // Derived constituents are included here whatever CONSTITUENTS_ON says.
  write_profiles(model, file, jw, initial_format, true);
}

void write_profile(Model& model, Int jw) {
  if (longitudinal_profiles_chosen(model)) {
    // The single longitudinal file is written on the turn of water body 1, so it follows the
    // profile switch and schedule of that water body.
    if (jw == 1) write_longitudinal_profile_file(model);
    return;
  }
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& gdayc = model.gdayc;
  io::TextFile& file = model.units.text(model.main.PROFILE_OUTPUT_UNIT(jw));
  static const io::Format date_line("(F8.3,1X,A3,I3,A,2I4,F8.4,I8)");
  // One Z value stands for the water body, that of the downstream segment of its first branch. The
  // surface layer printed here is the one at which the blocks below begin.
  date_line.write(file, {g.JDAY, gdayc.GDAY, gdayc.DAY_OF_MONTH, ", ", gdayc.CALENDAR_YEAR,
                         geomc.WATER_BODY_SURFACE_LAYER(jw), geomc.Z(geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw))),
                         model.main.PROFILE_OUTPUT_COUNT(jw)});
  static const io::Format record_format("(A8,I4,/,(8(E13.6,2X)))");
  write_profiles(model, file, jw, record_format, g.CONSTITUENTS_ON);
}

}  // namespace q5
