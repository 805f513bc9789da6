// The restart writer: the names of the dated files, and the record lengths of
// the file against the payload formulas of its record table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstring>

#include "core/run_stop.hpp"
#include "fish/envirp.hpp"
#include "fish/envirp_fixture.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "output/restart_further_records.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "init/init.hpp"
#include "init/clock.hpp"
#include "input/input.hpp"

namespace q5 {
namespace {

TEST(DatedRestartFileName, WholeDaysAndHundredthsOfADay) {
  struct Case {
    Real jday;
    Real frequency;
    const char* name;
  };
  const Case cases[] = {
      {250.37, 1.0, "rso250.opt"},     // a day or more: the whole day only
      {250.37, 7.0, "rso250.opt"},
      {150.5, 0.5, "rso150_50.opt"},   // below a day: day and hundredths
      {250.37, 0.999, "rso250_37.opt"},
      {150.0625, 0.5, "rso150_ 6.opt"},  // I2 puts a blank before a value below 10
      {99.0, 0.25, "rso99_ 0.opt"},
      {150.999, 0.1, "rso150_99.opt"},   // truncated toward zero, never rounded up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dated_restart_file_name(c.jday, c.frequency), c.name) << c.jday << " " << c.frequency;
  }
  EXPECT_EQ(dated_restart_file_name(99.0, 0.25).size(), 12u);
}

// The scaled example case after INPUT and INIT.
void set_up(Model& m, const testing::ScaledCase& scaled) {
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".", scaled);
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  m.global.RESTART_IN = false;
  m.global.JDAY = m.global.START_DAY;
  INIT(m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
}

std::vector<std::vector<unsigned char>> all_records(const std::string& name) {
  io::UnformattedFile in(name, false, false);
  std::vector<std::vector<unsigned char>> records;
  for (;;) {
    try {
      records.push_back(in.read_record("record"));
    } catch (const InputError&) {
      break;  // the end of the file
    }
  }
  return records;
}

// The lengths of the table, written out from the counts once more: a writer
// that dropped, repeated or mis-sized an item shows here.
TEST(RestartFile, RecordLengthsFollowThePayloadFormulas) {
  for (const bool every_group : {false, true}) {
    testing::TempDir dir;
    Model m;
    set_up(m, testing::ScaledCase{.segments = 16, .layers = 9, .every_group = every_group});
    RESTART_OUTPUT(m, "rso.opt   ");
    EXPECT_TRUE(std::filesystem::exists("rso.opt"));
    EXPECT_FALSE(std::filesystem::exists("rso.opt.tmp"));

    const auto& g = m.global;
    const std::size_t nwb = g.WATER_BODY_COUNT, nbr = g.BRANCH_COUNT, nseg = g.SEGMENT_COUNT, nl = g.LAYER_COUNT,
                      nc = g.CONSTITUENT_COUNT, nf = 139, ndc = g.DERIVED_CONSTITUENT_COUNT,
                      nep = g.EPIPHYTON_GROUP_DIM, nmac = g.MACROPHYTE_GROUP_DIM, nz = g.ZOOPLANKTON_GROUP_COUNT;
    const std::size_t expected[] = {
        32 + 16 * nwb + 8 * nc * nbr,
        16 + 28 * nwb,
        64 + 8 * nwb,
        24 + 56 * nwb,
        88 * nbr + 16 * nwb + 8 * nseg,
        80 * nbr,
        16 * nbr + 40 * nl * nbr + 16 * nl * nc * nbr,
        24 * nbr,
        24 * nseg + 24 * nl * nseg,
        4 * nwb + 16 * nseg,
        12 * nseg + 4 + 8 * nbr,
        56 * nl * nseg,
        24 * nl * nseg + 32 * nl * nseg * nc + 8 * nl * nseg * nf,
        16 * nl * nseg * nep,
        8 * nbr * nmac + 32 * nl * nl * nseg * nmac + 16 * nl * nseg * nmac,
        24 * nl * nseg + 8 * nl * nseg * nz + 8 * nl * nseg * ndc,
        8 * nl * nseg,
        16 * nl * nseg,
        128 * nwb,  // without pipes and environmental performance: the budgets are the 19th
    };
    // After the table, the layout record of the further records: the mark,
    // the layout and their count, which the rest of the file holds.
    const auto records = all_records("rso.opt");
    ASSERT_GT(records.size(), std::size(expected)) << "every_group " << every_group;
    for (std::size_t r = 0; r < std::size(expected); ++r) {
      EXPECT_EQ(records[r].size(), expected[r]) << "record " << r + 1 << ", every_group " << every_group;
    }
    const auto& layout = records[std::size(expected)];
    ASSERT_EQ(layout.size(), 12u);
    Int words[3] = {};
    std::memcpy(words, layout.data(), sizeof words);
    EXPECT_EQ(words[0], FURTHER_RECORDS_MARK);
    EXPECT_EQ(words[1], FURTHER_RECORDS_LAYOUT);
    EXPECT_EQ(static_cast<std::size_t>(words[2]), records.size() - std::size(expected) - 1);
  }
}

// An interrupted write leaves the previous file as it was.
TEST(RestartFile, AFailedWriteKeepsThePreviousFile) {
  testing::TempDir dir;
  Model m;
  set_up(m, testing::ScaledCase{.segments = 16, .layers = 6});
  { std::ofstream("rso.opt") << "the last good restart"; }
  std::filesystem::create_directory("rso.opt.tmp");  // the temporary file cannot be created
  EXPECT_THROW(RESTART_OUTPUT(m, "rso.opt"), RunStop);
  EXPECT_EQ(testing::read_text_file("rso.opt"), "the last good restart");
  std::filesystem::remove("rso.opt.tmp");
  RESTART_OUTPUT(m, "rso.opt");  // and a later write replaces it whole
  EXPECT_NE(testing::read_text_file("rso.opt"), "the last good restart");
}

TEST(RestartFile, DatedFileTakesTheFrequencyOfTheCurrentEntry) {
  testing::TempDir dir;
  Model m;
  set_up(m, testing::ScaledCase{.segments = 16, .layers = 6});
  auto& rs = m.rstart;
  ASSERT_GE(rs.RESTART_OUTPUT_FREQUENCY.size(), 2);
  rs.RESTART_OUTPUT_DATE_INDEX = 2;
  rs.RESTART_OUTPUT_FREQUENCY(1) = 1.0;
  rs.RESTART_OUTPUT_FREQUENCY(2) = 0.5;
  m.global.JDAY = 150.5;
  write_dated_restart_file(m);
  EXPECT_TRUE(std::filesystem::exists("rso150_50.opt"));
  rs.RESTART_OUTPUT_DATE_INDEX = 1;
  m.global.JDAY = 250.37;
  write_dated_restart_file(m);
  EXPECT_TRUE(std::filesystem::exists("rso250.opt"));
}

// Record 19 stands between records 18 and 21 (no pipes) and holds the
// accumulators in their order: the interval arrays, then the temperature sum
// before its total, the overall total, the velocity total before its sum,
// and the per-item sums and totals.
TEST(RestartFile, EnvironmentalPerformanceRecordOrder) {
  testing::TempDir dir;
  Model m;
  set_up(m, testing::ScaledCase{.segments = 16, .layers = 6});
  const auto& g = m.global;
  m.global.ENVIRONMENTAL_PERFORMANCE_SWITCH = "      ON";
  testing::EnvirpInput in;
  in.intervals = "3";
  in.constituents = g.CONSTITUENT_COUNT;
  in.derived = g.DERIVED_CONSTITUENT_COUNT;
  in.write();
  set_up_environmental_performance(m);
  auto& e = m.envirpmod;
  const std::size_t n = 3, nc = g.CONSTITUENT_COUNT, nd = g.DERIVED_CONSTITUENT_COUNT;
  // Each accumulator a value of its own: 1, 2, 3, ... in file order.
  Real next = 0.0;
  const auto number = [&](auto& array) {
    for (auto& v : array) v = ++next;
  };
  number(e.TEMPERATURE_CRITERION_VOLUME_TIME);
  number(e.VELOCITY_CRITERION_VOLUME_TIME);
  number(e.CONSTITUENT_CRITERION_VOLUME_TIME);
  number(e.DERIVED_CRITERION_VOLUME_TIME);
  e.TEMPERATURE_CRITERION_WEIGHTED_SUM = ++next;
  e.TEMPERATURE_CRITERION_TOTAL = ++next;
  e.CRITERION_TOTAL_VOLUME_TIME = ++next;
  e.VELOCITY_CRITERION_TOTAL = ++next;
  e.VELOCITY_CRITERION_WEIGHTED_SUM = ++next;
  number(e.CONSTITUENT_CRITERION_WEIGHTED_SUM);
  number(e.CONSTITUENT_CRITERION_TOTAL);
  number(e.DERIVED_CRITERION_WEIGHTED_SUM);
  number(e.DERIVED_CRITERION_TOTAL);
  e.DEPTH_CRITERION_TOTAL = 1e6;  // not part of the table
  RESTART_OUTPUT(m, "rso.opt");
  const auto records = all_records("rso.opt");
  ASSERT_GT(records.size(), 20u);
  const auto& r19 = records[18];
  const std::size_t values = 2 * n + (nc + nd) * n + 5 + 2 * (nc + nd);
  ASSERT_EQ(r19.size(), 8 * values);
  ASSERT_EQ(static_cast<Real>(values), next);
  for (std::size_t v = 0; v < values; ++v) {
    Real x = 0.0;
    std::memcpy(&x, r19.data() + 8 * v, 8);
    ASSERT_EQ(x, static_cast<Real>(v + 1)) << "value " << v + 1 << " of record 19";
  }
  // Record 21 keeps its place at the end of the table.
  EXPECT_EQ(records[19].size(), 16u * 8u * static_cast<std::size_t>(g.WATER_BODY_COUNT));
}

}  // namespace
}  // namespace q5
