// PH_CO2 and PH_CO2_BUFFERED: the pH of every active cell of the current
// branch from its total inorganic carbon and alkalinity, and the split of the
// inorganic carbon into carbon dioxide, bicarbonate and carbonate (g C/m3).
// The charge balance
//   F(H) = bicarbonate + 2 carbonate + hydroxide [+ buffers] - alkalinity - H+
// falls as the hydrogen-ion activity H rises; a stepwise search in log10 H
// (three passes of up to 12 steps of 1, 0.1 and 0.01, starting 2.1 pH units
// above the cell's previous pH, or at pH 14 on the first call) finds its sign
// change. The plain form holds carbonate and water only; the buffered form
// has its own constants and optional ammonia, phosphate and organic-acid
// terms. Writes PH_VALUE, CARBON_DIOXIDE, BICARBONATE and CARBONATE.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/array.hpp"

namespace q5 {

class Model;

// The ionic strength (mol/L) of water with dissolved solids `tds` (g/m3, or
// salinity in salt water); the salt form wins when both types are set, a
// water body of neither type has 0.
Real ionic_strength(bool fresh_water, bool salt_water, Real tds);

// The activity coefficients and the concentration constants of one cell.
struct CarbonateConstants {
  Real k1 = 0.0, k2 = 0.0, kw = 0.0;      // carbonic acid, bicarbonate, water
  Real hydrogen_activity = 1.0;            // divides H in the charge balance
  Real ka = 0.0;                           // ammonium (buffered form)
  Real kp1 = 0.0, kp2 = 0.0, kp3 = 0.0;    // phosphoric acid (buffered form)
};

// At ionic strength s_ionic (mol/L) and absolute temperature t_kelvin.
CarbonateConstants plain_carbonate_constants(Real s_ionic, Real t_kelvin);
CarbonateConstants buffered_carbonate_constants(Real s_ionic, Real t_kelvin);

// The powers of ten of the exponents met in one pass over the cells, kept by
// exponent. Neighbouring cells mostly start their searches from the same pH
// and step through the same exponents; the same exponent gives the same power,
// so a power is formed once per exponent and pass. A slot holds the last
// exponent that fell in it.
class DecimalPowers {
 public:
  Real at(Real x) {
    Entry& e = entries_[slot(x)];
    if (!(e.formed && e.exponent == x)) e = Entry{x, std::pow(10.0, x), true};
    return e.power;
  }

 private:
  static constexpr int SLOT_BITS = 9;
  struct Entry {
    Real exponent = 0.0, power = 0.0;
    bool formed = false;
  };
  static std::size_t slot(Real x) {
    return static_cast<std::size_t>((std::bit_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS));
  }
  std::array<Entry, std::size_t{1} << SLOT_BITS> entries_{};
};

// The three-pass search: the pH (0.01 grid from the start point) at which
// `residual`(H) is last positive. previous_ph <= 0 starts at pH 14. H is
// 10^log H from `power_of_ten`.
template <class Residual, class PowerOfTen>
Real ph_search(Real previous_ph, Residual&& residual, PowerOfTen&& power_of_ten) {
  constexpr int PASSES = 3;
  constexpr int STEPS = 12;
  constexpr Real START_ABOVE_PREVIOUS = 2.1;
  constexpr Real FIRST_CALL_LOG_H = -14.0;
  Real log_h = previous_ph > 0.0 ? -(previous_ph + START_ABOVE_PREVIOUS) : FIRST_CALL_LOG_H;
  Real step = 10.0;
  for (int pass = 1; pass <= PASSES; ++pass) {
    step /= 10.0;
    for (int n = 1; n <= STEPS; ++n) {
      log_h += step;
      const Real f = residual(power_of_ten(log_h));
      // A residual that is not a number ends the pass like a sign change.
      if (!(f > 0.0)) break;
    }
    log_h -= step;
  }
  return -log_h;
}

template <class Residual>
Real ph_search(Real previous_ph, Residual&& residual) {
  return ph_search(previous_ph, residual, [](Real x) { return std::pow(10.0, x); });
}

// The carbonate species (g C/m3) of inorganic carbon `tic` at activity h.
struct CarbonateSpecies {
  Real carbon_dioxide = 0.0, bicarbonate = 0.0, carbonate = 0.0;
};
CarbonateSpecies carbonate_species(Real tic, Real h, const CarbonateConstants& c);

// Precondition: JW, KT, UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT are set; the
// concentrations are the non-negative copies of the start of the update.
// Leaves SEGMENT_INDEX at DOWNSTREAM_SEGMENT + 1.
void PH_CO2(Model& model);
void PH_CO2_BUFFERED(Model& model);

}  // namespace q5
