// Cards #139-#144: light extinction per water body and per living group, the
// coefficients of the generic constituents and of the suspended-solids groups.
// Rates and settling velocities are per day here; the one-time set-up turns
// them into per second.
#include <string>

#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::real_at;
using cards::word_at;

// A card that is one list of `count` values into `target`(1..count).
void read_value_list(io::CardReader& cards, int card, int count, const Span<Real, 1>& target) {
  begin_card(cards, card);
  const auto values = cards::real_row(cards, count);
  for (int n = 1; n <= count; ++n) target(n) = values[n - 1];
}

}  // namespace

void read_light_generic_solids_cards(Model& model, io::CardReader& cards) {
  const auto& g = model.global;
  auto& s = model.surfhe;
  auto& k = model.kinetic;

  // #139: extinction of water (1/m), of inorganic solids and of organic
  // matter (per unit concentration), surface absorbed fraction, file words.
  begin_card(cards, 139);
  cards::read_item_lines(cards, g.WATER_BODY_COUNT, [&](int JW) {
    s.WATER_EXTINCTION(JW) = real_at(cards, 1);
    s.SOLIDS_LIGHT_EXTINCTION(JW) = real_at(cards, 2);
    s.POM_LIGHT_EXTINCTION(JW) = real_at(cards, 3);
    s.SURFACE_ABSORBED_FRACTION(JW) = real_at(cards, 4);
    cards::check_fraction(cards, 4, "SURFACE_ABSORBED_FRACTION", "water body", JW, s.SURFACE_ABSORBED_FRACTION(JW));
    s.EXTINCTION_INPUT_WORD(JW) = word_at(cards, 5);
    s.EXTINCTION_INTERPOLATION_WORD(JW) = word_at(cards, 6);
  });

  // #140-#142: extinction per unit concentration of each living group; the
  // zooplankton and macrophyte lists hold at least one value.
  read_value_list(cards, 140, g.ALGAL_GROUP_COUNT, k.ALGAE_LIGHT_EXTINCTION);
  read_value_list(cards, 141, g.ZOOPLANKTON_GROUP_DIM, model.zooplanktonc.ZOOPLANKTON_LIGHT_EXTINCTION);
  read_value_list(cards, 142, g.MACROPHYTE_GROUP_DIM, model.macrophytec.MACROPHYTE_LIGHT_EXTINCTION);

  // #143: per generic constituent: theta, zero- and first-order decay (per
  // day), settling (m per day), light decay, gas-exchange factor and the
  // equilibrium concentration (g/m3), where exactly -1.0 marks the total
  // dissolved gas (settled by the closing step of the control input).
  begin_card(cards, 143);
  const bool water_quality_on = g.CONSTITUENTS_WORD == "      ON";
  cards::read_item_lines(cards, g.GENERIC_CONSTITUENT_COUNT, [&](int JG) {
    k.GENERIC_TEMPERATURE_COEFFICIENT(JG) = real_at(cards, 1);
    k.GENERIC_ZERO_ORDER_DECAY_RATE(JG) = real_at(cards, 2);
    k.GENERIC_FIRST_ORDER_DECAY_RATE(JG) = real_at(cards, 3);
    k.GENERIC_SETTLING_VELOCITY(JG) = real_at(cards, 4);
    k.GENERIC_LIGHT_DECAY_RATE(JG) = real_at(cards, 5);
    k.GENERIC_GAS_EXCHANGE_FACTOR(JG) = real_at(cards, 6);
    k.GENERIC_EQUILIBRIUM_CONCENTRATION(JG) = real_at(cards, 7);
    // theta^(T - 20) of a negative theta is not a real number.
    if (water_quality_on && k.GENERIC_TEMPERATURE_COEFFICIENT(JG) < 0.0) {
      cards.fail("temperature coefficient of generic constituent " + std::to_string(JG) + " (columns 9-16)",
                 "a coefficient of 0 (no temperature correction) or more",
                 io::quoted_field(cards.text_field(cards::field_column(1), 8)));
    }
  });

  // #144: per suspended-solids group: settling (m per day), resuspension word,
  // critical shear stress of resuspension.
  begin_card(cards, 144);
  cards::read_item_lines(cards, g.SUSPENDED_SOLIDS_COUNT, [&](int JS) {
    k.SUSPENDED_SOLIDS_SETTLING_VELOCITY(JS) = real_at(cards, 1);
    k.SUSPENDED_SOLIDS_RESUSPENSION_WORD(JS) = word_at(cards, 2);
    k.SUSPENDED_SOLIDS_CRITICAL_SHEAR(JS) = real_at(cards, 3);
  });
}

}  // namespace q5
