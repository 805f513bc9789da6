// Closed water columns through whole water-quality steps with organic
// matter: what algae take up, excrete and leave when they die, what the
// organic pools and a CBOD group release as they decay, and what passes
// from the labile to the refractory pools, moves phosphorus and nitrogen
// between constituents without making or losing any, with the kinetics
// updated every step or every third.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kinetics/branch_rates_fixture.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/nutrient_totals.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/shared_arrays.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

// One column of four 1 m layers, 10 m wide, mixed vertically: phosphate,
// ammonium, nitrate, the four organic-matter pools with their phosphorus
// and nitrogen, one algal group and one CBOD group with its P and N. Nothing
// settles, nothing comes from or goes to the bed, nitrate is not
// denitrified; oxygen stays at 8 g/m3 (not simulated).
class OrganicColumn {
 public:
  explicit OrganicColumn(int update_interval)
      : c_(1, 4, Scheme::quickest, 100.0, 1.0, 10.0, 0, 0, 1, 1), interval_(update_interval) {
    auto& m = c_.model;
    auto& g = m.global;
    auto& k_ = m.kinetic;
    auto& l = m.logicc;
    KINETICS(m);
    g.CONSTITUENTS_ON = true;
    create_kinetic_flux_arrays(m);
    testing::set_rate_curves(m);
    l.WQ_CONSTITUENTS_ACTIVE = true;
    l.PHOSPHATE_ON = l.NITROGEN_ON = true;
    l.ALGAL_GROUP_ACTIVE(1) = true;
    l.CBOD_GROUP_ACTIVE(1) = l.CBOD_P_GROUP_ACTIVE(1) = l.CBOD_N_GROUP_ACTIVE(1) = true;
    active_ = {g.PO4_CONSTITUENT_INDEX,    g.NH4_CONSTITUENT_INDEX,    g.NO3_CONSTITUENT_INDEX,
               g.LDOM_CONSTITUENT_INDEX,   g.RDOM_CONSTITUENT_INDEX,   g.LPOM_CONSTITUENT_INDEX,
               g.RPOM_CONSTITUENT_INDEX,   g.ALGAE_CONSTITUENT_FIRST,  g.CBOD_CONSTITUENT_INDEX(1),
               g.CBOD_P_CONSTITUENT_INDEX(1), g.CBOD_N_CONSTITUENT_INDEX(1), g.LDOM_P_CONSTITUENT_INDEX,
               g.RDOM_P_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX, g.RPOM_P_CONSTITUENT_INDEX,
               g.LDOM_N_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX,
               g.RPOM_N_CONSTITUENT_INDEX};
    k_.ACTIVE_CONSTITUENT_COUNT = static_cast<int>(active_.size());
    for (std::size_t n = 0; n < active_.size(); ++n) {
      k_.ACTIVE_CONSTITUENT_LIST(static_cast<int>(n) + 1) = active_[n];
      m.namesc.CONSTITUENT_SWITCH(active_[n]) = "      ON";  // the pools carry their own ratios
    }
    // Algae grow on phosphate and both nitrogen species, respire, excrete and die.
    k_.ALGAE_MAX_GROWTH_RATE(1) = 2e-5;
    k_.ALGAE_MAX_RESPIRATION_RATE(1) = 5e-7;
    k_.ALGAE_MAX_EXCRETION_RATE(1) = 5e-7;
    k_.ALGAE_MAX_MORTALITY_RATE(1) = 1e-6;
    k_.ALGAE_POM_FRACTION(1) = 0.6;
    k_.ALGAE_P_HALF_SATURATION(1) = 0.003;
    k_.ALGAE_N_HALF_SATURATION(1) = 0.01;
    k_.ALGAE_P_FRACTION(1) = 0.005;
    k_.ALGAE_N_FRACTION(1) = 0.08;
    k_.ALGAE_AMMONIUM_PREFERENCE_OPTION(1) = 2;
    k_.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(1) = 0.05;
    // Organic matter decays and ages; CBOD decays.
    k_.LDOM_DECAY_RATE(1) = 1e-6;
    k_.RDOM_DECAY_RATE(1) = 1e-7;
    k_.LPOM_DECAY_RATE(1) = 5e-7;
    k_.RPOM_DECAY_RATE(1) = 1e-7;
    k_.LDOM_TO_RDOM_RATE(1) = 2e-7;
    k_.LPOM_TO_RPOM_RATE(1) = 2e-7;
    k_.ORGANIC_MATTER_P_FRACTION(1) = 0.005;
    k_.ORGANIC_MATTER_N_FRACTION(1) = 0.08;
    k_.CBOD_DECAY_COEFFICIENT(1) = 1e-6;
    k_.CBOD_TEMPERATURE_COEFFICIENT(1) = 1.02;
    k_.NH4_DECAY_RATE(1) = 2e-6;
    k_.OXYGEN_HALF_SATURATION = 0.5;
    m.surfhe.SRON(1) = 300.0;
    m.surfhe.WATER_EXTINCTION(1) = 0.45;
    m.shadec.SHADE.fill(1.0);
    c_.fill_temperature(18.0);
    k_.DO_CONCENTRATION.fill(8.0);
    for (int k = c_.top(); k <= c_.bottom(); ++k) {
      set(g.PO4_CONSTITUENT_INDEX, k, 0.04 + 0.01 * k);
      set(g.NH4_CONSTITUENT_INDEX, k, 0.1 * k);
      set(g.NO3_CONSTITUENT_INDEX, k, 0.6 - 0.1 * k);
      set(g.ALGAE_CONSTITUENT_FIRST, k, 3.0 - 0.5 * k);
      // Pools whose contents differ from layer to layer and from the fixed ones.
      const int pools[] = {g.LDOM_CONSTITUENT_INDEX, g.RDOM_CONSTITUENT_INDEX, g.LPOM_CONSTITUENT_INDEX,
                           g.RPOM_CONSTITUENT_INDEX};
      const int p_pools[] = {g.LDOM_P_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX,
                             g.RPOM_P_CONSTITUENT_INDEX};
      const int n_pools[] = {g.LDOM_N_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX,
                             g.RPOM_N_CONSTITUENT_INDEX};
      for (int n = 0; n < 4; ++n) {
        const Real matter = 1.0 + 0.3 * n + 0.2 * k;
        set(pools[n], k, matter);
        set(p_pools[n], k, matter * (0.003 + 0.001 * k));
        set(n_pools[n], k, matter * (0.05 + 0.01 * n));
      }
      set(g.CBOD_CONSTITUENT_INDEX(1), k, 2.0 + 0.5 * k);
      set(g.CBOD_P_CONSTITUENT_INDEX(1), k, 0.01 * k);
      set(g.CBOD_N_CONSTITUENT_INDEX(1), k, 0.1 + 0.02 * k);
      m.trans.CELL_VERTICAL_DIFFUSIVITY(k, 2) = 5e-4;
    }
  }

  // One accepted step: heat, water quality, the end-of-step update.
  void step(int n) {
    auto& m = c_.model;
    auto& k_ = m.kinetic;
    m.logicc.KINETICS_UPDATE_DUE = n % interval_ == 0;
    TEMPERATURE(m);
    WQCONSTITUENTS(m);
    c_.end_step();
    for (const int j : active_) {
      for (int k = c_.top(); k <= c_.bottom(); ++k) {
        ASSERT_GE(k_.CONCENTRATION_NEW(k, 2, j), 0.0) << "constituent " << j << " layer " << k;
        set(j, k, k_.CONCENTRATION_NEW(k, 2, j));
        k_.CONSTITUENT_SOURCE_SINK(k, 2, j) = 0.0;
      }
    }
  }

  // Phosphorus and nitrogen (g) of the column, every bearer counted once.
  NutrientTotals mass() const {
    const auto& m = c_.model;
    NutrientTotals sum;
    for (int k = c_.top(); k <= c_.bottom(); ++k) {
      const Real volume = m.geomc.LAYER_AREA(k, 2) * m.geomc.DLX(2);
      const auto x = [&](int j) { return m.kinetic.CONCENTRATION(k, 2, j); };
      const NutrientTotals cell = nutrient_totals(m, 1, x);
      sum.phosphorus += cell.phosphorus * volume;
      sum.nitrogen += cell.nitrogen * volume;
    }
    return sum;
  }
  Real concentration(int j, int k) const { return c_.model.kinetic.CONCENTRATION(k, 2, j); }
  const Model& model() const { return c_.model; }

 private:
  void set(int j, int k, Real value) {
    auto& kin = c_.model.kinetic;
    kin.CONCENTRATION(k, 2, j) = kin.CONCENTRATION_NEW(k, 2, j) = value;
    kin.CONSTITUENT_SOURCE_SINK(k, 2, j) = 0.0;
    kin.CONCENTRATION_NONNEGATIVE(k, 2, j) = std::max(0.0, value);
  }

  Channel c_;
  int interval_;
  std::vector<int> active_;
};

TEST(OrganicColumnBalance, PhosphorusAndNitrogenStayConstantOverTwoHundredSteps) {
  for (const int interval : {1, 3}) {
    SCOPED_TRACE("update interval " + std::to_string(interval));
    OrganicColumn column(interval);
    const auto& g = column.model().global;
    const NutrientTotals start = column.mass();
    const Real rdom = column.concentration(g.RDOM_CONSTITUENT_INDEX, 3);
    const Real ldom_p = column.concentration(g.LDOM_P_CONSTITUENT_INDEX, 2);
    const Real cbod_n = column.concentration(g.CBOD_N_CONSTITUENT_INDEX(1), 4);
    for (int n = 0; n < 200; ++n) column.step(n);
    // The processes ran: dissolved matter aged, the algae fed the labile
    // phosphorus, CBOD released its nitrogen.
    EXPECT_GT(column.concentration(g.RDOM_CONSTITUENT_INDEX, 3), rdom);
    EXPECT_NE(column.concentration(g.LDOM_P_CONSTITUENT_INDEX, 2), ldom_p);
    EXPECT_LT(column.concentration(g.CBOD_N_CONSTITUENT_INDEX(1), 4), cbod_n);
    const NutrientTotals end = column.mass();
    EXPECT_NEAR(end.phosphorus, start.phosphorus, 1e-12 * start.phosphorus);
    EXPECT_NEAR(end.nitrogen, start.nitrogen, 1e-12 * start.nitrogen);
  }
}

}  // namespace
}  // namespace q5
