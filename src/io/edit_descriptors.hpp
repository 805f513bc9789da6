// The output edit descriptors of the formatted writer, one value at a time.
//
// Each function appends the characters of one field to `out`:
//   edit_integer   Iw, Iw.m, I0 (w = 0: as few characters as the value needs)
//   edit_fixed     Fw.d, F0.d, with the scale factor k (value times 10^k)
//   edit_exponent  Ew.d, Ew.dEe (e = 0: no exponent width given), ESw.d, kP
//   edit_general   Gw.d, Gw.dEe: fixed form when the value rounded to d
//                  significant digits lies in [0.1, 10^d), else exponent form
//   edit_logical   Lw;   edit_text  Aw and A (w < 0: the whole text)
// Rounding is to nearest on the exact binary value, ties to even, as the
// common compilers do. A value too wide for its field gives w asterisks.
// NaN and infinities are written "NaN", "Inf" and "-Inf", right-justified.
// A negative value keeps its sign when it rounds to zero (F6.3 of -0.0001 is
// "-0.000"); so does a negative zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q5::io {

void edit_integer(std::string& out, std::int64_t value, int w, int m = -1);
void edit_fixed(std::string& out, double x, int w, int d, int k = 0);
void edit_exponent(std::string& out, double x, int w, int d, int e = 0, int k = 0, bool scientific = false);
void edit_general(std::string& out, double x, int w, int d, int e = 0, int k = 0);
void edit_logical(std::string& out, bool value, int w);
void edit_text(std::string& out, std::string_view text, int w = -1);

}  // namespace q5::io
