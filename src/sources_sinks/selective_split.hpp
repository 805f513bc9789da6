// The two-outlet split of the plain selective withdrawal: the common release
// Qt of a pair of outlets is divided between the upper and the lower outlet
// so that the mixed outflow meets the target temperature G. With Tu and Tl
// the temperatures each outlet would draw with half the release, the upper
// share is f1 = (G - Tl) / (Tu - Tl), except:
//   - no flow to the upper outlet when it lies above the face level and its
//     dry word is "     OFF", or when both outlets are warmer than G;
//   - all of it to the upper outlet when G is warmer than Tu, or when the two
//     temperatures differ by less than 0.0001 deg C.
// The shares are computed at each split update and kept; every call of the
// step divides the present total by them, so the total follows the outflow
// series between updates. An update with no release keeps the shares of the
// last one (half each before any).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;
struct SELECTIVE1;

struct SplitFlows {
  Real upper_flow = 0.0;  // m3/s
  Real lower_flow = 0.0;
  Real upper_fraction = 0.0;
  Real lower_fraction = 0.0;
};

// The flows and shares for a total qt > 0 (m3/s), the two estimates (deg C),
// the target and whether the upper outlet is shut as dry.
SplitFlows split_release(Real qt, Real upper_temperature, Real lower_temperature, Real target, bool upper_dry_shut);

// Step 3: a split whose window starts before the next update day, and has
// not started yet by its own window day, pulls that day back to its start.
void pull_split_update_forward(const Model& model, SELECTIVE1& s);

// Step 4: new shares for every split whose window is open.
void update_splits(Model& model, SELECTIVE1& s);

// Step 5: every split whose window is open divides its present total by its shares.
void apply_splits(Model& model, const SELECTIVE1& s);

}  // namespace q5
