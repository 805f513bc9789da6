// List-directed input: the "$" comma form of the series, profile and
// bathymetry files.
//
//   ListReader reader(file);
//   reader.set_place("record 3");
//   reader.read({day, ListTarget(flow[0]), ...});
//
// One read takes one record: it starts on a new line, items are separated by
// commas or blanks in any mix, the record may run over as many lines as it
// needs, and whatever follows its last item on that line is dropped. An
// empty item between two commas (or a leading comma) leaves its target
// unchanged, a "/" ends the record and leaves every further target
// unchanged, "r*v" stands for r items v and "r*" for r empty items. Texts
// are quoted with ' or " (a doubled quote stands for one) or written without
// blanks, commas or slashes. Logicals are T or F, optionally after a point
// (.TRUE.). Reals follow number_field.hpp.
// A malformed item and an end of the file before the record is complete
// raise q5::InputError with the file, line, place and item.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "io/text_file.hpp"
#include "core/text.hpp"

namespace q5::io {

class ListTarget {
 public:
  enum class Kind : std::uint8_t { Real, Integer, Logical, Text, Skip };

  ListTarget(double& v) : kind_(Kind::Real), target_(&v) {}           // NOLINT: implicit on purpose
  ListTarget(std::int32_t& v) : kind_(Kind::Integer), target_(&v) {}  // NOLINT
  ListTarget(bool& v) : kind_(Kind::Logical), target_(&v) {}          // NOLINT
  ListTarget(std::string& v) : kind_(Kind::Text), target_(&v), assign_(&assign_string) {}  // NOLINT
  template <std::size_t N>
  ListTarget(q5::Text<N>& v) : kind_(Kind::Text), target_(&v), assign_(&assign_text<N>) {}  // NOLINT
  // An item read and not stored.
  static ListTarget skip() { return ListTarget(); }

  Kind kind() const { return kind_; }
  void* target() const { return target_; }
  void assign_text(std::string_view s) const { assign_(target_, s); }

 private:
  ListTarget() : kind_(Kind::Skip) {}
  static void assign_string(void* t, std::string_view s) { static_cast<std::string*>(t)->assign(s); }
  template <std::size_t N>
  static void assign_text(void* t, std::string_view s) {
    static_cast<q5::Text<N>*>(t)->assign(s);
  }
  Kind kind_;
  void* target_ = nullptr;
  void (*assign_)(void*, std::string_view) = nullptr;
};

class ListReader {
 public:
  explicit ListReader(TextFile& file) : file_(file) {}

  void set_place(std::string place) { place_ = std::move(place); }
  const std::string& place() const { return place_; }

  // Reads one record into the targets, in order.
  void read(std::span<const ListTarget> targets);
  void read(std::initializer_list<ListTarget> targets) {
    read(std::span<const ListTarget>(targets.begin(), targets.size()));
  }
  void skip_lines(int n);
  const std::string& file_name() const { return file_.name(); }

 private:
  [[noreturn]] void fail(std::size_t item, const std::string& expected, const std::string& found) const;
  bool next_line();
  void store(const ListTarget& target, std::string_view token, bool quoted, std::size_t item) const;

  TextFile& file_;
  std::string line_;
  std::string place_;
};

}  // namespace q5::io
