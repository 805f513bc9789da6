// The output of the project's example case after its start-up, for one still
// step taken by hand (the time loop lives in the driver).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "driver/start_up.hpp"
#include "output/balances.hpp"
#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

TEST(ExampleCase, WritesItsFilesAndItsBalancesCloseAfterTheSetUp) {
  testing::TempDir dir;
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  auto model = std::make_unique<Model>();
  Model& m = *model;
  ASSERT_TRUE(start_up(m));
  ASSERT_FALSE(m.global.FATAL_ERROR);
  OUTPUTINIT(m);
  // A still step: nothing flows, nothing changes.
  BALANCES(m);
  OUTPUTA(m);
  EXPECT_EQ(m.main.VOLSBR(1), 0.0);
  EXPECT_EQ(m.main.VOLTBR(1), 0.0);
  EXPECT_EQ(m.main.VOLUME_ERROR_PERCENT(1), 0.0);
  // The initial heat of the set-up is the heat the grid holds.
  EXPECT_NEAR(m.main.ESR(1), m.main.ETR(1), 1e-12 * std::abs(m.main.ESR(1)));
  m.units.close_all();

  const std::string series = testing::read_text_file("time_series_1_seg15.opt");
  EXPECT_EQ(std::count(series.begin(), series.end(), '\n'), 13);  // 11 titles, the columns, one row
  const std::string levels = testing::read_text_file("wl.opt");
  EXPECT_EQ(levels.substr(0, 18), "JDAY,SEG   2,SEG  ");
  EXPECT_EQ(std::count(levels.begin(), levels.end(), '\n'), 2);
  const std::string snapshot = testing::read_text_file("snapshot_1.opt");
  EXPECT_EQ(snapshot.substr(0, 19), "ORVANTA VERSION4.00");
  EXPECT_NE(snapshot.find("Water Balance"), std::string::npos);
  EXPECT_NE(snapshot.find("Energy Balance"), std::string::npos);
}

}  // namespace
}  // namespace q5
