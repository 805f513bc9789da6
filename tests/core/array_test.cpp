/*
 * Pins down the storage rules that index-based code relies on: one-based, column-major arrays,
 * views that alias part of a parent array, and fixed-width blank-padded text. An array must be
 * created before use and released before it can be created again. A view owns no separate
 * elements, so writes through it are looked for in the parent. Misuse is expected as ArrayError,
 * an impossible size as RunStop.
 */
#include "core/array.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/text.hpp"

namespace q5 {
namespace {

TEST(Array, IsOneBasedColumnMajor) {
  Array<Real, 3> a{"A"};
  a.create(3, 4, 2);
  ASSERT_EQ(a.size(), 24);
  // Element (k,i,j) lies at (k-1) + 3*(i-1) + 12*(j-1): the first index runs fastest.
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 4; ++i)
      for (int k = 1; k <= 3; ++k) a(k, i, j) = 100 * j + 10 * i + k;
  EXPECT_EQ(a.data()[0], 111);
  EXPECT_EQ(a.data()[1], 112);   // (2,1,1)
  EXPECT_EQ(a.data()[3], 121);   // (1,2,1)
  EXPECT_EQ(a.data()[12], 211);  // (1,1,2)
  // Offset 2 + 3*3 + 12*1 = 23, the last of the 24 elements.
  EXPECT_EQ(a.data()[23], 243);  // (3,4,2)
  EXPECT_EQ(a.extent(1), 3);
  EXPECT_EQ(a.extent(2), 4);
  EXPECT_EQ(a.extent(3), 2);
}

TEST(Array, StartsValueInitialised) {
  Array<Real, 2> r{"R"};
  Array<Int, 1> i{"I"};
  Array<Logical, 2> l{"L"};
  Array<Word, 1> w{"W"};
  r.create(5, 7);
  i.create(9);
  l.create(2, 2);
  w.create(3);
  for (Real x : r) EXPECT_EQ(x, 0.0);
  for (Int x : i) EXPECT_EQ(x, 0);
  for (Logical x : l) EXPECT_FALSE(x);
  // A fresh Word is eight blanks, not an empty string.
  for (const Word& x : w) EXPECT_EQ(x.view(), "        ");
}

TEST(Array, CountBelowOneGivesEmptyExtent) {
  Array<Real, 2> a{"EMPTY"};
  a.create(10, 0);
  // Created and empty are separate states: a zero extent still counts as created, and the other
  // extent keeps its 10.
  EXPECT_TRUE(a.created());
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.extent(1), 10);
  EXPECT_EQ(a.extent(2), 0);
  Array<Int, 1> b{"NEGATIVE"};
  // A negative count becomes extent 0, so a loop from 1 to the extent runs no times.
  b.create(-3);
  EXPECT_EQ(b.extent(1), 0);
  int visited = 0;
  for (int i = 1; i <= b.extent(1); ++i) ++visited;
  EXPECT_EQ(visited, 0);
}

TEST(Array, CreatedOnceAndReleased) {
  Array<Real, 1> a{"ONCE"};
  a.create(4);
  // Even the same extent is refused while the array exists.
  EXPECT_THROW(a.create(4), ArrayError);
  a.release();
  EXPECT_FALSE(a.created());
  EXPECT_EQ(a.size(), 0);
  a.release();  // releasing what does not exist is harmless
}

TEST(Array, BoundsViolationNamesArrayAndIndex) {
#ifndef Q5_BOUNDS_CHECK
  GTEST_SKIP() << "bounds are checked only in the checked build";
#else
  Array<Real, 2> h1{"H1"};
  h1.create(12, 5);
  try {
    h1(13, 2) = 1.0;
    FAIL() << "no error for an index past the end";
  } catch (const ArrayError& e) {
    EXPECT_EQ(std::string(e.what()), "array H1 index (13,2) outside its bounds (1:12,1:5)");
  }
  EXPECT_THROW(h1(0, 1), ArrayError);
  EXPECT_THROW(h1(1, 6), ArrayError);
  Array<Real, 1> empty{"Z"};
  empty.create(0);
  // With extent 0 no index is valid, not even 1.
  EXPECT_THROW(empty(1), ArrayError);
#endif
}

TEST(View, SlotWritesThroughToExactlyOneParentElement) {
  Array<Real, 3> source_sink{"KINETIC_SOURCE_SINK"};
  source_sink.create(6, 9, 5);
  View<Real, 2> nh4{"NH4_KINETIC_SOURCE"};
  // Fixes the last index at 3, so nh4(3,7) is source_sink(3,7,3).
  nh4.associate(source_sink, 3);
  nh4(3, 7) = 42.0;
  int changed = 0;
  for (int c = 1; c <= 5; ++c)
    for (int i = 1; i <= 9; ++i)
      for (int k = 1; k <= 6; ++k)
        if (source_sink(k, i, c) != 0.0) {
          ++changed;
          EXPECT_EQ(k, 3);
          EXPECT_EQ(i, 7);
          EXPECT_EQ(c, 3);
        }
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(nh4.extent(1), 6);
  EXPECT_EQ(nh4.extent(2), 9);
  // Slot 4 exists in the parent, so the error comes from the second association and not from the
  // slot number.
  EXPECT_THROW(nh4.associate(source_sink, 4), ArrayError);  // never re-associated
}

TEST(View, BlockOfSlotsStartsAtOne) {
  Array<Real, 3> c{"CONCENTRATION_NONNEGATIVE"};
  c.create(2, 3, 10);
  View<Real, 3> algae{"ALGAE"};
  // Slot n of the view is parent slot 6 + n - 1, so view slot 3 is parent slot 8.
  algae.associate_block(c, 6, 3);  // slots 6..8
  EXPECT_EQ(algae.extent(3), 3);
  algae(2, 3, 1) = 1.0;
  algae(1, 1, 3) = 3.0;
  EXPECT_EQ(c(2, 3, 6), 1.0);
  EXPECT_EQ(c(1, 1, 8), 3.0);
  View<Real, 3> none{"NONE"};
  none.associate_block(c, 11, 0);  // an empty block after the last slot is legal
  EXPECT_TRUE(none.empty());
  View<Real, 3> outside{"OUTSIDE"};
  // Slots 9..11 would run past the parent's 10.
  EXPECT_THROW(outside.associate_block(c, 9, 3), ArrayError);
}

TEST(View, OfAnEmptyParentIsEmpty) {
  Array<Real, 3> c{"C"};
  c.create(4, 0, 3);
  View<Real, 2> v{"V"};
  v.associate(c, 2);
  EXPECT_TRUE(v.empty());
}

TEST(Text, ComparesWholeWords) {
  Word on = "      ON";
  EXPECT_TRUE(on == "      ON");
  // Blanks count by position, so right- and left-justified text differ.
  EXPECT_FALSE(on == "ON      ");
  Word left = "ON";
  EXPECT_EQ(left.view(), "ON      ");
  EXPECT_FALSE(left == on);
  // Nine characters into eight: the final H is dropped without an error.
  Word truncated = "SDINFeOOH";
  EXPECT_EQ(truncated.view(), "SDINFeOO");
  Line72 name = "bathymetry_1.npt";
  EXPECT_EQ(name.trimmed(), "bathymetry_1.npt");
  EXPECT_EQ(name.view().size(), 72u);
  EXPECT_TRUE(Word().blank());
}

}  // namespace
}  // namespace q5

#include "core/run_stop.hpp"

namespace q5 {
namespace {

TEST(Array, UnaddressableSizeStopsTheRunNamingArrayAndExtents) {
  Array<Real, 3> huge{"MACROPHYTE_COLUMN_MASS"};
  try {
    // Two extents multiply to 4e18, which still fits a signed 64-bit integer; the third takes the
    // product to 8e27, which does not.
    huge.create(2000000000, 2000000000, 2000000000);
    FAIL() << "an unaddressable array was created";
  } catch (const RunStop& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create array MACROPHYTE_COLUMN_MASS with extents (2000000000,2000000000,2000000000): too large "
              "to address");
  }
  // A failed create must not leave the array marked as existing.
  EXPECT_FALSE(huge.created());
}

}  // namespace
}  // namespace q5
