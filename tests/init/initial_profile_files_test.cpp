// Initial-profile files: both record forms, the vertical file's layout and
// the failures of a missing or short file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "init/initial_profiles.hpp"
#include "init/setup_fixture.hpp"
#include "io/input_error.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Reads small profile files back through ProfileFile, one record at a time, and through
// read_vertical_profiles, which fills a water body's layers from them. The title line goes with
// the record form: it starts with $ in the comma-form cases and with other text in the fixed-form
// ones. Most successful reads take two records in a row from one open file, so a first read that
// stops on the wrong line shows up in the second.
constexpr int kUnit = 61;

class ProfileRecords : public ::testing::Test {
 protected:
  void SetUp() override { testing::make_setup_model(model); }
  // The first record goes to the member and the second is returned; both are read with the same n.
  std::vector<Real> read_two(const std::string& text, int n) {
    testing::write_text_file("profile.npt", text);
    ProfileFile file(model, kUnit, "profile.npt");
    first = file.read_record(n, "first");
    return file.read_record(n, "second");
  }
  testing::TempDir dir;
  Model model;
  std::vector<Real> first;
};

// The label fills columns 1-8 and the values are joined without separators, so each string must
// already be padded to eight columns.
std::string fields(const std::vector<std::string>& values) {
  std::string line = "label   ";
  for (const auto& v : values) line += v;
  return line + "\n";
}

TEST_F(ProfileRecords, FixedFormTenValuesTakeTwoSkippedLinesAndTwoDataLines) {
  std::vector<std::string> nine;
  // Halves are exact in binary and survive two decimals, so the values can be compared with
  // EXPECT_EQ.
  for (int k = 1; k <= 9; ++k) nine.push_back(testing::real_field(k + 0.5, 2));
  const std::string record = "skip one\nskip two\n" + fields(nine) + fields({testing::real_field(10.5, 2)});
  const auto second = read_two("fixed title\n" + record + record, 10);
  ASSERT_EQ(first.size(), 10u);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(first[k - 1], k + 0.5) << k;
  EXPECT_EQ(second, first);
}

TEST_F(ProfileRecords, FixedFormWholeNumbersBlankAndMissingFieldsAndColumnsPast80) {
  // 12 without a point, a blank field, a line ending at column 40 (fields 5-9 missing),
  // then a line whose text after column 80 is ignored.
  const std::string line1 = "        " "      12" "        " "    -3.5" "     1e2" "\n";
  // Label and nine values of eight columns make exactly 80, so the extra text starts in column 81.
  const std::string line2 = "        " "     1.0     2.0     3.0     4.0     5.0     6.0     7.0     8.0     9.0" "GARBAGE\n";
  const auto second = read_two("t\nskip\nskip\n" + line1 + line2 + "skip\nskip\n" + line2 + line2, 18);
  const std::vector<Real> expected_first = {12, 0, -3.5, 100, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(first, expected_first);
  // The last value is right only if the first read consumed both of its data lines.
  EXPECT_EQ(second[17], 9.0);
}

TEST_F(ProfileRecords, CommaFormOnOneLineOrSpreadOverThreeReadsTheSame) {
  const std::string one_line = "TEMP, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5  ! rest ignored\n";
  // A quoted label may hold a blank, commas and blanks both separate values, and the comma ending
  // the first line adds no empty value. Reading stops at the tenth value, leaving 99 and 98
  // unused.
  const std::string three_lines = "'temp profile' 1,2,3,\n4 5 6\n7, 8, 9, 10.5, 99, 98\n";
  const auto second = read_two("$ comma title\n" + one_line + three_lines, 10);
  const std::vector<Real> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

TEST_F(ProfileRecords, MissingFileAndEarlyEndAreInputErrorsNamingTheFile) {
  EXPECT_THROW(ProfileFile(model, kUnit, "absent.npt"), InputError);
  // Blank fields at the end of a line count as 0, so this one line would satisfy up to nine
  // values; asking for ten needs a second data line, and its absence is the error.
  testing::write_text_file("short.npt", "title\nskip\nskip\n" + fields({"     1.0"}));
  ProfileFile file(model, kUnit, "short.npt");
  try {
    file.read_record(10, "temperature profile of water body 1");
    FAIL() << "a short file must not read";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "short.npt");
    EXPECT_NE(std::string(e.what()).find("temperature profile of water body 1"), std::string::npos) << e.what();
  }
}

TEST_F(ProfileRecords, CommaFormBadNumberIsAnInputError) {
  testing::write_text_file("bad.npt", "$\nT, 1, 2, x3\n");
  ProfileFile file(model, kUnit, "bad.npt");
  EXPECT_THROW(file.read_record(3, "profile"), InputError);
}

// The vertical file: a comma-form temperature profile stands on line 4; the
// values fill layers KT .. WATER_BODY_MAX_BOTTOM_LAYER and the rest hold 0.
TEST_F(ProfileRecords, VerticalFileCommaFormTemperatureOnLineFour) {
  auto& geomc = model.geomc;
  geomc.WATER_BODY_SURFACE_LAYER(1) = 3;
  geomc.WATER_BODY_MAX_BOTTOM_LAYER(1) = 5;
  model.main.VERTICAL_PROFILE_UNIT(1) = kUnit;
  model.namesc.VERTICAL_PROFILE_FILE_NAME(1) = "vertical_profile.npt";
  model.logicc.INITIAL_TEMPERATURE_VERTICAL(1) = true;
  // The filler differs from 0, so the zeros expected outside layers 3 to 5 must have been written
  // by the read.
  model.main.TEMPERATURE_VERTICAL_PROFILE.fill(-9.0);
  testing::write_text_file("vertical_profile.npt", "$ vertical\nskipped 2\nskipped 3\nT, 13.0, 14.0, 15.0\n");
  read_vertical_profiles(model, 1);
  const Real expected[] = {0.0, 0.0, 13.0, 14.0, 15.0, 0.0};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(model.main.TEMPERATURE_VERTICAL_PROFILE(k, 1), expected[k - 1]) << k;
  EXPECT_TRUE(model.units.is_open(kUnit));  // closed when the water body's fields are complete
}

}  // namespace
}  // namespace q5
