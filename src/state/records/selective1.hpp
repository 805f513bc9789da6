// SELECTIVE1: the private state of the plain selective withdrawal (towers
// that move an outlet between listed ports toward a target outflow
// temperature, and pairs of outlets whose common release is split to meet a
// target), created by SELECTIVEINIT and released by DEALLOCATE_SELECTIVE.
//
// SelectiveTowerState holds what both selective-withdrawal variants read
// from the first sections of "q5_selective.npt" (output interval, tower
// control, tower, monitoring and submerge lines), the critical temperatures
// and the volume sums below them, the tower levels and the flow fractions;
// the readers, output files and volume sums of src/sources_sinks/selective_*
// work on it, whichever variant holds it.
//
// Glossary (the names of the per-step controller's description on the left):
//   TEMPERATURE_CONTROL_WORD / _COUNT          TOWER_CONTROL_WORD / TOWER_COUNT
//   SELECTIVE_UPDATE_INTERVAL                  TOWER_UPDATE_INTERVAL
//   NEXT_TEMPERATURE_CONTROL_DAY               NEXT_TOWER_UPDATE_DAY
//   TEMPERATURE_CONTROL_OUTLET_KIND, _BRANCH, _OUTLET, _REPEAT_WORD, _START_DAY,
//   _END_DAY, _TARGET, _ELEVATION_COUNT, _ELEVATIONS, _MONITOR_SEGMENT,
//   _MONITOR_DEPTH, _DYNAMIC_WORD              TOWER_KIND, TOWER_BRANCH, ...
//   TEMPERATURE_CONTROL_DRY_LOWERING_WORD      TOWER_SUBMERGE_WORD
//   TEMPERATURE_CONTROL_NEXT_DAY / _NEXT_TARGET  TOWER_DYNAMIC_NEXT_DAY / _NEXT_TEMPERATURE
//   STRUCTURE_CONTROL_POSITION / WITHDRAWAL_CONTROL_POSITION
//                                              STRUCTURE_TOWER_LEVEL / WITHDRAWAL_TOWER_LEVEL
//   STRUCTURE_SPLIT_FRACTION / WITHDRAWAL_SPLIT_FRACTION
//                                              STRUCTURE_FLOW_FRACTION / WITHDRAWAL_FLOW_FRACTION
//   SPLIT_GROUP_COUNT, SPLIT_OUTLET_KIND, SPLIT_REPEAT_WORD, SPLIT_TARGET,
//   SPLIT_UPPER_DRY_WORD                       SPLIT_COUNT, SPLIT_KIND, SPLIT_YEARLY_WORD,
//                                              SPLIT_TARGET_TEMPERATURE, SPLIT_DRY_OUTLET_WORD
//   VOLUME_CRITERION_COUNT / _TEMPERATURE      CRITICAL_TEMPERATURE_COUNT / CRITICAL_TEMPERATURE
//   VOLUME_AT_OR_BELOW_CRITERION               CRITICAL_TEMPERATURE_VOLUME
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// The most ports a tower lists; its elevation table holds one more entry,
// the outlet's own elevation at set-up.
inline constexpr Int TOWER_PORT_LIMIT = 10;
// Outlet columns of a split line's table (two are used).
inline constexpr Int SPLIT_OUTLET_COLUMNS = 10;

struct SelectiveTowerState {
  // output schedule
  Real SELECTIVE_OUTPUT_INTERVAL = 0.0;  // days between two output occasions
  Real NEXT_SELECTIVE_OUTPUT_DAY = 0.0;  // day of the next output occasion (days)

  // towers (T = TOWER_COUNT entries)
  Word TOWER_CONTROL_WORD;             // "      ON": towers are active; any other word: read, not used
  Int TOWER_COUNT = 0;
  Real TOWER_UPDATE_INTERVAL = 0.0;    // days between two tower (and split) re-evaluations
  Real NEXT_TOWER_UPDATE_DAY = 0.0;    // day of the next tower re-evaluation (days)
  Array<Word, 1> TOWER_KIND{"TOWER_KIND"};                        // "      ST" structure of TOWER_BRANCH, "      WD" withdrawal; any other word controls nothing
  Array<Int, 1> TOWER_BRANCH{"TOWER_BRANCH"};                     // branch of a structure tower
  Array<Int, 1> TOWER_OUTLET{"TOWER_OUTLET"};                     // structure number within the branch, or withdrawal number
  Array<Word, 1> TOWER_YEARLY_WORD{"TOWER_YEARLY_WORD"};          // "     OFF": window in JDAY; any other word: in days of the year
  Array<Real, 1> TOWER_START_DAY{"TOWER_START_DAY"};              // window start, inclusive (days)
  Array<Real, 1> TOWER_END_DAY{"TOWER_END_DAY"};                  // window end, exclusive (days)
  Array<Real, 1> TOWER_TARGET_TEMPERATURE{"TOWER_TARGET_TEMPERATURE"};  // target outflow temperature (deg C)
  Array<Int, 1> TOWER_ELEVATION_COUNT{"TOWER_ELEVATION_COUNT"};   // number of listed ports, 0..10
  Array<Real, 2> TOWER_ELEVATIONS{"TOWER_ELEVATIONS"};            // (T, 11) port centre lines in input order (m); entry count+1: the outlet's elevation at set-up
  Array<Int, 1> TOWER_MONITOR_SEGMENT{"TOWER_MONITOR_SEGMENT"};   // 0 own outflow; -s outflow of segment s; +s water of segment s at TOWER_MONITOR_DEPTH
  Array<Real, 1> TOWER_MONITOR_DEPTH{"TOWER_MONITOR_DEPTH"};      // depth below the surface (m); a negative value -k means layer k
  Array<Word, 1> TOWER_DYNAMIC_WORD{"TOWER_DYNAMIC_WORD"};        // "      ON": target from "dynselective"j".npt"
  Array<Word, 1> TOWER_SUBMERGE_WORD{"TOWER_SUBMERGE_WORD"};      // "      ON": a port above the surface is left for the next one down
  Array<Int, 1> TOWER_DYNAMIC_UNIT{"TOWER_DYNAMIC_UNIT"};         // unit of the tower's dynamic file, 1009 + j
  Array<Real, 1> TOWER_DYNAMIC_NEXT_DAY{"TOWER_DYNAMIC_NEXT_DAY"};                  // day of the pending dynamic record (days)
  Array<Real, 1> TOWER_DYNAMIC_NEXT_TEMPERATURE{"TOWER_DYNAMIC_NEXT_TEMPERATURE"};  // its target (deg C)
  Array<Int, 2> STRUCTURE_TOWER_LEVEL{"STRUCTURE_TOWER_LEVEL"};   // (S, B) port position a structure uses; 0 none
  Array<Int, 1> WITHDRAWAL_TOWER_LEVEL{"WITHDRAWAL_TOWER_LEVEL"}; // (N) the same for withdrawals

  // shares of a split's (or blending group's) release
  Array<Real, 2> STRUCTURE_FLOW_FRACTION{"STRUCTURE_FLOW_FRACTION"};  // (S, B) share of its split's release
  Array<Real, 1> WITHDRAWAL_FLOW_FRACTION{"WITHDRAWAL_FLOW_FRACTION"};  // (N)

  // water at or below the critical temperatures (C = CRITICAL_TEMPERATURE_COUNT)
  Int CRITICAL_TEMPERATURE_COUNT = 0;
  Array<Real, 2> CRITICAL_TEMPERATURE{"CRITICAL_TEMPERATURE"};                // (W, C) deg C
  Array<Real, 2> CRITICAL_TEMPERATURE_VOLUME{"CRITICAL_TEMPERATURE_VOLUME"};  // (W, C) m3 at or below it, at the last output
  Array<Real, 1> WATER_BODY_VOLUME{"WATER_BODY_VOLUME"};                      // (W) m3, at the last output

  template <class F>
  void for_each_array(F&& f) {
    f(TOWER_KIND);
    f(TOWER_BRANCH);
    f(TOWER_OUTLET);
    f(TOWER_YEARLY_WORD);
    f(TOWER_START_DAY);
    f(TOWER_END_DAY);
    f(TOWER_TARGET_TEMPERATURE);
    f(TOWER_ELEVATION_COUNT);
    f(TOWER_ELEVATIONS);
    f(TOWER_MONITOR_SEGMENT);
    f(TOWER_MONITOR_DEPTH);
    f(TOWER_DYNAMIC_WORD);
    f(TOWER_SUBMERGE_WORD);
    f(TOWER_DYNAMIC_UNIT);
    f(TOWER_DYNAMIC_NEXT_DAY);
    f(TOWER_DYNAMIC_NEXT_TEMPERATURE);
    f(STRUCTURE_TOWER_LEVEL);
    f(WITHDRAWAL_TOWER_LEVEL);
    f(STRUCTURE_FLOW_FRACTION);
    f(WITHDRAWAL_FLOW_FRACTION);
    f(CRITICAL_TEMPERATURE);
    f(CRITICAL_TEMPERATURE_VOLUME);
    f(WATER_BODY_VOLUME);
  }
};

struct SELECTIVE1 : SelectiveTowerState {
  // splits (P = SPLIT_COUNT entries)
  Word SPLIT_CONTROL_WORD;            // "      ON": splits are active; any other word: read, not used
  Int SPLIT_COUNT = 0;
  Real NEXT_SPLIT_UPDATE_DAY = 0.0;   // day of the next split computation (days)
  Array<Word, 1> SPLIT_KIND{"SPLIT_KIND"};                        // "      ST" structures of SPLIT_BRANCH, "      WD" withdrawals
  Array<Int, 1> SPLIT_BRANCH{"SPLIT_BRANCH"};                     // branch of a structure split
  Array<Word, 1> SPLIT_YEARLY_WORD{"SPLIT_YEARLY_WORD"};          // as TOWER_YEARLY_WORD
  Array<Real, 1> SPLIT_START_DAY{"SPLIT_START_DAY"};              // window start, inclusive (days)
  Array<Real, 1> SPLIT_END_DAY{"SPLIT_END_DAY"};                  // window end, exclusive (days)
  Array<Real, 1> SPLIT_TARGET_TEMPERATURE{"SPLIT_TARGET_TEMPERATURE"};  // target of the combined release (deg C)
  Array<Int, 1> SPLIT_OUTLET_COUNT{"SPLIT_OUTLET_COUNT"};         // always 2
  Array<Int, 2> SPLIT_OUTLETS{"SPLIT_OUTLETS"};                   // (P, 10) the two outlet numbers as read
  Array<Int, 2> SPLIT_OUTLETS_BY_ELEVATION{"SPLIT_OUTLETS_BY_ELEVATION"};  // (P, 10) the pair, higher centre line first
  Array<Word, 1> SPLIT_DRY_OUTLET_WORD{"SPLIT_DRY_OUTLET_WORD"};  // "     OFF": an upper outlet above the face level gets no flow
  Array<Int, 1> SPLIT_OUTLET_LAYER{"SPLIT_OUTLET_LAYER"};         // (max(P, 2)) step work: layer of each outlet of the split processed

  template <class F>
  void for_each_array(F&& f) {
    SelectiveTowerState::for_each_array(f);
    f(SPLIT_KIND);
    f(SPLIT_BRANCH);
    f(SPLIT_YEARLY_WORD);
    f(SPLIT_START_DAY);
    f(SPLIT_END_DAY);
    f(SPLIT_TARGET_TEMPERATURE);
    f(SPLIT_OUTLET_COUNT);
    f(SPLIT_OUTLETS);
    f(SPLIT_OUTLETS_BY_ELEVATION);
    f(SPLIT_DRY_OUTLET_WORD);
    f(SPLIT_OUTLET_LAYER);
  }
};

}  // namespace q5
