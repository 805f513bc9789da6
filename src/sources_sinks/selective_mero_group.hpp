// One blending computation of a group of the blended selective withdrawal,
// and the per-call application of its shares.
//
// The group's release Q is the release the boundary data scheduled for it:
// when the outlets' present flows differ from the flows this component last
// gave them, the boundary data (or another part of the step) wrote them, and
// their sum is the new release; otherwise the release kept from then stands.
// (The flows this component sets add up to Q times the sum of the shares,
// which is below Q whenever a cap, an unusable outlet or an unreleased rest
// keeps the shares under 1; taking their sum as the release would shrink it
// from call to call.)
//
// A computation, for a group in its window with a release, shares that have
// not been set yet, or a start less than one blending interval ago:
//  1. places every outlet: a floating outlet its float depth below the face
//     level (the surface lowered by half the segment's drop along the branch
//     slope), a fixed one at its elevation at set-up, or at the face level
//     when it lies above it (or unusable when the dry-outlet word is
//     "     OFF"); outside its head limits an outlet is unusable;
//  2. sorts the usable outlets into nonblended ones (priority -1, keeping
//     their own flow up to their maximum) and two classes of the two
//     smallest priorities; other priorities get nothing;
//  3. bounds every class outlet's share by its minimum and maximum flow,
//     scales minima that do not fit, and reshapes the classes: a single
//     class of two becomes two classes of one, a single class of three or
//     more keeps its highest and lowest outlets blended and gives the middle
//     ones fixed shares;
//  4. divides the blended share between the classes by the iteration
//     (divide_between_classes), unless every outlet is unusable, every one
//     is nonblended, or one blended outlet is left;
//  5. sets every outlet's flow to Q times its share.
// Warnings go to the warning file; none stops the run.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;
struct SELECTIVE1MERO;

// Whether group j is in its window [start, end) on its day.
bool group_window_open(const Model& model, const SELECTIVE1MERO& s, Int j);

// The scheduled release of group j (m3/s), kept in GROUP_SCHEDULED_RELEASE.
Real group_release(const Model& model, SELECTIVE1MERO& s, Int j);

// Every outlet of group j gets Q times its share, at most its maximum flow
// when `capped`; the flows are kept as those this component set.
void set_group_flows(Model& model, SELECTIVE1MERO& s, Int j, Real release, bool capped);

// Steps 1-5 above for group j.
void blend_group(Model& model, SELECTIVE1MERO& s, Int j);

// The first class's share F1 (and the second's, F2 = A - F1) that makes the
// blended share A meet the group's target: from half the free share,
// repeatedly the share that mixes the two classes' estimated outflow
// temperatures to the target (the second class's free share going to the
// outlet that serves the target best when it does not split evenly), at
// most 8 passes, until F1 changes by less than the tolerance. Writes the
// class outlets' shares through the spreading operations. `nonblended` is NB
// (of the outlets in NONBLENDED_OUTLETS),
// `release` Q, `first_maximum`/`second_maximum` the classes' maximum sums,
// `p1`/`p2` their priorities.
struct ClassBounds {
  Real nonblended;
  Int nonblended_count;  // entries of NONBLENDED_OUTLETS
  Real release;
  Real first_maximum;
  Real second_maximum;
  Int p1;
  Int p2;
};
void divide_between_classes(Model& model, SELECTIVE1MERO& s, Int j, Int branch, const ClassBounds& bounds);

}  // namespace q5
