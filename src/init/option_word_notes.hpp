// Notes in "q5.wrn" on the option words of the control file that select
// their field's default without naming it.
//
// An option word is compared whole; a word that none of its field's listed
// words match selects the field's default, which is no error. The set-up
// names each such word once, with what it selects, in one line per card and
// water body, branch or item. A blank word is the ordinary way to ask for
// the default and gets no line.
#pragma once

namespace q5 {

class Model;

// Writes the lines for the choice words of cards #5, #7, #14, #16, #18, #20
// to #22, #30-31, #36 to #49, #58 and #120. Precondition: the control input is
// stored and the structure tables are not yet released (before the structure
// links of the set-up).
void note_unlisted_option_words(Model& model);

}  // namespace q5
