// The light limitation that algae and epiphyton share: the depth average over
// one layer of a light curve with photoinhibition, f(I) = (I/Is) e^(1 - I/Is),
// under light that decays as exp(-EXT z) through the layer. With L the light
// at the top of the layer over the saturating intensity and EH the layer's
// optical depth (EXT x thickness):
//   limitation = 2.718282 (exp(-L exp(-EH)) - exp(-L)) / EH,
// and L exp(-EH) reaches the top of the next layer.
#pragma once

#include <cmath>

#include "core/array.hpp"

namespace q5 {

// e of the depth-integrated light curve, written to seven figures as the
// model has always used it.
constexpr Real E_LIGHT = 2.718282;

// The light of one column walked down from the surface, layer by layer.
//
// A layer without extinction (EH = 0, possible with an extinction series of
// 0) takes the limit 2.718282 L exp(-L) instead of 0/0. Where the light lost
// in the layer, d = L (1 - exp(-EH)), is small the difference of the two
// exponentials is formed as exp(-L) (exp(d) - 1), with exp(d) - 1 (and
// exp(-EH) - 1 of a very thin layer) from its series, so that a thin or
// clear layer keeps its digits; elsewhere as written, which overflows for
// no L. exp(-L) of each layer is carried down from the layer above, so a
// layer costs at most two exponentials.
class ColumnLight {
 public:
  // `surface`: the light at the water surface over the saturating intensity.
  explicit ColumnLight(Real surface) : light_(surface), attenuation_(std::exp(-surface)) {}

  // exp(-EH) - 1 of a layer of optical depth EH, which depends on the layer
  // alone: columns of several groups under the same layer may share it.
  static Real transmission_less_one(Real optical_depth) {
    return std::abs(optical_depth) < SERIES_LIMIT ? exp_less_one(-optical_depth) : std::exp(-optical_depth) - 1.0;
  }

  // The light limitation (-) of the next layer down, of optical depth
  // `optical_depth`; the column then stands at the top of the layer below.
  Real next_layer(Real optical_depth) { return next_layer(optical_depth, transmission_less_one(optical_depth)); }

  // The same with the layer's transmission_less_one(optical_depth) at hand.
  Real next_layer(Real optical_depth, Real transmitted_less_one) {
    if (optical_depth == 0.0) return E_LIGHT * light_ * attenuation_;
    const Real below = light_ * (1.0 + transmitted_less_one);
    const Real lost = -light_ * transmitted_less_one;
    Real difference, attenuation_below;
    if (std::abs(lost) < SERIES_LIMIT) {
      difference = attenuation_ * exp_less_one(lost);
      attenuation_below = attenuation_ + difference;
    } else {
      attenuation_below = std::exp(-below);
      difference = attenuation_below - attenuation_;
    }
    light_ = below;
    attenuation_ = attenuation_below;
    return E_LIGHT * difference / optical_depth;
  }

  Real light() const { return light_; }

 private:
  // Below this size exp(x) - 1 is summed from its series (five terms leave
  // less than 1e-17 of it); above it the difference keeps 13 digits.
  static constexpr Real SERIES_LIMIT = 1e-3;
  static Real exp_less_one(Real x) { return x * (1.0 + x / 2.0 * (1.0 + x / 3.0 * (1.0 + x / 4.0 * (1.0 + x / 5.0)))); }

  Real light_;        // light at the top of the current layer over the saturating intensity
  Real attenuation_;  // exp(-light_)
};

// The limitation of a single layer lit with `light` at its top.
inline Real layer_light_limitation(Real light, Real optical_depth) {
  return ColumnLight(light).next_layer(optical_depth);
}

}  // namespace q5
