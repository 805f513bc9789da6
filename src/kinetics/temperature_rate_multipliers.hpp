// TEMPERATURE_RATE_MULTIPLIERS: the dimensionless factors by which the water
// temperature scales the biological and chemical rates.
//
// From the limbs FR and FF (state/rate_multipliers.hpp) two normalised
// logistic factors are formed: rising R = r / (1 + r - K1), r = FR(T, T1, T2,
// K1, K2), running from K1 at T1 toward 1; falling F = f / (1 + f - K4),
// f = FF(T, T3, T4, K3, K4), running from 1 toward K4 at T4. Nitrification,
// denitrification, organic-matter and sediment decay have a rising limb
// only; every living group has both and their product R x F.
#pragma once

namespace q5 {

class Model;

// For the cells KT .. KB(I) of the segments UPSTREAM_SEGMENT ..
// DOWNSTREAM_SEGMENT of the current branch (segments with KB < KT skipped),
// with T = T1(K,I) (deg C): the four single-limb factors of water body JW
// (kinetics work arrays), and the three factors of each active algal group,
// each epiphyton group and macrophyte group switched on in JW, and, with
// ZOOPLANKTON_ACTIVE, each zooplankton group. Leaves SEGMENT_INDEX at
// DOWNSTREAM_SEGMENT + 1 (UPSTREAM_SEGMENT for an empty range) and, with
// zooplankton, ZOOPLANKTON_INDEX at ZOOPLANKTON_GROUP_COUNT + 1.
void TEMPERATURE_RATE_MULTIPLIERS(Model& model);

}  // namespace q5
