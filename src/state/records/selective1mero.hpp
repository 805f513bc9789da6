// SELECTIVE1MERO: the private state of the blended selective withdrawal
// (towers as in the plain variant, and groups of two to ten outlets whose
// release is divided among priority classes to meet a target temperature),
// created by its set-up and released at the end of the run. The tower
// sections, output schedule, critical temperatures, tower levels and flow
// fractions are the shared SelectiveTowerState.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"
#include "state/records/selective1.hpp"

namespace q5 {

// Outlet columns of a blending group's lists.
inline constexpr Int GROUP_OUTLET_COLUMNS = 10;

using OutletTypeWord = Text<5>;  // "FLOAT" or "FIXED"

struct SELECTIVE1MERO : SelectiveTowerState {
  // blending groups (G = BLENDING_GROUP_COUNT entries)
  Word BLENDING_CONTROL_WORD;              // "      ON": groups are active; any other word: read, not used
  Int BLENDING_GROUP_COUNT = 0;
  Real BLENDING_UPDATE_INTERVAL = 0.0;     // days between two blending computations
  Real NEXT_BLENDING_UPDATE_DAY = 0.0;     // day of the next blending computation (days)
  Real BLENDING_FRACTION_TOLERANCE = 0.0;  // largest change of the first class's share that counts as converged, in (0, 0.1]
  Array<Word, 1> GROUP_KIND{"GROUP_KIND"};                  // "      ST" structures of GROUP_BRANCH, "      WD" withdrawals
  Array<Int, 1> GROUP_BRANCH{"GROUP_BRANCH"};               // branch of a structure group
  Array<Word, 1> GROUP_YEARLY_WORD{"GROUP_YEARLY_WORD"};    // as TOWER_YEARLY_WORD
  Array<Real, 1> GROUP_START_DAY{"GROUP_START_DAY"};        // window start, inclusive (days)
  Array<Real, 1> GROUP_END_DAY{"GROUP_END_DAY"};            // window end, exclusive (days)
  Array<Real, 1> GROUP_TARGET_TEMPERATURE{"GROUP_TARGET_TEMPERATURE"};  // target of the blended release (deg C)
  Array<Word, 1> GROUP_DYNAMIC_WORD{"GROUP_DYNAMIC_WORD"};  // "      ON": target from "dynsplit_selective"k".npt"
  Array<Word, 1> GROUP_DRY_OUTLET_WORD{"GROUP_DRY_OUTLET_WORD"};  // "     OFF": a fixed outlet above the surface is unusable; else it draws from the surface
  Array<Int, 1> GROUP_OUTLET_COUNT{"GROUP_OUTLET_COUNT"};   // 2..10 with blending on
  Array<Logical, 1> GROUP_EVEN_SPLIT{"GROUP_EVEN_SPLIT"};   // the second class shares its free release evenly
  Array<Int, 1> GROUP_DYNAMIC_UNIT{"GROUP_DYNAMIC_UNIT"};   // unit of the group's dynamic file, 1009 + T + k
  Array<Real, 1> GROUP_DYNAMIC_NEXT_DAY{"GROUP_DYNAMIC_NEXT_DAY"};                  // day of the pending dynamic record (days)
  Array<Real, 1> GROUP_DYNAMIC_NEXT_TEMPERATURE{"GROUP_DYNAMIC_NEXT_TEMPERATURE"};  // its target (deg C)

  // per group and outlet position (G, 10)
  Array<Int, 2> GROUP_OUTLETS{"GROUP_OUTLETS"};                 // structure numbers of GROUP_BRANCH, or withdrawal numbers
  Array<Real, 2> GROUP_FLOAT_DEPTH{"GROUP_FLOAT_DEPTH"};        // > 0: floating this far below the surface (m)
  Array<OutletTypeWord, 2> GROUP_OUTLET_TYPE{"GROUP_OUTLET_TYPE"};  // "FLOAT" when the float depth is > 0, else "FIXED"
  Array<Real, 2> GROUP_MINIMUM_FLOW{"GROUP_MINIMUM_FLOW"};      // >= 0: minimum share (at most 1); < 0: minus a minimum flow (m3/s)
  Array<Int, 2> GROUP_PRIORITY{"GROUP_PRIORITY"};               // -1 nonblended; 0 or more: priority class, smaller first
  Array<Real, 2> GROUP_MINIMUM_HEAD{"GROUP_MINIMUM_HEAD"};      // > 0: usable only with this much water above (m)
  Array<Real, 2> GROUP_MAXIMUM_HEAD{"GROUP_MAXIMUM_HEAD"};      // > 0: usable only with at most this much water above (m)
  Array<Real, 2> GROUP_MAXIMUM_FLOW{"GROUP_MAXIMUM_FLOW"};      // > 0: upper limit of the outlet's flow (m3/s)
  Array<Logical, 2> GROUP_OUTLET_UNUSABLE{"GROUP_OUTLET_UNUSABLE"};  // step work: dry or outside its head limits

  // per outlet of the model
  Array<Real, 2> SAVED_STRUCTURE_ELEVATION{"SAVED_STRUCTURE_ELEVATION"};  // (S, B) centre lines at set-up (m)
  Array<Real, 1> SAVED_WITHDRAWAL_ELEVATION{"SAVED_WITHDRAWAL_ELEVATION"};  // (N)
  Array<Logical, 2> STRUCTURE_UNDER_CONTROL{"STRUCTURE_UNDER_CONTROL"};  // (S, B) step work: in an open group or tower
  Array<Logical, 1> WITHDRAWAL_UNDER_CONTROL{"WITHDRAWAL_UNDER_CONTROL"};  // (N)
  Array<Real, 1> GROUP_SCHEDULED_RELEASE{"GROUP_SCHEDULED_RELEASE"};  // (G): the release the boundary data last set for the group (m3/s)
  Array<Real, 2> GROUP_LAST_SET_FLOW{"GROUP_LAST_SET_FLOW"};          // (G, 10): the flows this component last gave the outlets (m3/s)

  // step work of the group being processed (10 entries, by list entry)
  Int FIRST_PRIORITY_OUTLET_COUNT = 0;
  Int SECOND_PRIORITY_OUTLET_COUNT = 0;
  Int NONBLENDED_OUTLET_COUNT = 0;
  Real FIRST_PRIORITY_MINIMUM_SUM = 0.0;
  Real SECOND_PRIORITY_MINIMUM_SUM = 0.0;
  Real FIRST_PRIORITY_FRACTION = 0.0;   // share of the group release given to the first class
  Real SECOND_PRIORITY_FRACTION = 0.0;  // and to the second
  Array<Int, 1> GROUP_OUTLET_LAYER{"GROUP_OUTLET_LAYER"};             // layer holding the outlet at position n
  Array<Int, 1> NONBLENDED_OUTLETS{"NONBLENDED_OUTLETS"};             // positions in the group's list
  Array<Int, 1> FIRST_PRIORITY_OUTLETS{"FIRST_PRIORITY_OUTLETS"};
  Array<Int, 1> SECOND_PRIORITY_OUTLETS{"SECOND_PRIORITY_OUTLETS"};
  Array<Real, 1> FIRST_PRIORITY_MINIMUM_FRACTION{"FIRST_PRIORITY_MINIMUM_FRACTION"};
  Array<Real, 1> FIRST_PRIORITY_MAXIMUM_FRACTION{"FIRST_PRIORITY_MAXIMUM_FRACTION"};
  Array<Real, 1> SECOND_PRIORITY_MINIMUM_FRACTION{"SECOND_PRIORITY_MINIMUM_FRACTION"};
  Array<Real, 1> SECOND_PRIORITY_MAXIMUM_FRACTION{"SECOND_PRIORITY_MAXIMUM_FRACTION"};
  Array<Real, 1> SECOND_PRIORITY_OUTLET_TEMPERATURE{"SECOND_PRIORITY_OUTLET_TEMPERATURE"};  // class mixture with the rest at entry k (deg C)
  Array<Real, 1> SECOND_PRIORITY_OUTLET_ELEVATION{"SECOND_PRIORITY_OUTLET_ELEVATION"};      // its flow-weighted elevation (m)

  template <class F>
  void for_each_array(F&& f) {
    SelectiveTowerState::for_each_array(f);
    f(GROUP_KIND);
    f(GROUP_BRANCH);
    f(GROUP_YEARLY_WORD);
    f(GROUP_START_DAY);
    f(GROUP_END_DAY);
    f(GROUP_TARGET_TEMPERATURE);
    f(GROUP_DYNAMIC_WORD);
    f(GROUP_DRY_OUTLET_WORD);
    f(GROUP_OUTLET_COUNT);
    f(GROUP_EVEN_SPLIT);
    f(GROUP_DYNAMIC_UNIT);
    f(GROUP_DYNAMIC_NEXT_DAY);
    f(GROUP_DYNAMIC_NEXT_TEMPERATURE);
    f(GROUP_OUTLETS);
    f(GROUP_FLOAT_DEPTH);
    f(GROUP_OUTLET_TYPE);
    f(GROUP_MINIMUM_FLOW);
    f(GROUP_PRIORITY);
    f(GROUP_MINIMUM_HEAD);
    f(GROUP_MAXIMUM_HEAD);
    f(GROUP_MAXIMUM_FLOW);
    f(GROUP_OUTLET_UNUSABLE);
    f(SAVED_STRUCTURE_ELEVATION);
    f(SAVED_WITHDRAWAL_ELEVATION);
    f(STRUCTURE_UNDER_CONTROL);
    f(WITHDRAWAL_UNDER_CONTROL);
    f(GROUP_SCHEDULED_RELEASE);
    f(GROUP_LAST_SET_FLOW);
    f(GROUP_OUTLET_LAYER);
    f(NONBLENDED_OUTLETS);
    f(FIRST_PRIORITY_OUTLETS);
    f(SECOND_PRIORITY_OUTLETS);
    f(FIRST_PRIORITY_MINIMUM_FRACTION);
    f(FIRST_PRIORITY_MAXIMUM_FRACTION);
    f(SECOND_PRIORITY_MINIMUM_FRACTION);
    f(SECOND_PRIORITY_MAXIMUM_FRACTION);
    f(SECOND_PRIORITY_OUTLET_TEMPERATURE);
    f(SECOND_PRIORITY_OUTLET_ELEVATION);
  }
};

}  // namespace q5
