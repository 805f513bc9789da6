#include "io/edit_descriptors.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace q5::io {

namespace {

constexpr std::size_t kBufferSize = 720;  // 309 integer digits of the largest double plus decimals

void asterisks(std::string& out, int w) { out.append(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

void right_justify(std::string& out, std::string_view field, int w) {
  if (w <= 0) {
    out.append(field);
  } else if (static_cast<int>(field.size()) > w) {
    asterisks(out, w);
  } else {
    out.append(static_cast<std::size_t>(w) - field.size(), ' ');
    out.append(field);
  }
}

// NaN and infinities: true when x is one of them and has been written.
bool special_value(std::string& out, double x, int w) {
  if (std::isnan(x)) {
    right_justify(out, "NaN", w);
    return true;
  }
  if (std::isinf(x)) {
    right_justify(out, x < 0 ? "-Inf" : "Inf", w);
    return true;
  }
  return false;
}

// Significant digits of |x| rounded to `count` digits and the decimal
// exponent X of the first digit (|x| ~ d1.d2d3... * 10^X). Zero gives zeros
// and X = 0.
struct Scientific {
  char digits[kBufferSize];
  int count = 0;
  int exponent = 0;
};

void scientific_digits(double ax, int count, Scientific& s) {
  char buf[kBufferSize];
  const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, count - 1);
  if (r.ec != std::errc()) throw std::logic_error("edit descriptor: digit buffer too small");
  s.count = 0;
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') s.digits[s.count++] = *p;
  }
  s.exponent = 0;
  if (p < r.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, s.exponent);
}

// Digits D of |x| * 10^k rounded to d decimals, so that the value is D * 10^-d,
// without leading zeros (empty for zero).
std::size_t scaled_fixed_digits(double ax, int d, int k, char* digits) {
  char buf[kBufferSize];
  std::to_chars_result r;
  if (k == 0 || d + k >= 0) {
    // Rounding |x| to d + k decimals and moving the point k places is exact.
    r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::fixed, d + k);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, ax * std::pow(10.0, k), std::chars_format::fixed, d);
  }
  if (r.ec != std::errc()) throw std::logic_error("edit descriptor: digit buffer too small");
  std::size_t n = 0;
  bool leading = true;
  for (const char* p = buf; p < r.ptr; ++p) {
    if (*p == '.') continue;
    if (leading && *p == '0') continue;
    leading = false;
    digits[n++] = *p;
  }
  return n;
}

}  // namespace

void edit_integer(std::string& out, std::int64_t value, int w, int m) {
  char digits[24];
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
  auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
  std::size_t n = static_cast<std::size_t>(r.ptr - digits);
  if (m == 0 && value == 0) n = 0;  // Iw.0 of zero is all blanks
  char field[160];
  std::size_t len = 0;
  if (value < 0) field[len++] = '-';
  for (int z = static_cast<int>(n); z < m; ++z) field[len++] = '0';
  for (std::size_t i = 0; i < n; ++i) field[len++] = digits[i];
  if (len == 0 && w == 0) field[len++] = ' ';  // I0.0 of zero: one blank, as the compilers write it
  right_justify(out, std::string_view(field, len), w);
}

void edit_fixed(std::string& out, double x, int w, int d, int k) {
  if (special_value(out, x, w)) return;
  char digits[kBufferSize];
  const std::size_t n = scaled_fixed_digits(std::fabs(x), d, k, digits);
  const bool negative = std::signbit(x);
  const std::size_t ud = static_cast<std::size_t>(d);
  const std::size_t int_digits = n > ud ? n - ud : 0;
  // The zero before the point of a value below 1 is optional; with no
  // decimals it is the only digit and stays.
  const bool optional_zero = int_digits == 0 && d > 0;
  char field[2 * kBufferSize];
  std::size_t len = 0;
  if (negative) field[len++] = '-';
  const std::size_t zero_at = len;
  if (int_digits == 0) field[len++] = '0';
  for (std::size_t i = 0; i < int_digits; ++i) field[len++] = digits[i];
  field[len++] = '.';
  for (std::size_t i = n; i < ud; ++i) field[len++] = '0';  // leading zeros of the fraction
  for (std::size_t i = int_digits; i < n; ++i) field[len++] = digits[i];
  std::string_view text(field, len);
  if (optional_zero && (w == 0 || static_cast<int>(len) > w)) {
    // Drop the zero: F0.d writes the fewest characters, Fw.d drops it only to fit.
    for (std::size_t i = zero_at; i + 1 < len; ++i) field[i] = field[i + 1];
    text = std::string_view(field, len - 1);
  }
  right_justify(out, text, w);
}

void edit_exponent(std::string& out, double x, int w, int d, int e, int k, bool scientific) {
  if (special_value(out, x, w)) return;
  if (!scientific && (k <= -d || k >= d + 2)) {
    throw std::invalid_argument("scale factor " + std::to_string(k) + "P does not fit an E descriptor with " +
                                std::to_string(d) + " digits");
  }
  const double ax = std::fabs(x);
  int significant = 0;
  int before_point = 0;  // digits before the point
  int zeros_after_point = 0;
  if (scientific) {
    significant = d + 1;
    before_point = 1;
  } else if (k <= 0) {
    significant = d + k;
    zeros_after_point = -k;
  } else {
    significant = d + 1;
    before_point = k;
  }
  Scientific s;
  scientific_digits(ax, significant, s);
  int exponent = 0;
  // 0.d1d2.. * 10^(X+1) with the point moved k places to the right; ES keeps one digit before it.
  if (ax != 0.0) exponent = scientific ? s.exponent : s.exponent + 1 - k;

  char field[2 * kBufferSize];
  std::size_t len = 0;
  if (std::signbit(x)) field[len++] = '-';
  const std::size_t zero_at = len;
  const bool optional_zero = before_point == 0;
  if (optional_zero) field[len++] = '0';
  int used = 0;
  for (; used < before_point; ++used) field[len++] = s.digits[used];
  field[len++] = '.';
  for (int i = 0; i < zeros_after_point; ++i) field[len++] = '0';
  for (; used < s.count; ++used) field[len++] = s.digits[used];

  const int magnitude = std::abs(exponent);
  char exp_text[16];
  std::size_t exp_len = 0;
  if (e > 0) {
    int limit = 1;
    for (int i = 0; i < e; ++i) limit *= 10;
    if (magnitude >= limit) return asterisks(out, w);
    exp_text[exp_len++] = 'E';
    exp_text[exp_len++] = exponent < 0 ? '-' : '+';
    for (int i = e - 1, div = limit / 10; i >= 0; --i, div /= 10) exp_text[exp_len++] = static_cast<char>('0' + magnitude / div % 10);
  } else if (magnitude <= 99) {
    exp_text[exp_len++] = 'E';
    exp_text[exp_len++] = exponent < 0 ? '-' : '+';
    exp_text[exp_len++] = static_cast<char>('0' + magnitude / 10);
    exp_text[exp_len++] = static_cast<char>('0' + magnitude % 10);
  } else if (magnitude <= 999) {
    // A three-digit exponent takes the place of the letter.
    exp_text[exp_len++] = exponent < 0 ? '-' : '+';
    exp_text[exp_len++] = static_cast<char>('0' + magnitude / 100);
    exp_text[exp_len++] = static_cast<char>('0' + magnitude / 10 % 10);
    exp_text[exp_len++] = static_cast<char>('0' + magnitude % 10);
  } else {
    return asterisks(out, w);
  }
  for (std::size_t i = 0; i < exp_len; ++i) field[len++] = exp_text[i];
  std::string_view text(field, len);
  if (optional_zero && static_cast<int>(len) > w) {
    for (std::size_t i = zero_at; i + 1 < len; ++i) field[i] = field[i + 1];
    text = std::string_view(field, len - 1);
  }
  right_justify(out, text, w);
}

void edit_general(std::string& out, double x, int w, int d, int e, int k) {
  if (special_value(out, x, w)) return;
  const int blanks = e > 0 ? e + 2 : 4;
  int decimals = -1;
  if (x == 0.0) {
    decimals = d - 1;
  } else {
    Scientific s;
    scientific_digits(std::fabs(x), d, s);
    const int digits_before_point = s.exponent + 1;
    if (digits_before_point >= 0 && digits_before_point <= d) decimals = d - digits_before_point;
  }
  if (decimals < 0) return edit_exponent(out, x, w, d, e, k);
  std::string fixed;
  edit_fixed(fixed, x, w - blanks > 0 ? w - blanks : 0, decimals, 0);
  if (w - blanks <= 0 || fixed.find('*') != std::string::npos) return asterisks(out, w);
  out.append(fixed);
  out.append(static_cast<std::size_t>(blanks), ' ');
}

void edit_logical(std::string& out, bool value, int w) {
  if (w > 1) out.append(static_cast<std::size_t>(w - 1), ' ');
  out.push_back(value ? 'T' : 'F');
}

void edit_text(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
  } else if (text.size() >= static_cast<std::size_t>(w)) {
    out.append(text.substr(0, static_cast<std::size_t>(w)));
  } else {
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
  }
}

}  // namespace q5::io
