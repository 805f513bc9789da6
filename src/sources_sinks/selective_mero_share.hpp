// The rules by which a blending group's release is divided between its two
// priority classes, as pure functions of the class mixtures: the target the
// blended part of the release must meet beside the nonblended outlets, and
// the first class's next share from the two classes' temperatures.
#pragma once

#include "core/array.hpp"

namespace q5 {

// The blended part's target: with a nonblended share NB (> 0) at mixed
// temperature t_nonblended, the blended share 1 - NB must give
// (target - NB t_nonblended) / (1 - NB) so that the whole release meets the
// target.
Real blended_part_target(Real target, Real nonblended_share, Real t_nonblended);

struct ClassMixture {
  Real temperature;  // deg C
  Real elevation;    // flow-weighted centre line (m)
  Int priority;
};

// The first class's next share of the release, within m1..A - m2:
// - both classes warmer than the target: all they may take to the colder
//   one; both colder: to the warmer one;
// - the target between them (or equal to one): the share that mixes them
//   to the target by linear interpolation;
// - classes within 0.001 deg C of each other: of equal priority, the lower
//   (too warm) or higher (too cold) one, or the midpoint of the free share
//   when the target lies between; of different priorities, the first
//   priority.
Real next_first_class_share(const ClassMixture& first, const ClassMixture& second, Real target,
                            Real blended_share, Real first_minimum, Real second_minimum);

}  // namespace q5
