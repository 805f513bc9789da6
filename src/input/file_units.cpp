/*
 * Only assigns unit numbers and opens nothing; the water-body count must be known first, and the
 * bathymetry reader later opens its files on these units.
 */
#include "input/file_units.hpp"

#include "state/model.hpp"

namespace q5 {

void hand_out_water_body_units(Model& model) {
  auto& g = model.global;
  auto& BATHYMETRY_FILE_UNIT = model.main.BATHYMETRY_FILE_UNIT;
  auto& VERTICAL_PROFILE_UNIT = model.main.VERTICAL_PROFILE_UNIT;
  auto& LONGITUDINAL_PROFILE_UNIT = model.main.LONGITUDINAL_PROFILE_UNIT;

  g.NEXT_FILE_UNIT = 40;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    BATHYMETRY_FILE_UNIT(jw) = g.NEXT_FILE_UNIT;
    VERTICAL_PROFILE_UNIT(jw) = g.NEXT_FILE_UNIT + 1;
    LONGITUDINAL_PROFILE_UNIT(jw) = g.NEXT_FILE_UNIT + 2;
    g.NEXT_FILE_UNIT += 3;
  }
  // With two water bodies, units 40-42 and 43-45 are taken, this becomes 46 and 47 stays free.
  g.GRAPH_FILE_UNIT = g.NEXT_FILE_UNIT;
  g.NEXT_FILE_UNIT += 1;
}

}  // namespace q5
