#include "output/balances.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/units.hpp"
#include "output/balance_files.hpp"
#include "output/output_continuation.hpp"
#include "output/output_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// One hand-set step of branch jb: the surface of segment i rises by
// rise(i) m over its 20 m width, fed by an inflow, a tributary and
// precipitation and drained by evaporation and an outflow that takes the rest.
template <class Rise>
void take_step(Model& model, Int jb, Real inflow, Real tributary, Real rain, Real evaporation, Rise&& rise) {
  auto& main = model.main;
  auto& geomc = model.geomc;
  const Real dlt = model.global.DLT;
  Real change = 0.0;
  for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    const Real area_gain = 20.0 * rise(i);
    geomc.LAYER_AREA_NEW(2, i) += area_gain;
    change += area_gain * geomc.DLX(i);
  }
  const Real outflow = inflow + tributary + rain - evaporation - change / dlt;
  main.BRANCH_VOLUME_CHANGE(jb) = change;
  main.VOLIN(jb) += inflow * dlt;
  main.VOLTRB(jb) += tributary * dlt;
  main.VOLPR(jb) += rain * dlt;
  main.VOLEV(jb) -= evaporation * dlt;
  main.VOLOUT(jb) -= outflow * dlt;
}

TEST(VolumeBalance, ClosesToRoundOffOverHandSetSteps) {
  Model model;
  testing::make_output_model(model);
  model.logicc.VOLUME_BALANCE_ON(1) = true;
  model.logicc.BALANCE_FIRST_CALL = true;
  for (int step = 1; step <= 3; ++step) {
    take_step(model, 1, 12.5, 1.25, 0.01, 0.02, [&](Int i) { return 0.001 * i * step; });
    take_step(model, 2, 3.0, 0.0, 0.0, 0.0, [&](Int i) { return -0.0004 * i; });
    BALANCES(model);
    const auto& main = model.main;
    for (Int jb = 1; jb <= 2; ++jb) {
      EXPECT_NEAR(main.VOLSBR(jb), main.VOLTBR(jb), 1e-9 * std::abs(main.VOLSBR(jb))) << "step " << step;
    }
    EXPECT_NEAR(main.VOLUME_ERROR_PERCENT(1), 0.0, 1e-9);
    EXPECT_NEAR(main.VOLSR(1), main.VOLSBR(1) + main.VOLSBR(2), 1e-9);
  }
  EXPECT_NE(model.main.VOLSR(1), 0.0);
  // Water body 2 has its balance off: its sums are cleared each step, its branch frozen.
  EXPECT_EQ(model.main.VOLSR(2), 0.0);
  EXPECT_EQ(model.main.VOLSBR(3), 0.0);
  EXPECT_TRUE(model.logicc.BALANCE_FIRST_CALL);
}

TEST(VolumeBalance, WarnsOnceAboveBothThresholds) {
  struct Case {
    const char* name;
    Real temporal;
    Real error;
    bool warns;
  };
  const Case cases[] = {
      {"error of exactly 1000 m3", 200000.0, 1000.0, false},
      {"error just above with a temporal change above 100000 m3", 100001.0, 1000.001, true},
      {"draining reservoir", -200000.0, 50000.0, false},
      {"temporal change of exactly 100000 m3", 100000.0, 5000.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Model model;
    testing::make_output_model(model);
    model.units.open_text(model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Unknown);
    model.logicc.VOLUME_BALANCE_ON(1) = true;
    model.logicc.BALANCE_FIRST_CALL = true;
    model.main.VOLIN(1) = c.temporal;
    model.main.BRANCH_VOLUME_CHANGE(1) = c.temporal + c.error;
    BALANCES(model);
    EXPECT_EQ(model.global.WARNING_WRITTEN, c.warns);
    EXPECT_EQ(model.logicc.BALANCE_FIRST_CALL, !c.warns);
    // A later step meeting the test again writes nothing more.
    model.main.BRANCH_VOLUME_CHANGE(1) = 0.0;
    model.main.VOLIN(2) = c.temporal;
    model.main.BRANCH_VOLUME_CHANGE(2) = c.temporal + c.error;
    BALANCES(model);
    model.units.close_all();
    const std::string text = testing::read_text_file("q5.wrn");
    if (c.warns) {
      EXPECT_EQ(text.substr(0, text.find(" LAYER CHANGE:")),
                "COMPUTATIONAL WARNING AT JULIAN DAY = 123.750\n"
                "SPATIAL CHANGE  = 0.10100100E+06 M^3\n"
                "TEMPORAL CHANGE = 0.10000100E+06 M^3\n"
                "VOLUME ERROR    = 0.10000010E+04 M^3\n");
      EXPECT_EQ(text.find("COMPUTATIONAL WARNING", 1), std::string::npos);
    } else {
      EXPECT_EQ(text, "");
    }
  }
}

// A run ends normally only with a volume balance that closes to 1 % or
// 1000 m3: beyond both it ends with a fatal error naming the water body.
TEST(VolumeBalance, ARunDoesNotEndNormallyWithABalanceOpenBeyondBothLimits) {
  struct Case {
    const char* name;
    Real spatial, temporal;
    bool refused;
  };
  const Case cases[] = {
      {"closed", 500000.0, 500000.0, false},
      {"1 % of a large change", 500000.0, 505000.0, false},
      {"above 1 % but below 1000 m3", 50000.0, 50900.0, false},
      {"above both", 500000.0, 506000.0, true},
      {"a drained reservoir that kept its water", -8.0e6, 1.0e8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Model model;
    testing::make_output_model(model);
    model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Unknown);
    model.logicc.VOLUME_BALANCE_ON(1) = true;
    model.main.VOLIN(1) = c.temporal;
    model.main.BRANCH_VOLUME_CHANGE(1) = c.spatial;
    BALANCES(model);
    refuse_unclosed_volume_balance(model);
    EXPECT_EQ(model.global.FATAL_ERROR, c.refused);
    model.units.close_all();
    const std::string text = testing::read_text_file("q5.err");
    if (c.refused) {
      EXPECT_EQ(text.rfind("Volume balance of water body 1 does not close: volume error = ", 0), 0u) << text;
      EXPECT_NE(text.find(" on day 123.750\n"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, "");
    }
  }
  // The balance of a water body whose switch is off is not looked at.
  Model model;
  testing::make_output_model(model);
  model.main.VOLIN(1) = 1.0e8;
  model.main.BRANCH_VOLUME_CHANGE(1) = 1.0;
  BALANCES(model);
  refuse_unclosed_volume_balance(model);
  EXPECT_FALSE(model.global.FATAL_ERROR);
}

// Branch 1 takes an inflow of q dt = 600 m3 at 20 deg C into its first
// surface cell and loses the same volume at 10 deg C from its last one;
// branch 2 is still. No surface heat exchange.
TEST(EnergyBalance, ClosesToRoundOffWithHeatExchangeOff) {
  Model model;
  testing::make_output_model(model);
  model.logicc.ENERGY_BALANCE_ON(1) = true;
  auto& geomc = model.geomc;
  auto& T1 = model.trans.T1;
  auto& surfhe = model.surfhe;
  for (Int jb = 1; jb <= 2; ++jb) {
    Real heat = 0.0;
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = 2; k <= geomc.KB(i); ++k) {
        T1(k, i) = 10.0 + 0.5 * k;
        heat += T1(k, i) * geomc.DLX(i) * geomc.LAYER_AREA_NEW(k, i);
      }
    }
    surfhe.BRANCH_HEAT_CONTENT_SUM(jb) = heat;
  }
  const Real volume = 600.0;
  const Real inflow_temperature = 20.0;
  const Real outflow_temperature = T1(2, 5);
  const Real cell = geomc.DLX(2) * geomc.LAYER_AREA_NEW(2, 2);
  T1(2, 2) = (T1(2, 2) * cell + volume * inflow_temperature) / (cell + volume);
  geomc.LAYER_AREA_NEW(2, 2) += volume / geomc.DLX(2);
  geomc.LAYER_AREA_NEW(2, 5) -= volume / geomc.DLX(5);
  model.main.INFLOW_HEAT(1) = volume * inflow_temperature;
  model.main.OUTFLOW_HEAT(1) = -volume * outflow_temperature;

  BALANCES(model);
  const auto& main = model.main;
  EXPECT_NEAR(main.ESR(1), main.ETR(1), 1e-12 * main.ESR(1));
  EXPECT_NEAR(surfhe.ESBR(1), surfhe.ETBR(1), 1e-12 * surfhe.ESBR(1));
  EXPECT_DOUBLE_EQ(surfhe.ESBR(2), surfhe.ETBR(2));
  EXPECT_NEAR(main.ESR(1), surfhe.ESBR(1) + surfhe.ESBR(2), 1e-12 * main.ESR(1));
}

// A constituent decaying at a fixed rate in every cell: the mass held and the
// initial mass plus the integrated decay agree.
TEST(MassBalance, IntegratedSourcesMatchTheMassHeld) {
  Model model;
  testing::make_output_model(model);
  model.logicc.MASS_BALANCE_ON(2) = true;
  auto& kinetic = model.kinetic;
  auto& geomc = model.geomc;
  kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
  kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
  const Real rate = -1e-4;  // g/m3/s
  Real initial = 0.0;
  for (Int i = geomc.CUS(3); i <= geomc.DS(3); ++i) {
    for (Int k = 2; k <= 5; ++k) {
      initial += 5.0 * geomc.CELL_VOLUME(k, i);
      kinetic.KINETIC_SOURCE_SINK(k, i, 1) = rate;
      kinetic.CONCENTRATION_NEW(k, i, 1) = 5.0 + rate * model.global.DLT;
    }
  }
  kinetic.CMBRT(1, 3) = initial;
  BALANCES(model);
  EXPECT_NEAR(kinetic.CMBRS(1, 3), kinetic.CMBRT(1, 3), 1e-9 * initial);
  EXPECT_LT(kinetic.CMBRS(1, 3), initial);
}

TEST(BalanceFiles, HeaderAndRowBytesAtTheContourMoments) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  auto& logicc = model.logicc;
  logicc.VOLUME_BALANCE_ON(1) = logicc.CONTOUR_OUTPUT_ON(1) = true;
  logicc.VOLUME_BALANCE_ON(2) = true;  // no contour output: no rows
  write_balance_file_headings(model);
  EXPECT_FALSE(model.units.is_open(MASS_BALANCE_UNIT));  // no mass balance asked for
  model.main.NEXT_CONTOUR_OUTPUT_DAY(1) = 123.75 + 60.0 / 86400.0;  // reached at the end of the step
  model.main.NEXT_CONTOUR_OUTPUT_DAY(2) = 0.0;
  model.main.CONTOUR_OUTPUT_DATE_INDEX(1) = 1;
  model.main.CONTOUR_OUTPUT_DATES(2, 1) = 365.0;  // the next contour date lies ahead
  model.main.VOLIN(1) = 1000.0;
  model.main.VOLIN(2) = 500.0;
  model.main.VOLEV(2) = -2.5;
  model.main.BRANCH_VOLUME_CHANGE(1) = 1497.5;
  BALANCES(model);
  model.main.NEXT_CONTOUR_OUTPUT_DAY(1) = 200.0;  // not due: no row
  BALANCES(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("flowbal.opt"),
            std::string(20, ' ') +
                "JDAY,WB,VOLIN(m3),VOLPR(m3),VOLOUT(m3),VOLWD(m3),VOLEV(m3),VOLDT(m3),VOLTRB(m3),VOLICE(m3),"
                "%VOLerror\n"
                "   123.750,   1,  0.15000000E+04,   0.00000000E+00,   0.00000000E+00,   0.00000000E+00,  "
                "-0.25000000E+01,   0.00000000E+00,   0.00000000E+00,   0.00000000E+00,   0.00000000E+00,\n");
}

}  // namespace
}  // namespace q5

namespace q5 {
namespace {

// Both balance files of a restarted run: the heading line stays, so does
// every row dated through the restart day, whatever its position; the first
// rows are compared like the others.
TEST(BalanceFiles, ARestartKeepsTheRowsThroughItsDay) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  model.logicc.VOLUME_BALANCE_ON(1) = true;
  model.logicc.MASS_BALANCE_ON(1) = true;
  model.logicc.CONTOUR_OUTPUT_ON(1) = true;
  model.logicc.DERIVED_CONSTITUENTS_ON = true;
  write_balance_file_headings(model);
  for (Int unit : {FLOW_BALANCE_UNIT, MASS_BALANCE_UNIT}) {
    for (const char* row : {"    10.000,   1,", "    11.000,   1,", "    12.000,   1,"}) model.units.text(unit).write_line(row);
  }
  model.units.close_all();
  const std::string flow_heading = testing::read_text_file("flowbal.opt").substr(0, 121);
  const std::string mass_heading = testing::read_text_file("massbal.opt");

  model.global.RESTART_IN = true;
  model.global.NIT = 3;
  // The contour file the rows go with is continued as well.
  model.namesc.CONTOUR_FILE_NAME(1) = "contour.opt";
  model.main.CONTOUR_OUTPUT_UNIT(1) = 77;
  for (Real day : {9.5, 11.0}) {
    SCOPED_TRACE(day);
    model.global.JDAY = day;
    continue_output_files(model);
    for (Int unit : {FLOW_BALANCE_UNIT, MASS_BALANCE_UNIT}) model.units.text(unit).write_line("    11.500,   1,");
    model.units.close_all();
  }
  EXPECT_EQ(testing::read_text_file("flowbal.opt"), flow_heading + "    11.500,   1,\n");
  EXPECT_EQ(testing::read_text_file("massbal.opt").substr(mass_heading.find('\n') + 1), "    11.500,   1,\n");
}

}  // namespace
}  // namespace q5
