// The branch and water body that hold the fish's segment FIMP.
#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "fish/fish_move.hpp"
#include "state/model.hpp"

namespace q5 {

// The first branch in water body order whose US to DS range, both ends included, contains FIMP
// decides both indices. Without a match neither is written and the stop routine is called.
void WHATJR(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  const auto& geo = model.geomc;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      if (geo.US(jb) <= f.FIMP && f.FIMP <= geo.DS(jb)) {
        g.BRANCH_INDEX = jb;
        f.JR = jw;
        return;
      }
    }
  }
  stop_fish_on_screen("ERROR: Finding current JR in Subroutine");
}

// Searches the branches directly, without going through the water bodies, and writes only FNBP, so
// BRANCH_INDEX stays as WHATJR set it.
void FINDNEWBR(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    if (geo.US(jb) <= f.FIMP && f.FIMP <= geo.DS(jb)) {
      f.FNBP = jb;
      return;
    }
  }
  stop_fish_on_screen("ERROR: Finding new FNBP in Subroutine");
}

}  // namespace q5
