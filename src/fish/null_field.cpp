/*
 * Evaluates the synthetic profiles at a node and checks beforehand that their formulas have
 * non-zero divisors. Four small functions gather the settings of temperature, oxygen, horizontal
 * and vertical velocity into one NullProfile, so a single formula and a single check serve them.
 * check_null_profiles runs the check for the fields that are switched on, using the line numbers
 * stored while "fish.npt" was read, and so must come after that reading. It stops at the first bad
 * value by throwing an InputError.
 */
#include "fish/null_field.hpp"

#include <string>

#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

Real null_profile_value(const NullProfile& p, Int mode, bool linear, Real R, Real Q, Real K, Real I, Real J,
                        Real value) {
  if (mode == 1) {
    const Real Kb = p.bottom_layer;
    if (linear) return p.top + (p.bottom - p.top) * (R - K) / (Kb - K);
    const Real s = (p.mid - p.top) / (p.mid_layer - K);
    return ((p.bottom - p.mid) / (Kb - p.mid_layer) - s) / (Kb - K) * R * R + s * R + p.top;
  }
  if (mode == 2) {
    if (linear) return p.up + (p.down - p.up) * (Q - I) / (J - I);
    const Real s = (p.mid_x - p.up) / (p.mid_segment - I);
    return ((p.down - p.mid_x) / (J - p.mid_segment) - s) / (J - I) * Q * Q + s * Q + p.up;
  }
  return value;
}

NullProfile null_temperature_profile(const Model& model) {
  const auto& f = model.fishy;
  return {f.NULL_TEMPERATURE_TOP, f.NULL_TEMPERATURE_MID, f.NULL_TEMPERATURE_MID_LAYER, f.NULL_TEMPERATURE_BOTTOM,
          f.NULL_PROFILE_BOTTOM_LAYER, f.NULL_TEMPERATURE_UPSTREAM, f.NULL_TEMPERATURE_MID_X,
          f.NULL_TEMPERATURE_MID_SEGMENT, f.NULL_TEMPERATURE_DOWNSTREAM};
}
// Oxygen has no bottom layer of its own: it takes the one read with the temperature profile, so
// changing that layer moves both.
NullProfile null_do_profile(const Model& model) {
  const auto& f = model.fishy;
  return {f.NULL_DO_TOP, f.NULL_DO_MID, f.NULL_DO_MID_LAYER, f.NULL_DO_BOTTOM, f.NULL_PROFILE_BOTTOM_LAYER,
          f.NULL_DO_UPSTREAM, f.NULL_DO_MID_X, f.NULL_DO_MID_SEGMENT, f.NULL_DO_DOWNSTREAM};
}
NullProfile null_u_profile(const Model& model) {
  const auto& f = model.fishy;
  return {f.NULL_U_TOP, f.NULL_U_MID, f.NULL_U_MID_LAYER, f.NULL_U_BOTTOM, f.NULL_U_BOTTOM_LAYER,
          f.NULL_U_UPSTREAM, f.NULL_U_MID_X, f.NULL_U_MID_SEGMENT, f.NULL_U_DOWNSTREAM};
}
// The bottom layer is the one of the horizontal velocity, shared in the same way.
NullProfile null_w_profile(const Model& model) {
  const auto& f = model.fishy;
  return {f.NULL_W_TOP, f.NULL_W_MID, f.NULL_W_MID_LAYER, f.NULL_W_BOTTOM, f.NULL_U_BOTTOM_LAYER,
          f.NULL_W_UPSTREAM, f.NULL_W_MID_X, f.NULL_W_MID_SEGMENT, f.NULL_W_DOWNSTREAM};
}

namespace {

// Where a defining value of a profile stands in the file.
struct Source {
  int line;
  int field;  // field of the 10-column line
};

// Field 3 is reported as columns 21-30. The cast drops the decimals, which suits the layer and
// segment numbers passed here: 7 prints as "7", not "7.000000".
[[noreturn]] void refuse(const Source& at, const char* what, Real value, const std::string& expected) {
  const int first = 10 * (at.field - 1) + 1;
  InputErrorInfo info;
  info.file = "fish.npt";
  info.line = at.line;
  info.place = what;
  info.field = "columns " + std::to_string(first) + "-" + std::to_string(first + 9);
  info.expected = expected;
  info.found = std::to_string(static_cast<long long>(value));
  throw InputError(info);
}

// The lines of the vertical card, the longitudinal card, and the card that
// holds the bottom layer of the vertical profile.
struct ProfileCards {
  Source mid_layer, bottom_layer, mid_segment;
};

// Modes other than 1 and 2 pass unchecked, because null_profile_value then returns the field's own
// value without dividing. The comparisons with == are exact, since layers and segments are whole
// numbers held as Real.
void check_profile(Model& model, const NullProfile& p, Int mode, bool linear, const ProfileCards& cards,
                   const char* what) {
  const auto& g = model.global;
  const auto& geo = model.geomc;
  if (mode == 1) {
    for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      // Water bodies can differ in surface layer, so one profile must suit them all. The result
      // holds only for the present surface layers.
      const Real K = geo.WATER_BODY_SURFACE_LAYER(jw);
      const std::string other = "a layer other than the surface layer " + std::to_string(static_cast<int>(K));
      if (p.bottom_layer == K) refuse(cards.bottom_layer, what, p.bottom_layer, other);
      // The linear form divides by Kb - K alone, so the middle layer does not matter.
      if (linear) continue;
      if (p.mid_layer == K) refuse(cards.mid_layer, what, p.mid_layer, other);
      if (p.mid_layer == p.bottom_layer) refuse(cards.mid_layer, what, p.mid_layer, "a layer other than the bottom layer");
    }
  } else if (mode == 2) {
    for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
      const Real I = geo.US(jb);
      const Real J = geo.DS(jb) + 1;
      // The linear form divides by J - I = DS + 1 - US, which is at least 1 in a branch with US <=
      // DS.
      if (linear) continue;
      if (p.mid_segment == I || p.mid_segment == J)
        refuse(cards.mid_segment, what, p.mid_segment,
               "a segment between the branch ends " + std::to_string(static_cast<int>(I)) + " and " +
                   std::to_string(static_cast<int>(J)));
    }
  }
}

}  // namespace

void check_null_profiles(Model& model) {
  const auto& f = model.fishy;
  if (f.NULL_WQ_FIELD) {
    const auto* l = f.NULL_WQ_LINES;
    check_profile(model, null_temperature_profile(model), f.NULL_TEMPERATURE_MODE, f.NULL_WQ_LINEAR,
                  {{l[0], 3}, {l[0], 5}, {l[1], 3}}, "null temperature profile");
    check_profile(model, null_do_profile(model), f.NULL_DO_MODE, f.NULL_WQ_LINEAR, {{l[2], 3}, {l[0], 5}, {l[3], 3}},
                  "null dissolved oxygen profile");
  }
  if (f.NULL_HYDRODYNAMIC_FIELD) {
    const auto* l = f.NULL_HYDRO_LINES;
    check_profile(model, null_u_profile(model), f.NULL_U_MODE, f.NULL_HYDRO_LINEAR, {{l[0], 3}, {l[0], 5}, {l[1], 3}},
                  "null horizontal velocity profile");
    check_profile(model, null_w_profile(model), f.NULL_W_MODE, f.NULL_HYDRO_LINEAR, {{l[2], 3}, {l[0], 5}, {l[3], 3}},
                  "null vertical velocity profile");
  }
}

}  // namespace q5
