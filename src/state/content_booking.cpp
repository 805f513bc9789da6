#include "state/content_booking.hpp"

#include "state/model.hpp"

namespace q5 {

void book_branch_contents(Model& model, const Array<Real, 3>& concentration, const Array<Real, 2>& area,
                          int layers_below_surface, Real sign) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& kin = model.kinetic;
  const auto& DLX = geomc.DLX;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int first = geomc.WATER_BODY_SURFACE_LAYER(jw) + layers_below_surface;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
        Real content = 0.0;  // g
        for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
          for (int k = first; k <= geomc.KB(i); ++k) content += concentration(k, i, jc) * area(k, i) * DLX(i);
        }
        kin.CMBRT(jc, jb) += sign * content;
      }
    }
  }
}

}  // namespace q5
