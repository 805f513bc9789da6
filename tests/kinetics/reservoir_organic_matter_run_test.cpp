// The program on a generated reservoir with every nutrient, the four
// organic-matter pools with their phosphorus and nitrogen, two CBOD groups,
// two algal groups and two zooplankton groups for 30 days: the run ends
// normally with nothing in "q5.err"; after every water-quality step the
// constituents are finite and no more negative than one step's overshoot,
// and the phosphorus and nitrogen contents of the pools stay between 0 and
// the content of their richest source (LPOM-P, which zooplankton richer in
// phosphorus than what they eat draw on at their own content, excepted from
// the lower bound); zooplankton graze LPOM, CBOD decays and dying algae feed
// the labile pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"

namespace q5 {
namespace {

struct RunRecord {
  bool finite = true;
  Real lowest = 1e30;           // g/m3, of every active constituent
  Real highest_p_ratio = 0.0;   // g P per g of organic matter, of the four pools
  Real highest_n_ratio = 0.0;
  Real lowest_ratio = 1e30;
  Real grazing = 0.0;           // g/m3/s, the largest LPOM grazing of any cell
  Real cbod_decay = 0.0;        // g/m3/s, likewise slot 54
  Real algal_lpom = 0.0;        // g/m3/s, likewise slot 50
  int steps = 0;
};

TEST(ReservoirRun, OrganicMatterCbodAndZooplanktonRunThirtyDaysToNormalTermination) {
  testing::TempDir dir;
  testing::write_scaled_example_case(
      std::string(Q5_SOURCE_DIR) + "/example", ".",
      testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true, .algal_groups = 2,
                          .inorganic_nutrients = true, .organic_matter = true, .cbod_groups = 2,
                          .zooplankton_groups = 2});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 151.000");
  RunRecord run;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& g = m.global;
    const auto& kn = m.kinetic;
    const auto& C = kn.CONCENTRATION_NEW;
    const int pools[] = {g.LDOM_CONSTITUENT_INDEX, g.RDOM_CONSTITUENT_INDEX, g.LPOM_CONSTITUENT_INDEX,
                         g.RPOM_CONSTITUENT_INDEX};
    const int p_pools[] = {g.LDOM_P_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX,
                           g.RPOM_P_CONSTITUENT_INDEX};
    const int n_pools[] = {g.LDOM_N_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX,
                           g.RPOM_N_CONSTITUENT_INDEX};
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      for (int k = m.geomc.WATER_BODY_SURFACE_LAYER(1); k <= m.geomc.KB(i); ++k) {
        for (int n = 1; n <= kn.ACTIVE_CONSTITUENT_COUNT; ++n) {
          const Real value = C(k, i, kn.ACTIVE_CONSTITUENT_LIST(n));
          run.finite = run.finite && std::isfinite(value);
          run.lowest = std::min(run.lowest, value);
        }
        for (int n = 0; n < 4; ++n) {
          const Real matter = C(k, i, pools[n]);
          if (matter < 0.01) continue;  // the ratio of a nearly empty pool says little
          run.highest_p_ratio = std::max(run.highest_p_ratio, C(k, i, p_pools[n]) / matter);
          run.highest_n_ratio = std::max(run.highest_n_ratio, C(k, i, n_pools[n]) / matter);
          run.lowest_ratio = std::min(run.lowest_ratio, C(k, i, n_pools[n]) / matter);
          // Zooplankton take the LPOM they eat out of LPOM-P at their own
          // phosphorus content (0.015), above what LPOM holds here, so LPOM-P
          // may fall a little below 0 where they graze.
          if (n != 2) run.lowest_ratio = std::min(run.lowest_ratio, C(k, i, p_pools[n]) / matter);
        }
        run.grazing = std::max(run.grazing, m.zooplanktonc.LPOM_ZOOPLANKTON_GRAZING(k, i));
        run.cbod_decay = std::max(run.cbod_decay, kn.CBOD_DECAY_FLUX(k, i));
        run.algal_lpom = std::max(run.algal_lpom, kn.LPOM_ALGAL_PRODUCTION_FLUX(k, i));
      }
    }
    ++run.steps;
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL);
  EXPECT_NE(console.str().find("JDAY =    151.000"), std::string::npos) << console.str();
  EXPECT_NE(console.str().find("Normal termination at "), std::string::npos) << console.str();
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  EXPECT_GT(run.steps, 100);
  EXPECT_TRUE(run.finite);
  EXPECT_GT(run.lowest, -0.01);
  // The pools start at the water body's contents (P 0.005, N 0.08) and gain
  // the algae's (0.005, 0.08), CBOD's and the zooplankton's (0.015, 0.08):
  // no pool can hold more than its richest source gives it.
  EXPECT_GT(run.lowest_ratio, 0.0);
  EXPECT_LT(run.highest_p_ratio, 0.015 * 1.01);
  EXPECT_LT(run.highest_n_ratio, 0.08 * 1.01);
  EXPECT_GT(run.grazing, 0.0);
  EXPECT_GT(run.cbod_decay, 0.0);
  EXPECT_GT(run.algal_lpom, 0.0);
}

}  // namespace
}  // namespace q5
