#include "kinetics/macrophyte_friction.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real RADIUS_EXPONENT = 4.0 / 3.0;  // drag term grows with R^(4/3)

}  // namespace

void MACROPHYTE_FRICTION(Model& model, Real r, Real n, Real& ne, int k, int i) {
  const auto& g = model.global;
  const auto& mc = model.macrophytec;
  auto& p = model.porosityc;
  const auto& SURFACE_VOLUME = p.MACROPHYTE_SURFACE_VOLUME;
  const auto& VOLUME = p.MACROPHYTE_VOLUME;
  auto& FRONTAL_AREA = p.MACROPHYTE_FRONTAL_AREA;
  const bool surface = k == g.KT;

  // 1-2: frontal area of each group (its mass over its area-to-biomass ratio)
  // and the drag-weighted sum.
  Real area = 0.0, drag = 0.0;
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    const Real plant_volume = surface ? SURFACE_VOLUME(i, m) : VOLUME(k, i, m);
    FRONTAL_AREA(m) = mc.MACROPHYTE_TISSUE_DENSITY(m) / mc.MACROPHYTE_AREA_BIOMASS_RATIO(m) * plant_volume *
                      mc.MACROPHYTE_AREA_FACTOR(m);
    area += FRONTAL_AREA(m);
    drag += mc.MACROPHYTE_DRAG_COEFFICIENT(m) * FRONTAL_AREA(m);
  }
  // 4: no plants, or no water for them to slow
  const Real cell_volume = model.geomc.LAYER_AREA(k, i) * model.geomc.DLX(i);
  if (!(area > 0.0) || !(cell_volume > 0.0)) {
    ne = n;
    return;
  }
  // 3: Cd A R^(4/3) / (2 g V), Cd = drag / area.
  const Real drag_term = (drag / area) * area * std::pow(r, RADIUS_EXPONENT) / (2.0 * GRAVITY * cell_volume);
  ne = n == 0.0 ? std::sqrt(drag_term) : n * std::sqrt(drag_term / (n * n) + 1.0);
}

}  // namespace q5
