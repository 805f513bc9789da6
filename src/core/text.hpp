// Fixed-length, blank-padded text: the 8-character option words and names
// and the 72-character titles and file names of the control file.
//
// Comparison is of the whole stored length: "      ON" and "ON      " differ.
// Assignment from a longer text keeps its first N characters; a shorter one
// is padded with blanks.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace q5 {

template <std::size_t N>
class Text {
 public:
  static constexpr std::size_t length = N;

  Text() { chars_.fill(' '); }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose, "      ON" reads as a word
  Text(const char* s) { assign(s); }       // NOLINT

  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Text& operator=(const char* s) {
    assign(s);
    return *this;
  }
  Text& operator=(const std::string& s) {
    assign(s);
    return *this;
  }

  void assign(std::string_view s) {
    chars_.fill(' ');
    const std::size_t n = s.size() < N ? s.size() : N;
    for (std::size_t i = 0; i < n; ++i) chars_[i] = s[i];
  }

  // The whole stored text, trailing blanks included.
  std::string_view view() const { return std::string_view(chars_.data(), N); }
  std::string str() const { return std::string(view()); }

  // The text without its trailing blanks (a file name, a printed label).
  std::string_view trimmed() const {
    std::size_t n = N;
    while (n > 0 && chars_[n - 1] == ' ') --n;
    return std::string_view(chars_.data(), n);
  }

  bool blank() const { return trimmed().empty(); }

  char& operator[](std::size_t i) { return chars_[i]; }
  char operator[](std::size_t i) const { return chars_[i]; }

  // A comparison of N known bytes, which the compiler does in place (words
  // are compared inside cell loops).
  friend bool operator==(const Text& a, const Text& b) { return std::memcmp(a.chars_.data(), b.chars_.data(), N) == 0; }
  // A word compared with a literal compares all N characters; the literal is
  // padded with blanks as it would be when stored.
  friend bool operator==(const Text& a, std::string_view b) { return a == Text(b); }
  friend bool operator==(const Text& a, const char* b) { return a == Text(b); }

 private:
  std::array<char, N> chars_;
};

using Word = Text<8>;      // option words, names of constituents and fluxes
using Line72 = Text<72>;   // title lines, file names

}  // namespace q5
