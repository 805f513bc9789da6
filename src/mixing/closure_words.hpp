// The closure words of the vertical-mixing card, compared as whole 8-character
// words. Any other word, blanks included, selects the default mixing-length
// formula (layer-height mixing length with wind and inflow shear); the set-up
// notes a word that is neither listed nor blank in "q5.wrn".
#pragma once

#include "core/text.hpp"

namespace q5::mixing {

inline const Word TKE_WORD{"     TKE"};     // k-epsilon closure
inline const Word TKE1_WORD{"    TKE1"};    // k-epsilon closure with wall functions
inline const Word NICK_WORD{"    NICK"};    // mixing length of the column depth, shear only
inline const Word RNG_WORD{"     RNG"};     // renormalisation-group viscosity from the friction velocity
inline const Word PARAB_WORD{"   PARAB"};   // parabolic profile from the friction velocity
inline const Word Q5N_WORD{"     Q5N"};     // column-depth mixing length with wind and inflow shear

// TKE_SOLUTION_OPTION of "    TKE1": vertical advection of k and epsilon inside the implicit solve.
inline const Word IMPLICIT_TKE_WORD{"     IMP"};

// "     TKE" or "    TKE1": the closures whose viscosity lives at the segment centre.
inline bool two_equation_closure(const Word& word) { return word == TKE_WORD || word == TKE1_WORD; }

}  // namespace q5::mixing
