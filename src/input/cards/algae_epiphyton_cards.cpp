// Cards #145-#157: coefficients of the algal groups, and per epiphyton group
// its switch, output word and initial biomass per water body and its
// coefficients. Rates are per day and settling velocities m per day here;
// the one-time set-up turns them into per second.
#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::real_at;

const Word ON = "      ON";

// The group is simulated (its constituent switch on card #120).
bool algal_group_on(const Model& model, int ja) {
  const auto& sw = model.namesc.CONSTITUENT_SWITCH;
  const int jc = model.global.ALGAE_CONSTITUENT_FIRST + ja - 1;
  return jc >= 1 && jc <= sw.extent(1) && sw(jc) == ON;
}

// The group is simulated in some water body (card #148).
bool epiphyton_group_on(const Model& model, int je) {
  const auto& word = model.kinetic.EPIPHYTON_GROUP_WORD;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (word(jw, je) == ON) return true;
  }
  return false;
}

// The light curve divides by the saturating intensity.
void check_light_saturation(const io::CardReader& cards, int field, const char* name, const char* kind, int group,
                            Real value) {
  cards::check_positive(cards, field, name, kind, group, value, "a light saturation above 0 W/m2");
}

constexpr Int HALF_SATURATION_PREFERENCE = 2;  // ammonium-preference option that reads the half-saturation

// The ammonium preference of option 2 divides by ammonium plus the
// half-saturation and by nitrate plus the half-saturation: a negative
// half-saturation can make either 0 in some cell and the uptake of both
// species infinite, so it is refused.
void check_preference_half_saturation(const io::CardReader& cards, const char* field, const char* kind, int group,
                                      Int option, Real half_saturation) {
  if (option != HALF_SATURATION_PREFERENCE || half_saturation >= 0.0) return;
  cards.fail(cards::of_item(field, kind, group), "a half-saturation of 0 or more with ammonium-preference option 2",
             io::free_form_line({half_saturation}));
}

// #145-#147, one line per algal group each.
void read_algal_coefficients(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them.
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const int NAL = model.global.ALGAL_GROUP_COUNT;
  auto& k = model.kinetic;

  // #145: maximum growth, respiration, excretion and mortality (per day),
  // settling (m per day), P, N and Si half-saturations (g/m3), light saturation.
  begin_card(cards, 145);
  cards::read_item_lines(cards, NAL, [&](int JA) {
    k.ALGAE_MAX_GROWTH_RATE(JA) = real_at(cards, 1);
    k.ALGAE_MAX_RESPIRATION_RATE(JA) = real_at(cards, 2);
    k.ALGAE_MAX_EXCRETION_RATE(JA) = real_at(cards, 3);
    k.ALGAE_MAX_MORTALITY_RATE(JA) = real_at(cards, 4);
    k.ALGAE_SETTLING_VELOCITY(JA) = real_at(cards, 5);
    k.ALGAE_P_HALF_SATURATION(JA) = real_at(cards, 6);
    k.ALGAE_N_HALF_SATURATION(JA) = real_at(cards, 7);
    k.ALGAE_SI_HALF_SATURATION(JA) = real_at(cards, 8);
    k.ALGAE_LIGHT_SATURATION(JA) = real_at(cards, 9);
    if (water_quality_on && algal_group_on(model, JA)) {
      check_light_saturation(cards, 9, "ALGAE_LIGHT_SATURATION", "algal group", JA, k.ALGAE_LIGHT_SATURATION(JA));
    }
  });

  // #146: temperatures (degrees C) and rate multipliers of the rising (T1, T2)
  // and falling (T3, T4) limbs of the temperature rate multiplier.
  cards::read_rate_curve_card(cards, 146, NAL,
                              {k.ALGAE_TEMPERATURE_T1, k.ALGAE_TEMPERATURE_T2, k.ALGAE_TEMPERATURE_T3,
                               k.ALGAE_TEMPERATURE_T4, k.ALGAE_TEMPERATURE_K1, k.ALGAE_TEMPERATURE_K2,
                               k.ALGAE_TEMPERATURE_K3, k.ALGAE_TEMPERATURE_K4},
                              "algal group", water_quality_on ? NAL : 0);

  // #147: P, N, C and Si content, biomass per chlorophyll a, particulate share
  // of mortality, ammonium-preference option (integer) and its half-saturation.
  begin_card(cards, 147);
  cards::read_item_lines(cards, NAL, [&](int JA) {
    k.ALGAE_P_FRACTION(JA) = real_at(cards, 1);
    k.ALGAE_N_FRACTION(JA) = real_at(cards, 2);
    k.ALGAE_C_FRACTION(JA) = real_at(cards, 3);
    k.ALGAE_SI_FRACTION(JA) = real_at(cards, 4);
    k.ALGAE_CHLOROPHYLL_RATIO(JA) = real_at(cards, 5);
    // Chlorophyll a is the group's biomass divided by this ratio.
    if (water_quality_on && algal_group_on(model, JA)) {
      cards::check_positive(cards, 5, "ALGAE_CHLOROPHYLL_RATIO", "algal group", JA, k.ALGAE_CHLOROPHYLL_RATIO(JA),
                     "a biomass-to-chlorophyll ratio above 0");
    }
    k.ALGAE_POM_FRACTION(JA) = real_at(cards, 6);
    k.ALGAE_AMMONIUM_PREFERENCE_OPTION(JA) = cards::integer_at(cards, 7, "ALGAE_AMMONIUM_PREFERENCE_OPTION");
    k.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(JA) = real_at(cards, 8);
    if (water_quality_on) {
      check_preference_half_saturation(cards, "field 8 (ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION)", "algal group", JA,
                                       k.ALGAE_AMMONIUM_PREFERENCE_OPTION(JA),
                                       k.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(JA));
    }
  });
}

// #148-#153: per epiphyton group one row over the water bodies for its
// switch, its output word and its initial biomass (0 or more uniform, -1 the
// vertical profile, below -1 the longitudinal profile).
void read_epiphyton_tables(Model& model, io::CardReader& cards) {
  auto& k = model.kinetic;
  cards::read_group_water_body_tables(cards, 148, model.global.EPIPHYTON_GROUP_DIM, model.global.WATER_BODY_COUNT,
                                      k.EPIPHYTON_GROUP_WORD, k.EPIPHYTON_OUTPUT_WORD, k.INITIAL_EPIPHYTON);
}

// #154-#157, one line per epiphyton group each (at least one group).
void read_epiphyton_coefficients(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them:
  // with water quality on, for the groups that exist (with no epiphyton group
  // the one line of each card fills an entry that no rate reads).
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const int NEP = model.global.EPIPHYTON_GROUP_DIM;
  const int groups = model.global.EPIPHYTON_GROUP_COUNT;
  auto& k = model.kinetic;

  // #154: maximum growth, respiration, excretion and mortality, burial (per
  // day), P, N and Si half-saturations (g/m3).
  begin_card(cards, 154);
  cards::read_item_lines(cards, NEP, [&](int JE) {
    k.EPIPHYTON_MAX_GROWTH_RATE(JE) = real_at(cards, 1);
    k.EPIPHYTON_MAX_RESPIRATION_RATE(JE) = real_at(cards, 2);
    k.EPIPHYTON_MAX_EXCRETION_RATE(JE) = real_at(cards, 3);
    k.EPIPHYTON_MAX_MORTALITY_RATE(JE) = real_at(cards, 4);
    k.EPIPHYTON_BURIAL_COEFFICIENT(JE) = real_at(cards, 5);
    k.EPIPHYTON_P_HALF_SATURATION(JE) = real_at(cards, 6);
    k.EPIPHYTON_N_HALF_SATURATION(JE) = real_at(cards, 7);
    k.EPIPHYTON_SI_HALF_SATURATION(JE) = real_at(cards, 8);
  });

  // #155: light saturation, crowding half-saturation, ammonium-preference
  // option (integer) and its half-saturation.
  begin_card(cards, 155);
  cards::read_item_lines(cards, NEP, [&](int JE) {
    k.EPIPHYTON_LIGHT_SATURATION(JE) = real_at(cards, 1);
    if (water_quality_on && JE <= groups && epiphyton_group_on(model, JE)) {
      check_light_saturation(cards, 1, "EPIPHYTON_LIGHT_SATURATION", "epiphyton group", JE,
                             k.EPIPHYTON_LIGHT_SATURATION(JE));
    }
    k.EPIPHYTON_BIOMASS_HALF_SATURATION(JE) = real_at(cards, 2);
    k.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(JE) = cards::integer_at(cards, 3, "EPIPHYTON_AMMONIUM_PREFERENCE_OPTION");
    k.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(JE) = real_at(cards, 4);
    if (water_quality_on && JE <= groups) {
      check_preference_half_saturation(cards, "field 4 (EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION)",
                                       "epiphyton group", JE, k.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(JE),
                                       k.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(JE));
    }
  });

  // #156: temperature rate multiplier, T1..T4 (degrees C) then K1..K4.
  cards::read_rate_curve_card(cards, 156, NEP,
                              {k.EPIPHYTON_TEMPERATURE_T1, k.EPIPHYTON_TEMPERATURE_T2, k.EPIPHYTON_TEMPERATURE_T3,
                               k.EPIPHYTON_TEMPERATURE_T4, k.EPIPHYTON_TEMPERATURE_K1, k.EPIPHYTON_TEMPERATURE_K2,
                               k.EPIPHYTON_TEMPERATURE_K3, k.EPIPHYTON_TEMPERATURE_K4},
                              "epiphyton group", water_quality_on ? groups : 0);

  // #157: P, N, C and Si content, chlorophyll ratio (kept, unused),
  // particulate share of mortality.
  begin_card(cards, 157);
  cards::read_item_lines(cards, NEP, [&](int JE) {
    k.EPIPHYTON_P_FRACTION(JE) = real_at(cards, 1);
    k.EPIPHYTON_N_FRACTION(JE) = real_at(cards, 2);
    k.EPIPHYTON_C_FRACTION(JE) = real_at(cards, 3);
    k.EPIPHYTON_SI_FRACTION(JE) = real_at(cards, 4);
    k.EPIPHYTON_CHLOROPHYLL_RATIO(JE) = real_at(cards, 5);
    k.EPIPHYTON_POM_FRACTION(JE) = real_at(cards, 6);
  });
}

}  // namespace

void read_algae_epiphyton_cards(Model& model, io::CardReader& cards) {
  read_algal_coefficients(model, cards);
  read_epiphyton_tables(model, cards);
  read_epiphyton_coefficients(model, cards);
}

}  // namespace q5
