#include "state/finite_state.hpp"

#include <cmath>
#include <type_traits>

#include "core/array.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Every record that keeps its arrays in a for_each_array list, shared and
// components' work records alike.
template <class F>
void for_each_listed_array(Model& model, F&& f) {
  model.for_each_record([&f](const char*, auto& record) { record.for_each_array(f); });
}

// "NAME(k, i) = value" for the element at `offset` of a column-major array.
template <class A>
std::string element_text(const A& array, std::ptrdiff_t offset) {
  std::string text = std::string(array.name()) + "(";
  std::ptrdiff_t rest = offset;
  for (int d = 1; d <= A::rank; ++d) {
    const std::ptrdiff_t extent = array.extent(d);
    text += (d > 1 ? ", " : "") + std::to_string(rest % extent + 1);
    rest /= extent;
  }
  return text + ") =" + io::free_form_line({array.data()[offset]});
}

}  // namespace

std::string first_non_finite_value(Model& model) {
  std::string found;
  for_each_listed_array(model, [&found](auto& array) {
    using Element = typename std::decay_t<decltype(array)>::value_type;
    if constexpr (std::is_same_v<Element, Real>) {
      if (!found.empty()) return;
      for (std::ptrdiff_t n = 0; n < array.size(); ++n) {
        if (!std::isfinite(array.data()[n])) {
          found = element_text(array, n);
          return;
        }
      }
    }
  });
  return found;
}

void check_finite_state(Model& model) {
#ifndef NDEBUG
  const std::string found = first_non_finite_value(model);
  if (!found.empty()) throw ArrayError("a value that is not finite after the set-up: " + found);
#else
  (void)model;
#endif
}

}  // namespace q5
