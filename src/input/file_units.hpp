// File units handed out by the control input.
#pragma once

namespace q5 {
class Model;

// Units of the bathymetry and initial-profile files of every water body
// (three consecutive units each, from 40) and of "graph.npt"; leaves
// NEXT_FILE_UNIT at the next free unit.
void hand_out_water_body_units(Model& model);

}  // namespace q5
