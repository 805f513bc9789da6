#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "state/model.hpp"

namespace q5 {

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

}  // namespace q5
