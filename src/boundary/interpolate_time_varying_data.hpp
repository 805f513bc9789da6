// Interpolation of the boundary series between their records.
//
// INTERPOLATE_TIME_VARYING_DATA: for every series whose interpolation option
// is on, the value in force becomes (1 - w) x next + w x current, with the
// weight of the current record w = (next day - JDAY) / (next day - current
// day), one weight per file. Before a file's first record (w > 1) the value
// is extrapolated from its first two records. Two records on the same day
// give w = 0 (the next record). Light extinction, which does not limit the
// time step, takes w = 0 once JDAY is past its next record's day instead of
// extrapolating beyond it. Wind direction (rad) turns along the shorter arc
// between the two records, the stored directions first reduced to at most
// 2 pi. Never interpolated: wind sheltering, precipitation, structure
// elevations, pipe flow factors, pump settings. Uses JW and BRANCH_INDEX as
// its loop counters. No allocation, no file work.
// Preconditions: the advance has run in this pass (current day <= JDAY <
// next day once a record has been passed).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

void INTERPOLATE_TIME_VARYING_DATA(Model& model);

}  // namespace q5
