// Kinetic-flux labels: 139 texts of exactly 45 characters, the seven that
// fill the whole width, and the named positions that point at their labels.
#include <gtest/gtest.h>

#include <string>

#include "init/flux_labels.hpp"
#include "init/setup_fixture.hpp"

namespace q5 {
namespace {

// The model stores the labels at a fixed width: label 1 has 33 characters and gets 12 blanks. The
// loop guards against a label left empty or shifted to the right.
TEST(FluxLabels, EveryLabelIsItsTextPaddedTo45) {
  Model model;
  testing::make_setup_model(model);
  set_kinetic_flux_labels(model);
  const auto& labels = model.namesc.KINETIC_FLUX_LABELS;
  ASSERT_EQ(labels.extent(1), 139);
  EXPECT_EQ(labels(1).view(), std::string("TISS settling in - source, kg/day") + std::string(12, ' '));
  EXPECT_EQ(labels(139).trimmed(), "Refract. stand. biomass decay- sink, kg/day");
  EXPECT_EQ(labels(14).trimmed(), "PO4 net settling  - source/sink, kg/day");  // inner double blank kept
  for (int jf = 1; jf <= 139; ++jf) {
    EXPECT_EQ(labels(jf).view().size(), 45u);
    EXPECT_FALSE(labels(jf).blank()) << jf;
    EXPECT_NE(labels(jf).view()[0], ' ') << jf;
  }
}

// Here the text is taken before padding. A label that loses or gains a character at full width
// breaks the equality, and one over 45 would not fit its field.
TEST(FluxLabels, SevenLabelsFillTheWholeWidth) {
  for (int jf = 1; jf <= 139; ++jf) {
    const bool full = jf == 87 || jf == 88 || jf == 92 || jf == 93 || jf == 97 || jf == 98 || jf == 134;
    EXPECT_EQ(kinetic_flux_label(jf).size() == 45, full) << jf;
    EXPECT_LE(kinetic_flux_label(jf).size(), 45u) << jf;
  }
}

// Labels 79 to 83 pair with 74 to 78, five places earlier, and differ in one letter.
TEST(FluxLabels, NitrogenLabelsMirrorThePhosphorusOnes) {
  for (int jf = 79; jf <= 83; ++jf) {
    std::string phosphorus(kinetic_flux_label(jf - 5));
    // If " P " is missing, find returns npos and replace throws, so a changed phosphorus label
    // fails the test instead of being compared unaltered.
    phosphorus.replace(phosphorus.find(" P "), 3, " N ");
    EXPECT_EQ(kinetic_flux_label(jf), phosphorus) << jf;
  }
}

// The indices come from the model and the texts from the label table, so moving either one without
// the other fails here.
TEST(FluxLabels, NamedPositionsNameTheirLabels) {
  Model model;
  testing::make_setup_model(model);
  set_kinetic_flux_labels(model);
  const auto& k = model.kinetic;
  EXPECT_EQ(kinetic_flux_label(k.FLUX_INDEX_PO4_SEDIMENT_DECAY), "PO4 sediment decay - source, kg/day");
  EXPECT_EQ(kinetic_flux_label(k.FLUX_INDEX_PO4_SOD_RELEASE), "PO4 SOD release - source, kg/day");
  EXPECT_EQ(kinetic_flux_label(k.FLUX_INDEX_NH4_SEDIMENT_DECAY), "NH4 sediment decay - source, kg/day");
  EXPECT_EQ(kinetic_flux_label(k.FLUX_INDEX_NH4_SOD_RELEASE), "NH4 SOD release - source, kg/day");
}

}  // namespace
}  // namespace q5
