// The driver's initial-level block: when it runs, and the whole block on a
// sloping channel that ends at a weir, whose levels, flows, velocities and
// depths are known by hand, checked byte for byte in "init_wl_u_check.dat".
#include "driver/initial_level_velocity.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "init/support/grid_fixture.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::GridBranch;
using testing::GridFixture;
using testing::GridWaterBody;

TEST(InitialLevelVelocityBlock, RunsOnlyWhenSwitchedOnAndNotRestarted) {
  Model model;
  auto& g = model.global;
  struct Case {
    const char* word;
    bool restart;
    bool runs;
  };
  for (const Case c : {Case{"      ON", false, true}, Case{"      ON", true, false}, Case{"     OFF", false, false},
                       Case{"      on", false, false}, Case{"ON      ", false, false}}) {
    g.INITIAL_LEVEL_VELOCITY_OPTION = c.word;
    g.RESTART_IN = c.restart;
    EXPECT_EQ(initial_level_velocity_on(model), c.runs) << "'" << c.word << "' restart " << c.restart;
  }
}

// Branch of segments 2..5, 1000 m long each, 100 m wide, bed rising 0.5 m per
// segment from 101 m at the last one; 40 m3/s over a weir of crest 100 m with
// free flow 5 h^1.5 at its end need 100 + 8^(2/3) = 104 m there, which the
// upstream sweep carries up the whole branch, the normal depth (0.7 m) lying
// lower everywhere. The water stood at 103.5 m before.
std::unique_ptr<GridFixture> channel_at_a_weir() {
  constexpr int KMX = 12;
  auto f = std::make_unique<GridFixture>(6, KMX, std::vector<GridWaterBody>{{1, 1, 100.0, 1}},
                                         std::vector<GridBranch>{{2, 5, 0, 0, 0.0005}});
  std::vector<double> widths(KMX, 100.0);
  widths[0] = widths[KMX - 2] = widths[KMX - 1] = 0.0;
  f->widths(1, 6, widths);
  auto& m = f->model;
  m.geomc.DLX.fill(1000.0);
  f->level(103.5);
  f->build();

  m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = 0.0005;
  m.geomc.BOTTOM_FRICTION.fill(0.03);
  m.logicc.MANNING_FRICTION(1) = true;
  m.structures.QSTR.create(1, 1);  // the set-up's outlet table
  associate_named_views(m);
  m.tvdc.QIN(1) = 40.0;

  auto& st = m.structures;
  m.global.SPILLWAY_COUNT = 1;
  for (auto* a : {&st.SPILLWAY_UPSTREAM_SEGMENT, &st.SPILLWAY_DOWNSTREAM_SEGMENT}) {
    a->release();
    a->create(1);
  }
  for (auto* a : {&st.SPILLWAY_CREST_ELEVATION, &st.SPILLWAY_FREE_FLOW_COEFFICIENT, &st.SPILLWAY_FREE_FLOW_EXPONENT}) {
    a->release();
    a->create(1);
  }
  st.SPILLWAY_UPSTREAM_SEGMENT(1) = 5;
  st.SPILLWAY_DOWNSTREAM_SEGMENT(1) = 0;
  st.SPILLWAY_CREST_ELEVATION(1) = 100.0;
  st.SPILLWAY_FREE_FLOW_COEFFICIENT(1) = 5.0;
  st.SPILLWAY_FREE_FLOW_EXPONENT(1) = 1.5;

  m.global.INITIAL_LEVEL_VELOCITY_OPTION = "      ON";
  return f;
}

// Depth above the bed 104 - 101.5, 104 - 102, ...; velocity 40 / (100 x depth).
TEST(InitialLevelVelocityBlock, CheckTableHoldsTheNewLevelsFlowsVelocitiesAndDepths) {
  testing::TempDir dir;
  auto f = channel_at_a_weir();
  auto& m = f->model;
  const int unit = m.global.NEXT_FILE_UNIT;

  set_initial_level_velocity(m);

  EXPECT_EQ(testing::read_text_file("init_wl_u_check.dat"),
            "       i elws_calc    qssi       u   depth elws_init\n"
            "       2 104.000   40.00   0.267    1.50  103.50\n"
            "       3 104.000   40.00   0.200    2.00  103.50\n"
            "       4 104.000   40.00   0.160    2.50  103.50\n"
            "       5 104.000   40.00   0.133    3.00  103.50\n");
  EXPECT_EQ(m.global.NEXT_FILE_UNIT, unit);
  EXPECT_FALSE(m.units.is_open(unit));

  // the work arrays are gone, the velocities stay, the grid stands on the new levels
  EXPECT_FALSE(m.initialvelocity.QSSI.created());
  EXPECT_FALSE(m.initialvelocity.BRANCH_HEADS_IN_SAME_BRANCH.created());
  EXPECT_FALSE(m.initialvelocity.INITIAL_ELWS_COPY.created());
  ASSERT_TRUE(m.initialvelocity.SEGMENT_INITIAL_VELOCITY.created());
  EXPECT_NEAR(m.initialvelocity.SEGMENT_INITIAL_VELOCITY(5), 40.0 / 300.0, 1e-6);
  EXPECT_NEAR(m.geomc.ELKT(1), 104.0, 1e-9);
}

}  // namespace
}  // namespace q5
