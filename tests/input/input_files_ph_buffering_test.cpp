#include "input/input_files/ph_buffering.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "state/constituent_layout.hpp"
#include "input/input_files/warning_error_files.hpp"
#include "state/model.hpp"
#include "core/run_stop.hpp"
#include "state/shared_arrays.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

struct BufferInput {
  std::string ph = "      ON", alkalinity = "      ON";
  std::string ammonia = "      ON", phosphate = "     OFF", om = "      ON";
  std::string type = "    MONO", pom = "      ON";
  std::vector<std::string> density = {"-2.5", "123456.0", "0.125"};
  std::vector<std::string> pka = {"4.5", "6.25", "10.0"};
  std::vector<std::string> sd = {"0.5", "0.0", "1.0"};
};

std::string ph_file_text(const BufferInput& in) {
  testing::CardText t;
  t.headings(1, 3);
  t.line({in.ph, in.alkalinity}, "PH");
  t.headings(2);
  t.line({in.ammonia, in.phosphate, in.om}, "BUFFER");
  t.headings(3);
  t.line({in.type, testing::int_field(static_cast<int>(in.density.size())), in.pom}, "OM");
  const auto right = [](std::vector<std::string> v) {
    for (auto& s : v) s = std::string(8 - s.size(), ' ') + s;
    return v;
  };
  t.headings(4);
  t.list(right(in.density), 9, "DENSITY");
  t.headings(5);
  t.list(right(in.pka), 9, "PKA");
  t.headings(6);
  t.list(right(in.sd), 9, "PKSD");
  return t.str();
}

// The state with water quality on; "q5.err" and "q5.wrn" open as INPUT leaves them.
void run(Model& m, const BufferInput& in, bool constituents_on = true) {
  m.global.WATER_BODY_COUNT = 1;
  m.global.SEGMENT_COUNT = 3;
  m.global.LAYER_COUNT = 3;
  lay_out_constituents(m);
  create_shared_arrays(m);
  m.global.CONSTITUENTS_ON = constituents_on;
  m.global.NEXT_FILE_UNIT = 57;
  testing::write_text_file("pH_buffering.npt", ph_file_text(in));
  open_warning_and_error_files(m);
  read_ph_buffering_file(m);
}

TEST(PhBuffering, WordEchoMovesLeadingBlanksToTheEnd) {
  EXPECT_EQ(word_echo("      ON"), "ON      ");
  EXPECT_EQ(word_echo("    DIST"), "DIST    ");
  EXPECT_EQ(word_echo(" MONO   "), "MONO ");
  EXPECT_EQ(word_echo("OFF     "), "OFF");
  EXPECT_EQ(word_echo("        "), "");
}

// Three groups of a type other than "    DIST": one site per group, type
// " MONO   ", absolute densities; the report compared byte for byte,
// a density too wide for its columns written as asterisks.
TEST(PhBuffering, OneSitePerGroupAndTheReportByteForByte) {
  testing::TempDir dir;
  Model m;
  run(m, BufferInput{});
  const auto& k = m.kinetic;
  EXPECT_TRUE(k.PH_BUFFERING_FILE_EXISTS);
  EXPECT_TRUE(k.PH_BUFFERING_ON);
  EXPECT_TRUE(k.ALKALINITY_KINETICS_ON);
  EXPECT_TRUE(k.AMMONIA_BUFFERING_ON);
  EXPECT_FALSE(k.PHOSPHATE_BUFFERING_ON);
  EXPECT_TRUE(k.OM_BUFFERING_ON);
  EXPECT_TRUE(k.POM_BUFFERING_ON);
  EXPECT_TRUE(k.OM_BUFFER_TYPE == " MONO   ");
  ASSERT_EQ(k.OM_BUFFER_SITE_COUNT, 3);
  EXPECT_EQ(k.OM_BUFFER_SITE_DENSITY(1), 2.5);
  EXPECT_EQ(k.OM_BUFFER_SITE_PKA(3), 10.0);
  EXPECT_FALSE(k.OM_BUFFER_SITE_WEIGHT.created());
  EXPECT_EQ(m.global.NEXT_FILE_UNIT, 57);
  EXPECT_FALSE(m.units.is_open(57));
  EXPECT_FALSE(m.global.WARNING_WRITTEN);  // standard deviations are not looked at
  EXPECT_EQ(testing::read_text_file("ph_buffering.opt"),
            testing::read_text_file(std::string(Q5_TEST_DATA_DIR) + "/input/ph_buffering_mono.opt"));
}

// One group spread over the 27 sites of pKa 0.5 .. 13.5: the site densities
// add up to the group's density, peak at the group's pKa and fall off alike
// on both sides.
TEST(PhBuffering, DistributedGroupKeepsItsDensityAndIsSymmetric) {
  testing::TempDir dir;
  Model m;
  BufferInput in;
  in.type = "    DIST";
  in.density = {"2.0"};
  in.pka = {"6.0"};
  in.sd = {"1.0"};
  run(m, in);
  const auto& k = m.kinetic;
  ASSERT_EQ(k.OM_BUFFER_SITE_COUNT, 27);
  double sum = 0.0;
  for (int j = 1; j <= 27; ++j) {
    sum += k.OM_BUFFER_SITE_DENSITY(j);
    EXPECT_DOUBLE_EQ(k.OM_BUFFER_SITE_PKA(j), 0.5 * j);
    if (j != 12) {
      EXPECT_LT(k.OM_BUFFER_SITE_DENSITY(j), k.OM_BUFFER_SITE_DENSITY(12));
    }
  }
  EXPECT_NEAR(sum, 2.0, 1e-12);
  for (int n = 1; n <= 11; ++n) {
    EXPECT_NEAR(k.OM_BUFFER_SITE_DENSITY(12 - n), k.OM_BUFFER_SITE_DENSITY(12 + n), 1e-15) << n;
  }
  // Two sites on are one pKa, one standard deviation, from the peak: exp(-1/2) of it.
  EXPECT_NEAR(k.OM_BUFFER_SITE_DENSITY(14) / k.OM_BUFFER_SITE_DENSITY(12), std::exp(-0.5), 1e-12);
  EXPECT_TRUE(k.OM_BUFFER_TYPE == "    DIST");
  const std::string report = testing::read_text_file("ph_buffering.opt");
  EXPECT_NE(report.find("OM buffer type: DIST    \n"), std::string::npos);
  EXPECT_NE(report.find("\n   1       2.0000     6.000    1.000\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  12       "), std::string::npos);
}

TEST(PhBuffering, NonPositiveStandardDeviationsWarnOnceAndBecomeOne) {
  testing::TempDir dir;
  Model m;
  BufferInput in;
  in.type = "    DIST";
  in.density = {"1.0", "1.0"};
  in.pka = {"5.0", "8.0"};
  in.sd = {"-0.5", "0.0"};
  run(m, in);
  EXPECT_TRUE(m.global.WARNING_WRITTEN);
  EXPECT_EQ(m.kinetic.OM_BUFFER_GROUP_PKA_STD_DEV(1), 1.0);
  EXPECT_EQ(m.kinetic.OM_BUFFER_GROUP_PKA_STD_DEV(2), 1.0);
  m.units.close_all();
  EXPECT_EQ(testing::read_text_file("q5.wrn"),
            "WARNING -- PKSD inputs in the ph_buffering.npt file must be greater than zero.\n"
            "Please fix your inputs. For now, PKSD values of zero will be set to 1.\n\n");
  const std::string report = testing::read_text_file("ph_buffering.opt");
  EXPECT_NE(report.find("\n   1       1.0000     5.000    1.000\n"), std::string::npos) << report;
}

// A group whose pKa lies so far from every site that all 27 weights vanish
// cannot be spread: the run stops with a message naming the group, which the
// top of the program writes to "q5.err" once.
TEST(PhBuffering, AGroupNoSiteCanTakeStopsTheRun) {
  testing::TempDir dir;
  Model m;
  BufferInput in;
  in.type = "    DIST";
  in.density = {"1.0"};
  in.pka = {"100.0"};
  in.sd = {"1.0"};
  try {
    run(m, in);
    FAIL() << "the run must stop";
  } catch (const RunStop& stop) {
    EXPECT_NE(std::string(stop.what()).find("pH buffering group 1"), std::string::npos) << stop.what();
  }
  m.units.close_all();
  EXPECT_EQ(testing::read_text_file("q5.err"), "");
}

TEST(PhBuffering, OrganicMatterOffWritesTheFirstFiveLinesOnly) {
  testing::TempDir dir;
  Model m;
  BufferInput in;
  in.om = "     OFF";
  run(m, in);
  const auto& k = m.kinetic;
  EXPECT_FALSE(k.OM_BUFFERING_ON);
  EXPECT_FALSE(k.POM_BUFFERING_ON);  // needs organic-matter buffering
  EXPECT_EQ(k.OM_BUFFER_SITE_COUNT, 0);
  EXPECT_FALSE(k.OM_BUFFER_SITE_DENSITY.created());
  EXPECT_EQ(k.OM_BUFFER_GROUP_SITE_DENSITY.extent(1), 3);
  EXPECT_EQ(k.OM_BUFFER_GROUP_SITE_DENSITY(1), -2.5);  // made non-negative only with organic-matter buffering
  EXPECT_EQ(testing::read_text_file("ph_buffering.opt"),
            "Enhanced pH buffering output file\n\nAmmonia buffering: ON      \n"
            "Phosphate buffering: OFF     \nOM buffering: OFF     \n");
}

TEST(PhBuffering, WaterQualityOffReadsNothing) {
  testing::TempDir dir;
  Model m;
  run(m, BufferInput{}, false);
  const auto& k = m.kinetic;
  EXPECT_TRUE(k.PH_BUFFERING_FILE_EXISTS);
  EXPECT_FALSE(k.PH_BUFFERING_ON);
  EXPECT_FALSE(k.AMMONIA_BUFFERING_ON);
  EXPECT_FALSE(k.OM_BUFFERING_ON);
  EXPECT_FALSE(k.OM_BUFFER_GROUP_SITE_DENSITY.created());
  EXPECT_FALSE(std::filesystem::exists("ph_buffering.opt"));
}

TEST(PhBuffering, LeftJustifiedDistIsOneSitePerGroup) {
  testing::TempDir dir;
  Model m;
  BufferInput in;
  in.type = "DIST    ";
  run(m, in);
  EXPECT_TRUE(m.kinetic.OM_BUFFER_TYPE == " MONO   ");
  EXPECT_EQ(m.kinetic.OM_BUFFER_SITE_COUNT, 3);
}

}  // namespace
}  // namespace q5
