// Arrays of the model state.
//
// Every shared array is 1-based in each dimension and stored with the first
// index varying fastest (column-major), so per-cell arrays are indexed
// (layer, segment[, slot]) and a whole array is one contiguous block that a
// binary record can hold as it stands.
//
//   Span<T,R>   the indexing core: a pointer, the extents and the strides.
//   Array<T,R>  owns its elements; created once from the counts, never grown.
//   View<T,R>   a non-owning reference to one slot, or a block of slots, of a
//               larger array; associated once, never re-associated.
//
// A count below 1 gives an empty extent: the array exists and holds nothing.
// Every element is value-initialised at creation (0, false, blanks).
//
// With Q5_BOUNDS_CHECK every access is checked and a violation names the
// array and the index; without it an access is plain index arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace q5 {

// A programming error: an index outside an array's bounds, an array created
// twice, a view associated twice. Never caused by user input.
class ArrayError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void array_index_failure(const char* name, int rank, const int* index, const int* extent);
[[noreturn]] void array_state_failure(const char* name, const char* what);
// An array that cannot be created (memory exhausted, too large to address):
// ends the run in order with a message naming the array and its extents.
[[noreturn]] void array_creation_failure(const char* name, int rank, const int* extent, const char* what);

// Where the arrays being constructed are counted: null in every run; a test
// points it at its own function while it builds a model, to prove that every
// record lists all its arrays (the object, its size, its name).
using ArrayCensus = void (*)(const void* object, std::size_t size, const char* name);
inline thread_local ArrayCensus array_census = nullptr;

// Storage of an array's elements. Numbers and logicals come zeroed from
// calloc (the pages are zeroed lazily, so a large state is created quickly);
// other kinds (texts) are value-initialised by new.
template <class T>
struct ElementStore {
  static T* allocate(std::size_t n) {
    if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<T*>(std::calloc(n == 0 ? 1 : n, sizeof(T)));
    } else {
      return new (std::nothrow) T[n == 0 ? 1 : n]();
    }
  }
  void operator()(T* p) const {
    if constexpr (std::is_arithmetic_v<T>) {
      std::free(p);
    } else {
      delete[] p;
    }
  }
};
}  // namespace detail

template <class T, int R>
class Span {
  static_assert(R >= 1 && R <= 4, "arrays have rank 1 to 4");

 public:
  using value_type = T;
  static constexpr int rank = R;

  explicit Span(const char* name = "") : name_(name) {}

  template <class... I>
  T& operator()(I... index) const {
    static_assert(sizeof...(I) == R, "wrong number of indices");
    const int idx[R] = {static_cast<int>(index)...};
#ifdef Q5_BOUNDS_CHECK
    for (int d = 0; d < R; ++d) {
      if (idx[d] < 1 || idx[d] > extent_[d]) detail::array_index_failure(name_, R, idx, extent_.data());
    }
#endif
    // The first index last: in a loop over it the rest of the offset stays
    // the same, and the compiler keeps it out of the loop.
    std::ptrdiff_t offset = -base_;
    for (int d = R - 1; d >= 1; --d) offset += stride_[d] * idx[d];
    return data_[offset + idx[0]];
  }

  int extent(int dim) const { return extent_[dim - 1]; }  // dim is 1-based
  std::ptrdiff_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() const { return data_; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }
  const char* name() const { return name_; }

  void fill(const T& value) const {
    for (std::ptrdiff_t n = 0; n < size_; ++n) data_[n] = value;
  }

 protected:
  void set_shape(T* data, const std::array<int, R>& extent) {
    data_ = data;
    std::ptrdiff_t stride = 1;
    base_ = 0;
    for (int d = 0; d < R; ++d) {
      extent_[d] = extent[d] < 1 ? 0 : extent[d];
      stride_[d] = stride;
      base_ += stride;  // offset of element (1,1,...)
      stride *= extent_[d];
    }
    size_ = stride;
  }

  const char* name_;
  T* data_ = nullptr;
  std::array<int, R> extent_{};
  std::array<std::ptrdiff_t, R> stride_{};
  std::ptrdiff_t base_ = 0;
  std::ptrdiff_t size_ = 0;
};

template <class T, int R>
class Array : public Span<T, R> {
 public:
  explicit Array(const char* name = "") : Span<T, R>(name) {
    if (detail::array_census) detail::array_census(this, sizeof(Array), name);
  }
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;

  // Creates the array with the given extents (counts below 1 give 0).
  template <class... E>
  void create(E... extents) {
    static_assert(sizeof...(E) == R, "wrong number of extents");
    if (created_) detail::array_state_failure(this->name_, "created twice");
    std::array<int, R> ext = {static_cast<int>(extents)...};
    std::ptrdiff_t total = 1;
    for (int d = 0; d < R; ++d) {
      const std::ptrdiff_t e = ext[d] < 1 ? 0 : ext[d];
      if (e != 0 && total > PTRDIFF_MAX / static_cast<std::ptrdiff_t>(sizeof(T)) / e) {
        detail::array_creation_failure(this->name_, R, ext.data(), "too large to address");
      }
      total *= e;
    }
    store_.reset(detail::ElementStore<T>::allocate(static_cast<std::size_t>(total)));
    if (!store_) detail::array_creation_failure(this->name_, R, ext.data(), "memory exhausted");
    this->set_shape(store_.get(), ext);
    created_ = true;
  }

  void release() {
    store_.reset();
    this->set_shape(nullptr, std::array<int, R>{});
    created_ = false;
  }

  bool created() const { return created_; }

 private:
  std::unique_ptr<T[], detail::ElementStore<T>> store_;
  bool created_ = false;
};

template <class T, int R>
class View : public Span<T, R> {
 public:
  explicit View(const char* name = "") : Span<T, R>(name) {}
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // One slot of the last index of a parent of one rank higher:
  // View<T,2> on (layer, segment, slot) -> (layer, segment).
  void associate(const Span<T, R + 1>& parent, int slot) {
    check_unassociated();
    std::array<int, R> ext{};
    for (int d = 0; d < R; ++d) ext[d] = parent.extent(d + 1);
    T* first = slot_start(parent, slot, 1);
    this->set_shape(first, ext);
    associated_ = true;
  }

  // A block of `count` consecutive slots of the last index, starting at
  // `first_slot`, of a parent of the same rank; the view's last index runs 1..count.
  void associate_block(const Span<T, R>& parent, int first_slot, int count) {
    check_unassociated();
    std::array<int, R> ext{};
    for (int d = 0; d < R - 1; ++d) ext[d] = parent.extent(d + 1);
    ext[R - 1] = count < 1 ? 0 : count;
    T* first = slot_start(parent, first_slot, count);
    this->set_shape(first, ext);
    associated_ = true;
  }

  bool associated() const { return associated_; }

 private:
  void check_unassociated() const {
    if (associated_) detail::array_state_failure(this->name_, "associated twice");
  }

  // Pointer to the first element of the slot block, checking that the block
  // lies inside the parent's last dimension.
  template <int P>
  T* slot_start(const Span<T, P>& parent, int first_slot, int count) const {
    const int last = parent.extent(P);
    if (count > 0 && (first_slot < 1 || first_slot + count - 1 > last)) {
      detail::array_state_failure(this->name_, "associated outside its parent");
    }
    if (parent.size() == 0 || count < 1) return parent.data();
    std::ptrdiff_t plane = 1;
    for (int d = 1; d < P; ++d) plane *= parent.extent(d);
    return parent.data() + plane * (first_slot - 1);
  }

  bool associated_ = false;
};

// Element kinds of the shared state.
using Int = std::int32_t;
using Real = double;
using Logical = bool;

}  // namespace q5
