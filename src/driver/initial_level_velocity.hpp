// The driver's initial-level block: steady-flow levels and velocities of
// sloping branches in place of the bathymetry levels and still water, and the
// check table "init_wl_u_check.dat" that shows them beside the old levels.
#pragma once

namespace q5 {
class Model;

// The block runs when INITIAL_LEVEL_VELOCITY_OPTION is "      ON" and the run
// does not continue from a restart file.
bool initial_level_velocity_on(const Model& model);

// Creates QSSI, BRANCH_HEADS_IN_SAME_BRANCH, INITIAL_ELWS_COPY and
// SEGMENT_INITIAL_VELOCITY; INITIAL_ELWS_COPY := ELWS; INITIAL_WATER_LEVEL;
// LAYER_WIDTH := INITIAL_LEVEL_WIDTH; INITGEOM on the new levels;
// INITIAL_U_VELOCITY; the check table; releases the first three arrays.
// Precondition: INIT has run. Throws InputError from INITIAL_WATER_LEVEL.
void set_initial_level_velocity(Model& model);

// After the block: what the set-up derived from its levels follows the new
// ones, or the first steps would mix two grids: the geometric transport
// coefficients, the branch heat and mass sums the balances start from, and
// the saved copies (Z, U, W, KTI, ELWS, QC, ...) a repeated step restores.
void follow_initial_levels(Model& model);

// The name of the check table.
inline constexpr const char* kInitialLevelCheckFile = "init_wl_u_check.dat";

// "init_wl_u_check.dat" on the unit NEXT_FILE_UNIT holds (not advanced): the
// header and, per computational segment CUS..DS of every branch, in
// (I8,F8.3,F8.2,F8.3,2F8.2): the segment, its new level (m), steady flow
// (m3/s), velocity U(KT,I) in its water body's surface layer (m/s), depth
// above the bathymetry's bed (m) and old level (m).
void write_initial_level_check_table(Model& model);

}  // namespace q5
