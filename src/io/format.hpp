// Formatted output: a Fortran format text parsed once into a program, then
// used to write item lists (integers, reals, logicals, texts) as records.
//
//   Format f("(F10.3,',',17(F10.3,','),1000(A,','))");   // throws FormatError
//   f.write(file, {jday, dlt, ...});                       // one or more lines
//   std::string cell = f.record({value});                  // exactly one record
//
// Accepted descriptors (blanks outside quotes are ignored, as in Fortran):
// Iw Iw.m I0, Fw.d F0.d, Ew.d Ew.dEe ESw.d ESw.dEe, kP, Gw.d Gw.dEe, Lw, A Aw,
// nX Tn TLn TRn, [r]/, :, 'quoted' and "quoted" literals, repeat counts on
// descriptors and on nested groups. Anything else, or a width, count or
// nesting beyond the bounds below, is refused with a FormatError that names
// the text and the column.
//
// Format control: items are taken in order; when the format ends and items
// remain, the record ends and control reverts to the last top-level group
// (its repeat count included), or to the start when there is none. The scale
// factor holds for later F, E and G items of the same write, across
// reversion. After the last item, literals, X, T and / are still carried out
// until a data descriptor, a ':', the end of the format or the start of a
// further pass of a parenthesised group (the first pass included). Thus
// ('JDAY,',1000('SEG',I4,',')) of 2, 3, 11 gives "JDAY,SEG   2,SEG   3,SEG  11,",
// and (A,A,A,1000('Elevation,',A7,',')) of three texts writes only those three.
// An empty item list still writes one record. X and T move the position
// only: trailing X and T write nothing, T back and then writing overwrites.
//
// An item of the wrong kind for its descriptor (a text for F, a real for I),
// a format without data descriptors given items, and a scale factor outside
// the range its E descriptor allows raise FormatError when writing.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"

namespace q5::io {

class TextFile;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value of an output list. Texts are held by reference: the text must
// outlive the write call.
class Item {
 public:
  enum class Kind : std::uint8_t { Integer, Real, Logical, Text };

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Item(T v) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(v)) {}  // NOLINT: implicit on purpose
  template <std::floating_point T>
  Item(T v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}  // NOLINT
  Item(bool v) : kind_(Kind::Logical), logical_(v) {}       // NOLINT
  Item(std::string_view v) : kind_(Kind::Text), text_(v) {} // NOLINT
  Item(const char* v) : kind_(Kind::Text), text_(v) {}      // NOLINT
  Item(const std::string& v) : kind_(Kind::Text), text_(v) {}  // NOLINT
  template <std::size_t N>
  Item(const q5::Text<N>& v) : kind_(Kind::Text), text_(v.view()) {}  // NOLINT

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }
  double real() const { return real_; }
  bool logical() const { return logical_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  std::int64_t integer_ = 0;
  double real_ = 0.0;
  bool logical_ = false;
  std::string_view text_;
};

class Format {
 public:
  // Bounds of an accepted format.
  static constexpr int kMaxWidth = 1000;       // w of every descriptor
  static constexpr int kMaxDecimals = 100;     // d and m
  static constexpr int kMaxExponentDigits = 9; // e
  static constexpr int kMaxRepeat = 100000;    // repeat counts, n of nX and /
  static constexpr int kMaxPosition = 100000;  // n of Tn, TLn, TRn
  static constexpr int kMaxScale = 99;         // |k| of kP
  static constexpr int kMaxDepth = 16;         // nesting of groups
  static constexpr std::size_t kMaxLength = 20000;

  explicit Format(std::string_view text);
  ~Format();
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;
  Format(const Format&);
  Format& operator=(const Format&);

  const std::string& text() const { return text_; }

  // The records (lines without their end-of-line) of one write.
  std::vector<std::string> records(std::span<const Item> items) const;
  std::vector<std::string> records(std::initializer_list<Item> items) const {
    return records(std::span<const Item>(items.begin(), items.size()));
  }
  // The one record of a write into a text (an internal write); more than one
  // record is an error.
  std::string record(std::span<const Item> items) const;
  std::string record(std::initializer_list<Item> items) const {
    return record(std::span<const Item>(items.begin(), items.size()));
  }
  // Write the records as lines of a file.
  void write(TextFile& file, std::span<const Item> items) const;
  void write(TextFile& file, std::initializer_list<Item> items) const {
    write(file, std::span<const Item>(items.begin(), items.size()));
  }

  struct Node;

 private:
  template <class Sink>
  void run(std::span<const Item> items, Sink&& sink) const;

  std::string text_;
  std::unique_ptr<Node> root_;
  std::size_t reversion_ = 0;  // index of the top-level node where control reverts
  bool reversion_has_data_ = false;
};

// Write one line with a format given as text (parsed for this call).
void write_formatted(TextFile& file, std::string_view format, std::span<const Item> items);
inline void write_formatted(TextFile& file, std::string_view format, std::initializer_list<Item> items) {
  write_formatted(file, format, std::span<const Item>(items.begin(), items.size()));
}

}  // namespace q5::io
