/*
 * Hands nutrient_totals a lookup into CONCENTRATION_NEW for one fixed cell and keeps its
 * phosphorus and nitrogen sums.
 */
#include "output/water_nutrients.hpp"

#include "kinetics/nutrient_totals.hpp"

namespace q5 {

CellNutrients water_nutrients(const Model& model, Int jw, Int k, Int i) {
  const auto& C = model.kinetic.CONCENTRATION_NEW;
  const NutrientTotals t = nutrient_totals(model, jw, [&](Int jc) { return C(k, i, jc); });
  return CellNutrients{t.phosphorus, t.nitrogen};
}

}  // namespace q5
