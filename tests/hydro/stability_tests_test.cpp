// The stability tests of an attempt: the surface-layer checks with their
// exact warning and error lines, the stable-step estimate and the decision.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hydro/second_pass_fixture.hpp"
#include "io/units.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A still basin after one pass of the attempt, with the warning and error
// files open in a scratch folder; segment 4 gets the surface layer a test
// gives it.
class SecondPassStability : public ::testing::Test {
 protected:
  void SetUp() override {
    Model& m = model();
    m.units.open_text(m.global.WARNING_FILE_UNIT, dir.file("q5.wrn"), io::Status::Replace);
    m.units.open_text(m.global.ERROR_FILE_UNIT, dir.file("q5.err"), io::Status::Replace);
    basin.barotropic_first_pass();
    hydro_second_pass(m);
    m.global.JDAY = 12.5;
    m.global.NIT = 7;
  }
  Model& model() { return basin.model(); }
  void surface_layer(double z, double h1, double h2) {
    const int kt = basin.kt();
    model().geomc.Z(4) = z;
    model().geomc.H1(kt, 4) = h1;
    model().geomc.H2(kt, 4) = h2;
  }
  std::vector<std::string> file(const char* name) {
    model().units.close_all();
    return lines_of(testing::read_text_file(dir.file(name)));
  }

  testing::TempDir dir;
  Basin basin{BasinShape{}};
};

TEST_F(SecondPassStability, AThirdChangeWithTheCheckOnRepeatsWithHalfTheStep) {
  model().logicc.SURFACE_CHANGE_CHECK(1) = "      ON";
  surface_layer(-1.25, 2.0, 1.5);
  EXPECT_EQ(stability_tests(model()), StepVerdict::repeat);
  EXPECT_DOUBLE_EQ(model().global.STABLE_DLT, 5.0);
  EXPECT_DOUBLE_EQ(model().global.DLT, 5.0 * 0.9);
  EXPECT_EQ(model().global.NV, 1);
  EXPECT_TRUE(model().global.WARNING_WRITTEN);
  EXPECT_EQ(file("q5.wrn"),
            (std::vector<std::string>{
                "Computational warning |h1-h2|/h2>0.25 on Julian day = 12.500 at segment 4 timestep DLT= 10.000",
                "   Water surface deviation [Z,m] = -1.250 H1 layer thickness(m) = 2.000 H2 layer "
                "thickenss(m)=1.500 Iteration[NIT]=         7 DLT reduced"}));
}

TEST_F(SecondPassStability, AFifthChangeWithTheCheckOnIsAccepted) {
  model().logicc.SURFACE_CHANGE_CHECK(1) = "      ON";
  surface_layer(-1.25, 1.8, 1.5);
  EXPECT_EQ(stability_tests(model()), StepVerdict::accept);
  EXPECT_DOUBLE_EQ(model().global.DLT, 10.0);
  EXPECT_FALSE(model().global.WARNING_WRITTEN);
}

TEST_F(SecondPassStability, ANegativeLayerAboveTheMinimumStepRepeatsAtTheMinimum) {
  surface_layer(1.25, -0.25, 1.5);
  EXPECT_EQ(stability_tests(model()), StepVerdict::repeat);
  EXPECT_DOUBLE_EQ(model().global.DLT, 0.1);
  EXPECT_EQ(model().global.NV, 1);
  EXPECT_EQ(file("q5.wrn"), (std::vector<std::string>{
                                "Computational warning at Julian day = 12.500 at segment 4",
                                "timestep = 10.000 water surface deviation [Z] = 1.250 m  layer thickness = -.250 m",
                                "Negative surface layer thickness in segment 4",
                                "  time step reduced to .100 s on day 12.500 at iteration 7",
                                "Computational warning at Julian day = 12.500",
                                " timestep = .090 sec: DLT<DLTMIN set DLT=DLTMIN"}));
}

// The error file of a failing segment 4: header, branch line, table head and
// the segments within three of it.
void expect_unstable_surface_report(const std::vector<std::string>& err) {
  ASSERT_EQ(err.size(), 4u + 6u);
  EXPECT_EQ(err[0], "Unstable water surface elevation on day 12.500");
  EXPECT_EQ(err[1], "negative surface layer thickness using minimum timestep at iteration 7");
  EXPECT_EQ(err[2], " Branch #: 1  in Waterbody: 1");
  EXPECT_EQ(err[3], "Segment, Surface layer thickness, m, Flow m3/s, U(KT,I) m/s, ELWS, m");
  for (int j = 2; j <= 7; ++j) EXPECT_EQ(err[4 + j - 2].substr(0, 6), "     " + std::to_string(j)) << err[4 + j - 2];
  EXPECT_EQ(err[6].substr(18, 10), "     -0.25");
}

TEST_F(SecondPassStability, ANegativeLayerAtTheMinimumStepEndsTheRun) {
  model().global.DLT = model().global.DLTMIN;
  surface_layer(1.25, -0.25, 1.5);
  EXPECT_EQ(stability_tests(model()), StepVerdict::fatal);
  EXPECT_TRUE(model().global.FATAL_ERROR);
  EXPECT_EQ(model().global.END_MESSAGE, "Runtime error - see q5.err");
  EXPECT_EQ(model().global.NV, 0);
  expect_unstable_surface_report(file("q5.err"));
}

// With the relative check on, a surface layer that is gone at the minimum
// step cannot be cured by a shorter step: it fails instead of being accepted.
TEST_F(SecondPassStability, AVanishedLayerAtTheMinimumStepWithTheCheckOnEndsTheRun) {
  model().logicc.SURFACE_CHANGE_CHECK(1) = "      ON";
  model().global.DLT = model().global.DLTMIN;
  for (double h1 : {0.0, -0.25}) {
    model().global.FATAL_ERROR = false;
    surface_layer(1.25, h1, 1.5);
    EXPECT_EQ(stability_tests(model()), StepVerdict::fatal) << "H1 = " << h1;
    EXPECT_TRUE(model().global.FATAL_ERROR);
  }
}

// A surface layer that had no thickness and gains water has changed beyond
// any ratio: it repeats with half the step like any large change.
TEST_F(SecondPassStability, ASurfaceLayerThatHadNoThicknessIsJudgedWithoutDividingByIt) {
  model().logicc.SURFACE_CHANGE_CHECK(1) = "      ON";
  surface_layer(-0.5, 0.5, 0.0);
  EXPECT_EQ(stability_tests(model()), StepVerdict::repeat);
  EXPECT_DOUBLE_EQ(model().global.DLT, 5.0 * 0.9);
}

TEST_F(SecondPassStability, AStillBasinIsBoundOnlyByTheViscousTermAndTheFirstCellWinsTheTie) {
  auto& g = model().global;
  auto& geomc = model().geomc;
  model().main.U.fill(0.0);
  model().main.VERTICAL_VELOCITY.fill(0.0);
  std::copy(geomc.LAYER_AREA_NEW.begin(), geomc.LAYER_AREA_NEW.end(), geomc.LAYER_AREA.begin());
  g.STABLE_DLT = 1.0e30;
  EXPECT_EQ(stability_tests(model()), StepVerdict::accept);
  EXPECT_NEAR(g.STABLE_DLT, 1.0e20, 1.0e6);  // nothing moves: only the 1e-20 keeps it finite

  g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;
  model().logicc.VISCOUS_LIMIT_ON(1) = true;
  model().eddy.LONGITUDINAL_EDDY_VISCOSITY(1) = 1.0;
  model().trans.LONGITUDINAL_DIFFUSIVITY_INPUT(1) = 2.0;
  g.DLT = 3000.0;
  EXPECT_EQ(stability_tests(model()), StepVerdict::repeat);
  EXPECT_NEAR(g.STABLE_DLT, 100.0 * 100.0 / (2.0 * 2.0), 1e-9);
  EXPECT_EQ(g.KLOC, basin.kt());
  EXPECT_EQ(g.ILOC, basin.iu());
  EXPECT_NEAR(g.DLT, 2500.0 * 0.9, 1e-9);
}

TEST_F(SecondPassStability, AStepAtTheMinimumIsNeverShortened) {
  auto& g = model().global;
  model().logicc.VISCOUS_LIMIT_ON(1) = true;
  model().eddy.LONGITUDINAL_EDDY_VISCOSITY(1) = 1.0e6;
  g.DLT = g.DLTMIN;
  EXPECT_EQ(stability_tests(model()), StepVerdict::accept);
  EXPECT_DOUBLE_EQ(g.DLT, g.DLTMIN);
  EXPECT_EQ(g.NV, 0);
}

}  // namespace
}  // namespace q5
