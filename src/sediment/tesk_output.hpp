// The component's output files, appended at the snapshot schedule.
//
//   "TESKOutput.opt"              bed thickness, bed change, porosity, totals (#29, #30)
//   "TESKBottomLayer.opt"         bottom layer KB of every segment
//   "TESKDiagenesisSOD.opt", "TESKDiagenesisConstituent.opt",
//   "TESKDiagenesisAerobicLayer.opt", "SOD.opt", "POC_Sediments.opt",
//   "PON_Sediments.opt", "POP_Sediments.opt", "CH4_Sediments.opt",
//   "H2S_Sediments.opt"           diagenesis state (#143)
//   "TESKGenBOD.opt"              sediment organic groups (#57)
//   "TESKBubbles.opt", "TESKSedimentGas.opt", "TESKSedDissGas.opt",
//   "TESKBubblesAtmosphereRelease.opt"  bubbles and sediment gas
//
// Every file is created afresh (an old one is emptied) and stays open to
// the end of the program. The gas headers hold the single byte 0xB3 for the
// superscript three of "gm/m3".
#pragma once

#include <string>
#include <vector>

namespace q5 {

class Model;

// The names of the files TESK_OPEN_OUTPUT_FILES creates under the switches
// of the component, when it is active (none otherwise), for the check of the
// output names at start-up.
std::vector<std::string> tesk_output_file_names(const Model& model);

// Opens the files under their switches and writes their headers and first
// blocks (the values at JDAY); sets BOTTOM_LAYER_OUTPUT_COUNTER to 0 and,
// between the bottom-layer file and the bubble files, clears
// BED_MAXIMUM_COMPACTION, BED_LAYER_ADDED and PORE_WATER_RELEASE_STARTED.
// Taken once, at the diagenesis' first call or, in a run whose diagenesis
// never runs, at the first output call.
void TESK_OPEN_OUTPUT_FILES(Model& model);

// One record group for "TESKOutput.opt" (under its switches) and one for
// "TESKBottomLayer.opt", whose segment header repeats on the 11th, 22nd, ...
// call. Opens the files first when no earlier call has.
void TESK_WRITE_BED_OUTPUT(Model& model);

// With DIAGENESIS_OUTPUT_ON one record group for each diagenesis file, then
// the bubble files; with SEDIMENT_ORGANIC_GROUPS_ON one for "TESKGenBOD.opt".
void TESK_WRITE_DIAGENESIS_OUTPUT(Model& model);

// One record group for each of the six bubble and gas files, in the order
// "TESKBubbles.opt", "TESKSedimentGas.opt", "CH4_Sediments.opt",
// "H2S_Sediments.opt", "TESKSedDissGas.opt", "TESKBubblesAtmosphereRelease.opt".
void TESK_WRITE_BUBBLES_OUTPUT(Model& model);

}  // namespace q5
