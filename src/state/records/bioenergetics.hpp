// BIOENERGETICS: fish bioenergetics and habitat.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct BIOENERGETICS {
};

}  // namespace q5
