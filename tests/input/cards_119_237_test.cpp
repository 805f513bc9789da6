// Cards #119-#237: the values that the reader sets or converts itself, the
// refused inputs, and the end of the control file.
#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "support/temp_dir.hpp"
#include "cards_119_237_fixture.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::FieldKind;

// A hook that replaces one field.
testing::FieldHook replace(int card, int item, int field, std::string text) {
  return [=](int c, int i, int f, FieldKind) -> std::optional<std::string> {
    if (c == card && i == item && f == field) return text;
    return std::nullopt;
  };
}

// 1-based number of the line of `text` that holds `needle`.
int line_of(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  int line = 1;
  for (std::size_t n = 0; n < at; ++n) line += text[n] == '\n';
  return line;
}

void read(Model& m, const ControlFile& control) {
  testing::size_model(m, control.dims);
  testing::read_cards_from(m, testing::cards_119_237_text(control));
}

TEST(Cards119To237, FixedNamesAndSwitchesAreSetAndTheFileIsClosed) {
  testing::TempDir dir;
  ControlFile control;
  control.dims.water_bodies = 2, control.dims.branches = 2;
  control.cards_119_237.derived_output = "     OFF";
  Model m;
  read(m, control);
  const auto& n = m.namesc;
  EXPECT_EQ(n.KINETIC_FLUX_SHORT_NAME(121).view(), "CO2GASX ");
  EXPECT_EQ(n.KINETIC_FLUX_SHORT_NAME(122).view(), "DOH2S   ");
  EXPECT_EQ(n.KINETIC_FLUX_SHORT_NAME(134).view(), "SDINFeOO");  // the ninth character does not fit
  EXPECT_EQ(n.KINETIC_FLUX_SHORT_NAME(139).view(), "SEDD2   ");
  EXPECT_TRUE(n.KINETIC_FLUX_SHORT_NAME(100).blank());
  EXPECT_EQ(n.KINETIC_FLUX_SHORT_NAME(73).view(), "KF73    ");
  // Derived constituent 24 is on for every water body whatever the file says.
  EXPECT_EQ(n.DERIVED_CONSTITUENT_LABELS(24).view(), " TDG(%) ");
  EXPECT_EQ(n.DERIVED_CONSTITUENT_LABELS(20).view(), "pH      ");
  EXPECT_EQ(m.logicc.DERIVED_OUTPUT_WORD(24, 2).view(), "      ON");
  EXPECT_EQ(m.logicc.DERIVED_OUTPUT_WORD(20, 2).view(), "     OFF");
  // A few typical coefficients of the default file.
  EXPECT_DOUBLE_EQ(m.kinetic.OXYGEN_HALF_SATURATION, 0.2);
  EXPECT_EQ(m.kinetic.REAERATION_EQUATION(2), 6);
  EXPECT_DOUBLE_EQ(m.macrophytec.MACROPHYTE_TISSUE_DENSITY(1), 70000.0);
  EXPECT_EQ(n.BATHYMETRY_FILE_NAME(2).trimmed(), "bathymetry_2.npt");
  EXPECT_EQ(n.IGNORED_FILE_NAME.trimmed(), "withdrawal.opt");
  EXPECT_FALSE(m.units.is_open(m.global.CONTROL_FILE_UNIT));
}

TEST(Cards119To237, ReaerationCoefficientsCarryTwoImpliedDecimals) {
  struct Case {
    const char* field;
    double value;
  };
  for (const Case c : {Case{"     150", 1.5}, Case{"    1.50", 1.5}, Case{"       2", 0.02}, Case{"   1.5E2", 150.0},
                       Case{"        ", 0.0}, Case{"    -250", -2.5}}) {
    SCOPED_TRACE(c.field);
    testing::TempDir dir;
    ControlFile control;
    control.cards_119_237.field = replace(200, 1, 3, c.field);
    Model m;
    read(m, control);
    EXPECT_DOUBLE_EQ(m.kinetic.REAERATION_COEFFICIENT_1(1), c.value);
    EXPECT_EQ(m.kinetic.REAERATION_COEFFICIENT_2(1), 0.0);
  }
  // Every other real field reads digits without a point as a whole number.
  testing::TempDir dir;
  ControlFile control;
  control.cards_119_237.field = replace(184, 1, 2, "     150");
  Model m;
  read(m, control);
  EXPECT_EQ(m.kinetic.NH4_DECAY_RATE(1), 150.0);
}

TEST(Cards119To237, ZeroOxygenHalfSaturationBecomesOneHundredthOfAGramPerCubicMetre) {
  struct Case {
    const char* field;
    double value;
  };
  for (const Case c : {Case{"        ", 0.01}, Case{"   0.000", 0.01}, Case{"     0.2", 0.2}, Case{"   0.005", 0.005}}) {
    SCOPED_TRACE(c.field);
    testing::TempDir dir;
    ControlFile control;
    control.cards_119_237.field = replace(196, 1, 1, c.field);
    Model m;
    read(m, control);
    EXPECT_DOUBLE_EQ(m.kinetic.OXYGEN_HALF_SATURATION, c.value);
  }
}

TEST(Cards119To237, WordsAndNamesAreKeptAsWritten) {
  testing::TempDir dir;
  ControlFile control;
  control.dims.branches = 3;
  const std::string long_name = std::string(72, 'n') + "CUT";
  control.cards_119_237.field = [&](int card, int item, int field, FieldKind) -> std::optional<std::string> {
    if (card == 120 && item == 1 && field == 1) return "ON      ";  // typed at the left of its field
    if (card == 120 && item == 2 && field == 0) return "FULLNAME";
    if (card == 206) return "  lake.npt      ";
    if (card == 213 && item == 3) return long_name;
    return std::nullopt;
  };
  Model m;
  read(m, control);
  const auto& n = m.namesc;
  EXPECT_FALSE(n.CONSTITUENT_SWITCH(1) == "      ON");
  EXPECT_EQ(n.CONSTITUENT_SWITCH(1).view(), "ON      ");
  EXPECT_EQ(n.CONSTITUENT_CONTROL_NAME(2).view(), "FULLNAME");
  // Leading blanks belong to the name, trailing blanks do not.
  EXPECT_EQ(n.BATHYMETRY_FILE_NAME(1).trimmed(), "  lake.npt");
  EXPECT_EQ(n.INFLOW_CONCENTRATION_FILE_NAME(3).view(), std::string(72, 'n'));  // cut at column 80
  EXPECT_EQ(n.INFLOW_CONCENTRATION_FILE_NAME(2).trimmed(), "inflow_concentration_branch_2.npt");
}

TEST(Cards119To237, UpdateIntervalBelowOneStepIsRefused) {
  for (const int interval : {0, -3}) {
    testing::TempDir dir;
    ControlFile control;
    control.cards_119_237.wq_update_interval = interval;
    Model m;
    try {
      read(m, control);
      FAIL() << "an update interval of " << interval << " was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_con.npt");
      EXPECT_EQ(e.info().line, 3);
      EXPECT_EQ(e.info().place, "card #119");
      EXPECT_NE(e.info().field.find("WQ_UPDATE_INTERVAL"), std::string::npos) << e.what();
      EXPECT_EQ(e.info().found, std::to_string(interval));
    }
  }
}

// A rate-multiplier limb with equal temperatures or a multiplier of 0 or 1
// would make every rate it scales infinite or NaN: with water quality on the
// card is refused; with it off the curves are never used and pass.
TEST(Cards119To237, RateMultiplierCurvesThatCannotBeFiniteAreRefused) {
  struct Case {
    int card, item, field;
    const char* text;
    const char* item_named;
  };
  const Case cases[] = {
      {146, 2, 5, "     0.0", "rising limb of algal group 2"},        // K1 = 0
      {146, 1, 8, "     1.0", "falling limb of algal group 1"},       // K4 = 1
      {185, 1, 2, "     5.0", "rate multiplier curve of water body 1"},  // T2 = T1 of nitrification
      {198, 1, 6, "     2.0", ""},  // a field past the curve: nothing to refuse
  };
  for (const Case& c : cases) {
    for (const bool quality_on : {true, false}) {
      testing::TempDir dir;
      ControlFile control;
      control.dims.algae = 2;
      control.cards_119_237.constituents = quality_on ? "      ON" : "     OFF";
      control.cards_119_237.field = [c](int card, int item, int field, auto) -> std::optional<std::string> {
        if (card == 185 && field == 1 && c.card == 185) return std::string("     5.0");
        if (card == c.card && item == c.item && field == c.field) return std::string(c.text);
        return std::nullopt;
      };
      Model m;
      const bool refused_expected = quality_on && *c.item_named != '\0';
      try {
        read(m, control);
        EXPECT_FALSE(refused_expected) << "card #" << c.card << " was accepted";
      } catch (const InputError& e) {
        EXPECT_TRUE(refused_expected) << e.what();
        EXPECT_EQ(e.info().place, "card #" + std::to_string(c.card));
        EXPECT_EQ(e.info().field, c.item_named) << e.what();
      }
    }
  }
}

// A negative temperature coefficient of a generic constituent would raise a
// negative number to a real power: refused with water quality on, naming the
// constituent; 0 (no correction) is accepted.
TEST(Cards119To237, NegativeGenericTemperatureCoefficientIsRefused) {
  for (const char* text : {"   -1.02", "     0.0"}) {
    testing::TempDir dir;
    ControlFile control;
    control.dims.generics = 2;
    control.cards_119_237.constituents = "      ON";
    control.cards_119_237.field = replace(143, 2, 1, text);
    Model m;
    const bool refused_expected = text[3] == '-';
    try {
      read(m, control);
      EXPECT_FALSE(refused_expected) << text << " was accepted";
      EXPECT_EQ(m.kinetic.GENERIC_TEMPERATURE_COEFFICIENT(2), 0.0);
    } catch (const InputError& e) {
      EXPECT_TRUE(refused_expected) << e.what();
      EXPECT_EQ(e.info().place, "card #143");
      EXPECT_EQ(e.info().field, "temperature coefficient of generic constituent 2 (columns 9-16)");
      EXPECT_EQ(e.info().found, "'   -1.02'");
    }
  }
}

// Plants that grow anywhere turn every group's biomass into plant volume and
// frontal area: a tissue density or area-to-biomass ratio of 0 or less is
// refused for every group then, and accepted while no group grows.
TEST(Cards119To237, MacrophyteDivisorsOfZeroOrLessAreRefusedOnlyOncePlantsGrow) {
  struct Case {
    int field;
    const char* text;
    bool plants_grow;
    const char* expected_field;  // empty when accepted
  };
  const Case cases[] = {
      {2, "     0.0", true, "field 2 (MACROPHYTE_TISSUE_DENSITY) of macrophyte group 2, columns 17-24"},
      {3, "    -8.0", true, "field 3 (MACROPHYTE_AREA_BIOMASS_RATIO) of macrophyte group 2, columns 25-32"},
      {2, "     0.0", false, ""},
      {3, "     8.0", true, ""},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    ControlFile control;
    control.dims.macrophytes = 2;
    control.cards_119_237.constituents = "      ON";
    const bool grow = c.plants_grow;
    const int field = c.field;
    const std::string text = c.text;
    // Group 1 grows; group 2, which is not simulated, carries the value.
    control.cards_119_237.field = [=](int card, int item, int f, FieldKind) -> std::optional<std::string> {
      if (grow && card == 165 && item == 1 && f == 1) return std::string("      ON");
      if (card == 174 && item == 2 && f == field) return text;
      return std::nullopt;
    };
    Model m;
    try {
      read(m, control);
      EXPECT_STREQ(c.expected_field, "") << c.text << " was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().place, "card #174");
      EXPECT_EQ(e.info().field, c.expected_field) << e.what();
    }
  }
}

// With no epiphyton, zooplankton or macrophyte group, cards #156, #163 and
// #175 still hold one line for the single entry, which no rate uses: left
// blank it is accepted with water quality on. With one group of each the
// same blank curve (equal temperatures, multipliers of 0) is refused.
TEST(Cards119To237, BlankCurveOfAnAbsentGroupIsAcceptedAndOfAPresentOneRefused) {
  struct Case {
    int card;
    const char* item_named;
  };
  for (const Case c : {Case{156, "rising limb of epiphyton group 1"}, Case{163, "rising limb of zooplankton group 1"},
                       Case{175, "rising limb of macrophyte group 1"}}) {
    for (const int groups : {0, 1}) {
      SCOPED_TRACE("card #" + std::to_string(c.card) + ", " + std::to_string(groups) + " group(s)");
      testing::TempDir dir;
      ControlFile control;
      control.dims.epiphyton = control.dims.zooplankton = control.dims.macrophytes = groups;
      control.cards_119_237.constituents = "      ON";
      control.cards_119_237.field = [c](int card, int, int, FieldKind) -> std::optional<std::string> {
        if (card == c.card) return std::string(8, ' ');
        return std::nullopt;
      };
      Model m;
      if (groups == 0) {
        EXPECT_NO_THROW(read(m, control));
        continue;
      }
      try {
        read(m, control);
        ADD_FAILURE() << "a blank curve of an existing group was accepted";
      } catch (const InputError& e) {
        EXPECT_EQ(e.info().place, "card #" + std::to_string(c.card));
        EXPECT_EQ(e.info().field, c.item_named) << e.what();
      }
    }
  }
}

TEST(Cards119To237, IntegerFieldWithAPointOrALetterNamesFileLineAndField) {
  struct Case {
    int card, field;
    const char* text;
    const char* name;
    const char* columns;
  };
  for (const Case c : {Case{147, 7, "     1.5", "ALGAE_AMMONIUM_PREFERENCE_OPTION", "columns 57-64"},
                       Case{155, 3, "      2A", "EPIPHYTON_AMMONIUM_PREFERENCE_OPTION", "columns 25-32"},
                       Case{200, 2, "     6.0", "REAERATION_EQUATION", "columns 17-24"}}) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    ControlFile control;
    control.dims.algae = 2, control.dims.epiphyton = 2, control.dims.water_bodies = 2;
    control.cards_119_237.field = replace(c.card, 2, c.field, c.text);
    const std::string text = testing::cards_119_237_text(control);
    Model m;
    testing::size_model(m, control.dims);
    try {
      testing::read_cards_from(m, text);
      FAIL() << "a malformed integer was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_con.npt");
      EXPECT_EQ(e.info().line, line_of(text, c.text));
      EXPECT_EQ(e.info().place, "card #" + std::to_string(c.card));
      EXPECT_NE(e.info().field.find(c.name), std::string::npos) << e.what();
      EXPECT_NE(e.info().field.find(c.columns), std::string::npos) << e.what();
    }
  }
}

TEST(Cards119To237, FileEndingBeforeTheLastCardIsAnInputError) {
  testing::TempDir dir;
  ControlFile control;
  std::string text = testing::cards_119_237_text(control);
  text.erase(text.rfind("withdrawal.opt"));  // card #237 loses its data line
  text.erase(text.rfind('\n') + 1);
  Model m;
  testing::size_model(m, control.dims);
  try {
    testing::read_cards_from(m, text);
    FAIL() << "a truncated control file was accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "card #237");
    EXPECT_EQ(e.info().found, "the end of the file");
  }
}

TEST(Cards119To237, CrLfLinesAndLinesAfterTheLastCardReadTheSame) {
  ControlFile control;
  control.dims.water_bodies = 3, control.dims.segments = 12, control.dims.algae = 2;
  control.cards_119_237.field = replace(199, 1, 12, "   0.731");
  std::string text = testing::cards_119_237_text(control);
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  crlf += "        these lines follow card #237 and are never read\r\n";
  testing::TempDir dir;
  Model m;
  testing::size_model(m, control.dims);
  testing::read_cards_from(m, crlf);
  EXPECT_DOUBLE_EQ(m.kinetic.SOD_RATE(12), 0.731);
  EXPECT_DOUBLE_EQ(m.kinetic.SOD_RATE(11), 0.5);
  EXPECT_EQ(m.namesc.IGNORED_FILE_NAME.trimmed(), "withdrawal.opt");  // no CR in a name
  EXPECT_EQ(m.kinetic.WATER_BODY_TYPE(3).view(), "    LAKE");
}

}  // namespace
}  // namespace q5
