// The sources and sinks of the example case turned into a case with two
// tributaries (one placed by density, one between elevations), a withdrawal, a
// distributed tributary and precipitation (support/sources_sinks_case.hpp),
// read and set up as a run reads and sets it up: the water volume of one call
// balances to round-off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/sources_sinks_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

double cell_sources(const Model& m) {
  double sum = 0.0;
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i)
    for (int k = kt; k <= geomc.KB(i); ++k) sum += m.main.CELL_SOURCE_FLOW(k, i);
  return sum;
}

TEST(HydroinoutCase, TributariesWithdrawalDistributedTributaryAndPrecipitationBalance) {
  testing::TempDir dir;
  testing::write_sources_sinks_case(std::string(Q5_SOURCE_DIR) + "/example");

  Model m;
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  g.JDAY = g.START_DAY;
  INIT(m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
  ASSERT_FALSE(g.FATAL_ERROR) << testing::read_text_file("q5.err");
  HYDROINOUT(m);

  const auto& st = m.structures;
  const auto& geomc = m.geomc;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  ASSERT_EQ(st.QTR(1), 4.0);
  ASSERT_EQ(st.QTR(2), 2.5);
  ASSERT_EQ(st.QWD(1), 1.5);
  ASSERT_EQ(m.tvdc.QDTR(1), 0.8);
  double surface = 0.0;
  for (int i = geomc.CUS(1); i <= geomc.DS(1); ++i) surface += geomc.SURFACE_WIDTH(kt, i) * geomc.DLX(i);
  const double precipitation = 2.0e-7 * surface;
  const double evaporation = m.tvdc.EV(1);
  EXPECT_GT(evaporation, 0.0);
  double outlets = 0.0;
  for (int k = 1; k <= g.LAYER_COUNT; ++k) outlets += st.QOUT(k, 1);
  EXPECT_NEAR(outlets, st.QSTR(1, 1), 1e-12);
  const double inflows = 4.0 + 2.5 + 0.8 + precipitation;
  const double outflows = 1.5 + evaporation;
  EXPECT_NEAR(cell_sources(m), inflows - outflows, 1e-12);
  // the " SPECIFY" tributary enters layers 3-8 (layer tops at 115 - k m): 111 m is the bottom of layer
  // 3, 107 m the top of layer 8
  EXPECT_EQ(st.TRIBUTARY_TOP_LAYER(2), 3);
  EXPECT_EQ(st.TRIBUTARY_BOTTOM_LAYER(2), 8);
  EXPECT_EQ(geomc.LAYER_TOP_ELEVATION(4, 12), 111.0);
  EXPECT_EQ(geomc.LAYER_TOP_ELEVATION(8, 12), 107.0);
  // the tributary at 6 C is denser than the reservoir at 10 C (even without its dissolved solids): it
  // enters at the bottom of its segment and spreads upward; the withdrawal draws within its limits
  EXPECT_EQ(st.TRIBUTARY_BOTTOM_LAYER(1), geomc.KB(4));
  EXPECT_LE(st.WITHDRAWAL_ZONE_BOTTOM(1), 10);
}

}  // namespace
}  // namespace q5
