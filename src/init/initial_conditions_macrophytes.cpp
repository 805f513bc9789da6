// INITCOND step 13: the macrophyte columns.
//
// The bed of segment I is shared among the layers: the strip lying in layer
// J (width LAYER_BED_WIDTH(J,I), here MACROPHYTE_COLUMN_WIDTH) carries column
// J, which rises from that strip to the water surface. Element (J,K) is the
// part of column J in cell K; the layers KTI(I) .. KT form the surface cell.
// A column starts with biomass only in the cell where it stands on the bed.
#include <algorithm>

#include "init/initial_conditions_steps.hpp"
#include "state/model.hpp"

namespace q5::initial_conditions {

namespace {

constexpr Real SURFACE_LAYER_MIN_DEPTH = 0.1;  // m of water for the surface layer to carry a column of its own

// The first column of segment i: the surface layer's own when it is deep.
int first_column(const Model& model, int i) {
  return model.macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? model.geomc.KTI(i) : model.geomc.KTI(i) + 1;
}

}  // namespace

// For each branch and each group switched on: column concentrations (g/m3)
// from the group's source, the cell concentrations (width-weighted over the
// columns of the cell), and the element masses (g), with their previous-
// level copies; SURFACE_LAYER_DEEP of every active segment.
void set_macrophyte_columns(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  const int jw = pass.jw;
  const int kt = pass.kt;
  const auto& KB = geomc.KB;
  const auto& KTI = geomc.KTI;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& ELWS = geomc.ELWS;
  const auto& H2 = geomc.H2;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_WIDTH = geomc.LAYER_WIDTH;
  const auto& W = mc.MACROPHYTE_COLUMN_WIDTH;
  auto& SURFACE_LAYER_DEEP = mc.MACROPHYTE_SURFACE_LAYER_ACTIVE;
  auto& COLUMN_CONCENTRATION = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& COLUMN_CONCENTRATION_PREVIOUS = mc.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS;
  auto& COLUMN_MASS = mc.MACROPHYTE_COLUMN_MASS;
  auto& COLUMN_MASS_PREVIOUS = mc.MACROPHYTE_COLUMN_MASS_PREVIOUS;
  auto& CONCENTRATION = mc.MACROPHYTE_CONCENTRATION;
  auto& CONCENTRATION_PREVIOUS = mc.MACROPHYTE_CONCENTRATION_PREVIOUS;

  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mc.MACROPHYTE_ON(jw, m)) continue;
      const bool uniform = mc.INITIAL_MACROPHYTE_UNIFORM(jw, m);
      const bool vertical = mc.INITIAL_MACROPHYTE_VERTICAL(jw, m);
      const bool longitudinal = mc.INITIAL_MACROPHYTE_LONGITUDINAL(jw, m);

      // Column values: each column's bed element.
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        const Real surface_depth = ELWS(i) - EL(KTI(i) + 1, i);
        SURFACE_LAYER_DEEP(i) = surface_depth >= SURFACE_LAYER_MIN_DEPTH;
        for (int j = first_column(model, i); j <= KB(i); ++j) {
          const int k = std::max(j, kt);
          Real value = COLUMN_CONCENTRATION(j, k, i, m);
          if (uniform) value = mc.INITIAL_MACROPHYTE(jw, m);
          if (vertical) value = mc.MACROPHYTE_VERTICAL_PROFILE(k, jw, m);
          if (longitudinal) value = mc.MACROPHYTE_LONGITUDINAL_PROFILE(k, i, m);
          COLUMN_CONCENTRATION(j, k, i, m) = value;
          COLUMN_CONCENTRATION_PREVIOUS(j, k, i, m) = value;
        }
      }

      // Cell concentrations. The surface cell weighs every column below each
      // of its layers by the water depth above that layer's bottom.
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        Real area = 0.0;
        Real mass = 0.0;
        for (int j = KTI(i); j <= kt; ++j) {
          const Real depth = ELWS(i) - EL(j + 1, i);
          for (int l = j; l <= KB(i); ++l) {
            area += W(l, i) * depth;
            mass += COLUMN_CONCENTRATION(l, kt, i, m) * W(l, i) * depth;
          }
        }
        CONCENTRATION(kt, i, m) = area > 0.0 ? mass / area : 0.0;
        CONCENTRATION_PREVIOUS(kt, i, m) = CONCENTRATION(kt, i, m);
        for (int k = kt + 1; k <= KB(i); ++k) {
          Real sum = 0.0;
          for (int l = k; l <= KB(i); ++l) sum += COLUMN_CONCENTRATION(l, k, i, m) * W(l, i);
          CONCENTRATION(k, i, m) = LAYER_WIDTH(k, i) > 0.0 ? sum / LAYER_WIDTH(k, i) : 0.0;
          CONCENTRATION_PREVIOUS(k, i, m) = CONCENTRATION(k, i, m);
        }
      }

      // Element masses: concentration times element volume.
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int j = KTI(i); j <= KB(i); ++j) {
          const Real height = ELWS(i) - EL(std::min(j, kt) + 1, i);
          COLUMN_MASS(j, kt, i, m) = COLUMN_CONCENTRATION(j, kt, i, m) * height * W(j, i) * DLX(i);
          COLUMN_MASS_PREVIOUS(j, kt, i, m) = COLUMN_MASS(j, kt, i, m);
        }
        for (int k = kt + 1; k <= KB(i); ++k) {
          for (int l = k; l <= KB(i); ++l) {
            COLUMN_MASS(l, k, i, m) = COLUMN_CONCENTRATION(l, k, i, m) * H2(k, i) * W(l, i) * DLX(i);
            COLUMN_MASS_PREVIOUS(l, k, i, m) = COLUMN_MASS(l, k, i, m);
          }
        }
      }
    }
  }
}

// The first column of segment i for the branch sums of step 14.
int macrophyte_first_column(const Model& model, int i) { return first_column(model, i); }

}  // namespace q5::initial_conditions
