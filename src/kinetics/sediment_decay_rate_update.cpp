/*
 * For each wet cell of the current branch, one pass over the algae, epiphyton and CBOD groups
 * builds two running sums, the settling mass and that mass times its decay rate. Particulate
 * matter is added last, and the quotient of the sums, with the existing sediment included,
 * replaces the stored rate. Since the old rate is an input, a second call in the same step would
 * blend the settling in twice.
 */
#include "kinetics/sediment_decay_rate_update.hpp"

#include <algorithm>

#include "state/model.hpp"

namespace q5 {

void SEDIMENT_DECAY_RATE_UPDATE(Model& model) {
  auto& g = model.global;
  const int jw = g.JW;
  const Real dlt = g.DLT;
  const auto& c = model.kinetic;
  const auto& lc = model.logicc;
  const auto& KB = model.geomc.KB;
  const auto& F = model.kinetics_work.SEDIMENT_CONTACT_FACTOR;
  auto& SEDIMENT_CELL_DECAY_RATE = model.kinetic.SEDIMENT_CELL_DECAY_RATE;
  const Real labile_rate = c.LPOM_DECAY_RATE(jw);
  const Real refractory_rate = c.RPOM_DECAY_RATE(jw);
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < g.KT) continue;
    for (int k = g.KT; k <= KB(i); ++k) {
      // 1.
      const Real f = F(k, i);
      Real mass = 0.0;      // g/m3/s settling in
      Real weighted = 0.0;  // g/m3/s2, the same weighted by its decay rate
      // 2. Algae.
      for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
        if (!lc.ALGAL_GROUP_ACTIVE(ja)) continue;
        // The factor f turns velocity times concentration into a rate per volume; a negative
        // velocity counts as 0.
        const Real a = std::max(c.ALGAE_SETTLING_VELOCITY(ja), 0.0) * c.ALGAE_CONCENTRATION(k, i, ja) * f;
        mass += a;
        weighted += labile_rate * a;
      }
      // 3. Epiphyton, in the mortality form of the nutrient compartments.
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        if (!lc.EPIPHYTON_GROUP_ACTIVE(jw, je)) continue;
        // Mortality is already a rate per time, so neither a velocity nor f enters.
        const Real a = c.EPIPHYTON_MORTALITY_RATE(k, i, je) * c.EPIPHYTON_CONCENTRATION(k, i, je) *
                       c.EPIPHYTON_POM_FRACTION(je);
        mass += a;
        weighted += labile_rate * a;
      }
      // 4. CBOD.
      for (int m = 1; m <= g.CBOD_GROUP_COUNT; ++m) {
        if (!lc.CBOD_GROUP_ACTIVE(m)) continue;
        // With oxygen ratios of 2.8 for the group and 1.4 for organic matter, the settling CBOD
        // counts double.
        const Real a = std::max(c.CBOD_SETTLING_VELOCITY(m), 0.0) * c.CBOD_CONCENTRATION(k, i, m) * f *
                       c.CBOD_OXYGEN_RATIO(m) / c.ORGANIC_MATTER_OXYGEN_RATIO(jw);
        mass += a;
        weighted += c.CBOD_DECAY_RATE(k, i, m) * a;
      }
      // 5. Particulate organic matter and the new mass.
      const Real s = c.FIRST_ORDER_SEDIMENT(k, i);
      const Real p = c.POM_SETTLING_VELOCITY(jw) * f;
      const Real lpom = c.LPOM_CONCENTRATION(k, i);
      const Real rpom = c.RPOM_CONCENTRATION(k, i);
      // With s = 10, dlt = 100 and algae alone settling at 0.02, w is 12; an old rate of 1e-6 and
      // a labile rate of 4e-6 then give (8e-6 + 1e-5) / 12 = 1.5e-6.
      const Real w = s + dlt * (mass + p * (lpom + rpom));
      // 6.
      SEDIMENT_CELL_DECAY_RATE(k, i) =
          w > 0.0 ? (dlt * (weighted + p * (labile_rate * lpom + refractory_rate * rpom)) +
                     s * SEDIMENT_CELL_DECAY_RATE(k, i)) /
                        w
                  : 0.0;
    }
  }
}

}  // namespace q5
