/*
 * Converts the daily kinetic rates to rates per second in place and derives the branch angles from
 * the slopes. The conversion divides whole coefficient arrays, then treats the sediment oxygen
 * demand by segment and copies the epiphyton burial coefficient into the cells, a step that relies
 * on the earlier division. Nothing records that a value is already converted, so a second call
 * would divide by 86400 again. The branch angles are independent of this and are set with or
 * without water quality.
 */
#include "init/rate_conversions.hpp"

#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {

// Runs the loop once for each argument, left to right, so arrays of different rank fit in one
// call. A rate of 0.864 per day becomes 0.00001 per second. An array named twice would be divided
// twice.
template <class... A>
void to_per_second(A&... coefficients) {
  ((void)[&] {
    for (Real& value : coefficients) value /= SECONDS_PER_DAY;
  }(), ...);
}

// SOD_RATE(I) := SOD_RATE(I) / 86400 x SOD_MULTIPLIER(JW) over each water
// body's segments from US of its first branch - 1 to DS of its last branch + 1.
void scale_sediment_oxygen_demand(Model& model) {
  const auto& g = model.global;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const auto& first_branch = model.geomc.WATER_BODY_FIRST_BRANCH;
  const auto& last_branch = model.geomc.WATER_BODY_LAST_BRANCH;
  const auto& SOD_MULTIPLIER = model.kinetic.SOD_MULTIPLIER;
  auto& SOD_RATE = model.kinetic.SOD_RATE;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    // The range runs through all segments between the two ends, so the branches of a water body
    // must be numbered consecutively. Ranges of different water bodies must not overlap, since a
    // shared segment would be scaled twice. A demand of 1.728 with multiplier 0.5 becomes 0.00001.
    for (int i = US(first_branch(jw)) - 1; i <= DS(last_branch(jw)) + 1; ++i)
      SOD_RATE(i) = SOD_RATE(i) / SECONDS_PER_DAY * SOD_MULTIPLIER(jw);
  }
}

// Every cell starts with the group's burial rate; the kinetics may change it.
void spread_epiphyton_burial(Model& model) {
  const auto& g = model.global;
  const auto& EPIPHYTON_BURIAL_COEFFICIENT = model.kinetic.EPIPHYTON_BURIAL_COEFFICIENT;
  auto& EPIPHYTON_BURIAL_RATE = model.kinetic.EPIPHYTON_BURIAL_RATE;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je)
    for (int i = 1; i <= EPIPHYTON_BURIAL_RATE.extent(2); ++i)
      for (int k = 1; k <= EPIPHYTON_BURIAL_RATE.extent(1); ++k)
        EPIPHYTON_BURIAL_RATE(k, i, je) = EPIPHYTON_BURIAL_COEFFICIENT(je);
}

}  // namespace

void convert_rates_to_per_second(Model& model) {
  if (!model.global.CONSTITUENTS_ON) return;
  auto& k = model.kinetic;
  auto& m = model.macrophytec;
  auto& z = model.zooplanktonc;
  to_per_second(k.ALGAE_MAX_EXCRETION_RATE, k.ALGAE_MAX_MORTALITY_RATE, k.ALGAE_MAX_RESPIRATION_RATE,
                k.ALGAE_MAX_GROWTH_RATE, k.ALGAE_SETTLING_VELOCITY);
  to_per_second(k.EPIPHYTON_MAX_EXCRETION_RATE, k.EPIPHYTON_MAX_MORTALITY_RATE, k.EPIPHYTON_MAX_RESPIRATION_RATE,
                k.EPIPHYTON_MAX_GROWTH_RATE, k.EPIPHYTON_BURIAL_COEFFICIENT);
  to_per_second(k.GENERIC_SETTLING_VELOCITY, k.GENERIC_ZERO_ORDER_DECAY_RATE, k.GENERIC_FIRST_ORDER_DECAY_RATE,
                k.SUSPENDED_SOLIDS_SETTLING_VELOCITY);
  to_per_second(k.FE_SETTLING_VELOCITY, k.PBSI_SETTLING_VELOCITY, k.POM_SETTLING_VELOCITY, k.SEDIMENT_DECAY_RATE,
                k.NH4_DECAY_RATE, k.NO3_DECAY_RATE, k.NO3_SEDIMENT_UPTAKE_RATE, k.PBSI_DECAY_RATE);
  to_per_second(k.LDOM_TO_RDOM_RATE, k.LPOM_TO_RPOM_RATE, k.LDOM_DECAY_RATE, k.LPOM_DECAY_RATE, k.RDOM_DECAY_RATE,
                k.RPOM_DECAY_RATE, k.CBOD_DECAY_COEFFICIENT);
  to_per_second(k.SEDIMENT_DOWNSLOPE_TRANSFER_RATE, k.LABILE_STANDING_BIOMASS_DECAY_RATE,
                k.REFRACTORY_STANDING_BIOMASS_DECAY_RATE, k.SEDIMENT_BURIAL_RATE, k.CBOD_SETTLING_VELOCITY);
  scale_sediment_oxygen_demand(model);
  // Must follow the division of EPIPHYTON_BURIAL_COEFFICIENT above, or the cells would start with
  // a rate per day.
  spread_epiphyton_burial(model);
  to_per_second(m.MACROPHYTE_MAX_GROWTH_RATE, m.MACROPHYTE_MAX_RESPIRATION_RATE, m.MACROPHYTE_MAX_MORTALITY_RATE);
  to_per_second(z.ZOOPLANKTON_MAX_INGESTION_RATE, z.ZOOPLANKTON_MAX_RESPIRATION_RATE,
                z.ZOOPLANKTON_MAX_MORTALITY_RATE);
}

void set_branch_angles(Model& model) {
  auto& geomc = model.geomc;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    // The sine and cosine below read this stored angle, so it is set first. A slope of 0.75 gives
    // sine 0.6 and cosine 0.8; a slope of 0 gives 0 and 1.
    geomc.BRANCH_ANGLE(jb) = std::atan(geomc.BRANCH_SLOPE(jb));
    geomc.BRANCH_SLOPE_SINE(jb) = std::sin(geomc.BRANCH_ANGLE(jb));
    geomc.BRANCH_HYDRAULIC_ANGLE_SINE(jb) = std::sin(std::atan(geomc.BRANCH_HYDRAULIC_SLOPE(jb)));
    geomc.BRANCH_SLOPE_COSINE(jb) = std::cos(geomc.BRANCH_ANGLE(jb));
  }
}

}  // namespace q5
