// STRUCTURES: hydraulic structures: outlets, gates, spillways, pipes, pumps, internal weirs, withdrawals.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct STRUCTURES {
};

}  // namespace q5
