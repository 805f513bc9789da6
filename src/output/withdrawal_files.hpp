// The withdrawal output files: what leaves the grid at the withdrawal-output
// segments, once for everything leaving a segment together (the combined set
// "qwo_" + s + ".opt", ...) and once per outlet drawing from it (the outlet
// set "qwo_str" + j + "_seg" + s + ".opt", ...; outlets as the outlet walk
// of state/outlet_walk.hpp meets them).
//
// A set holds up to four files, in the column order of WITHDRAWAL_OUTPUT_UNITS
// and OUTLET_OUTPUT_UNITS: flow (m3/s), temperature (deg C), concentrations
// (g/m3, with water quality) and derived constituents (when some are on).
// Combined sets use the units the control-input reader handed out; outlet
// sets take theirs from NEXT_FILE_UNIT, file by file, in walk order.
#pragma once

#include <string>
#include <vector>

#include "state/model.hpp"
#include "state/outlet_walk.hpp"

namespace q5 {

// Columns of the unit tables.
enum WithdrawalFileRole : Int {
  WITHDRAWAL_FLOW_FILE = 1,
  WITHDRAWAL_TEMPERATURE_FILE = 2,
  WITHDRAWAL_CONCENTRATION_FILE = 3,
  WITHDRAWAL_DERIVED_FILE = 4,
};
constexpr Int WITHDRAWAL_FILE_ROLES = 4;

// Whether the files of `role` exist in this run: flow and temperature always,
// concentrations with CONSTITUENTS_ON, derived with DERIVED_CONSTITUENTS_ON.
bool withdrawal_file_written(const Model& model, Int role);

// "qwo_" + segment + ".opt" and the like for the other roles.
std::string withdrawal_segment_file_name(Int segment, Int role);
// "qwo_str" + number + "_seg" + segment + ".opt" and the like.
std::string withdrawal_outlet_file_name(const WithdrawalOutlet& outlet, Int role);

// The first line of every file of an outlet set, exactly 100 characters: the
// kind's label and the segment padded to 60, " ELEV OF WITHDRAWAL
// CENTERLINE:", and the outlet's elevation (m) rounded to a whole number in
// 9 characters.
std::string outlet_heading(const Model& model, const WithdrawalOutlet& outlet);

// The heading lines of the file of `role` of listed segment n's combined
// set, and of an outlet set: line 1, line 2 (a remark or empty) and the
// column line, whose names run on to further lines after 100 fields.
std::vector<std::string> combined_file_heading(const Model& model, Int n, Int role);
std::vector<std::string> outlet_file_heading(const Model& model, const WithdrawalOutlet& outlet, Int role);

// Sets OUTLET_OUTPUT_UNITS(outlet.set, role) to NEXT_FILE_UNIT, advances it,
// and returns the unit.
Int take_outlet_file_unit(Model& model, const WithdrawalOutlet& outlet, Int role);

// On a fresh run, with withdrawal output on: creates every combined and
// outlet file and writes its three heading lines. Leaves JW at the water body
// of the last listed segment.
void open_withdrawal_files(Model& model);

}  // namespace q5
