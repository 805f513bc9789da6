// Every field of cards #119-#237 carries a code of its card, item and field;
// the reader must put each code into its own element, over dimensions that
// exercise every layout rule (empty lists, single-group tables, continuation
// lines, eight-value preference rows, card #123/#126 forms).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "cards_119_237_fixture.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::Dimensions;
using testing::FieldKind;

// card * 100000 + item * 100 + field: unique for items below 1000 and fields
// below 100, and written as 8 digits without a point.
int code(int card, int item, int field) { return card * 100000 + item * 100 + field; }

// Builds an eight-character word: W, three digits of card, two of item and two of field, so card
// 148, item 2, field 1 gives W1480201. Items and fields wrap at 100, so items 1 and 101 would
// share a code; the word rows checked here must stay below that. Field 0 stands for the name at
// the head of a row.
std::string word_code(int card, int item, int field) {
  char s[16];
  std::snprintf(s, sizeof s, "W%03d%02d%02d", card, item % 100, field % 100);
  return s;
}

// File names carry card and item but no field, as each name is an item of its own: card 206, item
// 2 gives file_206_2.npt.
std::string name_code(int card, int item) {
  return "file_" + std::to_string(card) + "_" + std::to_string(item) + ".npt";
}

// The surface absorption (card #139, field 4) is a fraction: its code is
// item / 100.
constexpr int kFractionCard = 139;
// Together with the card number this singles out the one real field that cannot carry the usual
// code; sentinel and the check of SURFACE_ABSORBED_FRACTION must agree on it.
constexpr int kFractionField = 4;
// Water body 12 gets 0.12. The value stays a fraction and distinct per item as long as there are
// fewer than 100 water bodies.
Real fraction_code(int item) { return item / 100.0; }

// Supplies the text of each field while the control file is written; the expectations further down
// recompute the same codes from card, item and field. The two sides must use the same numbering,
// so a change of numbering in the fixture has to be followed in the checks. The fraction is tested
// first, because its kind alone would give it an eight-digit code.
std::optional<std::string> sentinel(int card, int item, int field, FieldKind kind) {
  if (card == kFractionCard && field == kFractionField) return testing::real_field(fraction_code(item));
  switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Real:
      // Integers and reals share one form, such as 17700203 for card 177, item 2, field 3. A real
      // format with implied decimals therefore scales the digits, which the card #200 checks allow
      // for.
      return testing::int_field(code(card, item, field));
    case FieldKind::Word:
      return word_code(card, item, field);
    case FieldKind::Name:
      return name_code(card, item);
  }
  // Reached only for a kind that the switch does not list.
  return std::nullopt;
}

// Ties one field of a card to the array it must fill, one element per item. The span is held by
// reference, so the model has to outlive the column.
struct RealColumn {
  int card, field;
  const Span<Real, 1>& values;
};
struct WordColumn {
  int card, field;
  const Span<Word, 1>& values;
};
// Ties a card to its array of file names, where the item number is the subscript. It refers to the
// model's own span and does not own it.
struct NameCard {
  int card;
  const Span<Line72, 1>& names;
};
// A table of one row per group: group 1 on `card`, the others on `card` + 1;
// values(column, group) with the water bodies as columns (transposed: the
// table is (group-row index, column) as the preferences and inflow switches).
template <class T>
struct GroupTable {
  // Card of the first row; it is also the card of the later rows unless continued_on_next_card is
  // set.
  int card;
  const Span<T, 2>& values;
  bool row_is_first_index;  // values(row, column) instead of values(column, row)
  // When set, rows after the first are expected on card + 1. When clear, all rows belong to the
  // one card.
  bool continued_on_next_card;
};

// Checks that element item of each array holds the code of that item. The integer code converts to
// Real without rounding, so exact equality is right. An array of extent 0 passes without any
// comparison, which is what a card with an empty list needs.
void expect_real_columns(const std::vector<RealColumn>& columns) {
  for (const auto& c : columns) {
    for (int item = 1; item <= c.values.extent(1); ++item) {
      EXPECT_EQ(c.values(item), code(c.card, item, c.field)) << c.values.name() << "(" << item << ")";
    }
  }
}

// Walks a two-dimensional table row by row and compares each element with expected(card, row,
// column). The callable decides the form of the code, so the same walk serves words and reals.
template <class T, class Expected>
void expect_table(const GroupTable<T>& t, Expected&& expected) {
  // Rows and columns swap extents with the storage order, so the loops below can always think in
  // rows of the card.
  const int rows = t.row_is_first_index ? t.values.extent(1) : t.values.extent(2);
  const int columns = t.row_is_first_index ? t.values.extent(2) : t.values.extent(1);
  for (int row = 1; row <= rows; ++row) {
    // Only the card number changes after the first group; the item goes on counting. For a table
    // on card 148, group 1 is W1480101 in column 1 and group 2 is W1490201, not W1490101.
    const int card = t.continued_on_next_card && row > 1 ? t.card + 1 : t.card;
    for (int col = 1; col <= columns; ++col) {
      const T& v = t.row_is_first_index ? t.values(row, col) : t.values(col, row);
      EXPECT_TRUE(v == expected(card, row, col)) << t.values.name() << " row " << row << " column " << col;
    }
  }
}

// Compares the model after the read with the code of each field, in card order. It takes all loop
// bounds from the model, so one function serves every configuration, including those where a group
// is absent.
void expect_every_field_in_place(const Model& m) {
  const auto& g = m.global;
  const auto& k = m.kinetic;
  const auto& s = m.surfhe;
  const auto& z = m.zooplanktonc;
  const auto& mc = m.macrophytec;
  const auto& n = m.namesc;
  const auto& l = m.logicc;
  const auto& tv = m.tvdc;
  const int nwb = g.WATER_BODY_COUNT;

  // #119, #120.
  EXPECT_TRUE(g.CONSTITUENTS_WORD == word_code(119, 1, 1));
  EXPECT_TRUE(g.LIMITING_FACTOR_OUTPUT_WORD == word_code(119, 1, 2));
  EXPECT_EQ(g.WQ_UPDATE_INTERVAL, code(119, 1, 3));
  // Each constituent row has its name as field 0 and its switch as field 1, so row 3 must give
  // W1200300 and W1200301.
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    EXPECT_TRUE(n.CONSTITUENT_CONTROL_NAME(jc) == word_code(120, jc, 0)) << jc;
    EXPECT_TRUE(n.CONSTITUENT_SWITCH(jc) == word_code(120, jc, 1)) << jc;
  }

  // #122/#123 and #125/#126: named groups with one word per water body.
  const int derived_card = nwb >= 10 ? 123 : 122;
  // From ten water bodies on, the groups are expected under the codes of cards #123 and #126
  // instead of #122 and #125. The configuration with 12 water bodies is the one that takes this
  // side.
  const int flux_card = nwb >= 10 ? 126 : 125;
  // The file supplies 23 derived constituents. The words of a row count on through the water
  // bodies, so the twelfth is field 12 even where it stands on a continuation line.
  for (int d = 1; d <= 23; ++d) {
    EXPECT_TRUE(n.DERIVED_CONSTITUENT_LABELS(d) == word_code(derived_card, d, 0)) << d;
    for (int jw = 1; jw <= nwb; ++jw) EXPECT_TRUE(l.DERIVED_OUTPUT_WORD(d, jw) == word_code(derived_card, d, jw));
  }
  // Entry 24 has no row in the file: the read must leave this fixed label and switch it on for
  // each water body.
  EXPECT_EQ(n.DERIVED_CONSTITUENT_LABELS(24).view(), " TDG(%) ");
  for (int jw = 1; jw <= nwb; ++jw) EXPECT_EQ(l.DERIVED_OUTPUT_WORD(24, jw).view(), "      ON");
  // Only the first 73 fluxes come from the file, with the short name as field 0 and one word per
  // water body after it.
  for (int f = 1; f <= 73; ++f) {
    EXPECT_TRUE(n.KINETIC_FLUX_SHORT_NAME(f) == word_code(flux_card, f, 0)) << f;
    for (int jw = 1; jw <= nwb; ++jw) EXPECT_TRUE(l.KINETIC_FLUX_OUTPUT_WORD(f, jw) == word_code(flux_card, f, jw));
  }
  // Entries past the 73 read must be blank, so that nothing spills over from the last rows. Names
  // are checked up to 120, output words up to 139.
  for (int f = 74; f <= 139; ++f) {
    if (f <= 120) {
      EXPECT_TRUE(n.KINETIC_FLUX_SHORT_NAME(f).blank()) << f;
    }
    for (int jw = 1; jw <= nwb; ++jw) EXPECT_TRUE(l.KINETIC_FLUX_OUTPUT_WORD(f, jw).blank()) << f;
  }

  // #127-#138: one row per constituent.
  const auto real_code = [](int card, int row, int col) { return static_cast<Real>(code(card, row, col)); };
  // These tables are stored as (constituent, column) and keep one card number for all rows. The
  // column is the field and does not restart on a continuation line: row 2, column 12 of card 128
  // must hold 12800212.
  expect_table(GroupTable<Real>{128, k.INITIAL_CONCENTRATION, true, false}, real_code);
  expect_table(GroupTable<Word>{130, l.CONSTITUENT_OUTPUT_WORD, true, false}, word_code);
  expect_table(GroupTable<Word>{132, tv.INFLOW_CONSTITUENT_SWITCH, true, false}, word_code);
  expect_table(GroupTable<Word>{134, tv.TRIBUTARY_CONSTITUENT_SWITCH, true, false}, word_code);
  expect_table(GroupTable<Word>{136, tv.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH, true, false}, word_code);
  expect_table(GroupTable<Word>{138, tv.PRECIPITATION_CONSTITUENT_SWITCH, true, false}, word_code);

  // #139-#144.
  expect_real_columns({{139, 1, s.WATER_EXTINCTION}, {139, 2, s.SOLIDS_LIGHT_EXTINCTION}, {139, 3, s.POM_LIGHT_EXTINCTION}});
  // Field 4 is compared with the fraction and fields 5 and 6 with words, which is why they are not
  // among the real columns above.
  for (int jw = 1; jw <= nwb; ++jw) {
    EXPECT_EQ(s.SURFACE_ABSORBED_FRACTION(jw), fraction_code(jw)) << jw;
    EXPECT_TRUE(s.EXTINCTION_INPUT_WORD(jw) == word_code(139, jw, 5));
    EXPECT_TRUE(s.EXTINCTION_INTERPOLATION_WORD(jw) == word_code(139, jw, 6));
  }
  // Lists: the item is 1 and the position is the field.
  const auto expect_list = [](int card, const Span<Real, 1>& values) {
    // For a list the subscript goes into the field part of the code, not the item part. With 10
    // algal groups the tenth value of card 140 is 14000110, although it stands on the second line.
    for (int i = 1; i <= values.extent(1); ++i) EXPECT_EQ(values(i), code(card, 1, i)) << values.name() << i;
  };
  expect_list(140, k.ALGAE_LIGHT_EXTINCTION);
  expect_list(141, z.ZOOPLANKTON_LIGHT_EXTINCTION);
  expect_list(142, mc.MACROPHYTE_LIGHT_EXTINCTION);
  // The size is checked on its own, because expect_list would accept an array that is too short,
  // or empty, without a complaint.
  EXPECT_EQ(z.ZOOPLANKTON_LIGHT_EXTINCTION.extent(1), g.ZOOPLANKTON_GROUP_DIM);
  expect_real_columns({{143, 1, k.GENERIC_TEMPERATURE_COEFFICIENT},
                       {143, 2, k.GENERIC_ZERO_ORDER_DECAY_RATE},
                       {143, 3, k.GENERIC_FIRST_ORDER_DECAY_RATE},
                       {143, 4, k.GENERIC_SETTLING_VELOCITY},
                       {143, 5, k.GENERIC_LIGHT_DECAY_RATE},
                       {143, 6, k.GENERIC_GAS_EXCHANGE_FACTOR},
                       {143, 7, k.GENERIC_EQUILIBRIUM_CONCENTRATION},
                       {144, 1, k.SUSPENDED_SOLIDS_SETTLING_VELOCITY},
                       {144, 3, k.SUSPENDED_SOLIDS_CRITICAL_SHEAR}});
  // Field 2 of card 144 is a word between two reals, so it is checked apart from the columns
  // above. A reader that skipped it would also shift field 3.
  for (int js = 1; js <= g.SUSPENDED_SOLIDS_COUNT; ++js) {
    EXPECT_TRUE(k.SUSPENDED_SOLIDS_RESUSPENSION_WORD(js) == word_code(144, js, 2));
  }

  // #145-#157.
  expect_real_columns({{145, 1, k.ALGAE_MAX_GROWTH_RATE},       {145, 2, k.ALGAE_MAX_RESPIRATION_RATE},
                       {145, 3, k.ALGAE_MAX_EXCRETION_RATE},    {145, 4, k.ALGAE_MAX_MORTALITY_RATE},
                       {145, 5, k.ALGAE_SETTLING_VELOCITY},     {145, 6, k.ALGAE_P_HALF_SATURATION},
                       {145, 7, k.ALGAE_N_HALF_SATURATION},     {145, 8, k.ALGAE_SI_HALF_SATURATION},
                       {145, 9, k.ALGAE_LIGHT_SATURATION},      {146, 1, k.ALGAE_TEMPERATURE_T1},
                       {146, 2, k.ALGAE_TEMPERATURE_T2},        {146, 3, k.ALGAE_TEMPERATURE_T3},
                       {146, 4, k.ALGAE_TEMPERATURE_T4},        {146, 5, k.ALGAE_TEMPERATURE_K1},
                       {146, 6, k.ALGAE_TEMPERATURE_K2},        {146, 7, k.ALGAE_TEMPERATURE_K3},
                       {146, 8, k.ALGAE_TEMPERATURE_K4},        {147, 1, k.ALGAE_P_FRACTION},
                       {147, 2, k.ALGAE_N_FRACTION},            {147, 3, k.ALGAE_C_FRACTION},
                       {147, 4, k.ALGAE_SI_FRACTION},           {147, 5, k.ALGAE_CHLOROPHYLL_RATIO},
                       {147, 6, k.ALGAE_POM_FRACTION},          {147, 8, k.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION}});
  // The option, field 7, is an integer and cannot go through a real column; its neighbours 6 and 8
  // are covered above.
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    EXPECT_EQ(k.ALGAE_AMMONIUM_PREFERENCE_OPTION(ja), code(147, ja, 7));
  }
  // The epiphyton tables are stored as (water body, group), with group 1 on the even card and the
  // others on the odd card that follows. Passing the wrong storage order here would exchange water
  // body and group in the expected codes.
  expect_table(GroupTable<Word>{148, k.EPIPHYTON_GROUP_WORD, false, true}, word_code);
  expect_table(GroupTable<Word>{150, k.EPIPHYTON_OUTPUT_WORD, false, true}, word_code);
  expect_table(GroupTable<Real>{152, k.INITIAL_EPIPHYTON, false, true}, real_code);
  // Field 3 of card 155 is left out of this list because it is the integer option, checked below.
  expect_real_columns({{154, 1, k.EPIPHYTON_MAX_GROWTH_RATE},    {154, 2, k.EPIPHYTON_MAX_RESPIRATION_RATE},
                       {154, 3, k.EPIPHYTON_MAX_EXCRETION_RATE}, {154, 4, k.EPIPHYTON_MAX_MORTALITY_RATE},
                       {154, 5, k.EPIPHYTON_BURIAL_COEFFICIENT}, {154, 6, k.EPIPHYTON_P_HALF_SATURATION},
                       {154, 7, k.EPIPHYTON_N_HALF_SATURATION},  {154, 8, k.EPIPHYTON_SI_HALF_SATURATION},
                       {155, 1, k.EPIPHYTON_LIGHT_SATURATION},   {155, 2, k.EPIPHYTON_BIOMASS_HALF_SATURATION},
                       {155, 4, k.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION},
                       {156, 1, k.EPIPHYTON_TEMPERATURE_T1},     {156, 2, k.EPIPHYTON_TEMPERATURE_T2},
                       {156, 3, k.EPIPHYTON_TEMPERATURE_T3},     {156, 4, k.EPIPHYTON_TEMPERATURE_T4},
                       {156, 5, k.EPIPHYTON_TEMPERATURE_K1},     {156, 6, k.EPIPHYTON_TEMPERATURE_K2},
                       {156, 7, k.EPIPHYTON_TEMPERATURE_K3},     {156, 8, k.EPIPHYTON_TEMPERATURE_K4},
                       {157, 1, k.EPIPHYTON_P_FRACTION},         {157, 2, k.EPIPHYTON_N_FRACTION},
                       {157, 3, k.EPIPHYTON_C_FRACTION},         {157, 4, k.EPIPHYTON_SI_FRACTION},
                       {157, 5, k.EPIPHYTON_CHLOROPHYLL_RATIO},  {157, 6, k.EPIPHYTON_POM_FRACTION}});
  // The loop runs over the dimension and not over the number of groups, since these cards keep one
  // line even when there are no groups, and that line must be read as well to stay aligned.
  for (int je = 1; je <= g.EPIPHYTON_GROUP_DIM; ++je) {
    EXPECT_EQ(k.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(je), code(155, je, 3));
  }

  // #158-#176.
  expect_real_columns({{158, 1, z.ZOOPLANKTON_MAX_INGESTION_RATE},   {158, 2, z.ZOOPLANKTON_MAX_RESPIRATION_RATE},
                       {158, 3, z.ZOOPLANKTON_MAX_MORTALITY_RATE},   {158, 4, z.ZOOPLANKTON_ASSIMILATION_EFFICIENCY},
                       {158, 5, z.ZOOPLANKTON_POM_PREFERENCE},       {158, 6, z.ZOOPLANKTON_FOOD_THRESHOLD},
                       {158, 7, z.ZOOPLANKTON_FOOD_HALF_SATURATION}, {163, 1, z.ZOOPLANKTON_TEMPERATURE_T1},
                       {163, 2, z.ZOOPLANKTON_TEMPERATURE_T2},       {163, 3, z.ZOOPLANKTON_TEMPERATURE_T3},
                       {163, 4, z.ZOOPLANKTON_TEMPERATURE_T4},       {163, 5, z.ZOOPLANKTON_TEMPERATURE_K1},
                       {163, 6, z.ZOOPLANKTON_TEMPERATURE_K2},       {163, 7, z.ZOOPLANKTON_TEMPERATURE_K3},
                       {163, 8, z.ZOOPLANKTON_TEMPERATURE_K4},       {164, 1, z.ZOOPLANKTON_P_FRACTION},
                       {164, 2, z.ZOOPLANKTON_N_FRACTION},           {164, 3, z.ZOOPLANKTON_C_FRACTION}});
  // Each row holds one zooplankton group's preferences, stored as (column, group). With 9 algal
  // groups a row outgrows its eight values per line, and the ninth keeps counting: group 1 ends
  // with 15900109 and group 2 with 16000209.
  expect_table(GroupTable<Real>{159, z.ZOOPLANKTON_ALGAE_PREFERENCE, false, true}, real_code);
  expect_table(GroupTable<Real>{161, z.ZOOPLANKTON_PREY_PREFERENCE, false, true}, real_code);
  // Macrophyte tables follow the epiphyton pattern: first group on cards 165, 167 and 169, later
  // groups on 166, 168 and 170.
  expect_table(GroupTable<Word>{165, mc.MACROPHYTE_CALCULATION_OPTION, false, true}, word_code);
  expect_table(GroupTable<Word>{167, mc.MACROPHYTE_OUTPUT_OPTION, false, true}, word_code);
  expect_table(GroupTable<Real>{169, mc.INITIAL_MACROPHYTE, false, true}, real_code);
  // The cards hold different numbers of fields, nine on card 171 but two on card 172. Reading past
  // the end of a short card would therefore show up as a wrong code in one of the following
  // columns.
  expect_real_columns({{171, 1, mc.MACROPHYTE_MAX_GROWTH_RATE},      {171, 2, mc.MACROPHYTE_MAX_RESPIRATION_RATE},
                       {171, 3, mc.MACROPHYTE_MAX_MORTALITY_RATE},   {171, 4, mc.MACROPHYTE_LIGHT_SATURATION},
                       {171, 5, mc.MACROPHYTE_P_HALF_SATURATION},    {171, 6, mc.MACROPHYTE_N_HALF_SATURATION},
                       {171, 7, mc.MACROPHYTE_CO2_HALF_SATURATION},  {171, 8, mc.MACROPHYTE_POM_FRACTION},
                       {171, 9, mc.MACROPHYTE_LABILE_POM_FRACTION},  {172, 1, mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION},
                       {172, 2, mc.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION},
                       {173, 1, mc.MACROPHYTE_UPWARD_GROWTH_THRESHOLD}, {173, 2, mc.MACROPHYTE_MAXIMUM_CONCENTRATION},
                       {174, 1, mc.MACROPHYTE_DRAG_COEFFICIENT},     {174, 2, mc.MACROPHYTE_TISSUE_DENSITY},
                       {174, 3, mc.MACROPHYTE_AREA_BIOMASS_RATIO},   {174, 4, mc.MACROPHYTE_AREA_FACTOR},
                       {175, 1, mc.MACROPHYTE_TEMPERATURE_T1},       {175, 2, mc.MACROPHYTE_TEMPERATURE_T2},
                       {175, 3, mc.MACROPHYTE_TEMPERATURE_T3},       {175, 4, mc.MACROPHYTE_TEMPERATURE_T4},
                       {175, 5, mc.MACROPHYTE_TEMPERATURE_K1},       {175, 6, mc.MACROPHYTE_TEMPERATURE_K2},
                       {175, 7, mc.MACROPHYTE_TEMPERATURE_K3},       {175, 8, mc.MACROPHYTE_TEMPERATURE_K4},
                       {176, 1, mc.MACROPHYTE_P_FRACTION},           {176, 2, mc.MACROPHYTE_N_FRACTION},
                       {176, 3, mc.MACROPHYTE_C_FRACTION}});

  // #177-#200.
  expect_real_columns({{177, 1, k.LDOM_DECAY_RATE},
                       {177, 2, k.RDOM_DECAY_RATE},
                       {177, 3, k.LDOM_TO_RDOM_RATE},
                       {178, 1, k.LPOM_DECAY_RATE},
                       {178, 2, k.RPOM_DECAY_RATE},
                       {178, 3, k.LPOM_TO_RPOM_RATE},
                       {178, 4, k.POM_SETTLING_VELOCITY},
                       {179, 1, k.ORGANIC_MATTER_P_FRACTION},
                       {179, 2, k.ORGANIC_MATTER_N_FRACTION},
                       {179, 3, k.ORGANIC_MATTER_C_FRACTION},
                       {179, 4, k.ORGANIC_MATTER_SI_FRACTION},
                       {180, 1, k.ORGANIC_MATTER_TEMPERATURE_T1},
                       {180, 2, k.ORGANIC_MATTER_TEMPERATURE_T2},
                       {180, 3, k.ORGANIC_MATTER_TEMPERATURE_K1},
                       {180, 4, k.ORGANIC_MATTER_TEMPERATURE_K2},
                       {181, 1, k.CBOD_DECAY_COEFFICIENT},
                       {181, 2, k.CBOD_TEMPERATURE_COEFFICIENT},
                       {181, 3, k.CBOD_OXYGEN_RATIO},
                       {181, 4, k.CBOD_SETTLING_VELOCITY},
                       {182, 1, k.CBOD_P_FRACTION},
                       {182, 2, k.CBOD_N_FRACTION},
                       {182, 3, k.CBOD_C_FRACTION},
                       {183, 1, k.PO4_SEDIMENT_RELEASE_FRACTION},
                       {183, 2, k.PO4_PARTITION_COEFFICIENT},
                       {184, 1, k.NH4_SEDIMENT_RELEASE_FRACTION},
                       {184, 2, k.NH4_DECAY_RATE},
                       {185, 1, k.NITRIFICATION_TEMPERATURE_T1},
                       {185, 2, k.NITRIFICATION_TEMPERATURE_T2},
                       {185, 3, k.NITRIFICATION_TEMPERATURE_K1},
                       {185, 4, k.NITRIFICATION_TEMPERATURE_K2},
                       {186, 1, k.NO3_DECAY_RATE},
                       {186, 2, k.NO3_SEDIMENT_UPTAKE_RATE},
                       {186, 3, k.NO3_SEDIMENT_FRACTION},
                       {187, 1, k.DENITRIFICATION_TEMPERATURE_T1},
                       {187, 2, k.DENITRIFICATION_TEMPERATURE_T2},
                       {187, 3, k.DENITRIFICATION_TEMPERATURE_K1},
                       {187, 4, k.DENITRIFICATION_TEMPERATURE_K2},
                       {188, 1, k.DSI_SEDIMENT_RELEASE_FRACTION},
                       {188, 2, k.PBSI_SETTLING_VELOCITY},
                       {188, 3, k.PBSI_DECAY_RATE},
                       {188, 4, k.DSI_PARTITION_COEFFICIENT},
                       {189, 1, k.FE_SEDIMENT_RELEASE_FRACTION},
                       {189, 2, k.FE_SETTLING_VELOCITY},
                       {190, 1, k.TIC_SEDIMENT_RELEASE_FRACTION},
                       {191, 1, k.NITRIFICATION_OXYGEN_RATIO},
                       {191, 2, k.ORGANIC_MATTER_OXYGEN_RATIO},
                       {192, 1, k.ALGAE_OXYGEN_RESPIRATION_RATIO},
                       {192, 2, k.ALGAE_OXYGEN_PRODUCTION_RATIO},
                       {193, 1, k.EPIPHYTON_OXYGEN_RESPIRATION_RATIO},
                       {193, 2, k.EPIPHYTON_OXYGEN_PRODUCTION_RATIO},
                       {194, 1, z.ZOOPLANKTON_OXYGEN_RATIO},
                       {195, 1, mc.MACROPHYTE_OXYGEN_RESPIRATION_RATIO},
                       {195, 2, mc.MACROPHYTE_OXYGEN_PRODUCTION_RATIO},
                       {197, 3, k.INITIAL_SEDIMENT},
                       {197, 4, k.SEDIMENT_DECAY_RATE},
                       {197, 5, k.SEDIMENT_DOWNSLOPE_TRANSFER_RATE},
                       {197, 6, k.SOD_MULTIPLIER},
                       {197, 7, k.INITIAL_SEDIMENT_MULTIPLIER},
                       {197, 8, k.SEDIMENT_BURIAL_RATE},
                       {198, 1, k.SEDIMENT_TEMPERATURE_T1},
                       {198, 2, k.SEDIMENT_TEMPERATURE_T2},
                       {198, 3, k.SEDIMENT_TEMPERATURE_K1},
                       {198, 4, k.SEDIMENT_TEMPERATURE_K2}});
  // A single value for the whole model, so it is coded as item 1, field 1.
  EXPECT_EQ(k.OXYGEN_HALF_SATURATION, code(196, 1, 1));
  // Cards 197 and 200 mix words, integers and reals on one line. The real fields 3 to 8 of card
  // 197 are in the columns above; the words on either side of them are checked here.
  for (int jw = 1; jw <= nwb; ++jw) {
    EXPECT_TRUE(k.SEDIMENT_COMPARTMENT_WORD(jw) == word_code(197, jw, 1));
    EXPECT_TRUE(k.SEDIMENT_OUTPUT_WORD(jw) == word_code(197, jw, 2));
    EXPECT_TRUE(k.SEDIMENT_DECAY_RATE_UPDATE_SWITCH(jw) == word_code(197, jw, 9));
    EXPECT_TRUE(k.WATER_BODY_TYPE(jw) == word_code(200, jw, 1));
    EXPECT_EQ(k.REAERATION_EQUATION(jw), code(200, jw, 2));
    // Two implied decimals: the 8 digits of the code are hundredths.
    EXPECT_DOUBLE_EQ(k.REAERATION_COEFFICIENT_1(jw), code(200, jw, 3) / 100.0);
    // For water body 2, field 4 the digits 20000204 must arrive as 200002.04. The comparison
    // allows a few units in the last place, because scaling in the reader need not round exactly
    // like this division.
    EXPECT_DOUBLE_EQ(k.REAERATION_COEFFICIENT_2(jw), code(200, jw, 4) / 100.0);
    EXPECT_DOUBLE_EQ(k.REAERATION_COEFFICIENT_3(jw), code(200, jw, 5) / 100.0);
    EXPECT_DOUBLE_EQ(k.REAERATION_COEFFICIENT_4(jw), code(200, jw, 6) / 100.0);
  }
  // One value per segment, with the segment number as the field, so 12 segments carry the list
  // over more than one line.
  expect_list(199, k.SOD_RATE);
  // Guards the list check above against passing on an array with too few segments.
  EXPECT_EQ(k.SOD_RATE.extent(1), g.SEGMENT_COUNT);

  // #201-#237.
  const auto single = [](int card, const Line72& name) { EXPECT_EQ(name.trimmed(), name_code(card, 1)) << card; };
  // These cards hold one name for the whole run, so each is expected as item 1. Names are trimmed
  // first, as the fixed-length line may be padded.
  single(201, n.RESTART_IN_FILE_NAME);
  single(202, n.WITHDRAWAL_FILE_NAME);
  single(203, n.GATE_FILE_NAME);
  single(204, n.WIND_SHELTER_FILE_NAME);
  single(205, n.SHADE_FILE_NAME);
  single(236, n.TIME_SERIES_FILE_NAME);
  single(237, n.IGNORED_FILE_NAME);
  const std::vector<NameCard> name_cards = {
      {206, n.BATHYMETRY_FILE_NAME},
      {207, n.METEOROLOGY_FILE_NAME},
      {208, n.LIGHT_EXTINCTION_FILE_NAME},
      {209, n.VERTICAL_PROFILE_FILE_NAME},
      {210, n.LONGITUDINAL_PROFILE_FILE_NAME},
      {211, n.INFLOW_FILE_NAME},
      {212, n.INFLOW_TEMPERATURE_FILE_NAME},
      {213, n.INFLOW_CONCENTRATION_FILE_NAME},
      {214, n.OUTFLOW_FILE_NAME},
      {215, n.TRIBUTARY_FILE_NAME},
      {216, n.TRIBUTARY_TEMPERATURE_FILE_NAME},
      {217, n.TRIBUTARY_CONCENTRATION_FILE_NAME},
      {218, n.DISTRIBUTED_TRIBUTARY_FILE_NAME},
      {219, n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME},
      {220, n.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME},
      {221, n.PRECIPITATION_FILE_NAME},
      {222, n.PRECIPITATION_TEMPERATURE_FILE_NAME},
      {223, n.PRECIPITATION_CONCENTRATION_FILE_NAME},
      {224, n.UPSTREAM_HEAD_ELEVATION_FILE_NAME},
      {225, n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME},
      {226, n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME},
      {227, n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME},
      {228, n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME},
      {229, n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME},
      {230, n.SNAPSHOT_FILE_NAME},
      {231, n.PROFILE_FILE_NAME},
      {232, n.VECTOR_FILE_NAME},
      {233, n.CONTOUR_FILE_NAME},
      {234, n.SPREADSHEET_FILE_NAME},
      {235, n.FLUX_FILE_NAME},
  };
  // The number of names follows the extent of each array, so a card whose list is empty, such as
  // the tributary files without tributaries, is passed over. Its effect still shows: a line too
  // many or too few would shift the names of the next cards.
  for (const auto& c : name_cards) {
    for (int item = 1; item <= c.names.extent(1); ++item) {
      EXPECT_EQ(c.names(item).trimmed(), name_code(c.card, item)) << c.names.name() << "(" << item << ")";
    }
  }
}

// One set of dimensions with the text that identifies it in a failure message.
struct Configuration {
  const char* what;
  Dimensions dims;
};

// Shorthand that keeps each configuration on one line. All arguments are plain integers, so the
// compiler cannot catch two that are exchanged; follow the parameter order when adding a row.
// Dimensions not named here keep their defaults.
Dimensions dims(int water_bodies, int branches, int segments, int tributaries, int generics, int solids, int algae,
                int epiphyton, int cbod, int macrophytes, int zooplankton) {
  Dimensions d;
  d.water_bodies = water_bodies, d.branches = branches, d.segments = segments, d.tributaries = tributaries;
  d.generics = generics, d.suspended_solids = solids, d.algae = algae, d.epiphyton = epiphyton, d.cbod = cbod;
  d.macrophytes = macrophytes, d.zooplankton = zooplankton;
  return d;
}

// Writes a control file full of codes for each configuration, reads it into a model and checks
// each element. Since a code names its own card, item and field, a failing comparison also tells
// which field landed in the wrong place.
TEST(Cards119To237, EveryFieldLandsInItsElementOverTheLayoutRules) {
  // Each row aims at one layout rule. Ten algal groups overflow a list line, while nine overflow
  // only the eight-value preference rows; two groups of a kind are enough to reach the second card
  // of a table, and 12 water bodies pass the limit of ten for the other card forms.
  const Configuration configurations[] = {
      {"every group count 0, one water body", dims(1, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"10 algal groups: two-line lists", dims(1, 1, 5, 0, 0, 0, 10, 0, 0, 0, 0)},
      {"9 algal groups, 2 zooplankton: eight-value preference rows", dims(1, 2, 8, 1, 0, 0, 9, 0, 0, 0, 2)},
      {"2 epiphyton, macrophyte and zooplankton groups", dims(2, 3, 9, 2, 1, 1, 2, 2, 1, 2, 2)},
      {"12 water bodies: continuation lines, card #123 and #126 forms", dims(12, 14, 12, 3, 2, 2, 3, 2, 2, 2, 1)},
  };
  for (const auto& c : configurations) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    ControlFile control;
    control.dims = c.dims;
    control.cards_119_237.field = sentinel;
    // The model must be new for each configuration. The codes do not depend on the dimensions, so
    // values left from an earlier read would satisfy the checks even if this read had missed them.
    Model m;
    // The sizing uses the same dimensions as the text written next; if they differed, the reader
    // would expect other line counts than the file holds.
    testing::size_model(m, control.dims);
    testing::read_cards_from(m, testing::cards_119_237_text(control));
    expect_every_field_in_place(m);
    // Reading these cards must not close the unit, so the control file is still available to
    // whatever follows.
    EXPECT_FALSE(m.units.is_open(m.global.CONTROL_FILE_UNIT)) << "the control file stays open";
  }
}

}  // namespace
}  // namespace q5
