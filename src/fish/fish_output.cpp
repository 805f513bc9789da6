#include "fish/fish_output.hpp"

#include <algorithm>
#include <ostream>

#include "fish/fish_files.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

void write_final_fish(Model& model) {
  const auto& f = model.fishy;
  static const io::Format row("(I7,1X,16(F10.3,1X))");
  auto& file = model.units.text(FISH_FINAL_UNIT);
  std::vector<io::Item> items;
  for (Int fn = 1; fn <= std::min<Int>(3, f.NFISH); ++fn) {
    items.assign({fn});
    for (Int c = 1; c <= FISH_COLUMNS; ++c) items.emplace_back(f.FISHES(fn, c));
    row.write(file, items);
  }
}

void FISHOUTPUT(Model& model, std::ostream& console) {
  auto& f = model.fishy;
  // nothing to report when the fish were never set up (a run that ended
  // before the first fish call, or a "fish.npt" refused while being read)
  if (f.FISH_MODEL_SWITCH != Text<3>(" ON") || !f.FISHES.created()) return;
  auto& units = model.units;
  for (const auto& line : fish_statistics_lines(model, StatisticsCopy::console)) console << line << '\n';  // 1
  console.flush();
  auto& diagnostics = units.text(FISH_DIAGNOSTICS_UNIT);  // 2
  for (const auto& line : fish_statistics_lines(model, StatisticsCopy::diagnostics)) diagnostics.write_line(line);
  write_gillnet_file(model);  // 3
  write_survey_file(model);   // 4
  // 5. the fish files in their order
  for (const int unit : {FISH_DIAGNOSTICS_UNIT, FISH_DEBUG_UNIT, FISH_BAR_CHART_X_UNIT, FISH_BAR_CHART_Z_UNIT}) units.close(unit);
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    units.close(GRID_PLOT_UNIT_BASE + jb);
    units.close(FISH_PLOT_UNIT_BASE + jb);
  }
  units.close(FISH_GILLNET_UNIT);
  units.close(FISH_SURVEY_UNIT);
  write_final_fish(model);  // 6
  units.close(FISH_FINAL_UNIT);
}

}  // namespace q5
