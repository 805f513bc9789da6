/*
 * Converts the text of a field to an integer or a double and reports failure by returning false,
 * leaving the caller's value untouched. Integers are accumulated digit by digit in 64 bits. Reals
 * are reduced to a digit string and a power of ten, which the library converts in one step, so no
 * rounding error builds up.
 */
#include "io/number_field.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace q5::io {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool parse_integer_field(std::string_view field, std::int32_t& value) {
  bool negative = false;
  bool any_sign = false;
  bool any_digit = false;
  std::int64_t v = 0;
  for (const char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !any_sign && !any_digit) {
      any_sign = true;
      negative = c == '-';
      continue;
    }
    if (!is_digit(c)) return false;
    any_digit = true;
    v = v * 10 + (c - '0');
    // One more than the largest value may pass here, since -2147483648 is valid; the check after
    // the sign is applied rejects +2147483648. Testing at each digit also keeps v from overflowing
    // on long fields.
    if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  // A blank field gives zero, but a sign without digits is an error.
  if (any_sign && !any_digit) return false;
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

bool parse_real_field(std::string_view field, double& value, int implied_decimals) {
  // Gather the mantissa digits and the decimal exponent, then let the
  // standard conversion round the exact decimal once.
  std::string digits;
  digits.reserve(field.size());
  bool negative = false;
  bool seen_point = false;
  bool seen_digit = false;
  int fraction_digits = 0;
  std::size_t i = 0;
  const std::size_t n = field.size();
  auto skip = [&] {
    while (i < n && field[i] == ' ') ++i;
  };
  skip();
  if (i == n) {
    value = 0.0;
    return true;
  }
  if (field[i] == '+' || field[i] == '-') {
    negative = field[i] == '-';
    ++i;
  }
  for (; i < n; ++i) {
    const char c = field[i];
    if (c == ' ') continue;
    if (is_digit(c)) {
      seen_digit = true;
      digits.push_back(c);
      if (seen_point) ++fraction_digits;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (!seen_digit) return false;
  long exponent = 0;
  if (i < n) {
    // The exponent: a letter E, D or Q with an optional sign, or a sign alone.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
    if (c == 'E' || c == 'D' || c == 'Q') {
      ++i;
      skip();
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool exp_negative = false;
    // In "1.5-3" the mantissa loop stopped at the minus without consuming it, so it is read here
    // as the exponent's sign.
    if (i < n && (field[i] == '+' || field[i] == '-')) {
      exp_negative = field[i] == '-';
      ++i;
    }
    bool exp_digit = false;
    for (; i < n; ++i) {
      const char d = field[i];
      if (d == ' ') continue;
      if (!is_digit(d)) return false;
      exp_digit = true;
      // Further digits are still checked but no longer added once the exponent reaches 100000, so
      // it cannot overflow.
      if (exponent < 100000) exponent = exponent * 10 + (d - '0');
    }
    if (!exp_digit) return false;
    if (exp_negative) exponent = -exponent;
  }
  if (!seen_point) fraction_digits = implied_decimals;
  // "12.5E3" gives digits 125, one fraction digit and exponent 3, so the scale is 2 and the text
  // converted is "125e2".
  const long scale = exponent - fraction_digits;
  std::string text = digits + "e" + std::to_string(scale);
  double v = 0.0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is not a usable number.
    bool all_zero = true;
    for (char d : digits) all_zero = all_zero && d == '0';
    if (!all_zero && scale > 0) return false;
    v = 0.0;
  } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

}  // namespace q5::io
