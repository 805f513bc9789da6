#include "core/layer_column.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace q5 {
namespace {

TEST(LayerColumn, ReadsAndWritesTheArraysOwnElementsOfOneColumn) {
  // Every element of a (layer, segment, slot) array through the columns of
  // every segment and slot: the same element as the array's own index, and a
  // write lands in exactly that element.
  Array<Real, 3> c{"CONCENTRATION"};
  c.create(7, 5, 3);
  for (int n = 1; n <= 3; ++n)
    for (int i = 1; i <= 5; ++i)
      for (int k = 1; k <= 7; ++k) c(k, i, n) = 100.0 * n + 10.0 * i + k;
  for (int n = 1; n <= 3; ++n) {
    for (int i = 1; i <= 5; ++i) {
      const LayerColumn<const Real, 3> column(c, i, n);
      const SlottedColumn<const Real> slotted(c, i);
      const SlottedLayers<const Real> plane(c, n);  // here i plays the slot
      for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(&column(k), &c(k, i, n));
        EXPECT_EQ(&slotted(k, n), &c(k, i, n));
        EXPECT_EQ(&plane(k, i), &c(k, i, n));
      }
    }
  }
  const LayerColumn<Real, 3> written(c, 4, 2);
  written(6) = -1.0;
  EXPECT_EQ(c(6, 4, 2), -1.0);
  EXPECT_EQ(c(6, 4, 1), 146.0);
  EXPECT_EQ(c(6, 5, 2), 256.0);
}

TEST(LayerColumn, LayerPairsWorkEveryLayerOnceAsItWouldBeWorkedAlone) {
  // An expression of a layer and the one above it, with a division, over odd
  // and even counts of layers and a single layer: every layer of first..last
  // is stored once, with the value of the expression worked on that layer
  // alone, and no other layer is stored.
  Array<Real, 2> x{"X"};
  x.create(9, 2);
  for (int k = 1; k <= 9; ++k) x(k, 2) = 1.0 / (k + 2.0) + 0.1 * k * k;
  const LayerColumn<const Real, 2> column(x, 2);
  for (const auto& [first, last] : {std::pair{2, 2}, std::pair{2, 7}, std::pair{3, 9}}) {
    std::vector<int> stores(10, 0);
    std::vector<Real> kept(10, 0.0);
    const auto keep = [&](int k) -> Real& {
      ++stores.at(k);
      return kept.at(k);
    };
    by_layer_pairs(first, last, [&](const auto& at, const auto& put) {
      put(keep, (at(column) - 0.3 * at(column, -1)) / at(column) / 7.0);
    });
    for (int k = 1; k <= 9; ++k) {
      const bool inside = k >= first && k <= last;
      EXPECT_EQ(stores[k], inside ? 1 : 0) << "layer " << k << " of " << first << ".." << last;
      if (inside) {
        EXPECT_EQ(kept[k], (column(k) - 0.3 * column(k - 1)) / column(k) / 7.0) << "layer " << k;
      }
    }
  }
}

TEST(LayerColumn, BoundsViolationNamesArrayAndIndex) {
#ifndef Q5_BOUNDS_CHECK
  GTEST_SKIP() << "bounds are checked only in the checked build";
#else
  Array<Real, 2> u{"U"};
  u.create(4, 3);
  const LayerColumn<Real, 2> column(u, 2);
  try {
    column(5) = 1.0;
    FAIL() << "no error for a layer past the bottom";
  } catch (const ArrayError& e) {
    EXPECT_EQ(std::string(e.what()), "array U index (5,2) outside its bounds (1:4,1:3)");
  }
  Array<Real, 3> w{"WEIGHT"};
  w.create(4, 3, 2);
  const SlottedColumn<Real> slotted(w, 3);
  EXPECT_THROW(slotted(1, 3), ArrayError);
  const SlottedLayers<Real> plane(w, 2);
  EXPECT_THROW(plane(1, 4), ArrayError);  // a slot past the end
  using Column = LayerColumn<Real, 2>;
  EXPECT_THROW(Column(u, 4), ArrayError);  // a segment past the end
#endif
}

}  // namespace
}  // namespace q5
