// Total inorganic carbon from pH and alkalinity.
//
// TIC_CALC(T, S, pH, ALK, NH4, PO4, DOM, POM, JW): the carbonate equilibrium
// solved in closed form for the total inorganic carbon that gives the pH at
// the carbonate alkalinity, with activity corrections from the ionic strength
// of water body JW's water type. Carbonate alkalinity = total alkalinity
// minus hydroxide, plus hydrogen ion, minus the optional ammonia, phosphate
// and organic-acid contributions (pH-buffering settings). Units: T deg C,
// S g/m3 (dissolved solids, or salinity in salt water), ALK g/m3 as CaCO3,
// NH4 g N/m3, PO4 g P/m3, DOM and POM g/m3 of organic matter; result g C/m3.
// The result may be negative (an alkalinity too small for the pH); the caller
// decides what to do with it. Reports nothing, cannot fail.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

Real TIC_CALC(const Model& model, Real temperature, Real dissolved_solids, Real ph, Real alkalinity, Real nh4,
              Real po4, Real dom, Real pom, Int jw);

}  // namespace q5
