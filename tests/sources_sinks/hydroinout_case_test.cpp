// The sources and sinks of the example case turned into a case with two
// tributaries (one placed by density, one between elevations), a withdrawal, a
// distributed tributary and precipitation, read and set up as a run reads and
// sets it up: the water volume of one call balances to round-off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "sources_sinks/hydroinout.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Replaces data line n (counted from 0) of the card whose first heading line
// starts with `heading` by `lines`.
void set_card_line(std::string& text, const std::string& heading, int n, const std::string& lines) {
  std::size_t at = text.find("\n" + heading);
  ASSERT_NE(at, std::string::npos) << heading;
  at += 1;
  for (int skip = 0; skip < 2 + n; ++skip) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  text.replace(at, end - at, lines);
}

void write_series(const std::string& name, const std::string& value) {
  testing::write_text_file(name, "series of the test case\nday, value\n\n 120.000" + value + "\n 160.000" + value + "\n");
}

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
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example"))
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  std::string control = testing::read_text_file("q5_con.npt");
  set_card_line(control, "Card 3 ", 0, "counts         2       1       0       1       0       0       0       0");
  set_card_line(control, "Card 15 ", 0, "body 1        ON      ON      ON     OFF      ON      ON");
  set_card_line(control, "Card 53 ", 0, "             OFF");
  set_card_line(control, "Card 54 ", 0, "              14");
  set_card_line(control, "Card 55 ", 0, "         108.000");
  set_card_line(control, "Card 56 ", 0, "               2");
  set_card_line(control, "Card 57 ", 0, "              10");
  set_card_line(control, "Card 58 ", 0, "         DENSITY SPECIFY");
  set_card_line(control, "Card 59 ", 0, "             OFF     OFF");
  set_card_line(control, "Card 60 ", 0, "               4      12");
  set_card_line(control, "Card 61 ", 0, "           0.000 111.000");
  set_card_line(control, "Card 62 ", 0, "           0.000 107.000");
  set_card_line(control, "Card 63 ", 0, "branch 1      ON");
  const char* constituents[] = {"TDS",  "PO4",  "NH4",    "NO3",    "DSI",    "PSI",    "FE",     "LDOM",
                                "RDOM", "LPOM", "RPOM",   "DO",     "TIC",    "ALK",    "LDOM_P", "RDOM_P",
                                "LPOM_P", "RPOM_P", "LDOM_N", "RDOM_N", "LPOM_N", "RPOM_N"};
  for (int n = 0; n < 22; ++n) {
    std::string label = constituents[n];
    label.resize(8, ' ');
    set_card_line(control, "Cards 133-134", n, label + "     OFF     OFF");
  }
  set_card_line(control, "Card 215 ", 0, "trib 1  tributary_inflow_1.npt\ntrib 2  tributary_inflow_2.npt");
  set_card_line(control, "Card 216 ", 0, "trib 1  tributary_temperature_1.npt\ntrib 2  tributary_temperature_2.npt");
  set_card_line(control, "Card 217 ", 0, "trib 1  tributary_concentration_1.npt\ntrib 2  tributary_concentration_2.npt");
  set_card_line(control, "Card 202 ", 0, "withdrawwithdrawal_flow.npt");
  set_card_line(control, "Card 218 ", 0, "branch 1distributed_inflow_1.npt");
  set_card_line(control, "Card 219 ", 0, "branch 1distributed_temperature_1.npt");
  set_card_line(control, "Card 221 ", 0, "branch 1precipitation_1.npt");
  set_card_line(control, "Card 222 ", 0, "branch 1precipitation_temperature_1.npt");
  testing::write_text_file("q5_con.npt", control);
  write_series("withdrawal_flow.npt", "   1.500");
  write_series("tributary_inflow_1.npt", "   4.000");
  write_series("tributary_temperature_1.npt", "   6.000");
  write_series("tributary_inflow_2.npt", "   2.500");
  write_series("tributary_temperature_2.npt", "  18.000");
  write_series("distributed_inflow_1.npt", "   0.800");
  write_series("distributed_temperature_1.npt", "  12.000");
  write_series("precipitation_1.npt", " 2.0E-07");
  write_series("precipitation_temperature_1.npt", "   8.000");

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
