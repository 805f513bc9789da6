// One column of layers of a model array: every index but the first (the
// layer) fixed, so that a loop down a column reads its elements through one
// pointer bound before the loop instead of the array's descriptor and index
// arithmetic on every access. Indexed by layer, 1-based, like the array.
// With Q5_BOUNDS_CHECK every access goes through the array and is checked.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/array.hpp"

namespace q5 {

template <class T, int R>
class LayerColumn {
  static_assert(R >= 2, "a column of a rank-1 array is the array itself");
  using Element = std::remove_const_t<T>;  // a column of const T reads a Span of T

 public:
  template <class... I>
  LayerColumn(const Span<Element, R>& cells, I... rest) : first_(cells.empty() ? nullptr : &cells(1, rest...)) {
    static_assert(sizeof...(I) == R - 1, "all indices but the layer");
#ifdef Q5_BOUNDS_CHECK
    cells_ = &cells;
    rest_ = {static_cast<int>(rest)...};
#endif
  }

  T& operator()(int k) const {
#ifdef Q5_BOUNDS_CHECK
    return at(k, std::make_index_sequence<R - 1>{});
#else
    return first_[k - 1];
#endif
  }

 private:
#ifdef Q5_BOUNDS_CHECK
  template <std::size_t... N>
  T& at(int k, std::index_sequence<N...>) const {
    return (*cells_)(k, rest_[N]...);
  }
  const Span<Element, R>* cells_;
  std::array<int, R - 1> rest_;
#endif
  T* first_;
};

// The layers of one segment of a (layer, segment, slot) array with the slot
// left free: indexed (layer, slot), so a loop down the segment picks each
// layer's slot (a flow direction, say) without a branch or a second binding.
template <class T>
class SlottedColumn {
  using Element = std::remove_const_t<T>;

 public:
  SlottedColumn(const Span<Element, 3>& cells, int segment)
      : first_(cells.empty() ? nullptr : &cells(1, segment, 1)),
        slot_stride_(static_cast<std::ptrdiff_t>(cells.extent(1)) * cells.extent(2)) {
#ifdef Q5_BOUNDS_CHECK
    cells_ = &cells;
    segment_ = segment;
#endif
  }

  T& operator()(int k, int slot) const {
#ifdef Q5_BOUNDS_CHECK
    return (*cells_)(k, segment_, slot);
#else
    return first_[(k - 1) + (slot - 1) * slot_stride_];
#endif
  }

 private:
#ifdef Q5_BOUNDS_CHECK
  const Span<Element, 3>* cells_;
  int segment_;
#endif
  T* first_;
  std::ptrdiff_t slot_stride_;
};

// The (layer, slot) plane of one water body of a (layer, slot, water body)
// array: a loop down a column picks each layer's slot (a flow direction) from
// one pointer bound for the water body.
template <class T>
class SlottedLayers {
  using Element = std::remove_const_t<T>;

 public:
  SlottedLayers(const Span<Element, 3>& cells, int water_body)
      : first_(cells.empty() ? nullptr : &cells(1, 1, water_body)), slot_stride_(cells.extent(1)) {
#ifdef Q5_BOUNDS_CHECK
    cells_ = &cells;
    water_body_ = water_body;
#endif
  }

  T& operator()(int k, int slot) const {
#ifdef Q5_BOUNDS_CHECK
    return (*cells_)(k, slot, water_body_);
#else
    return first_[(k - 1) + (slot - 1) * slot_stride_];
#endif
  }

 private:
#ifdef Q5_BOUNDS_CHECK
  const Span<Element, 3>* cells_;
  int water_body_;
#endif
  T* first_;
  std::ptrdiff_t slot_stride_;
};

// Two neighbouring layers of a column as one value, so that a loop down a
// column can work two layers at a time: every operation on a LayerPair is the
// operation on each layer, rounded as it would be alone (the divisions of the
// two run as one instruction).
using LayerPair = Real __attribute__((vector_size(2 * sizeof(Real))));

// The outcome of a comparison of two LayerPairs: all bits set in a lane where
// it holds, none where it does not.
using LayerMask = decltype(LayerPair{} < LayerPair{});

// |v| of one layer or of each layer of a pair.
inline Real magnitude(Real v) { return std::abs(v); }
inline LayerPair magnitude(LayerPair v) { return LayerPair{std::abs(v[0]), std::abs(v[1])}; }

// The larger of a and b (std::max) of one layer or of each layer of a pair.
inline Real larger(Real a, Real b) { return std::max(a, b); }
inline LayerPair larger(LayerPair a, LayerPair b) { return LayerPair{std::max(a[0], b[0]), std::max(a[1], b[1])}; }

// Works the layers first..last of a column two at a time: work(at, put) is
// the work of one layer, written once in terms of at(x, offset), the value of
// x (a column, or any function of the layer) offset layers from the current
// one, and put(x, value), which stores the layer's value in column x. Pairs
// are worked while two layers are left, the last layer of an odd count alone.
template <class Work>
void by_layer_pairs(int first, int last, const Work& work) {
  int k = first;
  for (; k + 1 <= last; k += 2) {
    const auto at = [k](const auto& x, int offset = 0) { return LayerPair{x(k + offset), x(k + 1 + offset)}; };
    const auto put = [k](const auto& x, LayerPair value) {
      x(k) = value[0];
      x(k + 1) = value[1];
    };
    work(at, put);
  }
  if (k == last) {
    const auto at = [k](const auto& x, int offset = 0) { return Real{x(k + offset)}; };
    const auto put = [k](const auto& x, Real value) { x(k) = value; };
    work(at, put);
  }
}

}  // namespace q5
