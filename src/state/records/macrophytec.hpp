// MACROPHYTEC: macrophyte groups and columns.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct MACROPHYTEC {
};

}  // namespace q5
