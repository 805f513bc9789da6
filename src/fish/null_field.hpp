// The synthetic ("null") fields of the fish model: a vertical or a
// longitudinal profile, linear or quadratic, through three given points, that
// replaces a field at the nodes so the behaviour rules can be tried on a
// known field. The profiles are polynomials in the row number R and the
// column number Q themselves.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

struct NullProfile {
  Real top, mid, mid_layer, bottom, bottom_layer;  // vertical: values and layers
  Real up, mid_x, mid_segment, down;               // longitudinal: values and segment
};

// The value at row R, column Q of a branch whose node columns run from I to
// J, with K the reference layer; mode 1 vertical, 2 longitudinal; any other
// mode keeps `value`.
Real null_profile_value(const NullProfile& p, Int mode, bool linear, Real R, Real Q, Real K, Real I, Real J,
                        Real value);

// Refuses, as input errors naming "fish.npt", the line and the value, the null
// profiles whose defining layers or segments coincide (they would divide by
// zero), with the surface layers and branches of the run as they are now.
void check_null_profiles(Model& model);

NullProfile null_temperature_profile(const Model& model);
NullProfile null_do_profile(const Model& model);
NullProfile null_u_profile(const Model& model);
NullProfile null_w_profile(const Model& model);

}  // namespace q5
