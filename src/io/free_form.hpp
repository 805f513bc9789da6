// Free-form (list-directed) output, one layout used everywhere: every item
// is preceded by one blank, so the line begins with a blank.
//   integers   as few digits as they need (I0)
//   reals      the shortest decimal that reads back as the same double:
//              fixed notation with a point when 1e-4 <= |x| < 1e15
//              ("12.5", "100.0", "-0.001"), else "1.5E-07", "2.0E+20";
//              NaN and infinities as "NaN", "Inf", "-Inf"
//   logicals   T or F
//   texts      their characters as they stand
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "io/format.hpp"

namespace q5::io {

class TextFile;

std::string free_form_line(std::span<const Item> items);
inline std::string free_form_line(std::initializer_list<Item> items) {
  return free_form_line(std::span<const Item>(items.begin(), items.size()));
}
void write_free_form(TextFile& file, std::span<const Item> items);
inline void write_free_form(TextFile& file, std::initializer_list<Item> items) {
  write_free_form(file, std::span<const Item>(items.begin(), items.size()));
}

}  // namespace q5::io
