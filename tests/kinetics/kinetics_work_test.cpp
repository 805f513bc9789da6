/*
 * Checks the allocation of the kinetics work arrays: KINETICS sizes them from the counts in the
 * model's global state, so each test sets those counts first, and DEALLOCATE_KINETICS releases
 * them.
 */
#include "kinetics/kinetics_work.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

TEST(KineticsWork, SetUpCreatesSeventeenArraysWithTheirGroupExtents) {
  Model m;
  // The four counts all differ, so an array sized by the wrong one fails its extent check.
  m.global.LAYER_COUNT = 7;
  m.global.SEGMENT_COUNT = 10;
  m.global.ALGAL_GROUP_COUNT = 3;
  m.global.EPIPHYTON_GROUP_COUNT = 2;
  KINETICS(m);
  const auto& w = m.kinetics_work;
  int count = 0;
  m.kinetics_work.for_each_array([&](auto& a) {
    ++count;
    EXPECT_TRUE(a.created()) << a.name();
    EXPECT_EQ(a.extent(1), 7) << a.name();
  });
  EXPECT_EQ(count, 17);
  // One value per layer and segment: 7 x 10 = 70.
  EXPECT_EQ(w.DENITRIFICATION_TEMPERATURE_FACTOR.size(), 70);
  EXPECT_EQ(w.SEDIMENT_CONTACT_FACTOR.extent(2), 10);
  for (const Array<Real, 3>* a : {&w.ALGAE_TEMPERATURE_FACTOR, &w.ALGAE_RISING_TEMPERATURE_FACTOR,
                                  &w.ALGAE_FALLING_TEMPERATURE_FACTOR}) {
    EXPECT_EQ(a->extent(2), 10) << a->name();
    EXPECT_EQ(a->extent(3), 3) << a->name();
  }
  for (const Array<Real, 3>* a : {&w.EPIPHYTON_TEMPERATURE_FACTOR, &w.EPIPHYTON_RISING_TEMPERATURE_FACTOR,
                                  &w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR}) {
    EXPECT_EQ(a->extent(3), 2) << a->name();
  }
  // The macrophyte light column has no segment dimension: (column, layer).
  EXPECT_EQ(w.MACROPHYTE_LAYER_LIGHT.extent(2), 7);
  // 7 x 7 = 49; a segment dimension would make it 490.
  EXPECT_EQ(w.MACROPHYTE_LAYER_LIGHT.size(), 49);

  DEALLOCATE_KINETICS(m);
  // The visit still reaches the arrays after release, when each must report itself as not created.
  m.kinetics_work.for_each_array([](auto& a) { EXPECT_FALSE(a.created()) << a.name(); });
}

TEST(KineticsWork, NoAlgaeOrEpiphytonGiveEmptyGroupArrays) {
  Model m;
  m.global.LAYER_COUNT = 4;
  m.global.SEGMENT_COUNT = 5;
  m.global.ALGAL_GROUP_COUNT = 0;
  m.global.EPIPHYTON_GROUP_COUNT = 0;
  KINETICS(m);
  const auto& w = m.kinetics_work;
  // A group count of 0 still creates the array, with no elements, which differs from never
  // creating it.
  EXPECT_TRUE(w.ALGAE_TEMPERATURE_FACTOR.created());
  EXPECT_TRUE(w.ALGAE_TEMPERATURE_FACTOR.empty());
  EXPECT_TRUE(w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR.empty());
  // Arrays without a group dimension keep their full size, 4 x 5 = 20.
  EXPECT_EQ(w.ORGANIC_MATTER_TEMPERATURE_FACTOR.size(), 20);
}

}  // namespace
}  // namespace q5
