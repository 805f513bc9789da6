// INITCOND steps 14, 15 and 17: the branch heat and mass sums, ice, the start
// values of vertical mixing, longitudinal dispersion and the altitude
// pressure factor.
#include <algorithm>
#include <cmath>

#include "init/grid_geometry.hpp"
#include "init/initial_conditions.hpp"
#include "init/initial_conditions_steps.hpp"
#include "state/model.hpp"

namespace q5::initial_conditions {

namespace {

constexpr Real START_EDDY_VISCOSITY = 1.4e-6;        // m2/s, molecular viscosity of water
constexpr Real START_TURBULENT_KINETIC_ENERGY = 1.25e-7;  // m2/s2
constexpr Real START_DISSIPATION = 1.0e-9;           // m2/s3

// Heat (deg C m3) and constituent masses (g) of the active cells of branch jb.
void sum_heat_and_mass(WaterBodyPass& pass, int jb) {
  Model& model = pass.model;
  const auto& geomc = model.geomc;
  const auto& k_ = model.kinetic;
  const int kt = pass.kt;
  const auto& KB = geomc.KB;
  const auto& DLX = geomc.DLX;
  const auto& LAYER_AREA = geomc.LAYER_AREA;
  const auto& T2 = model.main.T2;
  const auto& C = k_.CONCENTRATION_NONNEGATIVE;
  const auto& ACTIVE_CONSTITUENT_LIST = k_.ACTIVE_CONSTITUENT_LIST;
  auto& BRANCH_HEAT_CONTENT_SUM = model.surfhe.BRANCH_HEAT_CONTENT_SUM;
  auto& CMBRT = model.kinetic.CMBRT;
  const bool energy_balance = model.logicc.ENERGY_BALANCE_ON(pass.jw);

  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    if (energy_balance) {
      for (int k = kt; k <= KB(i); ++k) BRANCH_HEAT_CONTENT_SUM(jb) += T2(k, i) * DLX(i) * LAYER_AREA(k, i);
    }
    for (int k = kt; k <= KB(i); ++k) {
      for (int n = 1; n <= k_.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = ACTIVE_CONSTITUENT_LIST(n);
        CMBRT(jc, jb) += C(k, i, jc) * DLX(i) * LAYER_AREA(k, i);
      }
    }
  }
}

// Macrophyte mass (g) of branch jb per group switched on.
void sum_macrophytes(WaterBodyPass& pass, int jb) {
  Model& model = pass.model;
  const auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  const int kt = pass.kt;
  const auto& KB = geomc.KB;
  const auto& COLUMN_MASS = mc.MACROPHYTE_COLUMN_MASS;
  auto& MACMBRT = mc.MACMBRT;
  for (int m = 1; m <= model.global.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mc.MACROPHYTE_ON(pass.jw, m)) continue;
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (int j = macrophyte_first_column(model, i); j <= KB(i); ++j) MACMBRT(jb, m) += COLUMN_MASS(j, kt, i, m);
      for (int k = kt + 1; k <= KB(i); ++k) {
        for (int l = k; l <= KB(i); ++l) MACMBRT(jb, m) += COLUMN_MASS(l, k, i, m);
      }
    }
  }
}

// Ice thickness (m), cover flag and ice volume (m3) of branch jb.
void set_ice(WaterBodyPass& pass, int jb) {
  Model& model = pass.model;
  const auto& geomc = model.geomc;
  auto& s = model.surfhe;
  if (!model.logicc.ICE_CALCULATION_ON(pass.jw)) return;
  const auto& SURFACE_WIDTH = geomc.SURFACE_WIDTH;
  const auto& DLX = geomc.DLX;
  auto& ICETH = s.ICETH;
  auto& ICE_COVERED = s.ICE_COVERED;
  auto& SEGMENT_ICE_VOLUME = s.SEGMENT_ICE_VOLUME;
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) ICETH(i) = s.INITIAL_ICE_THICKNESS(pass.jw);
  for (int i = geomc.US(jb); i <= geomc.DS(jb); ++i) ICE_COVERED(i) = ICETH(i) > 0.0;
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    SEGMENT_ICE_VOLUME(i) = ICETH(i) * SURFACE_WIDTH(pass.kt, i) * DLX(i);
  }
}

// Start values of viscosity and turbulence on the faces of branch jb: the
// bottom faces of layers KT .. KB-1, from the upstream head segment when the
// branch has an upstream head boundary, to DS when it has a downstream one.
void start_mixing(WaterBodyPass& pass, int jb) {
  Model& model = pass.model;
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  const auto& KB = geomc.KB;
  auto& VERTICAL_EDDY_VISCOSITY = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& TURBULENCE_K_EPSILON = model.eddy.TURBULENCE_K_EPSILON;
  g.BRANCH_LOOP_FIRST_SEGMENT = l.UPSTREAM_HEAD_BOUNDARY(jb) ? geomc.CUS(jb) - 1 : geomc.CUS(jb);
  g.BRANCH_LOOP_LAST_SEGMENT = l.DOWNSTREAM_HEAD_BOUNDARY(jb) ? geomc.DS(jb) : geomc.DS(jb) - 1;
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT; ++i) {
    for (int k = pass.kt; k <= KB(i) - 1; ++k) {
      VERTICAL_EDDY_VISCOSITY(k, i) = START_EDDY_VISCOSITY;
      TURBULENCE_K_EPSILON(k, i, 1) = START_TURBULENT_KINETIC_ENERGY;
      TURBULENCE_K_EPSILON(k, i, 2) = START_DISSIPATION;
    }
  }
  // No momentum crosses the layers an internal weir blocks. A bottom given
  // below the last layer closes down to the last layer.
  if (!l.INTERNAL_WEIRS_PRESENT) return;
  const auto& st = model.structures;
  for (int n = 1; n <= g.INTERNAL_WEIR_COUNT; ++n) {
    const int i = st.INTERNAL_WEIR_SEGMENT(n);
    const int last = std::min(st.INTERNAL_WEIR_BOTTOM_LAYER(n), g.LAYER_COUNT);
    for (int k = std::max(pass.kt, st.INTERNAL_WEIR_TOP_LAYER(n) - 1); k <= last; ++k) {
      VERTICAL_EDDY_VISCOSITY(k, i) = 0.0;
    }
  }
}

}  // namespace

void sum_branches_and_start_mixing(WaterBodyPass& pass) {
  const auto& geomc = pass.model.geomc;
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(pass.jw); jb <= geomc.WATER_BODY_LAST_BRANCH(pass.jw); ++jb) {
    pass.model.global.BRANCH_INDEX = jb;
    sum_heat_and_mass(pass, jb);
    sum_macrophytes(pass, jb);
    set_ice(pass, jb);
    start_mixing(pass, jb);
  }
}

// Step 15: LONGITUDINAL_DISPERSION (m2/s) on the faces CUS .. DS-1 of each
// branch down to the face's bottom layer; 0 where an internal weir blocks.
void set_longitudinal_dispersion(WaterBodyPass& pass) {
  Model& model = pass.model;
  const auto& geomc = model.geomc;
  const auto& FACE_BOTTOM_LAYER = geomc.FACE_BOTTOM_LAYER;
  const auto& INTERNAL_WEIR_CELL = model.structures.INTERNAL_WEIR_CELL;
  auto& LONGITUDINAL_DISPERSION = model.trans.LONGITUDINAL_DISPERSION;
  const Real diffusivity = model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(pass.jw);
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(pass.jw); jb <= geomc.WATER_BODY_LAST_BRANCH(pass.jw); ++jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb) - 1; ++i) {
      for (int k = pass.kt; k <= FACE_BOTTOM_LAYER(i); ++k) {
        LONGITUDINAL_DISPERSION(k, i) = INTERNAL_WEIR_CELL(k, i) ? 0.0 : diffusivity;
      }
    }
  }
}

// Step 17: PRESSURE_FACTOR = (1 - (ELWS / 1000) / 44.3)^5.25, the ratio of
// the air pressure at the initial water surface elevation (m) to that at sea
// level. A restarted run takes the initial levels too, those the bathymetry
// files give, raised as the grid raises a level below the top of layer
// KMX-1 on every branch's segments US-1 .. DS+1; the restored levels would
// give the gases a saturation other than the earlier run's.
void set_pressure_factor(Model& model) {
  const auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& ELWS = model.global.RESTART_IN ? geomc.INITIAL_WATER_SURFACE_ELEVATION : geomc.ELWS;
  auto& PRESSURE_FACTOR = model.kinetic.PRESSURE_FACTOR;
  const auto factor = [](Real elevation) { return std::pow(1.0 - (elevation / 1000.0) / 44.3, 5.25); };
  for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i) PRESSURE_FACTOR(i) = factor(ELWS(i));
  if (!model.global.RESTART_IN) return;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
      if (surface_layer_of_level(model, i, ELWS(i)) == 0) PRESSURE_FACTOR(i) = factor(EL(2, i));
    }
  }
}

}  // namespace q5::initial_conditions

namespace q5 {

void resum_branch_heat_and_mass(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    initial_conditions::WaterBodyPass pass{model, jw, geomc.WATER_BODY_SURFACE_LAYER(jw), std::nullopt};
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      if (model.logicc.ENERGY_BALANCE_ON(jw)) model.surfhe.BRANCH_HEAT_CONTENT_SUM(jb) = 0.0;
      for (int n = 1; n <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) model.kinetic.CMBRT(active(n), jb) = 0.0;
      initial_conditions::sum_heat_and_mass(pass, jb);
    }
  }
}

}  // namespace q5
