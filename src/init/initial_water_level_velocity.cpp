// Initial velocities of sloping branches (INITIAL_U_VELOCITY): the steady
// flow spread uniformly over the cross-section below the new level.
#include "init/initial_water_level.hpp"
#include "init/initial_water_level_steps.hpp"
#include "state/model.hpp"

namespace q5 {

void INITIAL_U_VELOCITY(Model& model) {
  const auto& geomc = model.geomc;
  const auto& ELWS = geomc.ELWS;
  const auto& KB = geomc.KB;
  const auto& QSSI = model.initialvelocity.QSSI;
  auto& VELOCITY = model.initialvelocity.SEGMENT_INITIAL_VELOCITY;
  auto& U = model.main.U;
  initial_level::for_each_branch(model, [&](int jb) {
    if (!initial_level::sloping(model, jb)) return;
    const int kt = model.global.KT;
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      model.global.SEGMENT_INDEX = i;
      const Real area = XSECTIONAL_AREA(model, ELWS(i));
      // a section that holds no water carries its flow at no velocity
      const Real v = area > 0.0 ? QSSI(i) / area : 0.0;
      VELOCITY(i) = v;
      for (int k = kt; k <= KB(i); ++k) U(k, i) = v;
    }
  });
}

}  // namespace q5
