// The output stage of the plain selective withdrawal: the exact bytes of the
// outlet and volume lines, the volumes at or below critical temperatures
// against hand sums, and the output schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_file_writer.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "sources_sinks/selective_volumes.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

class PoolOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
  }
  void set_up(const std::vector<std::vector<double>>& critical, double interval = 1.0) {
    testing::SelectiveFile file;
    file.output_interval = interval;
    file.critical = critical;
    testing::write_selective_file(file);
    SELECTIVEINIT(pool.model);
  }
  std::vector<std::string> lines_of(const std::string& name) {
    pool.model.units.flush_all();
    std::vector<std::string> lines;
    std::string text = testing::read_text_file(name);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  testing::TempDir dir;
  testing::Pool pool;
};

TEST_F(PoolOutput, OutletLinesByteForByte) {
  set_up({});
  auto& st = pool.model.structures;
  const double t[] = {12.345, -99.0, 8.0};
  const double q[] = {10.0, 0.0, 1.0e9};  // a flow too wide for its field
  const double e[] = {116.0, 110.0, 104.0};
  for (int js = 1; js <= 3; ++js) {
    st.STRUCTURE_OUTFLOW_TEMPERATURE(js, 1) = t[js - 1];
    st.QSTR(js, 1) = q[js - 1];
    st.STRUCTURE_ELEVATION(js, 1) = e[js - 1];
  }
  st.WITHDRAWAL_OUTFLOW_TEMPERATURE(1) = 15.5;
  st.WITHDRAWAL_OUTFLOW_TEMPERATURE(2) = -99.0;
  st.QWD(1) = 1.25;
  st.QWD(2) = 0.0;
  st.WITHDRAWAL_ELEVATION(1) = 111.0;
  st.WITHDRAWAL_ELEVATION(2) = -3.6;
  pool.model.global.JDAY = 100.25;
  SELECTIVE(pool.model);
  const auto branch = lines_of("str_br1.opt");
  ASSERT_EQ(branch.size(), 3u);
  EXPECT_EQ(branch[2],
            "  100.2500     12.35    -99.00      8.00     10.00      0.00**********    116.00    110.00    104.00");
  const auto withdrawals = lines_of("wd_out.opt");
  ASSERT_EQ(withdrawals.size(), 3u);
  EXPECT_EQ(withdrawals[2], "  100.2500     15.50    -99.00      1.25      0.00    111.00     -3.60");
}

TEST(VolumeLine, GeneralFormOfFourSignificantDigitsZeroInExponentForm) {
  const auto records = volume_line_records(100.25, {0.0, 0.1, 0.09, 1234.4, 9999.0, 20000.0, 1.8230e7});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], std::string("  100.25") + "  0.0000E+00" + "  0.1000    " + "  0.9000E-01" + "   1234.    " +
                            "   9999.    " + "  0.2000E+05" + "  0.1823E+08");
  // 200 values fit after the day; the next goes on a line of its own
  const auto long_line = volume_line_records(100.0, std::vector<double>(201, 1.0));
  ASSERT_EQ(long_line.size(), 2u);
  EXPECT_EQ(long_line[0].size(), 8u + 200u * 12u);
  EXPECT_EQ(long_line[1], "   1.000    ");
}

// Layers 2..21 of 10 m by 100 m hold 1000 m3 each; layer k is at
// 8 + 0.8 (21.5 - k) deg C: layer 20 at 9.2, layer 21 at 8.4.
TEST_F(PoolOutput, ColdWaterVolumesAgainstHandSums) {
  set_up({{9.2}, {8.0}, {30.0}});
  auto& s = pool.model.selective1;
  sum_critical_temperature_volumes(pool.model, s, 1);
  EXPECT_DOUBLE_EQ(s.WATER_BODY_VOLUME(1), 4 * 20 * 1000.0);
  EXPECT_DOUBLE_EQ(s.CRITICAL_TEMPERATURE_VOLUME(1, 1), 4 * 2 * 1000.0);  // at a layer's temperature: it and below
  EXPECT_DOUBLE_EQ(s.CRITICAL_TEMPERATURE_VOLUME(1, 2), 0.0);             // below every cell
  EXPECT_DOUBLE_EQ(s.CRITICAL_TEMPERATURE_VOLUME(1, 3), 4 * 20 * 1000.0); // above every cell
  // the surface cell at its present area; segments above CUS do not count
  pool.model.geomc.LAYER_AREA.fill(5.0);
  pool.model.geomc.CUS(1) = 3;
  sum_critical_temperature_volumes(pool.model, s, 1);
  EXPECT_DOUBLE_EQ(s.WATER_BODY_VOLUME(1), 3 * (19 * 1000.0 + 500.0));
  EXPECT_DOUBLE_EQ(s.CRITICAL_TEMPERATURE_VOLUME(1, 1), 3 * 2 * 1000.0);
  pool.model.global.JDAY = 100.5;
  SELECTIVE(pool.model);
  const auto volumes = lines_of("VOLUME_WB1.OPT");
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0], "JDAY    VOLUME    VOLCRIT      VOLCRIT      VOLCRIT      ");
  EXPECT_EQ(volumes[1], "  100.50  0.5850E+05   6000.      0.0000E+00  0.5850E+05");
}

// A step that passes three output days writes one line, and the output day
// grows by one interval: the following calls write until it is ahead again.
TEST_F(PoolOutput, AStepPastSeveralOutputDaysCatchesUpOneLineACall) {
  set_up({});
  auto& s = pool.model.selective1;
  const double days[] = {102.5, 102.6, 102.7, 102.8, 102.9};
  const double next[] = {101.0, 102.0, 103.0, 103.0, 103.0};
  for (int n = 0; n < 5; ++n) {
    pool.model.global.JDAY = days[n];
    SELECTIVE(pool.model);
    EXPECT_EQ(s.NEXT_SELECTIVE_OUTPUT_DAY, next[n]);
  }
  EXPECT_EQ(lines_of("str_br1.opt").size(), 2u + 3u);
  EXPECT_EQ(lines_of("VOLUME_WB1.OPT").size(), 1u + 3u);
}

}  // namespace
}  // namespace q5
