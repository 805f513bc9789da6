// The sediment component's output files on a grid of three segments, each
// compared with the lines written out by hand from the file layouts: the
// headers and first blocks, the later record groups with their other edits,
// the repeated header of the bottom-layer file, each bed switch alone, the
// organic-group file, and the single byte 0xB3 in the gas headers.
#include "sediment/tesk_output.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sediment/tesk_arrays.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Runs the sediment output routines on a small model and compares whole files, character by
// character, with text written out by hand. Each test sets its output switches, lets
// TESK_OPEN_OUTPUT_FILES write the titles and first blocks, changes the state, and then calls the
// bed or diagenesis writer for the later records. Reading goes through file(), which closes the
// model's units first, so it belongs after the last write of a model. The files land in the
// working directory under fixed names, which is why a test that swaps in a second model must
// reckon with what the first one left. The model is declared after the temporary directory and so
// is destroyed before it.
class TeskOutput : public ::testing::Test {
 protected:
  // Some tests call this a second time by hand after replacing m, so it sets everything a fresh
  // Model needs and relies on nothing from an earlier run.
  void SetUp() override {
    auto& g = m->global;
    auto& t = m->teskvars;
    // The counts go in before the create calls below, which get nothing but the model to work
    // from.
    g.SEGMENT_COUNT = 3;
    g.LAYER_COUNT = 14;
    g.BRANCH_COUNT = 1;
    g.JDAY = 121.5;
    // Three different bottom layers, so that a swapped or repeated column shows in the "    5    9
    // 12" row.
    m->geomc.KB.create(3);
    m->geomc.KB(1) = 5;
    m->geomc.KB(2) = 9;
    m->geomc.KB(3) = 12;
    t.TESK_ACTIVE = true;
    // Thickness and porosity reach the first blocks without further assignment: 0.19 prints as
    // 0.19000 and the fraction 0.45 as 45.00000 percent.
    t.INITIAL_SEDIMENT_LAYER_THICKNESS = 0.19;
    t.INITIAL_BED_POROSITY = 0.45;
    t.BUBBLE_GROUP_COUNT = 2;
    t.ORGANIC_GROUP_COUNT = 1;
    create_bed_model_state(*m);
    create_diagenesis_state(*m);
    t.ORGANIC_GROUP_NAME.create(1);
    t.ORGANIC_GROUP_NAME(1) = "LAB";
  }
  std::string file(const char* name) {
    // Closing flushes what is still buffered; read earlier, the file could lack its last records.
    // Further calls in the same test simply read another file.
    m->units.close_all();
    return testing::read_text_file(name);
  }
  // The later state: a thinner bed at segment 3, a sunk bed at segment 2.
  void settle() {
    auto& t = m->teskvars;
    m->global.JDAY = 122.25;
    // Each value changes one segment only, so the rows show which array feeds which block: this
    // one appears under "Bed elevation(m)", the bed change under "Bed elevation layer(m)".
    t.SEDIMENT_LAYER_THICKNESS(3) = 0.1234;
    t.BOTTOM_LAYER_BED_CHANGE(2) = -0.05;
    t.BED_POROSITY(1) = 0.4;
    // The totals cover the exponent form with its mantissa below one: 1250 prints as 0.125000E+04,
    // 0.5 as 0.500000E+00 and -3 as -0.300000E+01.
    t.TOTAL_SEDIMENT_VOLUME = 1250.0;
    t.TOTAL_PORE_WATER_VOLUME = 0.5;
    t.TOTAL_PORE_WATER_REMOVED = -3.0;
  }
  testing::TempDir dir;
  std::unique_ptr<Model> m = std::make_unique<Model>();
};

TEST_F(TeskOutput, TheBedFileHasItsHeaderFirstBlocksAndLaterGroups) {
  auto& t = m->teskvars;
  t.BED_ELEVATION_OUTPUT_ON = true;
  t.BED_POROSITY_OUTPUT_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  // The state changes between opening and writing, so the first blocks must keep day 121.50 and
  // the starting values while the later group shows the new ones.
  settle();
  TESK_WRITE_BED_OUTPUT(*m);
  // The two groups differ in their edits. First blocks print values with five decimals, later ones
  // with four. The later elevation blocks print the day with six decimals in a field of 14, but
  // the later porosity block keeps two decimals in a field of 8.
  EXPECT_EQ(file("TESKOutput.opt"),
            "$The file contains following output:\n"
            "$Bed elevation (m)\n"
            "$Bed porosity (%)\n"
            "Bed elevation(m)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "   0.19000   0.19000   0.19000\n"
            "Bed elevation layer(m)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "   0.00000   0.00000   0.00000\n"
            "Bed porosity (%)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "  45.00000  45.00000  45.00000\n"
            "Total Volume of Sediments =   0.000000E+00 m3\n"
            "Total Porewater Volume =   0.000000E+00 m3\n"
            "Total Porewater Removed =   0.000000E+00 m3\n"
            "Bed elevation(m)\n"
            "JDAY =     122.250000\n"
            "         1         2         3\n"
            "    0.1900    0.1900    0.1234\n"
            "Bed elevation layer(m)\n"
            "JDAY =     122.250000\n"
            "         1         2         3\n"
            "    0.0000   -0.0500    0.0000\n"
            "Bed porosity (%)\n"
            "JDAY =   122.25\n"
            "         1         2         3\n"
            "   40.0000   45.0000   45.0000\n"
            "Total Volume of Sediments =   0.125000E+04 m3\n"
            "Total Porewater Volume =   0.500000E+00 m3\n"
            "Total Porewater Removed =  -0.300000E+01 m3\n");
}

TEST_F(TeskOutput, EachBedSwitchAloneShapesTheBedFile) {
  auto& t = m->teskvars;
  // With porosity alone the three volume totals still follow its block; the elevation-only file
  // further down ends without them, so they belong to the porosity switch.
  t.BED_POROSITY_OUTPUT_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  settle();
  TESK_WRITE_BED_OUTPUT(*m);
  EXPECT_EQ(file("TESKOutput.opt"),
            "$The file contains following output:\n"
            "$Bed porosity (%)\n"
            "Bed porosity (%)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "  45.00000  45.00000  45.00000\n"
            "Total Volume of Sediments =   0.000000E+00 m3\n"
            "Total Porewater Volume =   0.000000E+00 m3\n"
            "Total Porewater Removed =   0.000000E+00 m3\n"
            "Bed porosity (%)\n"
            "JDAY =   122.25\n"
            "         1         2         3\n"
            "   40.0000   45.0000   45.0000\n"
            "Total Volume of Sediments =   0.125000E+04 m3\n"
            "Total Porewater Volume =   0.500000E+00 m3\n"
            "Total Porewater Removed =  -0.300000E+01 m3\n");

  // Removed so that the text read next can only come from the second model.
  std::filesystem::remove("TESKOutput.opt");
  m = std::make_unique<Model>();
  SetUp();
  m->teskvars.BED_ELEVATION_OUTPUT_ON = true;
  // No writer is called here, so the file holds the first blocks alone.
  TESK_OPEN_OUTPUT_FILES(*m);
  EXPECT_EQ(file("TESKOutput.opt"),
            "$The file contains following output:\n"
            "$Bed elevation (m)\n"
            "Bed elevation(m)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "   0.19000   0.19000   0.19000\n"
            "Bed elevation layer(m)\n"
            "JDAY =   121.50\n"
            "         1         2         3\n"
            "   0.00000   0.00000   0.00000\n");

  // both off: no bed file, the bottom-layer file all the same
  std::filesystem::remove("TESKOutput.opt");
  m = std::make_unique<Model>();
  SetUp();
  TESK_OPEN_OUTPUT_FILES(*m);
  TESK_WRITE_BED_OUTPUT(*m);
  m->units.close_all();
  // The file of the previous model was removed above, so its absence now shows that neither
  // opening nor writing creates it with both switches off.
  EXPECT_FALSE(std::filesystem::exists("TESKOutput.opt"));
  EXPECT_EQ(file("TESKBottomLayer.opt"), "    1    2    3\nBottom Layer (KB)\nJDAY =   121.50\n    5    9   12\n");
}

TEST_F(TeskOutput, TheBottomLayerHeaderRepeatsOnTheEleventhCall) {
  TESK_OPEN_OUTPUT_FILES(*m);
  const std::string group = "Bottom Layer (KB)\nJDAY =   121.50\n";
  const std::string kb = "    5    9   12\n";
  // The repeated header falls inside a group, between the day line and the row of layers, not
  // ahead of the group.
  const std::string header = std::string(80, '_') + "\n    1    2    3\n";
  std::string expected = "    1    2    3\n";
  // Twenty-two calls take the counter round twice, which shows that the repeat recurs and that the
  // count restarts from zero.
  for (int call = 1; call <= 22; ++call) {
    TESK_WRITE_BED_OUTPUT(*m);
    expected += group + (call == 11 || call == 22 ? header : "") + kb;
    // The counter reads 10 after call 10, 0 after call 11 and 1 after call 12.
    EXPECT_EQ(m->teskvars.BOTTOM_LAYER_OUTPUT_COUNTER, call % 11) << call;
  }
  EXPECT_EQ(file("TESKBottomLayer.opt"), expected);
}

TEST_F(TeskOutput, TheDiagenesisFilesHoldTheirBlocksAndTimeSeriesRows) {
  auto& t = m->teskvars;
  t.DIAGENESIS_OUTPUT_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  settle();
  // The slots get distinct values, so a file that picks the wrong slot cannot match.
  for (Int i = 1; i <= 3; ++i) {
    t.DIAGENESIS_STATE(i, 25) = 10.0 * i;     // SO4
    t.DIAGENESIS_STATE(i, 26) = 1.25 * i;     // SOD
    t.DIAGENESIS_STATE(i, 27) = 0.5;          // CSOD
    t.DIAGENESIS_STATE(i, 28) = 0.75;         // NSOD
    t.DIAGENESIS_STATE(i, 29) = 1234.56;      // POC
    t.DIAGENESIS_STATE(i, 30) = 12.345;       // PON
    // The nearest double to 1.2345 lies just below it and prints as 1.234, while the one to 12.345
    // lies just above and prints as 12.35.
    t.DIAGENESIS_STATE(i, 47) = 1.2345;       // POP
    t.AEROBIC_LAYER_DEPTH(i) = 0.002;
  }
  TESK_WRITE_DIAGENESIS_OUTPUT(*m);
  const std::string segments = "         1         2         3\n";
  EXPECT_EQ(file("SOD.opt"), " SOD (gO2/m2/d)\n    JDAY         1         2         3\n"
                             "  122.25    1.2500    2.5000    3.7500\n");
  EXPECT_EQ(file("POC_Sediments.opt"), " POC (mg/l)\n    JDAY         1         2         3\n"
                                       "  122.25    1234.6    1234.6    1234.6\n");
  EXPECT_EQ(file("PON_Sediments.opt"), " PON (mg/l)\n    JDAY         1         2         3\n"
                                       "  122.25     12.35     12.35     12.35\n");
  EXPECT_EQ(file("POP_Sediments.opt"), " POP (mg/l)\n    JDAY         1         2         3\n"
                                       "  122.25     1.234     1.234     1.234\n");
  // The dissolved gas was never set, yet its file still gets a dated row of zeros.
  EXPECT_EQ(file("CH4_Sediments.opt"), " Dissolved CH4 (mg/l)\n    JDAY         1         2         3\n"
                                       "  122.25      0.00      0.00      0.00\n");
  // Three quantities share this file, and each brings its own day and segment lines.
  EXPECT_EQ(file("TESKDiagenesisSOD.opt"),
            "JDAY =   122.25\n" + segments + "SOD (gO2/m2/d)\n    1.2500    2.5000    3.7500\n"
            "JDAY =   122.25\n" + segments + "CSOD (gO2/m2/d)\n    0.5000    0.5000    0.5000\n"
            "JDAY =   122.25\n" + segments + "NSOD (gO2/m2/d)\n    0.7500    0.7500    0.7500\n");
  // The same 1234.56 that prints as 1234.6 in the time series has four decimals here and fills its
  // field of ten but for one blank.
  EXPECT_EQ(file("TESKDiagenesisConstituent.opt"),
            "JDAY =   122.25\n" + segments + "POC (mg/l)\n 1234.5600 1234.5600 1234.5600\n"
            "JDAY =   122.25\n" + segments + "PON (mg/l)\n   12.3450   12.3450   12.3450\n"
            "JDAY =   122.25\n" + segments + "SO4 (mg/l)\n   10.0000   20.0000   30.0000\n");
  EXPECT_EQ(file("TESKDiagenesisAerobicLayer.opt"),
            "JDAY =   122.25\n" + segments + "H1 (m)\n    0.0020    0.0020    0.0020\n");
  // no organic groups asked for: no organic-group file
  EXPECT_FALSE(std::filesystem::exists("TESKGenBOD.opt"));
}

TEST_F(TeskOutput, TheGasFilesCarryTheByteB3AndTheCrackRow) {
  auto& t = m->teskvars;
  t.DIAGENESIS_OUTPUT_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  // Stored in metres and printed in millimetres: 0.0025 becomes 2.5000.
  t.SEDIMENT_BUBBLE_RADIUS(2) = 0.0025;
  t.SEDIMENT_BUBBLE_CG(1) = 12.34;
  t.SEDIMENT_CRACK_OPEN(2) = true;
  // The gas index comes first here and the segment second; the release rate two lines below takes
  // the segment first. Gases count as H2S 1, CH4 2, NH3 3, CO2 4.
  t.SEDIMENT_GAS_CONTENT(2, 3) = 1.5;      // CH4 at segment 3
  t.SEDIMENT_GAS_PHASE_SHARE(1, 1) = 0.25;  // H2S at segment 1
  t.BUBBLE_GAS_RELEASE_RATE(3, 4) = 0.125;  // CO2 at segment 3
  TESK_WRITE_DIAGENESIS_OUTPUT(*m);
  const std::string segments = "         1         2         3\n";
  const std::string zeros = "     0.000     0.000     0.000\n";
  // The closing parenthesis ends the hex escape; a following hex digit would be read as part of
  // it.
  EXPECT_EQ(file("TESKBubbles.opt"), "TESK Sediment Bubbles Output\n"
                                     "************************  JDAY =   121.50\n" + segments +
                                     "Radius (mm)\n    0.0000    2.5000    0.0000\n"
                                     "Cg (gm/m\xB3)\n      12.3       0.0       0.0\n"
                                     "C0 (gm/m\xB3)\n       0.0       0.0       0.0\n"
                                     "Ct (gm/m\xB3)\n       0.0       0.0       0.0\n"
                                     "Crack Open\n        NO       YES        NO\n");
  EXPECT_EQ(file("TESKSedimentGas.opt"), "TESK Sediment Bubbles Gas Output\n"
                                         "Gas concentration (gm/m\xB3) at JDAY =   121.50\n" + segments +
                                         "H2S Concentration (gm/m\xB3)\n" + zeros +
                                         "CH4  Concentration (gm/m\xB3)\n     0.000     0.000     1.500\n"
                                         "NH3  Concentration (gm/m\xB3)\n" + zeros +
                                         "CO2  Concentration (gm/m\xB3)\n" + zeros);
  // Unlike the other gas files, this one has neither a day line nor a segment line. Its 0.250 also
  // appears, with two decimals, in the H2S time series.
  EXPECT_EQ(file("TESKSedDissGas.opt"), "TESK Sediment Dissolved Gas Output\n"
                                        "H2S Concentration (gm/m\xB3)\n     0.250     0.000     0.000\n"
                                        "CH4  Concentration (gm/m\xB3)\n" + zeros +
                                        "NH3  Concentration (gm/m\xB3)\n" + zeros +
                                        "CO2  Concentration (gm/m\xB3)\n" + zeros);
  EXPECT_EQ(file("H2S_Sediments.opt"), " Dissolved H2S (mg/l)\n    JDAY         1         2         3\n"
                                       "  121.50      0.25      0.00      0.00\n");
  EXPECT_EQ(file("TESKBubblesAtmosphereRelease.opt"), "TESK Bubbles Release to Atmosphere Output\n"
                                                      "Gas Release to Atmosphere at JDAY =   121.50\n" + segments +
                                                      "H2S Release(gm/s)\n" + zeros + "CH4 Release (gm/s)\n" + zeros +
                                                      "NH3 Release (gm/s)\n" + zeros +
                                                      "CO2 Release (gm/s)\n     0.000     0.000     0.125\n");
  // The units are already closed by the file() calls above, so a plain read sees the complete
  // text.
  const std::string bubbles = testing::read_text_file("TESKBubbles.opt");
  EXPECT_EQ(bubbles.find("\xC2\xB3"), std::string::npos);  // never the two bytes of UTF-8
}

TEST_F(TeskOutput, WithoutTheDiagenesisOutputTheBubbleFilesHoldTheirTitlesAlone) {
  // Opening writes these four titles whatever the switch says; the writer then adds nothing to
  // them.
  TESK_OPEN_OUTPUT_FILES(*m);
  TESK_WRITE_DIAGENESIS_OUTPUT(*m);
  EXPECT_EQ(file("TESKBubbles.opt"), "TESK Sediment Bubbles Output\n");
  EXPECT_EQ(file("TESKSedimentGas.opt"), "TESK Sediment Bubbles Gas Output\n");
  EXPECT_EQ(file("TESKBubblesAtmosphereRelease.opt"), "TESK Bubbles Release to Atmosphere Output\n");
  EXPECT_EQ(file("TESKSedDissGas.opt"), "TESK Sediment Dissolved Gas Output\n");
  // One name from each kind of switched file stands for the rest: these are not even created.
  for (const char* name : {"SOD.opt", "TESKDiagenesisSOD.opt", "CH4_Sediments.opt", "TESKGenBOD.opt"}) {
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

TEST_F(TeskOutput, TheOrganicGroupFileListsBothLayersOfEveryGroup) {
  auto& t = m->teskvars;
  // The diagenesis switch stays off, so this file depends on its own switch although the same
  // routine writes it.
  t.SEDIMENT_ORGANIC_GROUPS_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  // Indices are group, segment, layer, with layer 1 aerobic and 2 anaerobic: 3.5 lands in the
  // aerobic row at segment 2, 7.25 in the anaerobic row at segment 3.
  t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(1, 2, 1) = 3.5;
  t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(1, 3, 2) = 7.25;
  TESK_WRITE_DIAGENESIS_OUTPUT(*m);
  // The group name is padded to six characters, so "LAB" carries three trailing blanks.
  EXPECT_EQ(file("TESKGenBOD.opt"), "##################### JDAY =   121.50 #####################\n"
                                    "         1         2         3\n"
                                    "Aerobic Layer\nLAB   \n    0.0000    3.5000    0.0000\n"
                                    "Anaerobic Layer\nLAB   \n    0.0000    0.0000    7.2500\n");
  // without groups: the number-sign line, the segments and the two layer titles
  m = std::make_unique<Model>();
  SetUp();
  // Set after SetUp, so the arrays exist for one group but none is listed. The old file is still
  // on disk, and the exact comparison also requires opening to replace its text.
  m->teskvars.ORGANIC_GROUP_COUNT = 0;
  m->teskvars.SEDIMENT_ORGANIC_GROUPS_ON = true;
  TESK_OPEN_OUTPUT_FILES(*m);
  TESK_WRITE_DIAGENESIS_OUTPUT(*m);
  EXPECT_EQ(file("TESKGenBOD.opt"), "##################### JDAY =   121.50 #####################\n"
                                    "         1         2         3\nAerobic Layer\nAnaerobic Layer\n");
}

// In a run whose diagenesis never runs the first output call opens the
// files, clearing the bed flags as the diagenesis' first call would.
TEST_F(TeskOutput, TheFirstOutputCallOpensFilesThatAreNotOpenYet) {
  auto& t = m->teskvars;
  t.BED_ELEVATION_OUTPUT_ON = true;
  // Both flags are raised beforehand, since a cleared flag proves something only if it was set.
  t.BED_LAYER_ADDED(2) = true;
  t.BED_MAXIMUM_COMPACTION(3) = true;
  TESK_WRITE_BED_OUTPUT(*m);
  EXPECT_FALSE(t.BED_LAYER_ADDED(2));
  EXPECT_FALSE(t.BED_MAXIMUM_COMPACTION(3));
  EXPECT_EQ(file("TESKBottomLayer.opt"), "    1    2    3\nBottom Layer (KB)\nJDAY =   121.50\n    5    9   12\n");
  const std::string bed = testing::read_text_file("TESKOutput.opt");
  // A reverse search from position 0 can match only at the start of the text, so this checks a
  // prefix.
  EXPECT_EQ(bed.rfind("$The file contains following output:\n$Bed elevation (m)\nBed elevation(m)\nJDAY =   121.50\n", 0),
            0u);
  // Six decimals in the day mark a later group, so the one call wrote the first blocks and its own
  // record as well.
  EXPECT_NE(bed.find("\nBed elevation(m)\nJDAY =     121.500000\n"), std::string::npos);
  // The bed writer opened the gas files too, not just those it writes to.
  EXPECT_EQ(testing::read_text_file("TESKBubbles.opt"), "TESK Sediment Bubbles Output\n");
}

}  // namespace
}  // namespace q5
