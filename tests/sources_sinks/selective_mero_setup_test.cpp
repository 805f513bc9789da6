// The set-up of the blended selective withdrawal: shares at 0 before the
// first computation, the groups' dynamic targets, the volume files' name
// and heading, starting ports that leave the outlets in place, and the end
// of the set-up on a bad outlet count.
#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "sources_sinks/selective_mero.hpp"
#include "sources_sinks/selective_mero_file_writer.hpp"
#include "sources_sinks/selective_pool.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

class BlendedSetup : public ::testing::Test {
 protected:
  BlendedSetup() {
    auto& g = pool.model.global;
    g.START_DAY = 100.0;
    g.JDAY = 100.0;
    for (int js = 1; js <= 3; ++js) pool.model.structures.STRUCTURE_ELEVATION(js, 1) = 118.0 - 5.0 * js;
    pool.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    pool.model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  SELECTIVE1MERO& s() { return pool.model.selective1mero; }
  testing::TempDir dir;
  testing::Pool pool;
};

TEST_F(BlendedSetup, SharesStartAtZeroAndADynamicTargetTakesItsFirstRecordAtOnce) {
  testing::BlendedFile f;
  f.tower_word = "      ON";
  testing::TowerLine t;
  t.outlet = 3, t.ports = {119.0, 112.0, 105.0};
  f.towers = {t};
  f.groups = {testing::GroupLine{}};
  f.groups[0].dynamic = "      ON";
  f.critical = {{10.0}, {14.0}};
  testing::write_blended_file(f);
  testing::write_group_dynamic_file(1, {{120.0, 8.5}, {130.0, 9.0}, {140.0, 9.5}});
  SELECTIVEINITMERO(pool.model);
  EXPECT_FALSE(pool.model.global.FATAL_ERROR);
  for (int js = 1; js <= 3; ++js) EXPECT_EQ(s().STRUCTURE_FLOW_FRACTION(js, 1), 0.0);
  EXPECT_EQ(s().WITHDRAWAL_FLOW_FRACTION(1), 0.0);
  EXPECT_EQ(s().GROUP_DYNAMIC_UNIT(1), 1009 + 1 + 1);
  EXPECT_EQ(s().GROUP_TARGET_TEMPERATURE(1), 8.5);
  EXPECT_EQ(s().GROUP_DYNAMIC_NEXT_DAY(1), 130.0);
  EXPECT_EQ(s().GROUP_DYNAMIC_NEXT_TEMPERATURE(1), 9.0);
  // the first port below the surface at 120 m is chosen; the outlet stays
  EXPECT_EQ(s().STRUCTURE_TOWER_LEVEL(3, 1), 1);
  EXPECT_EQ(pool.model.structures.STRUCTURE_ELEVATION(3, 1), 103.0);
  EXPECT_EQ(s().NEXT_BLENDING_UPDATE_DAY, 100.0);
  pool.model.units.close_all();
  EXPECT_EQ(testing::read_text_file("Volume_wb1.opt"), "jday    Volume    Volcrit      Volcrit      \n");
}

TEST_F(BlendedSetup, ADynamicFileWithOneRecordIsAnInputError) {
  testing::BlendedFile f;
  f.groups = {testing::GroupLine{}};
  f.groups[0].dynamic = "      ON";
  testing::write_blended_file(f);
  testing::write_group_dynamic_file(1, {{120.0, 8.5}});
  try {
    SELECTIVEINITMERO(pool.model);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "dynsplit_selective1.npt");
  }
}

TEST_F(BlendedSetup, ABadOutletCountEndsTheSetUpWithTheOutletFilesOnly) {
  testing::BlendedFile f;
  f.groups = {testing::GroupLine{}};
  f.groups[0].count = 1;
  testing::write_blended_file(f);
  SELECTIVEINITMERO(pool.model);
  EXPECT_TRUE(pool.model.global.FATAL_ERROR);
  EXPECT_TRUE(pool.model.units.is_open(1950));   // "str_br1.opt"
  EXPECT_TRUE(pool.model.units.is_open(1951));   // "wd_out.opt"
  EXPECT_FALSE(pool.model.units.is_open(1952));  // no volume file
  DEALLOCATE_SELECTIVEMERO(pool.model);
  EXPECT_FALSE(s().GROUP_OUTLETS.created());
  EXPECT_FALSE(s().CRITICAL_TEMPERATURE.created());
}

}  // namespace
}  // namespace q5
