// Advance of the boundary series to the current day.
//
// UPDATE_TIME_VARYING_DATA(next_update_day): for every series whose next
// record is due (its day <= JDAY) the next record becomes the current one
// (the value in force and, for the interpolated series, the saved copy and
// its day) and the record after it is read; several records may pass in one
// call, each handled in full (pH converted to inorganic carbon, check-file
// row, warnings) before the next is read. Every series is tested on every
// call. Then the NO_INFLOW, NO_OUTFLOW, NO_WIND and NO_HEAT_EXCHANGE
// switches zero the quantities they hold off (a NO_INFLOW anywhere zeroes
// every tributary and withdrawal of the model). next_update_day (days) is set
// to 1e10 and lowered to the smallest next-record day of every series but
// wind sheltering and light extinction, which change only at a day reached
// for another series. Uses JW and BRANCH_INDEX as its loop counters.
// Preconditions: TIME_VARYING_DATA has opened and primed the series. A file
// that ends before the record needed or a bad number raises q5::InputError.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

void UPDATE_TIME_VARYING_DATA(Model& model, Real& next_update_day);

}  // namespace q5
