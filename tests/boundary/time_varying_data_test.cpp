// Opening and priming of every boundary series: the units in their fixed
// order, the values in force after the first record, the stores after the
// second, the departures of single series, and the input errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "boundary/tic_calc.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/boundary_fixture.hpp"
#include "boundary/tic_conversion.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::BoundaryCase;
using testing::BoundaryCounts;
using testing::fixed_line;
using testing::read_text_file;
using testing::write_file;
using testing::write_series;

// Two tributaries (the second with concentrations and pH), one withdrawal,
// external heads at both ends of the branch, pumps 1 and 3 from files.
struct FullCase : BoundaryCase {
  // The constructor only writes the files and sets names and switches. Nothing is opened yet, so a
  // test can still alter the setup before it calls TIME_VARYING_DATA.
  FullCase() : BoundaryCase(BoundaryCounts{2, 1, 0, 0, 3, 1}) {
    auto& g = model.global;
    auto& n = model.namesc;
    const Int tic = g.TIC_CONSTITUENT_INDEX;
    const Int alk = g.ALK_CONSTITUENT_INDEX;
    // These three active constituents account for the three blocks a record in the head
    // concentration files, where the block of tic carries pH.
    simulate_constituents({g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX, tic, alk});
    model.logicc.TIC_FROM_PH = true;

    n.WITHDRAWAL_FILE_NAME = "wd.npt";
    write_series("wd.npt", {fixed_line({"1.0", "2.5"}), fixed_line({"9.0", "3.5"})});

    n.TRIBUTARY_FILE_NAME(1) = "t1q.npt";
    n.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "t1t.npt";
    n.TRIBUTARY_FILE_NAME(2) = "t2q.npt";
    n.TRIBUTARY_TEMPERATURE_FILE_NAME(2) = "t2t.npt";
    n.TRIBUTARY_CONCENTRATION_FILE_NAME(2) = "t2c.npt";
    write_series("t1q.npt", {fixed_line({"1.0", "4.0"}), fixed_line({"5.0", "6.0"})});
    write_series("t1t.npt", {fixed_line({"1.0", "11.0"}), fixed_line({"5.0", "12.0"})});
    write_series("t2q.npt", {fixed_line({"1.0", "0.5"}), fixed_line({"5.0", "0.7"})});
    write_series("t2t.npt", {fixed_line({"1.0", "20.0"}), fixed_line({"5.0", "25.0"})});
    write_series("t2c.npt", {fixed_line({"1.0", "7.5", "100.0"}), fixed_line({"5.0", "8.0", "0.0"})});
    auto& s = model.structures;
    // The list ties file columns to constituents: column 1 of t2c.npt goes to tic and column 2 to
    // alk. Since TRIBUTARY_TIC_FROM_PH is set below, column 1 holds pH, 7.5 and then 8.0, and is
    // converted to carbon.
    s.TRIBUTARY_CONSTITUENT_COUNT(2) = 2;
    model.tvdc.TRIBUTARY_CONSTITUENT_LIST(1, 2) = tic;
    model.tvdc.TRIBUTARY_CONSTITUENT_LIST(2, 2) = alk;
    s.TRIBUTARY_TIC_FROM_PH(2) = true;
    model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH(alk, 2) = "      ON";
    n.CONSTITUENT_SWITCH(alk) = "      ON";

    model.logicc.UPSTREAM_EXTERNAL_HEAD(1) = true;
    model.logicc.DOWNSTREAM_EXTERNAL_HEAD(1) = true;
    n.UPSTREAM_HEAD_ELEVATION_FILE_NAME(1) = "ush.npt";
    n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME(1) = "ust.npt";
    n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME(1) = "usc.npt";
    n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME(1) = "dsh.npt";
    n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME(1) = "dst.npt";
    n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME(1) = "dsc.npt";
    // Both ends get the same data under different names, so the same numbers are expected at
    // either head. A concentration record takes three lines, each repeating the day, and the pH of
    // 0 in layer 5 of the first record is there to raise a warning.
    for (const char* end : {"us", "ds"}) {
      const std::string e(end);
      write_series(e + "h.npt", {fixed_line({"1.0", "101.5"}), fixed_line({"3.0", "102.0"})});
      write_series(e + "t.npt", {fixed_line({"1.0", "10", "9", "8", "7"}), fixed_line({"3.0", "11", "10", "9", "8"})});
      // Blocks of dissolved solids, pH and alkalinity, layers 2..5.
      write_series(e + "c.npt",
                   {fixed_line({"1.0", "100", "100", "100", "100"}), fixed_line({"1.0", "7.0", "7.5", "8.0", "0"}),
                    fixed_line({"1.0", "50", "50", "50", "50"}), fixed_line({"3.0", "100", "100", "100", "100"}),
                    fixed_line({"3.0", "7.0", "7.0", "7.0", "7.0"}), fixed_line({"3.0", "60", "60", "60", "60"})});
    }

    s.PUMP_DYNAMIC_OPTION(1) = "      ON";
    s.PUMP_DYNAMIC_OPTION(3) = "      ON";
    // Pump 2 has no dynamic option and no file. This value lets a test see that priming leaves it
    // alone.
    s.PUMP_ELEVATION(2) = 77.0;
    // No file name is set for the pumps: the name follows from the pump number, so the files must
    // be called dynpump1.npt and dynpump3.npt.
    write_series("dynpump1.npt", {fixed_line({"1.0", "90.0", "95.0", "91.0", "2.5"}),
                                  fixed_line({"9.0", "90.0", "95.0", "91.0", "3.5"})});
    // The second record separates its items with blanks, which the comma form accepts too.
    write_series("dynpump3.npt", {"1.0,80.0,85.0,81.0,1.5", "9.0 80.0 85.0 81.0 1.0"}, true);
  }
};

TEST(TimeVaryingDataUnits, EveryFileTakesTheNextUnitInTheFixedOrder) {
  FullCase c;
  TIME_VARYING_DATA(c.model);
  // A file that is not used takes no unit: tributary 1 has no concentration file and pump 2 no
  // series, so neither leaves a gap. Each check file comes directly after the concentration file
  // it belongs to.
  const char* expected[] = {"shade.npt", "wind_sheltering.npt", "met.npt", "wd.npt", "t1q.npt", "t1t.npt", "t2q.npt",
                            "t2t.npt", "t2c.npt", "t2c_TICcheck.opt", "ush.npt", "ust.npt", "usc.npt",
                            "usc_TICcheck.opt", "dsh.npt", "dst.npt", "dsc.npt", "dsc_TICcheck.opt",
                            "dynpump1.npt", "dynpump3.npt"};
  Int unit = 40;
  for (const char* name : expected) {
    // The assertion ends the test at the first closed unit, before its name is asked for.
    ASSERT_TRUE(c.model.units.is_open(unit)) << name;
    EXPECT_EQ(c.model.units.name(unit), name) << "unit " << unit;
    ++unit;
  }
  EXPECT_EQ(c.model.global.LAST_INPUT_FILE_UNIT, 59);
  EXPECT_EQ(c.model.global.NEXT_FILE_UNIT, 60);
  EXPECT_FALSE(c.model.units.is_open(60));
  const auto& s = c.model.time_varying_data;
  EXPECT_EQ(s.PUMP.FILE_UNIT(1), 58);
  EXPECT_EQ(s.PUMP.FILE_UNIT(3), 59);
  EXPECT_EQ(s.TRIBUTARY_TIC_CHECK_UNIT(2), 49);
  EXPECT_EQ(s.DOWNSTREAM_HEAD_TIC_CHECK_UNIT(1), 57);
  // This releases the stores that s refers to, so the checks on their contents have to come before
  // it.
  DEALLOCATE_TIME_VARYING_DATA(c.model);
  EXPECT_FALSE(c.model.time_varying_data.TRIBUTARY_FLOW.NEXT.created());
}

TEST(TimeVaryingDataPriming, ValuesInForceHoldTheFirstRecordAndTheStoreTheSecond) {
  FullCase c;
  TIME_VARYING_DATA(c.model);
  const auto& s = c.model.time_varying_data;
  const auto& st = c.model.structures;
  const auto& t = c.model.tvdc;
  const auto& g = c.model.global;
  // Withdrawals, tributaries.
  EXPECT_DOUBLE_EQ(st.QWD(1), 2.5);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.LAST(1), 2.5);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.NEXT(1), 3.5);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.LAST_DAY, 1.0);
  EXPECT_DOUBLE_EQ(s.WITHDRAWAL.NEXT_DAY, 9.0);
  EXPECT_DOUBLE_EQ(st.QTR(1), 4.0);
  EXPECT_DOUBLE_EQ(st.TTR(1), 11.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT(1), 6.0);
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_FLOW.NEXT_DAY(2), 5.0);
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) EXPECT_DOUBLE_EQ(st.CTR(jc, 1), 0.0);  // no concentration file
  // The conversion is repeated with tributary 2's own first record: 20 degrees, pH 7.5 and
  // alkalinity 100. Dissolved solids are not in its list and enter as 0.
  const Real first_tic = TIC_CALC(c.model, 20.0, 0.0, 7.5, 100.0, 0.0, 0.0, 0.0, 0.0, 1);
  EXPECT_DOUBLE_EQ(st.CTR(g.TIC_CONSTITUENT_INDEX, 2), first_tic);
  EXPECT_DOUBLE_EQ(st.CTR(g.ALK_CONSTITUENT_INDEX, 2), 100.0);
  EXPECT_DOUBLE_EQ(st.CTR(g.DO_CONSTITUENT_INDEX, 2), 0.0);  // not listed
  // The second record, pH 8 and no alkalinity, gives a negative carbon, stored as 0.
  EXPECT_DOUBLE_EQ(s.TRIBUTARY_CONCENTRATION.NEXT(g.TIC_CONSTITUENT_INDEX, 2), 0.0);
  EXPECT_TRUE(g.WARNING_WRITTEN);
  // Heads: elevation, profile of layers 2..5, converted pH per layer.
  EXPECT_DOUBLE_EQ(t.ELUH(1), 101.5);
  EXPECT_DOUBLE_EQ(t.ELDH(1), 101.5);
  EXPECT_DOUBLE_EQ(s.UPSTREAM_HEAD_ELEVATION.NEXT(1), 102.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(2, 1), 10.0);
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(5, 1), 7.0);
  // The profile has four values for layers 2 to 5, so layer 6 stays at zero.
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_TEMPERATURE(6, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.DOWNSTREAM_HEAD_TEMPERATURE.NEXT(3, 1), 10.0);
  // The conversion of a layer draws on the other series of the same layer: temperature 9.0,
  // dissolved solids 100, pH 7.5 and alkalinity 50 in layer 3. Temperature and all blocks must
  // therefore be read before the pH can be replaced.
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(3, g.TIC_CONSTITUENT_INDEX, 1),
                   TIC_CALC(c.model, 9.0, 100.0, 7.5, 50.0, 0.0, 0.0, 0.0, 0.0, 1));
  EXPECT_DOUBLE_EQ(t.UPSTREAM_HEAD_CONCENTRATION(4, g.ALK_CONSTITUENT_INDEX, 1), 50.0);
  EXPECT_DOUBLE_EQ(s.UPSTREAM_HEAD_CONCENTRATION.LAST_DAY(1), 1.0);
  EXPECT_DOUBLE_EQ(s.DOWNSTREAM_HEAD_CONCENTRATION.NEXT_DAY(1), 3.0);
  // This is the last value of the last block of the second record, so it is right only if each
  // record took exactly three lines.
  EXPECT_DOUBLE_EQ(s.UPSTREAM_HEAD_CONCENTRATION.NEXT(5, g.ALK_CONSTITUENT_INDEX, 1), 60.0);
  // Pumps 1 and 3 from their files (3 in the comma form), pump 2 untouched.
  EXPECT_DOUBLE_EQ(st.PUMP_ELEVATION(1), 90.0);
  EXPECT_DOUBLE_EQ(st.PUMP_DISCHARGE(1), 2.5);
  EXPECT_DOUBLE_EQ(st.PUMP_ELEVATION(2), 77.0);
  EXPECT_DOUBLE_EQ(st.PUMP_OFF_ELEVATION(3), 81.0);
  EXPECT_DOUBLE_EQ(st.PUMP_DISCHARGE(3), 1.5);
  EXPECT_TRUE(s.PUMP.COMMA_FORM(3));
  EXPECT_DOUBLE_EQ(s.PUMP.NEXT(PumpSetting::DISCHARGE, 3), 1.0);
  EXPECT_DOUBLE_EQ(s.PUMP.NEXT_DAY(1), 9.0);
  // Shade: 29 values per segment; negative shade marks computed shade.
  const auto& sh = c.model.shadec;
  EXPECT_DOUBLE_EQ(sh.SHADE(1), 0.9);
  EXPECT_DOUBLE_EQ(sh.SHADE_LEFT_TOP_ELEVATION(3), 2.0);
  // From the second value on, the expected numbers equal their position in the record: angles 1 to
  // 18 are values 10 to 27, and the season's end day is value 29.
  EXPECT_DOUBLE_EQ(sh.TOPOGRAPHIC_SHADE_ANGLE(3, 1), 10.0);
  EXPECT_DOUBLE_EQ(sh.TOPOGRAPHIC_SHADE_ANGLE(3, 18), 27.0);
  EXPECT_DOUBLE_EQ(sh.SHADE_SEASON_END_DAY(5), 29.0);
  EXPECT_TRUE(sh.DYNAMIC_SHADE(2));
  EXPECT_FALSE(sh.DYNAMIC_SHADE(4));
  // Wind sheltering keeps only the second record's day.
  EXPECT_DOUBLE_EQ(c.model.surfhe.WIND_SHELTERING(5), 1.0);
  EXPECT_DOUBLE_EQ(s.WIND_SHELTER.NEXT(5), 0.8);
  EXPECT_DOUBLE_EQ(s.WIND_SHELTER.NEXT_DAY, 400.0);
}

TEST(TimeVaryingDataHeads, AgeHasNoBlockAndWithoutWaterQualityOnlyLevelAndTemperatureAreRead) {
  {
    FullCase c;  // a fourth active constituent named AGE: the files still hold three blocks a record
    const Int age = c.model.global.DO_CONSTITUENT_INDEX;
    // Control names are right-justified in eight columns, and it is the name that marks this
    // constituent as AGE, whatever its index.
    c.model.namesc.CONSTITUENT_CONTROL_NAME(age) = "     AGE";
    auto& k = c.model.kinetic;
    // The count is raised first and then used as the index, so the new constituent goes into the
    // slot after the last active one.
    k.ACTIVE_CONSTITUENT_LIST(++k.ACTIVE_CONSTITUENT_COUNT) = age;
    TIME_VARYING_DATA(c.model);
    // If AGE were given a block, two records would need eight lines, but the file has six. Finding
    // 60.0 here shows that the blocks stayed aligned.
    EXPECT_DOUBLE_EQ(
        c.model.time_varying_data.UPSTREAM_HEAD_CONCENTRATION.NEXT(5, c.model.global.ALK_CONSTITUENT_INDEX, 1), 60.0);
    EXPECT_DOUBLE_EQ(c.model.tvdc.UPSTREAM_HEAD_CONCENTRATION(2, age, 1), 0.0);
  }
  // The first case ended with its block, before this one writes files of the same names.
  FullCase c;
  c.model.global.CONSTITUENTS_ON = false;
  TIME_VARYING_DATA(c.model);
  const char* expected[] = {"t2t.npt", "ush.npt", "ust.npt", "dsh.npt", "dst.npt", "dynpump1.npt"};
  // Units 40 to 46 are as before. The three concentration files and their three check files drop
  // out, so ush.npt moves up to 48 and the last unit falls from 59 to 53.
  Int unit = 47;
  for (const char* name : expected) EXPECT_EQ(c.model.units.name(unit++), name);
  EXPECT_EQ(c.model.global.LAST_INPUT_FILE_UNIT, 53);
  EXPECT_DOUBLE_EQ(c.model.tvdc.UPSTREAM_HEAD_CONCENTRATION(3, c.model.global.ALK_CONSTITUENT_INDEX, 1), 0.0);
}

std::string check_row(Real day, Real tic, Real t, Real tds, Real ph, Real alk) {
  // A row is 82 characters wide: nine fields of 8, one of 6 and one of 4. The four zeros are the
  // AMM, PHOS, DOM and POM columns, and the closing 1 is JW.
  char row[128];
  std::snprintf(row, sizeof row, "%8.3f%8.3f%6.2f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%4d", day, tic, t, tds, ph, alk,
                0.0, 0.0, 0.0, 0.0, 1);
  return row;
}

TEST(TimeVaryingDataTicCheck, TributaryCheckFileAndWarningsByteForByte) {
  FullCase c;
  TIME_VARYING_DATA(c.model);
  // The files are closed first so that all output is on disk when they are read back.
  c.model.units.close_all();
  const Real first = TIC_CALC(c.model, 20.0, 0.0, 7.5, 100.0, 0.0, 0.0, 0.0, 0.0, 1);
  // The check file shows the carbon as calculated, negative here, although the store receives 0
  // for the same record.
  const Real second = TIC_CALC(c.model, 25.0, 0.0, 8.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1);
  ASSERT_LT(second, 0.0);
  const std::string expected =
      "Calculated total inorganic carbon concentration (TIC) based on pH and other inputs\n"
      "\n"
      "    JDAY  NewTIC    WT     TDS      PH     ALK     AMM    PHOS     DOM     POM  JW\n" +
      check_row(1.0, first, 20.0, 0.0, 7.5, 100.0) + "\n" + check_row(5.0, second, 25.0, 0.0, 8.0, 0.0) + "\n";
  EXPECT_EQ(read_text_file("t2c_TICcheck.opt"), expected);

  const std::string heads = read_text_file("usc_TICcheck.opt");
  EXPECT_NE(heads.find("    JDAY   K  NewTIC    WT     TDS      PH     ALK     AMM    PHOS     DOM     POM  JW\n"),
            std::string::npos);
  char layer_row[64];
  std::snprintf(layer_row, sizeof layer_row, "%8.3f%4d%8.3f%6.2f", 1.0, 3,
                TIC_CALC(c.model, 9.0, 100.0, 7.5, 50.0, 0.0, 0.0, 0.0, 0.0, 1), 9.0);
  // The leading line break ties the match to the start of a row, so the same digits further along
  // a row cannot satisfy it.
  EXPECT_NE(heads.find(std::string("\n") + layer_row), std::string::npos);
  int rows = 0;
  for (char ch : heads) rows += ch == '\n';
  EXPECT_EQ(rows, 3 + 2 * 4);  // header, and layers 2..5 of two records
}

TEST(TimeVaryingDataTicCheck, WarningsNameKindItemAndDayInOrder) {
  FullCase c;
  // The warning unit is opened under a known name before priming, because the messages are written
  // while the records are read.
  c.model.units.open_text(c.model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  TIME_VARYING_DATA(c.model);
  c.model.units.close_all();
  const std::string warnings = read_text_file("q5.wrn");
  // Tributary 2, second record: negative carbon then zero alkalinity.
  const auto negative = warnings.find("Calculated TIC less than zero for tributary  2  on JDAY  5.0   Set to zero.");
  const auto alkalinity = warnings.find("Input alkalinity value is missing or zero for tributary  2  on JDAY  5.0");
  // Both messages must be found before their positions are compared: a missing second one would
  // give npos, the largest position, and the order check would pass.
  ASSERT_NE(negative, std::string::npos) << warnings;
  ASSERT_NE(alkalinity, std::string::npos) << warnings;
  EXPECT_LT(negative, alkalinity);
  // Layer 5 of both heads has pH 0 in the first record.
  EXPECT_NE(warnings.find("Input pH value is missing or zero for US head  1  on JDAY  1.0"), std::string::npos);
  EXPECT_NE(warnings.find("Input pH value is missing or zero for DS head  1  on JDAY  1.0"), std::string::npos);
}

TEST(TimeVaryingDataTicCheck, CheckFileNameIsCutInsideTheLastPathComponent) {
  struct Case {
    const char* concentration;
    const char* check;
  };
  // Trailing blanks are dropped and only the last suffix is cut, so trib1.conc.npt keeps .conc. A
  // dot in a directory is no suffix: cutting data.v2/trib at its last dot would leave just data.
  for (const Case c : {Case{"trib1.npt", "trib1_TICcheck.opt"}, Case{"trib1", "trib1_TICcheck.opt"},
                       Case{"trib1.conc.npt    ", "trib1.conc_TICcheck.opt"}, Case{"TRIBC", "TRIBC_TICcheck.opt"},
                       Case{"data.v2/trib", "data.v2/trib_TICcheck.opt"},
                       Case{"data.v2/trib.npt", "data.v2/trib_TICcheck.opt"}}) {
    EXPECT_EQ(boundary::tic_check_file_name(c.concentration), c.check) << c.concentration;
  }
}

TEST(TimeVaryingDataTicCheck, ItemsSharingAStemShareOneCheckFile) {
  FullCase c;
  c.model.namesc.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME(1) = "usc.npt";
  c.model.namesc.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME(1) = "usc.dat";
  // The constructor has already written dsc.npt, so it is renamed to match the new name before
  // priming opens it. Both names now reduce to the stem usc.
  std::rename("dsc.npt", "usc.dat");
  TIME_VARYING_DATA(c.model);
  const auto& s = c.model.time_varying_data;
  EXPECT_EQ(s.UPSTREAM_HEAD_TIC_CHECK_UNIT(1), s.DOWNSTREAM_HEAD_TIC_CHECK_UNIT(1));
  EXPECT_EQ(c.model.global.LAST_INPUT_FILE_UNIT, 58);  // one check file less
  c.model.units.close_all();
  int rows = 0;
  for (char ch : read_text_file("usc_TICcheck.opt")) rows += ch == '\n';
  // The shared file has its three header lines once, followed by 16 rows: two heads, two records
  // each, four layers a record.
  EXPECT_EQ(rows, 3 + 4 * 4);
}

}  // namespace
}  // namespace q5
