// GDAYC: calendar: year, month, day of the current day.
#pragma once

#include "state/array.hpp"
#include "state/text.hpp"

namespace q5 {

struct GDAYC {
};

}  // namespace q5
