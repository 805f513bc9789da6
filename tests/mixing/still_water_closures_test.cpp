// Still water stays still under every vertical closure and every accepted
// value of the k-epsilon card: a closed basin on a sloping bed with a level
// surface, whose velocities are round-off only, keeps its level and no
// velocity grows, also where the closure with wall functions computes its
// own bed roughness from near-zero velocities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hydro/second_pass_fixture.hpp"
#include "hydro/wind.hpp"
#include "mixing/turbulence_state.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

struct Closure {
  const char* word;
  int surface_condition;       // TKEBC
  double roughness;            // TKE1_ROUGHNESS_COEFFICIENT: above 0 the bed roughness is computed
  double production;           // TKE1_PRODUCTION_COEFFICIENT: above 0 the wall production is on
  const char* solution;        // TKE_SOLUTION_OPTION
};

TEST(StillWaterClosures, ASlopingClosedBasinWithALevelSurfaceStaysStill) {
  std::vector<Closure> closures;
  for (const char* word : {" DEFAULT", "     Q5N", "    NICK", "     RNG", "   PARAB", "     TKE"}) {
    closures.push_back({word, 1, 0.0, 0.0, "     EXP"});
  }
  // every surface condition with the bed roughness computed (the case that
  // drove the water), and the other switches of the card once each
  for (const int tkebc : {1, 2, 3}) closures.push_back({"    TKE1", tkebc, 24.0, 0.0, "     EXP"});
  closures.push_back({"    TKE1", 1, 0.0, 0.0, "     EXP"});
  closures.push_back({"    TKE1", 3, 24.0, 10.0, "     IMP"});

  for (const Closure& c : closures) {
    SCOPED_TRACE(std::string(c.word) + " TKEBC " + std::to_string(c.surface_condition) + " roughness " +
                 std::to_string(c.roughness) + " production " + std::to_string(c.production) + " " + c.solution);
    Basin basin(testing::sloping_closed_basin());
    Model& m = basin.model();
    auto& e = m.eddy;
    e.EDDY_VISCOSITY_OPTION.fill(Word(c.word));
    e.TKEBC.fill(c.surface_condition);
    e.TKE1_LENGTH_COEFFICIENT.fill(0.4);
    e.WALL_ROUGHNESS_INPUT.fill(9.535);
    e.WALL_ROUGHNESS_PARAMETER.fill(9.535);
    e.TKE1_ROUGHNESS_COEFFICIENT.fill(c.roughness);
    e.TKE1_COMPUTED_ROUGHNESS.fill(c.roughness > 0.0);
    e.TKE1_PRODUCTION_COEFFICIENT.fill(c.production);
    e.TKE_WALL_PRODUCTION_ON.fill(c.production > 0.0);
    e.TKE_SOLUTION_OPTION.fill(Word(c.solution));
    for (auto& v : e.TURBULENCE_K_EPSILON) v = 1.0e-6;
    set_up_turbulence_state(m);
    const std::vector<double> levels(m.geomc.ELWS.begin(), m.geomc.ELWS.end());
    bool accepted = true;
    for (int n = 0; n < 2000 && accepted; ++n) {
      wind_at_two_metres(m);
      accepted = basin.step() == StepVerdict::accept;
    }
    ASSERT_TRUE(accepted);
    EXPECT_EQ(e.EDDY_VISCOSITY_OPTION(1), Word(c.word));  // no fall-back of the root search
    double fastest = 0.0;
    for (int i = basin.iu(); i <= basin.id(); ++i) {
      EXPECT_NEAR(m.geomc.ELWS(i), levels[i - 1], 1e-10) << "segment " << i;
      for (int k = basin.kt(); k <= m.geomc.KB(i); ++k) fastest = std::max(fastest, std::fabs(m.main.U(k, i)));
      EXPECT_GT(m.geomc.BOTTOM_FRICTION(i), 0.0) << "segment " << i;
    }
    EXPECT_LT(fastest, 1e-10);
  }
}

}  // namespace
}  // namespace q5
