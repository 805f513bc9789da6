// The terms that dissolved phosphate and ammonium share: release by CBOD
// decay, uptake by algal, epiphyton and macrophyte growth and return by their
// respiration, release by organic-matter and sediment decay, anoxic release
// from the bed, and return by zooplankton respiration. One coefficient set
// names, for one nutrient, its contents, its switches, its own term
// (settling of sorbed phosphate, nitrification) and the flux slots the terms
// go to; the phosphate and ammonium kinetics each build one and run the
// family with it. All terms are g/m3/s of the nutrient in cell (k, i).
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// How the uptake of a growing algal or epiphyton group is drawn from the
// nutrient: wholly (phosphate), or as the ammonium share PN of the group's
// nitrogen uptake, and only by groups with a positive N half-saturation
// (ammonium; the rest of the uptake is nitrate's).
enum class NutrientUptake { whole, ammonium_share };

// The term of the nutrient's own: phosphate settles sorbed to solids and
// iron (slot 14 formed, added); ammonium is nitrified (slot 15 read from the
// rates, subtracted).
enum class NutrientOwnTerm { sorbed_settling, nitrification };

struct NutrientCoefficients {
  NutrientUptake uptake;
  NutrientOwnTerm own_term;
  const Span<Real, 2>& CONCENTRATION;   // the nutrient (g/m3)
  const Span<Real, 2>& OWN_TERM_FLUX;   // net settling (written) or nitrification (read), g/m3/s
  const Span<Real, 2>& KINETIC_SOURCE;  // the result (g/m3/s)
  // CBOD release: the group's nutrient pool when that constituent is
  // simulated, else CBOD x its fixed content.
  const Span<Logical, 1>& CBOD_POOL_ACTIVE;
  const Span<Real, 3>& CBOD_POOL_CONCENTRATION;  // g/m3
  const Span<Real, 1>& CBOD_FRACTION;            // g nutrient per g CBOD
  // contents of the living groups (g per g of biomass)
  const Span<Real, 1>& ALGAE_FRACTION;
  const Span<Real, 1>& EPIPHYTON_FRACTION;
  const Span<Real, 1>& MACROPHYTE_FRACTION;
  const Span<Real, 1>& MACROPHYTE_SEDIMENT_UPTAKE_FRACTION;  // share of the plants' uptake drawn from the bed
  const Span<Real, 1>& ZOOPLANKTON_FRACTION;
  // per-cell contents of the organic pools (g/g) and the sediment decay (g/m3/s)
  const Span<Real, 2>& LPOM_FRACTION;
  const Span<Real, 2>& RPOM_FRACTION;
  const Span<Real, 2>& LDOM_FRACTION;
  const Span<Real, 2>& RDOM_FRACTION;
  const Span<Real, 2>& SEDIMENT_NUTRIENT_DECAY_FLUX;
  Real ORGANIC_MATTER_FRACTION;    // content of the standing biomass (g/g)
  Real SEDIMENT_RELEASE_FRACTION;  // released per unit of sediment oxygen demand
  // outputs (g/m3/s)
  const Span<Real, 2>& ALGAL_RESPIRATION_FLUX;
  const Span<Real, 2>& ALGAL_GROWTH_FLUX;
  const Span<Real, 2>& ALGAL_NET_FLUX;
  const Span<Real, 2>& EPIPHYTON_RESPIRATION_FLUX;
  const Span<Real, 2>& EPIPHYTON_GROWTH_FLUX;
  const Span<Real, 2>& EPIPHYTON_NET_FLUX;
  const Span<Real, 2>& POM_DECAY_FLUX;
  const Span<Real, 2>& DOM_DECAY_FLUX;
  const Span<Real, 2>& OM_DECAY_FLUX;
  const Span<Real, 2>& SEDIMENT_DECAY_FLUX;
  const Span<Real, 2>& SOD_RELEASE_FLUX;
  const Span<Real, 2>& MACROPHYTE_RESPIRATION_FLUX;
  const Span<Real, 2>& MACROPHYTE_GROWTH_FLUX;
  const Span<Real, 2>& CBOD_SOURCE;
  const Span<Real, 2>& ZOOPLANKTON_SOURCE;
};

// The nutrient's kinetic source in every active cell of the current branch
// (JW, KT, UPSTREAM_SEGMENT..DOWNSTREAM_SEGMENT): first the terms accumulated
// over groups are cleared in every layer of every segment of the range; then,
// per cell from KT down, the family's terms into the slots of `set` (CBOD,
// algae, epiphyton, the nets, organic matter, sediment decay, anoxic release,
// macrophyte column sums over the full cell volume, zooplankton, the last
// looping the shared ZOOPLANKTON_INDEX when zooplankton is on), the own term,
// and the total stored outright in KINETIC_SOURCE. Reads the rates
// KINETIC_RATES left for the branch; the segment loop runs SEGMENT_INDEX.
void nutrient_family_kinetics(Model& model, const NutrientCoefficients& set);

}  // namespace q5
