// Cards #177-#200: organic matter, CBOD, nutrients, silica, iron and
// inorganic carbon, the oxygen ratios of every process, the oxygen
// half-saturation, the first-order sediment compartment, the zero-order
// sediment oxygen demand per segment and the reaeration choice. Rates are per
// day and settling velocities m per day here; the one-time set-up turns them
// into per second.
#include <string>

#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::read_real_columns;
using cards::real_at;
using cards::word_at;

// An oxygen half-saturation of zero would leave the aerobic factor
// DO / (DO + value) undefined in anoxic water; zero stands for this default.
constexpr Real DEFAULT_OXYGEN_HALF_SATURATION = 0.01;  // g/m3
// The user-defined reaeration coefficients carry two implied decimals.
constexpr int REAERATION_IMPLIED_DECIMALS = 2;
constexpr int THETA_FIELD = 2;  // field of the CBOD temperature coefficient on card #181

// #177-#191: organic matter, CBOD and nutrients.
void read_organic_matter_and_nutrients(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them.
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const int NWB = model.global.WATER_BODY_COUNT;
  const int NBOD = model.global.CBOD_GROUP_COUNT;
  auto& k = model.kinetic;

  // Decay and conversion rates (per day), POM settling (m per day).
  read_real_columns(cards, 177, NWB, {&k.LDOM_DECAY_RATE, &k.RDOM_DECAY_RATE, &k.LDOM_TO_RDOM_RATE});
  read_real_columns(cards, 178, NWB,
                    {&k.LPOM_DECAY_RATE, &k.RPOM_DECAY_RATE, &k.LPOM_TO_RPOM_RATE, &k.POM_SETTLING_VELOCITY});
  // Stoichiometry of organic matter.
  read_real_columns(cards, 179, NWB,
                    {&k.ORGANIC_MATTER_P_FRACTION, &k.ORGANIC_MATTER_N_FRACTION, &k.ORGANIC_MATTER_C_FRACTION,
                     &k.ORGANIC_MATTER_SI_FRACTION});
  // Rising limb of the decay rate multiplier: T1 < T2 (degrees C), K1, K2.
  read_real_columns(cards, 180, NWB,
                    {&k.ORGANIC_MATTER_TEMPERATURE_T1, &k.ORGANIC_MATTER_TEMPERATURE_T2,
                     &k.ORGANIC_MATTER_TEMPERATURE_K1, &k.ORGANIC_MATTER_TEMPERATURE_K2});
  if (water_quality_on) {
    cards::check_rate_curves(cards, "water body", NWB, k.ORGANIC_MATTER_TEMPERATURE_T1, k.ORGANIC_MATTER_TEMPERATURE_T2,
                      k.ORGANIC_MATTER_TEMPERATURE_K1, k.ORGANIC_MATTER_TEMPERATURE_K2);
  }
  // CBOD groups: decay at 20 degrees C (per day), theta, oxygen ratio,
  // settling (m per day); then P, N and C content.
  // The decay rate scales with theta^(T - 20): a theta of 0 or less gives an
  // infinite or undefined rate in water below 20 degrees C.
  begin_card(cards, 181);
  cards::read_item_lines(cards, NBOD, [&](int JC) {
    k.CBOD_DECAY_COEFFICIENT(JC) = real_at(cards, 1);
    k.CBOD_TEMPERATURE_COEFFICIENT(JC) = real_at(cards, 2);
    k.CBOD_OXYGEN_RATIO(JC) = real_at(cards, 3);
    k.CBOD_SETTLING_VELOCITY(JC) = real_at(cards, 4);
    if (water_quality_on && !(k.CBOD_TEMPERATURE_COEFFICIENT(JC) > 0.0)) {
      const int first = cards::field_column(THETA_FIELD);
      cards.fail("field " + std::to_string(THETA_FIELD) + " (CBOD_TEMPERATURE_COEFFICIENT) of CBOD group " + std::to_string(JC) + ", columns " +
                     std::to_string(first) + "-" + std::to_string(first + cards::FIELD_WIDTH - 1),
                 "a temperature coefficient above 0", io::free_form_line({k.CBOD_TEMPERATURE_COEFFICIENT(JC)}));
    }
  });
  read_real_columns(cards, 182, NBOD, {&k.CBOD_P_FRACTION, &k.CBOD_N_FRACTION, &k.CBOD_C_FRACTION});
  // Phosphate: anaerobic release per unit SOD, partition coefficient.
  read_real_columns(cards, 183, NWB, {&k.PO4_SEDIMENT_RELEASE_FRACTION, &k.PO4_PARTITION_COEFFICIENT});
  // Ammonium: anaerobic release per unit SOD, nitrification rate (per day).
  read_real_columns(cards, 184, NWB, {&k.NH4_SEDIMENT_RELEASE_FRACTION, &k.NH4_DECAY_RATE});
  read_real_columns(cards, 185, NWB,
                    {&k.NITRIFICATION_TEMPERATURE_T1, &k.NITRIFICATION_TEMPERATURE_T2,
                     &k.NITRIFICATION_TEMPERATURE_K1, &k.NITRIFICATION_TEMPERATURE_K2});
  if (water_quality_on) {
    cards::check_rate_curves(cards, "water body", NWB, k.NITRIFICATION_TEMPERATURE_T1, k.NITRIFICATION_TEMPERATURE_T2,
                      k.NITRIFICATION_TEMPERATURE_K1, k.NITRIFICATION_TEMPERATURE_K2);
  }
  // Nitrate: denitrification rate, sediment uptake velocity (per day), share
  // of that uptake entering the sediment nitrogen.
  read_real_columns(cards, 186, NWB, {&k.NO3_DECAY_RATE, &k.NO3_SEDIMENT_UPTAKE_RATE, &k.NO3_SEDIMENT_FRACTION});
  read_real_columns(cards, 187, NWB,
                    {&k.DENITRIFICATION_TEMPERATURE_T1, &k.DENITRIFICATION_TEMPERATURE_T2,
                     &k.DENITRIFICATION_TEMPERATURE_K1, &k.DENITRIFICATION_TEMPERATURE_K2});
  if (water_quality_on) {
    cards::check_rate_curves(cards, "water body", NWB, k.DENITRIFICATION_TEMPERATURE_T1, k.DENITRIFICATION_TEMPERATURE_T2,
                      k.DENITRIFICATION_TEMPERATURE_K1, k.DENITRIFICATION_TEMPERATURE_K2);
  }
  // Silica: release per unit SOD, biogenic silica settling (m per day) and
  // dissolution (per day), partition coefficient.
  read_real_columns(cards, 188, NWB,
                    {&k.DSI_SEDIMENT_RELEASE_FRACTION, &k.PBSI_SETTLING_VELOCITY, &k.PBSI_DECAY_RATE,
                     &k.DSI_PARTITION_COEFFICIENT});
  // Iron: release per unit SOD, settling (m per day).
  read_real_columns(cards, 189, NWB, {&k.FE_SEDIMENT_RELEASE_FRACTION, &k.FE_SETTLING_VELOCITY});
  // Inorganic carbon released per unit SOD.
  read_real_columns(cards, 190, NWB, {&k.TIC_SEDIMENT_RELEASE_FRACTION});
  // Oxygen per unit ammonium nitrified and per unit organic matter decayed.
  read_real_columns(cards, 191, NWB, {&k.NITRIFICATION_OXYGEN_RATIO, &k.ORGANIC_MATTER_OXYGEN_RATIO});
}

// #192-#196: oxygen consumed and produced per unit of each living process,
// and the oxygen half-saturation.
void read_oxygen_ratios(Model& model, io::CardReader& cards) {
  const auto& g = model.global;
  auto& k = model.kinetic;
  auto& m = model.macrophytec;
  read_real_columns(cards, 192, g.ALGAL_GROUP_COUNT,
                    {&k.ALGAE_OXYGEN_RESPIRATION_RATIO, &k.ALGAE_OXYGEN_PRODUCTION_RATIO});
  read_real_columns(cards, 193, g.EPIPHYTON_GROUP_DIM,
                    {&k.EPIPHYTON_OXYGEN_RESPIRATION_RATIO, &k.EPIPHYTON_OXYGEN_PRODUCTION_RATIO});
  read_real_columns(cards, 194, g.ZOOPLANKTON_GROUP_DIM, {&model.zooplanktonc.ZOOPLANKTON_OXYGEN_RATIO});
  read_real_columns(cards, 195, g.MACROPHYTE_GROUP_DIM,
                    {&m.MACROPHYTE_OXYGEN_RESPIRATION_RATIO, &m.MACROPHYTE_OXYGEN_PRODUCTION_RATIO});

  begin_card(cards, 196);
  cards.next_line();
  k.OXYGEN_HALF_SATURATION = real_at(cards, 1);
  if (k.OXYGEN_HALF_SATURATION == 0.0) k.OXYGEN_HALF_SATURATION = DEFAULT_OXYGEN_HALF_SATURATION;
}

// #197-#200: first-order sediment, SOD per segment, reaeration.
void read_sediment_and_reaeration(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them.
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const auto& g = model.global;
  auto& k = model.kinetic;

  // #197: compartment and output words, initial sediment (0 or more uniform,
  // -1 vertical profile, below -1 longitudinal profile), decay, downslope
  // transfer (per day), SOD multiplier, initial-sediment multiplier, burial
  // (per day), decay-rate update switch.
  begin_card(cards, 197);
  cards::read_item_lines(cards, g.WATER_BODY_COUNT, [&](int JW) {
    k.SEDIMENT_COMPARTMENT_WORD(JW) = word_at(cards, 1);
    k.SEDIMENT_OUTPUT_WORD(JW) = word_at(cards, 2);
    k.INITIAL_SEDIMENT(JW) = real_at(cards, 3);
    k.SEDIMENT_DECAY_RATE(JW) = real_at(cards, 4);
    k.SEDIMENT_DOWNSLOPE_TRANSFER_RATE(JW) = real_at(cards, 5);
    k.SOD_MULTIPLIER(JW) = real_at(cards, 6);
    k.INITIAL_SEDIMENT_MULTIPLIER(JW) = real_at(cards, 7);
    k.SEDIMENT_BURIAL_RATE(JW) = real_at(cards, 8);
    k.SEDIMENT_DECAY_RATE_UPDATE_SWITCH(JW) = word_at(cards, 9);
  });

  // #198: rising limb of the sediment rate multiplier.
  read_real_columns(cards, 198, g.WATER_BODY_COUNT,
                    {&k.SEDIMENT_TEMPERATURE_T1, &k.SEDIMENT_TEMPERATURE_T2, &k.SEDIMENT_TEMPERATURE_K1,
                     &k.SEDIMENT_TEMPERATURE_K2});
  if (water_quality_on) {
    cards::check_rate_curves(cards, "water body", g.WATER_BODY_COUNT, k.SEDIMENT_TEMPERATURE_T1, k.SEDIMENT_TEMPERATURE_T2,
                      k.SEDIMENT_TEMPERATURE_K1, k.SEDIMENT_TEMPERATURE_K2);
  }

  // #199: zero-order SOD (per day) of every segment, boundary segments included.
  auto& SOD_RATE = k.SOD_RATE;
  begin_card(cards, 199);
  const auto sod = cards::real_row(cards, g.SEGMENT_COUNT);
  for (int I = 1; I <= g.SEGMENT_COUNT; ++I) SOD_RATE(I) = sod[I - 1];

  // #200: water-body type (family of reaeration formulas), equation number
  // (integer) and four user coefficients read with two implied decimals.
  begin_card(cards, 200);
  cards::read_item_lines(cards, g.WATER_BODY_COUNT, [&](int JW) {
    k.WATER_BODY_TYPE(JW) = word_at(cards, 1);
    k.REAERATION_EQUATION(JW) = cards::integer_at(cards, 2, "REAERATION_EQUATION");
    k.REAERATION_COEFFICIENT_1(JW) = real_at(cards, 3, REAERATION_IMPLIED_DECIMALS);
    k.REAERATION_COEFFICIENT_2(JW) = real_at(cards, 4, REAERATION_IMPLIED_DECIMALS);
    k.REAERATION_COEFFICIENT_3(JW) = real_at(cards, 5, REAERATION_IMPLIED_DECIMALS);
    k.REAERATION_COEFFICIENT_4(JW) = real_at(cards, 6, REAERATION_IMPLIED_DECIMALS);
  });
}

}  // namespace

void read_organic_nutrient_oxygen_cards(Model& model, io::CardReader& cards) {
  read_organic_matter_and_nutrients(model, cards);
  read_oxygen_ratios(model, cards);
  read_sediment_and_reaeration(model, cards);
}

}  // namespace q5
