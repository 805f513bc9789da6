/*
 * Turns a list of items into one output line and passes it to TextFile. The line is built by
 * appending to a single string, and reals go through a helper that picks the notation and makes
 * sure a point is present.
 */
#include "io/free_form.hpp"

#include <charconv>
#include <cmath>

#include "io/edit_descriptors.hpp"
#include "io/text_file.hpp"

namespace q5::io {

namespace {

void free_form_real(std::string& out, double x) {
  if (std::isnan(x)) {
    out += "NaN";
    return;
  }
  if (std::isinf(x)) {
    out += x < 0 ? "-Inf" : "Inf";
    return;
  }
  char buf[64];
  const double ax = std::fabs(x);
  // Zero is tested by itself because it fails the lower bound and would otherwise come out as
  // 0.0E+00.
  const bool fixed = ax == 0.0 || (ax >= 1e-4 && ax < 1e15);
  auto r = std::to_chars(buf, buf + sizeof buf, x, fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string s(buf, r.ptr);
  if (fixed) {
    if (s.find('.') == std::string::npos) s += ".0";
  } else {
    // d[.ddd]e±XX: keep a point in the mantissa, upper-case letter.
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    // For 1e-5 the conversion gives "1e-05"; the mantissa "1" becomes "1.0" and the result is
    // "1.0E-05".
    s = mantissa + "E" + s.substr(e + 1);
  }
  out += s;
}

}  // namespace

std::string free_form_line(std::span<const Item> items) {
  std::string line;
  for (const Item& item : items) {
    line.push_back(' ');
    switch (item.kind()) {
      case Item::Kind::Integer:
        edit_integer(line, item.integer(), 0);
        break;
      case Item::Kind::Real:
        free_form_real(line, item.real());
        break;
      case Item::Kind::Logical:
        line.push_back(item.logical() ? 'T' : 'F');
        break;
      case Item::Kind::Text:
        line.append(item.text());
        break;
    }
  }
  return line;
}

void write_free_form(TextFile& file, std::span<const Item> items) { file.write_line(free_form_line(items)); }

}  // namespace q5::io
