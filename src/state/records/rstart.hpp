// RSTART: restart input and output: file names, dates and flags.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct RSTART {
};

}  // namespace q5
