/*
 * Sums mass, heat or water volume over the cells of a branch, as value times cell area times
 * segment length. The two booking functions add their signed sums to running totals in the model,
 * so calls with opposite signs around a grid change leave just the difference; water_below_surface
 * changes nothing and returns its sum.
 */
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
    // An offset of 0 includes the surface layer, 1 starts just below it.
    const int first = geomc.WATER_BODY_SURFACE_LAYER(jw) + layers_below_surface;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
        Real content = 0.0;  // g
        for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
          for (int k = first; k <= geomc.KB(i); ++k) content += concentration(k, i, jc) * area(k, i) * DLX(i);
        }
        // Booking 500 g with sign -1 and then 520 g with sign +1 leaves a net 20 g in both sums.
        kin.CMBRT(jc, jb) += sign * content;
        kin.CMBRS(jc, jb) += sign * content;
      }
    }
  }
}

void book_branch_heat(Model& model, const Array<Real, 2>& temperature, const Array<Real, 2>& area, Real sign) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& DLX = geomc.DLX;
  auto& BRANCH_HEAT_CONTENT_SUM = model.surfhe.BRANCH_HEAT_CONTENT_SUM;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    // A body without an energy balance keeps its heat sum untouched.
    if (!model.logicc.ENERGY_BALANCE_ON(jw)) continue;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      Real heat = 0.0;  // deg C m3
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int k = kt; k <= geomc.KB(i); ++k) heat += temperature(k, i) * area(k, i) * DLX(i);
      }
      BRANCH_HEAT_CONTENT_SUM(jb) += sign * heat;
    }
  }
}

Real water_below_surface(const Model& model, int jw, int jb, const Array<Real, 2>& area) {
  const auto& geomc = model.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  Real water = 0.0;  // m3
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    // A segment whose bottom layer is the surface layer adds nothing.
    for (int k = kt + 1; k <= geomc.KB(i); ++k) water += area(k, i) * geomc.DLX(i);
  }
  return water;
}

}  // namespace q5
