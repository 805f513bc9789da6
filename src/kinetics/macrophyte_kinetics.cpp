#include "kinetics/macrophyte_kinetics.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {

// Glossary: column J of segment I is the strip of the cross-section whose bed
// lies in layer J, of width MACROPHYTE_COLUMN_WIDTH(J,I); its element (J,K) is
// its part in layer K. The surface column flag is
// MACROPHYTE_SURFACE_LAYER_ACTIVE (the surface-holding layer KTI carries a
// column of its own).

// Steps 1-2 for segment i.
void grow_segment(Model& model, int m, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  const int kt = g.KT;
  const int kb = geomc.KB(i);
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H2 = geomc.H2;
  const auto& W = mc.MACROPHYTE_COLUMN_WIDTH;
  const auto& CONCENTRATION = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  const auto& CUMULATIVE = mc.MACROPHYTE_CUMULATIVE_CONCENTRATION;
  const auto& RESPIRATION = mc.MACROPHYTE_RESPIRATION_RATE;
  const auto& MORTALITY = mc.MACROPHYTE_MORTALITY_RATE;
  auto& GROWTH = mc.MACROPHYTE_GROWTH_RATE;
  auto& MASS = mc.MACROPHYTE_COLUMN_MASS;
  auto& SOURCE = mc.MACROPHYTE_SOURCE_SINK;
  const Real dt = g.DLT;
  const Real d = geomc.DLX(i);
  const Real maximum = mc.MACROPHYTE_MAXIMUM_CONCENTRATION(m);
  const Real threshold = mc.MACROPHYTE_UPWARD_GROWTH_THRESHOLD(m);
  const Real surface = EL(kt, i) - geomc.Z(i) * geomc.BRANCH_SLOPE_COSINE(g.BRANCH_INDEX);
  // water height of the surface-layer part of column j (m)
  const auto hs = [&](int j) { return surface - (j < kt ? EL(j + 1, i) : EL(kt + 1, i)); };
  // net rate of element (j, k), g/m3/s; an element above the maximum
  // concentration does not grow, and its stored growth rate says so
  const auto net_rate = [&](int j, int k) {
    const Real c = CONCENTRATION(j, k, i, m);
    if (c > maximum) GROWTH(j, k, i, m) = 0.0;
    return c * (GROWTH(j, k, i, m) - MORTALITY(k, i, m) - RESPIRATION(k, i, m));
  };
  // the mass gained over the step, or the rate that removes exactly the mass
  // present when the loss is larger
  const auto apply = [&](int j, int k, Real s, Real volume) {
    const Real mass = MASS(j, k, i, m) + volume * dt * s;
    if (mass < 0.0) {
      SOURCE(j, k, i, m) = volume > 0.0 ? -(MASS(j, k, i, m) / dt) / volume : 0.0;
      MASS(j, k, i, m) = 0.0;
    } else {
      SOURCE(j, k, i, m) = s;
      MASS(j, k, i, m) = mass;
    }
  };

  // 1: the surface elements
  const int j0 = mc.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? geomc.KTI(i) : geomc.KTI(i) + 1;
  for (int j = j0; j <= kb; ++j) apply(j, kt, net_rate(j, kt), d * hs(j) * W(j, i));

  // 2: the elements below, top down and columns left to right, so growth
  // passed up adds to the final rate of the element above
  for (int k = kt + 1; k <= kb; ++k) {
    for (int j = k; j <= kb; ++j) {
      const Real s = net_rate(j, k);
      const Real volume = d * W(j, i) * H2(k, i);
      const bool spreads_up = CUMULATIVE(j, k, i) > threshold && CUMULATIVE(j, k - 1, i) < threshold && s > 0.0;
      if (!spreads_up) {
        apply(j, k, s, volume);
        continue;
      }
      const Real gained = volume * dt * s;
      const Real above = d * W(j, i) * (k - 1 == kt ? hs(j) : H2(k - 1, i));  // m3
      MASS(j, k - 1, i, m) += gained;
      if (above > 0.0) SOURCE(j, k - 1, i, m) += (gained / dt) / above;
      SOURCE(j, k, i, m) = 0.0;
    }
  }
}

// Step 3 for segment i: element and cell concentrations.
void set_concentrations(Model& model, int m, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  const int kt = g.KT;
  const int kb = geomc.KB(i);
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& H2 = geomc.H2;
  const auto& W = mc.MACROPHYTE_COLUMN_WIDTH;
  const auto& MASS = mc.MACROPHYTE_COLUMN_MASS;
  auto& CONCENTRATION = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& CELL = mc.MACROPHYTE_CONCENTRATION;
  const Real d = geomc.DLX(i);
  const Real surface = EL(kt, i) - geomc.Z(i) * geomc.BRANCH_SLOPE_COSINE(g.BRANCH_INDEX);
  const auto hs = [&](int j) { return surface - (j < kt ? EL(j + 1, i) : EL(kt + 1, i)); };
  // a cell without column volume holds no plants
  const auto ratio = [](Real mass, Real volume) { return volume > 0.0 ? mass / volume : 0.0; };

  const int j0 = mc.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? geomc.KTI(i) : geomc.KTI(i) + 1;
  Real mass = 0.0, volume = 0.0;
  for (int j = j0; j <= kb; ++j) {
    const Real v = d * W(j, i) * hs(j);
    CONCENTRATION(j, kt, i, m) = W(j, i) > 0.0 ? ratio(MASS(j, kt, i, m), v) : 0.0;
    mass += MASS(j, kt, i, m);
    volume += v;
  }
  CELL(kt, i, m) = ratio(mass, volume);
  for (int k = kt + 1; k <= kb; ++k) {
    mass = 0.0, volume = 0.0;
    for (int j = k; j <= kb; ++j) {
      const Real v = W(j, i) * H2(k, i) * d;
      CONCENTRATION(j, k, i, m) = W(j, i) > 0.0 ? ratio(MASS(j, k, i, m), v) : 0.0;
      mass += MASS(j, k, i, m);
      volume += v;
    }
    CELL(k, i, m) = ratio(mass, volume);
  }
}

// Step 4 for segment i: the concentration of all simulated groups in each
// element, which the upward spread of the next group and step compares with
// its threshold.
void set_cumulative_concentrations(Model& model, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& mc = model.macrophytec;
  const int kt = g.KT;
  const int kb = geomc.KB(i);
  const auto& ON = mc.MACROPHYTE_ON;
  const auto& CONCENTRATION = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& CUMULATIVE = mc.MACROPHYTE_CUMULATIVE_CONCENTRATION;
  for (int k = kt; k <= kb; ++k) {
    const int first = k == kt ? geomc.KTI(i) : k;
    for (int j = first; j <= kb; ++j) {
      Real sum = 0.0;
      for (int group = 1; group <= g.MACROPHYTE_GROUP_COUNT; ++group) {
        if (ON(g.JW, group)) sum += CONCENTRATION(j, k, i, group);
      }
      CUMULATIVE(j, k, i) = sum;
    }
  }
}

}  // namespace

void MACROPHYTE_KINETICS(Model& model, int m) {
  auto& g = model.global;
  const auto& KB = model.geomc.KB;
  auto& I = g.SEGMENT_INDEX;
  for (I = g.UPSTREAM_SEGMENT; I <= g.DOWNSTREAM_SEGMENT; ++I) {
    if (KB(I) >= g.KT) grow_segment(model, m, I);
  }
  for (I = g.UPSTREAM_SEGMENT; I <= g.DOWNSTREAM_SEGMENT; ++I) {
    if (KB(I) >= g.KT) set_concentrations(model, m, I);
  }
  for (I = g.UPSTREAM_SEGMENT; I <= g.DOWNSTREAM_SEGMENT; ++I) {
    if (KB(I) >= g.KT) set_cumulative_concentrations(model, I);
  }
}

}  // namespace q5
