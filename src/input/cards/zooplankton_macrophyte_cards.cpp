// Cards #158-#176: coefficients and food preferences of the zooplankton
// groups; per macrophyte group its switch, output word and initial biomass
// per water body and its coefficients. Rates are per day here; the one-time
// set-up turns them into per second.
#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::real_at;

// The preference rows hold eight values a line (columns 9-72); columns 73-80
// are not read.
constexpr int PREFERENCES_PER_LINE = 8;

void read_zooplankton_cards(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them:
  // with water quality on, for the groups that exist (with no zooplankton
  // group the one line of each card fills an entry that no rate reads).
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const int NAL = model.global.ALGAL_GROUP_COUNT;
  const int NZP = model.global.ZOOPLANKTON_GROUP_DIM;
  const int zooplankton_groups = model.global.ZOOPLANKTON_GROUP_COUNT;
  auto& z = model.zooplanktonc;

  // #158: maximum ingestion, respiration and mortality (per day), assimilation
  // efficiency, preference for labile POM, food threshold and food
  // half-saturation (g/m3).
  begin_card(cards, 158);
  cards::read_item_lines(cards, NZP, [&](int JZ) {
    z.ZOOPLANKTON_MAX_INGESTION_RATE(JZ) = real_at(cards, 1);
    z.ZOOPLANKTON_MAX_RESPIRATION_RATE(JZ) = real_at(cards, 2);
    z.ZOOPLANKTON_MAX_MORTALITY_RATE(JZ) = real_at(cards, 3);
    z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY(JZ) = real_at(cards, 4);
    z.ZOOPLANKTON_POM_PREFERENCE(JZ) = real_at(cards, 5);
    z.ZOOPLANKTON_FOOD_THRESHOLD(JZ) = real_at(cards, 6);
    z.ZOOPLANKTON_FOOD_HALF_SATURATION(JZ) = real_at(cards, 7);
  });

  // #159, #160: row of zooplankton group JZ = its preference for each algal
  // group; #161, #162: its preference for each zooplankton group.
  auto& ZOOPLANKTON_ALGAE_PREFERENCE = z.ZOOPLANKTON_ALGAE_PREFERENCE;
  cards::read_group_rows(cards, 159, NZP, [&](int JZ) {
    const auto row = cards::real_row(cards, NAL, PREFERENCES_PER_LINE);
    for (int JA = 1; JA <= NAL; ++JA) ZOOPLANKTON_ALGAE_PREFERENCE(JA, JZ) = row[JA - 1];
  });
  auto& ZOOPLANKTON_PREY_PREFERENCE = z.ZOOPLANKTON_PREY_PREFERENCE;
  cards::read_group_rows(cards, 161, NZP, [&](int JZ) {
    const auto row = cards::real_row(cards, NZP, PREFERENCES_PER_LINE);
    for (int JJZ = 1; JJZ <= NZP; ++JJZ) ZOOPLANKTON_PREY_PREFERENCE(JJZ, JZ) = row[JJZ - 1];
  });

  // #163: temperature rate multiplier, T1..T4 (degrees C) then K1..K4.
  cards::read_rate_curve_card(cards, 163, NZP,
                              {z.ZOOPLANKTON_TEMPERATURE_T1, z.ZOOPLANKTON_TEMPERATURE_T2, z.ZOOPLANKTON_TEMPERATURE_T3,
                               z.ZOOPLANKTON_TEMPERATURE_T4, z.ZOOPLANKTON_TEMPERATURE_K1, z.ZOOPLANKTON_TEMPERATURE_K2,
                               z.ZOOPLANKTON_TEMPERATURE_K3, z.ZOOPLANKTON_TEMPERATURE_K4},
                              "zooplankton group", water_quality_on ? zooplankton_groups : 0);

  // #164: P, N and C content.
  begin_card(cards, 164);
  cards::read_item_lines(cards, NZP, [&](int JZ) {
    z.ZOOPLANKTON_P_FRACTION(JZ) = real_at(cards, 1);
    z.ZOOPLANKTON_N_FRACTION(JZ) = real_at(cards, 2);
    z.ZOOPLANKTON_C_FRACTION(JZ) = real_at(cards, 3);
  });
}

// #165-#170: per macrophyte group one row over the water bodies for its
// switch, its output word and its initial biomass.
void read_macrophyte_tables(Model& model, io::CardReader& cards) {
  auto& m = model.macrophytec;
  cards::read_group_water_body_tables(cards, 165, model.global.MACROPHYTE_GROUP_DIM, model.global.WATER_BODY_COUNT,
                                      m.MACROPHYTE_CALCULATION_OPTION, m.MACROPHYTE_OUTPUT_OPTION,
                                      m.INITIAL_MACROPHYTE);
}

// Macrophyte group m is switched on in some water body (cards #165-#166).
bool macrophyte_group_on(const Model& model, int m) {
  const auto& option = model.macrophytec.MACROPHYTE_CALCULATION_OPTION;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (option(jw, m) == "      ON") return true;
  }
  return false;
}

// Some macrophyte group is.
bool macrophytes_simulated(const Model& model) {
  for (int m = 1; m <= model.global.MACROPHYTE_GROUP_COUNT; ++m) {
    if (macrophyte_group_on(model, m)) return true;
  }
  return false;
}

// #171-#176, one line per macrophyte group each (at least one group).
void read_macrophyte_coefficients(Model& model, io::CardReader& cards) {
  // Curves that scale rates are checked only where the kinetics will use them:
  // with water quality on, for the groups that exist (with no macrophyte
  // group the one line of each card fills an entry that no rate reads).
  const bool water_quality_on = model.global.CONSTITUENTS_WORD == "      ON";
  const int NMC = model.global.MACROPHYTE_GROUP_DIM;
  const int macrophyte_groups = model.global.MACROPHYTE_GROUP_COUNT;
  auto& m = model.macrophytec;

  // #171: maximum growth, respiration and mortality (per day), light
  // saturation, P, N and CO2 half-saturations (g/m3), particulate share of
  // mortality and the labile share of that.
  begin_card(cards, 171);
  cards::read_item_lines(cards, NMC, [&](int JM) {
    m.MACROPHYTE_MAX_GROWTH_RATE(JM) = real_at(cards, 1);
    m.MACROPHYTE_MAX_RESPIRATION_RATE(JM) = real_at(cards, 2);
    m.MACROPHYTE_MAX_MORTALITY_RATE(JM) = real_at(cards, 3);
    m.MACROPHYTE_LIGHT_SATURATION(JM) = real_at(cards, 4);
    // The light curve divides by the saturating intensity.
    if (water_quality_on && JM <= macrophyte_groups && macrophyte_group_on(model, JM)) {
      cards::check_positive(cards, 4, "MACROPHYTE_LIGHT_SATURATION", "macrophyte group", JM,
                            m.MACROPHYTE_LIGHT_SATURATION(JM), "a light saturation above 0 W/m2");
    }
    m.MACROPHYTE_P_HALF_SATURATION(JM) = real_at(cards, 5);
    m.MACROPHYTE_N_HALF_SATURATION(JM) = real_at(cards, 6);
    m.MACROPHYTE_CO2_HALF_SATURATION(JM) = real_at(cards, 7);
    m.MACROPHYTE_POM_FRACTION(JM) = real_at(cards, 8);
    m.MACROPHYTE_LABILE_POM_FRACTION(JM) = real_at(cards, 9);
  });

  // #172: shares of the P and N uptake taken from the sediment.
  begin_card(cards, 172);
  cards::read_item_lines(cards, NMC, [&](int JM) {
    m.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION(JM) = real_at(cards, 1);
    m.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION(JM) = real_at(cards, 2);
  });

  // #173: upward-growth threshold and the concentration that stops growth.
  begin_card(cards, 173);
  cards::read_item_lines(cards, NMC, [&](int JM) {
    m.MACROPHYTE_UPWARD_GROWTH_THRESHOLD(JM) = real_at(cards, 1);
    m.MACROPHYTE_MAXIMUM_CONCENTRATION(JM) = real_at(cards, 2);
  });

  // #174: drag coefficient, tissue density, and the divisor and multiplier of
  // the frontal area. Once plants grow anywhere, every group's biomass is
  // turned into plant volume and frontal area, simulated or not: both
  // divisors must be positive for every group.
  const bool plants_grow = water_quality_on && macrophytes_simulated(model);
  begin_card(cards, 174);
  cards::read_item_lines(cards, NMC, [&](int JM) {
    m.MACROPHYTE_DRAG_COEFFICIENT(JM) = real_at(cards, 1);
    m.MACROPHYTE_TISSUE_DENSITY(JM) = real_at(cards, 2);
    m.MACROPHYTE_AREA_BIOMASS_RATIO(JM) = real_at(cards, 3);
    m.MACROPHYTE_AREA_FACTOR(JM) = real_at(cards, 4);
    if (plants_grow && JM <= macrophyte_groups) {
      cards::check_positive(cards, 2, "MACROPHYTE_TISSUE_DENSITY", "macrophyte group", JM, m.MACROPHYTE_TISSUE_DENSITY(JM),
                       "a tissue density above 0 g/m3");
      cards::check_positive(cards, 3, "MACROPHYTE_AREA_BIOMASS_RATIO", "macrophyte group", JM, m.MACROPHYTE_AREA_BIOMASS_RATIO(JM),
                       "an area-to-biomass ratio above 0 g/m2");
    }
  });

  // #175: temperature rate multiplier, T1..T4 (degrees C) then K1..K4.
  cards::read_rate_curve_card(cards, 175, NMC,
                              {m.MACROPHYTE_TEMPERATURE_T1, m.MACROPHYTE_TEMPERATURE_T2, m.MACROPHYTE_TEMPERATURE_T3,
                               m.MACROPHYTE_TEMPERATURE_T4, m.MACROPHYTE_TEMPERATURE_K1, m.MACROPHYTE_TEMPERATURE_K2,
                               m.MACROPHYTE_TEMPERATURE_K3, m.MACROPHYTE_TEMPERATURE_K4},
                              "macrophyte group", water_quality_on ? macrophyte_groups : 0);

  // #176: P, N and C content.
  begin_card(cards, 176);
  cards::read_item_lines(cards, NMC, [&](int JM) {
    m.MACROPHYTE_P_FRACTION(JM) = real_at(cards, 1);
    m.MACROPHYTE_N_FRACTION(JM) = real_at(cards, 2);
    m.MACROPHYTE_C_FRACTION(JM) = real_at(cards, 3);
  });
}

}  // namespace

void read_zooplankton_macrophyte_cards(Model& model, io::CardReader& cards) {
  read_zooplankton_cards(model, cards);
  read_macrophyte_tables(model, cards);
  read_macrophyte_coefficients(model, cards);
}

}  // namespace q5
