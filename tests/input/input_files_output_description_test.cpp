/*
 * Checks how the names in "graph.npt" are cut into units, short names and column names, and how
 * the whole file is read into a model. The name tests call the cutting functions directly, without
 * a model. The file tests build the state first, because the written text takes its line counts
 * from the model, then write "graph.npt" and read it back. Each of them starts from a valid
 * description and changes just the part it is about.
 */
#include "input/input_files/output_description.hpp"

#include <gtest/gtest.h>

#include <string>

#include "io/input_error.hpp"
#include "state/constituent_layout.hpp"
#include "input/file_units.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The units piece is what stands after the comma, and the final units can differ from it: "mg/l"
// is turned into "g/m^3" with mass unit "g", while "C" or "-" stays as written and leaves the mass
// unit blank.
TEST(OutputDescriptionNames, ConstituentNamesAreCutIntoShortNamesAndUnits) {
  struct Case {
    const char* name;
    const char* piece;
    const char* units;
    const char* mass;
    const char* short_name;
    std::string column;
  };
  const Case cases[] = {
      {"Temperature, C", "C", "C", "", "Temperature", "Temperature"},
      {"Dissolved oxygen, mg/l", "mg/l", "g/m^3", "g", "Dissolved oxygen", "Dissolved_oxygen"},
      {"Tracer, g/m^3", "g/m^3", "g/m^3", "g", "Tracer", "Tracer"},
      {"Algae count, -", "-", "-", "", "Algae count", "Algae_count"},
      {"Water temperature, deg C", "deg C", "deg C", "", "Water temperature", "Water_temperature"},
      // No blank after the comma: the first character of the units is lost.
      {"Temp,deg C", "eg C", "eg C", "", "Temp", "Temp"},
      // Units longer than six characters are cut.
      {"Bacteria, col/100ml", "col/10", "col/10", "", "Bacteria", "Bacteria"},
      // A short name longer than 19 is cut; a blank of the full name beyond
      // column 19 still becomes "_" in the column name.
      {"Suspended solids group 1, g/m^3", "g/m^3", "g/m^3", "g", "Suspended solids gr",
       "Suspended_solids_gr   _"},
      // No comma: the short name is columns 1-40 and every blank up to
      // column 39 becomes "_".
      {"No comma name", "", "", "", "No comma name", "No_comma_name" + std::string(26, '_')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = cut_constituent_name(Text<43>(c.name));
    EXPECT_EQ(parts.piece.trimmed(), c.piece);
    EXPECT_EQ(parts.units.trimmed(), c.units);
    // Compared with its padding, unlike the trimmed texts around it, so an absent mass unit must
    // be four blanks.
    EXPECT_EQ(parts.mass_units.view(), Text<4>(c.mass).view());
    EXPECT_EQ(parts.short_name.trimmed(), c.short_name);
    EXPECT_EQ(parts.column_name.trimmed(), c.column);
  }
}

// The four-character minimum wins over the comma. In "A b, x" the comma is character 4, so
// stopping before it would leave three characters; the comma is therefore kept and the result is
// "A_b,". "TDG(%)" has no comma and is cut to its first four characters.
TEST(OutputDescriptionNames, DerivedColumnNamesStopBeforeTheCommaWithAtLeastFourCharacters) {
  EXPECT_EQ(derived_column_name("TDG(%)").trimmed(), "TDG(");
  EXPECT_EQ(derived_column_name("Total dissolved solids, g/m^3").trimmed(), "Total_dissolved_solids");
  EXPECT_EQ(derived_column_name("pH, -").view().substr(0, 5), "pH,  ");
  EXPECT_EQ(derived_column_name("A b, x").trimmed(), "A_b,");
}

// A line of "graph.npt": name (1-43), a blank, format (45-53), three numbers
// and a word.
std::string graph_line(const std::string& name, const std::string& format, double multiplier,
                       const std::string& word = "      ON") {
  // resize pads a short name and cuts a long one, so the format starts in column 45 whatever the
  // length of the name.
  std::string line = name;
  line.resize(43, ' ');
  std::string f = format;
  f.resize(9, ' ');
  return line + " " + f + testing::real_field(multiplier, 3) + testing::real_field(2.0, 1) +
         testing::real_field(3.0, 1) + word + "\n";
}

// The defaults make a valid file. The leading blanks in the first two formats matter: they show
// which section is left-adjusted on reading and which is kept as read.
struct GraphFile {
  std::string hydro_format = "  (F8.2) ";
  std::string constituent_format = " (F10.3) ";
  std::string bad_format_at_derived;  // a format for derived line 5
  int derived_lines = 23;
};

// Needs a model that create_state has already filled, since the hydrodynamic and constituent
// sections get one line for each entry the model counts.
std::string graph_text(const Model& m, const GraphFile& f) {
  std::string text = "graph.npt of the test\nheader\nheader\n";
  for (int j = 1; j <= m.global.HYDRO_OUTPUT_COUNT; ++j) {
    // The multiplier equals the line number, so a value stored in the wrong slot shows up: slot 15
    // must hold 15.0.
    text += graph_line("Hydro quantity " + std::to_string(j) + ", m/s", f.hydro_format, j);
  }
  text += "constituents\nheader\n";
  for (int jc = 1; jc <= m.global.CONSTITUENT_COUNT; ++jc) {
    // The first constituent is given in mg/l so that the reading test also sees the units
    // converted to g/m^3.
    text += graph_line(jc == 1 ? "Total dissolved solids, mg/l" : "Constituent " + std::to_string(jc) + ", g/m^3",
                       f.constituent_format, 1.0);
  }
  text += "derived\nheader\n";
  for (int jd = 1; jd <= f.derived_lines; ++jd) {
    const std::string format = jd == 5 && !f.bad_format_at_derived.empty() ? f.bad_format_at_derived : "(F10.4)";
    text += graph_line("Derived " + std::to_string(jd) + ", -", format, 0.5);
  }
  return text;
}

// The counts are set before the layout and the arrays, which are made from them. The one generic
// constituent keeps the gas entry in derived slot 24; without it the derived count drops to 23.
void create_state(Model& m) {
  m.global.WATER_BODY_COUNT = 1;
  m.global.BRANCH_COUNT = 1;
  m.global.SEGMENT_COUNT = 5;
  m.global.LAYER_COUNT = 6;
  m.global.GENERIC_CONSTITUENT_COUNT = 1;
  lay_out_constituents(m);
  create_shared_arrays(m);
  hand_out_water_body_units(m);
}

TEST(OutputDescriptionFile, ReadsEverySectionAndAddsTheGasEntry) {
  testing::TempDir dir;
  Model m;
  create_state(m);
  GraphFile f;
  f.derived_lines = 24;  // a 24th derived line is not read
  testing::write_text_file("graph.npt", graph_text(m, f));
  read_output_description_file(m);
  const auto& n = m.namesc;
  const auto& p = m.prec;
  const auto& g = m.global;
  EXPECT_FALSE(m.units.is_open(g.GRAPH_FILE_UNIT));
  EXPECT_EQ(n.HYDRO_OUTPUT_NAMES(15).trimmed(), "Hydro quantity 15, m/s");
  EXPECT_EQ(n.HYDRO_OUTPUT_MULTIPLIERS(15), 15.0);
  EXPECT_EQ(n.HYDRO_GRAPH_SECOND_VALUE(3), 2.0);
  EXPECT_EQ(n.HYDRO_GRAPH_THIRD_VALUE(3), 3.0);
  EXPECT_TRUE(n.HYDRO_PLOT_WORD(3) == "      ON");
  // Hydrodynamic formats are left-adjusted; the others stay as read.
  EXPECT_EQ(p.HYDRO_OUTPUT_FORMATS(1).view(), "(F8.2)   ");
  EXPECT_EQ(p.CONSTITUENT_OUTPUT_FORMATS(1).view(), " (F10.3) ");
  EXPECT_EQ(p.DERIVED_OUTPUT_FORMATS(23).view(), "(F10.4)  ");
  EXPECT_EQ(n.DERIVED_OUTPUT_MULTIPLIERS(23), 0.5);
  // The cut texts of the constituents.
  EXPECT_EQ(n.CONSTITUENT_UNITS(1).view(), "g/m^3 ");
  EXPECT_EQ(n.CONSTITUENT_MASS_UNITS(1).view(), "g   ");
  EXPECT_EQ(n.CONSTITUENT_SHORT_NAMES(1).trimmed(), "Total dissolved sol");
  EXPECT_EQ(n.CONSTITUENT_COLUMN_NAMES(2).trimmed(), "Constituent_2");
  // The last constituent is checked as well, because a section read one line short or long would
  // shift its name.
  const int last = g.CONSTITUENT_COUNT;
  EXPECT_EQ(n.CONSTITUENT_NAMES(last).trimmed(), "Constituent " + std::to_string(last) + ", g/m^3");
  // The built-in total-dissolved-gas entry, slot 24.
  ASSERT_EQ(g.DERIVED_CONSTITUENT_COUNT, 24);
  EXPECT_EQ(n.DERIVED_CONSTITUENT_NAMES(24).trimmed(), "TDG(%)");
  EXPECT_EQ(p.DERIVED_OUTPUT_FORMATS(24).view(), " (F10.3) ");
  EXPECT_EQ(n.DERIVED_OUTPUT_MULTIPLIERS(24), 1.0);
  EXPECT_EQ(n.DERIVED_GRAPH_SECOND_VALUE(24), 0.0);
  EXPECT_TRUE(n.DERIVED_PLOT_WORD(24).blank());
  EXPECT_EQ(n.DERIVED_COLUMN_NAMES(24).trimmed(), "TDG(");
  EXPECT_EQ(n.DERIVED_COLUMN_NAMES(1).trimmed(), "Derived_1");
}

// The four formats lack the closing parenthesis, use an unknown edit letter, lack both
// parentheses, or are blank. The blank one is nine spaces rather than an empty string, which
// graph_text would take as "no bad format".
TEST(OutputDescriptionFile, AFormatTheWritersCannotUseIsRefusedWithItsLine) {
  for (const char* bad : {"(F10.3", "(Q8.2)", "F8.2", "         "}) {
    SCOPED_TRACE(bad);
    testing::TempDir dir;
    Model m;
    create_state(m);
    GraphFile f;
    f.bad_format_at_derived = bad;
    testing::write_text_file("graph.npt", graph_text(m, f));
    const int line = 3 + 15 + 2 + m.global.CONSTITUENT_COUNT + 2 + 5;
    try {
      read_output_description_file(m);
      ADD_FAILURE() << "no input error";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "graph.npt");
      EXPECT_EQ(e.info().line, line);
      EXPECT_EQ(e.info().place, "derived constituent 5");
    }
  }
}

// 22 derived lines are one fewer than the 23 taken from the file; slot 24 is built in and needs no
// line.
TEST(OutputDescriptionFile, AShortFileIsAnInputError) {
  testing::TempDir dir;
  Model m;
  create_state(m);
  GraphFile f;
  f.derived_lines = 22;
  testing::write_text_file("graph.npt", graph_text(m, f));
  EXPECT_THROW(read_output_description_file(m), InputError);
}

}  // namespace
}  // namespace q5
