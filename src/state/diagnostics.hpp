// The warning and error sinks of a run.
//
// A warning is a line of "q5.wrn" (WARNING_FILE_UNIT); a fatal error a line
// of "q5.err" (ERROR_FILE_UNIT). Writing sets WARNING_WRITTEN or FATAL_ERROR
// itself, so no writer can forget the flag. The files are opened near the end
// of the control input; a line written before that goes to the console's
// error stream instead, and the flag is still set.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"

namespace q5 {
class Model;

void write_warning(Model& model, std::string_view line);
void write_error(Model& model, std::string_view line);

// An option word that none of its field's listed words match, with what the
// field's default then selects ("the default mixing length is used").
struct UnlistedWord {
  std::string field;  // "closure word"
  Word word;          // as read, all 8 characters
  std::string selects;
};

// True when the word is not blank and equals none of the listed words (whole
// 8-character words, blanks included). A blank word is the ordinary way to
// ask for the default.
bool unlisted_word(const Word& word, std::initializer_list<std::string_view> listed);

// One "q5.wrn" line for the unlisted option words of one card and item, e.g.
//   File "q5_con.npt", card #22, water body 1: closure word "    MIXL" is
//   none of the listed ones; the default mixing length is used
// (one line, the words of the card joined by "; "). Nothing when none.
void warn_unlisted_words(Model& model, std::string_view file, std::string_view place,
                         const std::vector<UnlistedWord>& words);

}  // namespace q5
