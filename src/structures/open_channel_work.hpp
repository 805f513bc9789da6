// Creation and release of the partly full pipe solver's work storage (the
// record is OpenChannelWork in state/records/open_channel_work.hpp).
#pragma once

#include "state/records/open_channel_work.hpp"

namespace q5 {

class Model;

inline constexpr Int PIPE_SOLVER_DIM = 19;  // storage extent of the solver's points

// OPEN_CHANNEL_INITIALIZE: creates the work storage, whatever the pipe count;
// sets no values (creation gives zeros). Called once.
void OPEN_CHANNEL_INITIALIZE(Model& model);

// DEALLOCATE_OPEN_CHANNEL_ARRAYS: releases the work storage.
void DEALLOCATE_OPEN_CHANNEL_ARRAYS(Model& model);

}  // namespace q5
