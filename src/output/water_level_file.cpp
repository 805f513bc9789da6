/*
 * Builds the heading and the rows of the water-level file; the heading must be written first,
 * because it opens the unit the rows use.
 */
#include "output/water_level_file.hpp"

#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

std::vector<std::string> water_level_heading(const Model& model) {
  const auto& geomc = model.geomc;
  std::vector<io::Item> segments;
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    for (Int i = geomc.US(jb); i <= geomc.DS(jb); ++i) segments.emplace_back(i);
  }
  static const io::Format heading("('JDAY,',1000('SEG',I4,','))");
  return heading.records(segments);
}

void write_water_level_heading(Model& model) {
  write_lines(open_output_file(model, WATER_LEVEL_UNIT, "wl.opt"), water_level_heading(model));
}

void write_water_level_row(Model& model) {
  const auto& geomc = model.geomc;
  const auto& ELWS = geomc.ELWS;
  std::vector<io::Item> row = {model.global.JDAY};
  // The same loops as in water_level_heading, so that each elevation stands under its own segment.
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    for (Int i = geomc.US(jb); i <= geomc.DS(jb); ++i) row.emplace_back(ELWS(i));
  }
  // Day 12.5 with a level of 101.25 gives "    12.500, 101.250,".
  static const io::Format format("(F10.3,',',1000(F8.3,','))");
  format.write(model.units.text(WATER_LEVEL_UNIT), row);
}

}  // namespace q5
