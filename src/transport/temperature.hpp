// TEMPERATURE: the heat budget and temperature transport of one accepted
// time step, in two passes over all water bodies.
//
// First pass, per water body: the extinction read from file, the sun and
// long wave of the water body, then per branch the surface heat budget and
// ice of every segment (unless heat exchange is off) and the heat of the
// branch's inflows, outflows and head boundaries, all gathered in
// HEAT_SOURCE_SINK (deg C m3/s). Second pass, once the first has finished
// everywhere (the head boundaries add heat to other branches' cells): per
// branch the transport multipliers and fluxes and the new temperature T1
// (deg C) of every active cell from T2.
//
// A temperature that is not finite after the step is a fatal error: it is
// written to "q5.err" naming the cell, water body and step, FATAL_ERROR and
// END_MESSAGE are set, T1 keeps the temperature of the start of the step
// (T2) in every active cell, and the driver ends the run before any output.
//
// Sets JW, KT, BRANCH_INDEX, UPSTREAM_SEGMENT, DOWNSTREAM_SEGMENT and
// SEGMENT_INDEX as it goes; they hold its last loops' values afterwards.
#pragma once

namespace q5 {

class Model;

void TEMPERATURE(Model& model);

}  // namespace q5
