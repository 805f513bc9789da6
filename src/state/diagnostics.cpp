/*
 * Sends warning and error lines to their files and records in the model that they occurred. Option
 * words are first tested with unlisted_word, and the ones collected are joined into a single
 * warning.
 */
#include "state/diagnostics.hpp"

#include <iostream>

#include "state/model.hpp"

namespace q5 {

namespace {
void write_to(Model& model, int unit, std::string_view line) {
  // The unit is tested at each write, so lines move from the console to the file as soon as it is
  // open.
  if (model.units.is_open(unit)) {
    model.units.text(unit).write_line(line);
  } else {
    std::cerr << line << '\n';
  }
}
}  // namespace

void write_warning(Model& model, std::string_view line) {
  // The flag is set before the write and so does not depend on where the line goes.
  model.global.WARNING_WRITTEN = true;
  write_to(model, model.global.WARNING_FILE_UNIT, line);
}

void write_error(Model& model, std::string_view line) {
  model.global.FATAL_ERROR = true;
  write_to(model, model.global.ERROR_FILE_UNIT, line);
}

bool unlisted_word(const Word& word, std::initializer_list<std::string_view> listed) {
  if (word.blank()) return false;
  for (std::string_view keyword : listed)
    if (word == keyword) return false;
  return true;
}

void warn_unlisted_words(Model& model, std::string_view file, std::string_view place,
                         const std::vector<UnlistedWord>& words) {
  if (words.empty()) return;
  std::string line = "File \"" + std::string(file) + "\", " + std::string(place) + ":";
  for (std::size_t n = 0; n < words.size(); ++n) {
    const UnlistedWord& w = words[n];
    line += (n == 0 ? " " : "; ") + w.field + " \"" + w.word.str() + "\" is none of the listed ones; " + w.selects;
  }
  write_warning(model, line);
}

}  // namespace q5
