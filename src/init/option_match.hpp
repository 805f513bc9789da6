// Element-wise matching of option-word arrays against their keywords, shared
// by the flag steps of the set-up.
#pragma once

#include <string_view>

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// flag(i) := (word(i) is keyword), element by element in storage order; an
// element without a word (a shorter word array) gives false.
template <int R>
void match_words(const Span<Logical, R>& flag, const Span<Word, R>& word, std::string_view keyword) {
  const Word key(keyword);
  for (std::ptrdiff_t n = 0; n < flag.size(); ++n) flag.data()[n] = n < word.size() && word.data()[n] == key;
}

// flag(i) := flag(i) and other(i): a flag that also needs another flag of the same element.
template <int R>
void require_also(const Span<Logical, R>& flag, const Span<Logical, R>& other) {
  for (std::ptrdiff_t n = 0; n < flag.size(); ++n) flag.data()[n] = flag.data()[n] && n < other.size() && other.data()[n];
}

// flag(i) := flag(i) and condition.
template <int R>
void require_also(const Span<Logical, R>& flag, bool condition) {
  if (!condition) flag.fill(false);
}

}  // namespace q5
