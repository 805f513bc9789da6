// The program on a generated shallow lake with the first-order sediment on,
// two suspended-solids groups, dissolved oxygen, two algal groups and the
// organic-matter pools with their phosphorus and nitrogen for 30 days: the runs end normally with and without wind-wave resuspension, the
// sediment stocks stay non-negative and gather what settles, and the waves
// keep more solids in the cells over the bed than settling alone leaves.
#include <gtest/gtest.h>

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

struct LakeRun {
  int exit_status = -1;
  std::string console;
  Real bottom_solids = 0.0;  // g/m3, mean over the bottom cells and the steps
  Real lowest_sediment = 1e30;
  Real sediment_mass = 0.0;  // g, organic sediment of the branch at the end
  bool finite = true;
  bool organic_matter_active = false;  // particulate organic matter settled somewhere
};

LakeRun run_lake(bool resuspension) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 6, .oxygen_and_algae = true,
                                                         .algal_groups = 2, .suspended_solids_groups = 2,
                                                         .resuspension = resuspension, .sediment = true,
                                                         .organic_matter = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 151.000");
  LakeRun run;
  long samples = 0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    WQCONSTITUENTS(m);
    const auto& g = m.global;
    const auto& geomc = m.geomc;
    const auto& C = m.kinetic.CONCENTRATION_NEW;
    const auto& sediment = m.kinetic.FIRST_ORDER_SEDIMENT;
    run.sediment_mass = 0.0;
    for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) {
      for (int k = geomc.WATER_BODY_SURFACE_LAYER(1); k <= geomc.KB(i); ++k) {
        run.lowest_sediment = std::min(run.lowest_sediment, sediment(k, i));
        run.sediment_mass += sediment(k, i) * geomc.CELL_VOLUME(k, i);
        for (int n = 1; n <= m.kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
          run.finite = run.finite && std::isfinite(C(k, i, m.kinetic.ACTIVE_CONSTITUENT_LIST(n)));
        }
        run.organic_matter_active = run.organic_matter_active || m.kinetic.LPOM_NET_SETTLING_FLUX(k, i) != 0.0;
      }
      const int kb = geomc.KB(i);
      run.bottom_solids += C(kb, i, g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST);
      ++samples;
    }
  };
  std::ostringstream console;
  run.exit_status = run_program(console, calls);
  run.console = console.str();
  run.bottom_solids /= static_cast<Real>(std::max(samples, 1L));
  return run;
}

TEST(ShallowLakeRun, SolidsAndSedimentRunThirtyDaysAndWavesLiftTheBed) {
  const LakeRun calm = run_lake(false);
  const LakeRun windy = run_lake(true);
  for (const LakeRun* run : {&calm, &windy}) {
    EXPECT_EQ(run->exit_status, EXIT_NORMAL);
    EXPECT_NE(run->console.find("Normal termination at "), std::string::npos) << run->console;
    EXPECT_TRUE(run->finite);
    EXPECT_TRUE(run->organic_matter_active);
    EXPECT_GE(run->lowest_sediment, 0.0);
    EXPECT_GT(run->sediment_mass, 0.0);  // starts empty, gathers what settles
  }
  EXPECT_GT(windy.bottom_solids, 1.05 * calm.bottom_solids) << calm.bottom_solids << " " << windy.bottom_solids;
}

}  // namespace
}  // namespace q5
