// ENDSIMULATION: the close of a run, after the time loop and the final
// restart, habitat and environmental-performance outputs.
#pragma once

#include <string>
#include <vector>

#include "init/clock.hpp"

namespace q5 {
class Model;

// In order: the end message ("Normal termination at hh:mm:ss on mm/dd/yy"
// unless FATAL_ERROR, then moved to the left); ELAPSED_CPU_TIME; the runtime
// statistics appended to every snapshot listing, which is then closed; the
// profile, spreadsheet, contour, vector, time-series and "wl.opt" files;
// "q5.wrn" (deleted when nothing was written to it) and "q5.err" (deleted
// unless FATAL_ERROR); the units of the boundary series; the balance,
// selective-withdrawal and withdrawal-output files; "Q5Errordump.opt" after a
// fatal error; the release of the shared arrays and of every component's
// arrays. Writes nothing to the console.
void ENDSIMULATION(Model& model, const WallClock& clock = system_wall_clock(), double cpu_seconds = -1.0);

// The lines of the runtime statistics block, from its leading empty line to
// "  Total CPU runtime    = ... min" (END_MESSAGE without trailing blanks as
// its second line; counts of the whole run; CPU minutes of ELAPSED_CPU_TIME -
// START_CPU_TIME).
std::vector<std::string> runtime_statistics_lines(const Model& model);

// "Q5Errordump.opt" on ERROR_FILE_UNIT: one line per item, its label and its
// values (the per-segment rows of the cell arrays at the surface layer KT).
void write_error_dump(Model& model);

// The release, in order: the shared arrays, the ancillary-output arrays, the
// work arrays of the boundary data, transport, kinetics, water-body coupling,
// pipes, open channels and the sources and sinks, the saved turbulence state,
// the pH-buffering arrays. Arrays that do not exist
// are passed over.
void release_run_arrays(Model& model);

}  // namespace q5
