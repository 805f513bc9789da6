#include "output/balances.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The macrophyte strips of the mass balance on a V-shaped bed: layers 2..5
// are 20, 16, 10 and 4 m wide, so the bed steps under them are 4, 6, 6 and
// 4 m wide. Every strip grew at the same rate r through the step; its mass
// is its start mass plus r x its volume x DLT, the volume taken from the
// elevations: in the surface layer a strip reaches from the water surface
// down to the bottom of its own layer when that lies above KT, else to the
// bottom of KT. Water body 1 has its surface 0.25 m below the top of layer 2
// (KT = 2, KTI = 2); water body 2 has KT = 3 with the surface 0.75 m above
// the top of layer 3 (Z = -0.75), so its step of layer 2 (KTI) carries a
// surface strip 0.75 m high. The branch sums hold the masses, and the
// integrated growth closes on them.
TEST(MassBalance, TheMacrophyteStripsCloseOnTheirGrowth) {
  Model model;
  testing::make_output_model(model);
  auto& geomc = model.geomc;
  auto& mac = model.macrophytec;
  const Real widths[] = {0.0, 0.0, 20.0, 16.0, 10.0, 4.0, 0.0};  // by layer
  const Real r = 2.0e-5;                                          // g/m3/s
  const Real dlt = model.global.DLT;
  const Real start_mass = 3.0;                                    // g per strip
  geomc.WATER_BODY_SURFACE_LAYER(2) = 3;
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
    const Int kt = i >= 11 ? 3 : 2;
    if (kt == 3) geomc.Z(i) = -0.75;
    for (Int k = 2; k <= 5; ++k) {
      geomc.LAYER_WIDTH(k, i) = widths[k];
      mac.MACROPHYTE_COLUMN_WIDTH(k, i) = widths[k] - widths[k + 1];
      geomc.LAYER_AREA_NEW(k, i) = widths[k] * 1.0;
    }
    geomc.LAYER_AREA_NEW(kt, i) = (kt == 2 ? 0.75 * 20.0 : 0.75 * 20.0 + 16.0);
    mac.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) = true;
  }
  mac.MACROPHYTE_ON(1, 1) = mac.MACROPHYTE_ON(2, 1) = true;
  model.logicc.MASS_BALANCE_ON(1) = model.logicc.MASS_BALANCE_ON(2) = true;
  Real grown_volume[4] = {};  // by branch, m3
  Int strips[4] = {};
  for (Int jb = 1; jb <= 3; ++jb) {
    const Int kt = jb == 3 ? 3 : 2;
    for (Int i = geomc.US(jb); i <= geomc.DS(jb); ++i) {
      const Real surface = geomc.ELWS(i);  // 9.75 m in both water bodies
      const auto grow = [&](Int kk, Int l, Real height) {
        const Real volume = height * mac.MACROPHYTE_COLUMN_WIDTH(kk, i) * geomc.DLX(i);
        mac.MACROPHYTE_SOURCE_SINK(kk, l, i, 1) = r;
        mac.MACROPHYTE_COLUMN_MASS(kk, l, i, 1) = start_mass + r * volume * dlt;
        grown_volume[jb] += volume;
        ++strips[jb];
      };
      for (Int kk = 2; kk <= 5; ++kk) {
        const Real bottom = geomc.LAYER_TOP_ELEVATION(std::min(kk, kt) + 1, i);
        grow(kk, kt, surface - bottom);
      }
      for (Int l = kt + 1; l <= 5; ++l) {
        for (Int kk = l; kk <= 5; ++kk) grow(kk, l, 1.0);
      }
    }
    mac.MACMBRT(jb, 1) = start_mass * static_cast<Real>(strips[jb]);
  }
  // The strips of a planted column make up its water: 0.75 m x 20 m and the
  // full layers below in water body 1, 1.75 m of layer 3 and the 0.75 m over
  // the step of layer 2 in water body 2.
  EXPECT_DOUBLE_EQ(grown_volume[1], 4.0 * (15.0 + 16.0 + 10.0 + 4.0) * 100.0);
  EXPECT_DOUBLE_EQ(grown_volume[3], 3.0 * (0.75 * 4.0 + 1.75 * 16.0 + 10.0 + 4.0) * 100.0);
  BALANCES(model);
  for (Int jb = 1; jb <= 3; ++jb) {
    SCOPED_TRACE(jb);
    const Real held = start_mass * static_cast<Real>(strips[jb]) + r * grown_volume[jb] * dlt;
    EXPECT_NEAR(mac.MACMBRS(jb, 1), held, 1e-12 * held);
    EXPECT_NEAR(mac.MACMBRT(jb, 1), held, 1e-12 * held);
  }
}

// The "massbal.opt" row of water body 1 against its inventory formed by
// hand: every field of the grid holds one value, inside and outside the
// water body's cells, branch 1 starts at segment 3 (CUS), so its cells are
// six columns of 0.75 m x 20 m x 100 m over three full layers of 2000 m3,
// 45000 m3 in all. The macrophyte group is off in the water body and still
// counts among the plants. Two steps of settling add twice their influx to
// the cumulative flux to the sediment; the first is not due for a row.
TEST(MassBalance, TheMassBalanceRowHoldsTheWaterBodysInventoryAndLoads) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  auto& logicc = model.logicc;
  auto& kin = model.kinetic;
  auto& mac = model.macrophytec;
  logicc.MASS_BALANCE_ON(1) = logicc.CONTOUR_OUTPUT_ON(1) = true;
  logicc.DERIVED_CONSTITUENTS_ON = true;
  model.geomc.CUS(1) = 3;
  const Real volume = 6.0 * (0.75 * 20.0 + 3.0 * 20.0) * 100.0;  // m3
  const Int cells = 6 * 4;
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= model.global.LAYER_COUNT; ++k) {
      // the water's phosphorus as phosphate, its nitrogen as ammonium, at
      // the end of the step
      kin.CONCENTRATION_NEW(k, i, model.global.PO4_CONSTITUENT_INDEX) = 0.03;
      kin.CONCENTRATION_NEW(k, i, model.global.NH4_CONSTITUENT_INDEX) = 0.8;
      kin.FIRST_ORDER_SEDIMENT_P(k, i) = 0.5;
      kin.FIRST_ORDER_SEDIMENT_N(k, i) = 2.0;
      kin.SEDIMENT_P_INFLUX(k, i) = 1.0e-4;
      kin.SEDIMENT_N_INFLUX(k, i) = 3.0e-4;
      mac.MACROPHYTE_CONCENTRATION(k, i, 1) = 4.0;
      kin.EPIPHYTON_CELL_MASS(k, i, 1) = 50.0;
    }
  }
  mac.MACROPHYTE_P_FRACTION(1) = 0.005;
  mac.MACROPHYTE_N_FRACTION(1) = 0.08;
  kin.EPIPHYTON_P_FRACTION(1) = 0.01;
  kin.EPIPHYTON_N_FRACTION(1) = 0.07;
  kin.PFluxtoSediments(1) = 7.0;  // carried from an earlier run
  kin.NFluxtoSediments(1) = 9.0;
  Real load = 0.0;
  for (auto* p : {&kin.OutflowTP, &kin.TributaryTP, &kin.DistributedTributaryTP, &kin.WithdrawalTP,
                  &kin.PrecipitationTP, &kin.InflowTP, &kin.SED_SOD_P_RELEASE, &kin.OutflowTN, &kin.TributaryTN,
                  &kin.DistributedTributaryTN, &kin.WithdrawalTN, &kin.PrecipitationTN, &kin.InflowTN,
                  &kin.SED_SOD_N_RELEASE}) {
    (*p)(1) = (load += 1.25);
  }
  write_balance_file_headings(model);
  model.main.NEXT_CONTOUR_OUTPUT_DAY(1) = 200.0;
  model.main.CONTOUR_OUTPUT_DATE_INDEX(1) = 1;
  model.main.CONTOUR_OUTPUT_DATES(2, 1) = 365.0;
  BALANCES(model);
  model.main.NEXT_CONTOUR_OUTPUT_DAY(1) = 0.0;
  BALANCES(model);
  model.units.close_all();

  const Real kg = 1.0e-3;
  const std::vector<Real> expected = {
      0.03 * volume * kg,                                   // TP in the water
      0.5 * volume * kg,                                    // TP in the sediment
      (4.0 * volume * 0.005 + 50.0 * cells * 0.01) * kg,    // TP in plants and epiphyton
      1.25, 2.5, 3.75, 5.0, 6.25, 7.5, 8.75,                // the phosphorus loads
      7.0 + 2.0 * 1.0e-4 * volume * kg,                     // settled phosphorus
      0.8 * volume * kg, 2.0 * volume * kg, (4.0 * volume * 0.08 + 50.0 * cells * 0.07) * kg,
      10.0, 11.25, 12.5, 13.75, 15.0, 16.25, 17.5,          // the nitrogen loads
      9.0 + 2.0 * 3.0e-4 * volume * kg};
  const std::string text = testing::read_text_file("massbal.opt");
  const std::string row = text.substr(text.find('\n') + 1);
  EXPECT_EQ(row.substr(0, 33), "   123.750,   1,  0.13500000E+01,");
  EXPECT_EQ(std::count(row.begin(), row.end(), '\n'), 1);  // one row: the first step was not due
  const auto fields = testing::comma_fields(row.substr(0, row.find('\n')));
  ASSERT_EQ(fields.size(), 24u) << row;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_NEAR(std::stod(fields[n + 2]), expected[n], 1e-7 * std::abs(expected[n])) << "column " << n + 3;
  }
  // Water body 2 keeps no balance: its flux to the sediment stays.
  EXPECT_EQ(kin.PFluxtoSediments(2), 0.0);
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
