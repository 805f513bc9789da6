// Drag of rooted plants on the flow through one cell, as a raised Manning
// coefficient.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// MACROPHYTE_FRICTION: the effective Manning coefficient ne (s/m^(1/3)) of
// cell (k, i) with hydraulic radius r (m) and bed coefficient n. Each group's
// frontal area (m2) is its mass in the cell, tissue density x plant volume,
// over its area-to-biomass ratio, times its area factor; the plant volume is
// that of the surface column when k = KT, else of the cell, as the last
// POROSITY left them. With A the total frontal area and Cd the
// area-weighted drag coefficient:
//   ne = n sqrt(Cd A r^(4/3) / (2 g V n^2) + 1),  V = LAYER_AREA(k,i) DLX(i),
// and ne = n without plants or in a cell of no area. For n = 0 with plants
// the limit ne = sqrt(Cd A r^(4/3) / (2 g V)) is taken.
// Reads KT, MACROPHYTE_SURFACE_VOLUME, MACROPHYTE_VOLUME, the group
// coefficients, LAYER_AREA, DLX. Writes MACROPHYTE_FRONTAL_AREA (m2).
void MACROPHYTE_FRICTION(Model& model, Real r, Real n, Real& ne, int k, int i);

}  // namespace q5
