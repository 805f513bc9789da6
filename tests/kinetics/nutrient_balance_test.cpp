// Closed water columns through whole water-quality steps: the silica, the
// phosphorus and the nitrogen that algae take up or give back and that
// nitrification and dissolution move between species are neither made nor
// lost, whether the kinetics are updated every step or every third.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "kinetics/branch_rates_fixture.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/shared_arrays.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

// One column of four 1 m layers, 10 m wide, mixed vertically, with one
// growing algal group whose respiration, excretion and settling are 0. The
// algae are not transported; the test steps them by their growth less their
// mortality, at the rates of the last kinetics update, as the algal kinetics
// would without the terms that are 0 here.
class ClosedColumn {
 public:
  ClosedColumn(Real mortality, int update_interval) : c_(1, 4, Scheme::quickest, 100.0, 1.0, 10.0, 0, 0, 1),
                                                        interval_(update_interval) {
    auto& m = c_.model;
    auto& g = m.global;
    auto& k_ = m.kinetic;
    auto& l = m.logicc;
    KINETICS(m);
    g.CONSTITUENTS_ON = true;
    create_kinetic_flux_arrays(m);
    testing::set_rate_curves(m);
    l.WQ_CONSTITUENTS_ACTIVE = true;
    l.PHOSPHATE_ON = l.NITROGEN_ON = l.SILICA_ON = true;
    l.ALGAL_GROUP_ACTIVE(1) = true;
    const int active[] = {g.PO4_CONSTITUENT_INDEX, g.NH4_CONSTITUENT_INDEX, g.NO3_CONSTITUENT_INDEX,
                          g.DSI_CONSTITUENT_INDEX, g.PBSI_CONSTITUENT_INDEX};
    k_.ACTIVE_CONSTITUENT_COUNT = 5;
    for (int n = 0; n < 5; ++n) k_.ACTIVE_CONSTITUENT_LIST(n + 1) = active[n];
    k_.ALGAE_MAX_GROWTH_RATE(1) = 2e-5;
    k_.ALGAE_MAX_MORTALITY_RATE(1) = mortality;
    k_.ALGAE_P_HALF_SATURATION(1) = 0.003;
    k_.ALGAE_N_HALF_SATURATION(1) = 0.01;
    k_.ALGAE_SI_HALF_SATURATION(1) = 0.1;
    k_.ALGAE_P_FRACTION(1) = 0.005;
    k_.ALGAE_N_FRACTION(1) = 0.08;
    k_.ALGAE_SI_FRACTION(1) = 0.18;
    k_.ALGAE_AMMONIUM_PREFERENCE_OPTION(1) = 2;
    k_.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(1) = 0.05;
    k_.NH4_DECAY_RATE(1) = 2e-6;
    k_.PBSI_DECAY_RATE(1) = 5e-7;
    k_.OXYGEN_HALF_SATURATION = 0.5;
    m.surfhe.SRON(1) = 300.0;
    m.surfhe.WATER_EXTINCTION(1) = 0.45;
    m.shadec.SHADE.fill(1.0);
    c_.fill_temperature(20.0);
    k_.DO_CONCENTRATION.fill(8.0);
    for (int k = c_.top(); k <= c_.bottom(); ++k) {
      set(g.PO4_CONSTITUENT_INDEX, k, 0.04 + 0.01 * k);
      set(g.NH4_CONSTITUENT_INDEX, k, 0.1 * k);
      set(g.NO3_CONSTITUENT_INDEX, k, 0.6 - 0.1 * k);
      set(g.DSI_CONSTITUENT_INDEX, k, 1.0 + 0.5 * k);
      set(g.PBSI_CONSTITUENT_INDEX, k, 0.2 * k);
      set(g.ALGAE_CONSTITUENT_FIRST, k, 3.0 - 0.5 * k);
      m.trans.CELL_VERTICAL_DIFFUSIVITY(k, 2) = 5e-4;
    }
    algal_source_.create(g.LAYER_COUNT);
    algal_source_.fill(0.0);
  }

  // One accepted step: heat, water quality, the algae, the end-of-step update.
  void step(int n) {
    auto& m = c_.model;
    auto& k_ = m.kinetic;
    const auto& g = m.global;
    m.logicc.KINETICS_UPDATE_DUE = n % interval_ == 0;
    TEMPERATURE(m);
    WQCONSTITUENTS(m);
    const int a = g.ALGAE_CONSTITUENT_FIRST;
    for (int k = c_.top(); k <= c_.bottom(); ++k) {
      if (m.logicc.KINETICS_UPDATE_DUE) {
        algal_source_(k) = (k_.ALGAE_GROWTH_RATE(k, 2, 1) - k_.ALGAE_MORTALITY_RATE(k, 2, 1)) *
                           k_.CONCENTRATION_NONNEGATIVE(k, 2, a);
      }
      set(a, k, k_.CONCENTRATION(k, 2, a) + g.DLT * algal_source_(k));
    }
    c_.end_step();
    for (int n_active = 1; n_active <= k_.ACTIVE_CONSTITUENT_COUNT; ++n_active) {
      const int j = k_.ACTIVE_CONSTITUENT_LIST(n_active);
      for (int k = c_.top(); k <= c_.bottom(); ++k) {
        ASSERT_GE(k_.CONCENTRATION_NEW(k, 2, j), 0.0) << "constituent " << j << " layer " << k;
        set(j, k, k_.CONCENTRATION_NEW(k, 2, j));
        k_.CONSTITUENT_SOURCE_SINK(k, 2, j) = 0.0;
      }
    }
  }

  // Mass (g) in the column of the given constituents, each weighted.
  Real mass(std::initializer_list<std::pair<int, Real>> parts) const {
    const auto& m = c_.model;
    Real sum = 0.0;
    for (int k = c_.top(); k <= c_.bottom(); ++k) {
      const Real volume = m.geomc.LAYER_AREA(k, 2) * m.geomc.DLX(2);
      for (const auto& [j, weight] : parts) sum += weight * m.kinetic.CONCENTRATION(k, 2, j) * volume;
    }
    return sum;
  }
  Real silica() const {
    const auto& g = c_.model.global;
    return mass({{g.DSI_CONSTITUENT_INDEX, 1.0}, {g.PBSI_CONSTITUENT_INDEX, 1.0}, {g.ALGAE_CONSTITUENT_FIRST, 0.18}});
  }
  Real phosphorus() const {
    const auto& g = c_.model.global;
    return mass({{g.PO4_CONSTITUENT_INDEX, 1.0}, {g.ALGAE_CONSTITUENT_FIRST, 0.005}});
  }
  Real nitrogen() const {
    const auto& g = c_.model.global;
    return mass({{g.NH4_CONSTITUENT_INDEX, 1.0}, {g.NO3_CONSTITUENT_INDEX, 1.0}, {g.ALGAE_CONSTITUENT_FIRST, 0.08}});
  }
  Real concentration(int j, int k) const { return c_.model.kinetic.CONCENTRATION(k, 2, j); }
  const Model& model() const { return c_.model; }

 private:
  void set(int j, int k, Real value) {
    auto& kin = c_.model.kinetic;
    kin.CONCENTRATION(k, 2, j) = kin.CONCENTRATION_NEW(k, 2, j) = value;
    kin.CONCENTRATION_NONNEGATIVE(k, 2, j) = std::max(0.0, value);
  }

  Channel c_;
  int interval_;
  Array<Real, 1> algal_source_{"algal_source"};  // g/m3/s per layer, from the last update
};

TEST(ClosedColumnBalance, SilicaPhosphorusAndNitrogenStayConstantOverTwoHundredSteps) {
  for (const Real mortality : {0.0, 1e-6}) {
    for (const int interval : {1, 3}) {
      SCOPED_TRACE("mortality " + std::to_string(mortality) + " per second, update interval " +
                   std::to_string(interval));
      ClosedColumn column(mortality, interval);
      const auto& g = column.model().global;
      const Real silica = column.silica();
      const Real phosphorus = column.phosphorus();
      const Real nitrogen = column.nitrogen();
      const Real algae = column.concentration(g.ALGAE_CONSTITUENT_FIRST, 2);
      const Real nitrate = column.concentration(g.NO3_CONSTITUENT_INDEX, 5);
      for (int n = 0; n < 200; ++n) column.step(n);
      // The processes ran: the algae grew and nitrification made nitrate.
      EXPECT_GT(column.concentration(g.ALGAE_CONSTITUENT_FIRST, 2), 1.2 * algae);
      EXPECT_GT(column.concentration(g.NO3_CONSTITUENT_INDEX, 5), nitrate);
      EXPECT_GT(column.concentration(g.PBSI_CONSTITUENT_INDEX, 2), 0.0);
      EXPECT_NEAR(column.silica(), silica, 1e-12 * silica);
      // Dying algae carry their phosphorus and nitrogen to organic matter,
      // which this column does not hold: those balances close without mortality.
      if (mortality == 0.0) {
        EXPECT_NEAR(column.phosphorus(), phosphorus, 1e-12 * phosphorus);
        EXPECT_NEAR(column.nitrogen(), nitrogen, 1e-12 * nitrogen);
      }
    }
  }
}

}  // namespace
}  // namespace q5
