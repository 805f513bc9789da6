// Junction crossing: the influence band of a tributary as its share of the
// water passing the junction, the push across it over one hydrodynamic step,
// the entry into the tributary past the bank, junctions passed as ordinary
// segments when asked, and a dry tributary without flow.
#include <gtest/gtest.h>

#include <cmath>

#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::ParticleCase;
using testing::particle_input;
using testing::read_text_file;

// Branches 2 (from the left) and 3 (from the right) end in segment 3 of branch 1.
void join(ParticleCase& p, bool right_too) {
  auto& geo = p.model.geomc;
  // The angle against segment 3 decides the bank: at 1.0 for the junction, a branch ending at 0.5
  // joins from the left and one at 1.5 from the right.
  geo.SEGMENT_ORIENTATION(3) = 1.0;
  geo.DOWNSTREAM_HEAD_SEGMENT(2) = 3;
  geo.SEGMENT_ORIENTATION(geo.DS(2)) = 0.5;
  if (right_too) {
    geo.DOWNSTREAM_HEAD_SEGMENT(3) = 3;
    geo.SEGMENT_ORIENTATION(geo.DS(3)) = 1.5;
  }
  // Comes last because the table is built from the downstream heads and orientations set above.
  build_junction_table(p.model);
}

// The same U in every layer: as the grid gives all segments equal cross-sections, the flows
// compare as the velocities do.
void set_u(ParticleCase& p, Int i, Real u) {
  for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k) p.model.main.U(k, i) = u;
}

TEST(JunctionCrossing, ATributaryCarryingTheMainFlowHasABandOfHalfTheJunctionWidth) {
  ParticleCase p(particle_input(), 2, 3, 3, 100.0, 1.0, 40.0);
  join(p, false);
  ASSERT_EQ(p.f.LEFT_JOINING_BRANCH(3, 2), 2);
  set_u(p, 3, 0.001);
  set_u(p, p.model.geomc.DS(2), 0.001);
  p.f.FISH_DEBUG_OUTPUT = true;
  // With equal flows the tributary has 1/2 of the water, so its band reaches 20 m from the left
  // bank of the 40 m width. A fish at 19.0 is inside and gains 0.001 m/s x 600 s = 0.6 m; the one
  // at 21.0 is outside and stays.
  p.place(3, 3, 50.0, 19.0, 0.5);
  p.f.JUNCTION_CASE = 7;
  TAG124578(p.model);
  EXPECT_DOUBLE_EQ(p.f.FYLOC, 19.6);  // pushed by 1 mm/s over the 600 s step
  EXPECT_EQ(p.f.FIMP, 3);
  p.place(3, 3, 50.0, 21.0, 0.5);
  TAG124578(p.model);
  EXPECT_DOUBLE_EQ(p.f.FYLOC, 21.0);
  // The debug file is closed before it is read, so that its text is complete.
  p.model.units.close_all();
  const std::string debug = read_text_file("DATADEBUG.OUT");
  EXPECT_NE(debug.find(" TAG=   7 INITIAL FIMP=     3 USBRIMP=     9\n"
                       " B=    40.00 CBID=    20.00 AVEBRVEL=0.100E-02 INITIAL FYLOC=   19.000\n"
                       " FYLOC INFLUENCED BY LEFT BRANCH\n"
                       " THE NEW FYLOC=   19.600\n"
                       " ((CASE 5)) ACTIVATED\n"
                       " NEW: FNBP=     1 FIMP=     3 FXLOC=    50.00 FYLOC=   19.600\n"),
            std::string::npos)
      << debug;
}

TEST(JunctionCrossing, TwoTributariesCarryingTheMainFlowEachHaveABandOfAThird) {
  struct Case {
    Real y, expected;
  };
  // Three equal flows give each tributary 40 / 3 = 13.33 m: the left band ends at 13.33, the right
  // one begins at 26.67. The starts lie just inside and just outside each edge, and the right bank
  // pushes towards smaller y.
  const Case cases[] = {{13.0, 13.6}, {13.5, 13.5}, {27.0, 26.4}, {26.5, 26.5}};
  for (const auto& c : cases) {
    ParticleCase p(particle_input(), 3, 3, 3, 100.0, 1.0, 40.0);
    join(p, true);
    for (Int i : {3, p.model.geomc.DS(2), p.model.geomc.DS(3)}) set_u(p, i, 0.001);
    p.place(3, 3, 50.0, c.y, 0.5);
    p.f.JUNCTION_CASE = 9;
    TAG369(p.model);
    EXPECT_NEAR(p.f.FYLOC, c.expected, 1e-12) << c.y;
    EXPECT_EQ(p.f.FIMP, 3);
  }
}

TEST(JunctionCrossing, AFishPushedThreeMetresPastTheLeftBankEntersTheTributaryThreeMetresUpstreamOfItsEnd) {
  ParticleCase p(particle_input(), 2, 3, 3, 100.0, 1.0, 40.0);
  join(p, false);
  const Int x = p.model.geomc.DS(2);
  set_u(p, 3, 0.1);
  set_u(p, x, -0.01);  // water drawn from the junction into the tributary
  // The draw of 0.01 m/s over 600 s moves the fish 6 m towards the left bank, from 3.0 to -3.0.
  p.place(3, 3, 50.0, 3.0, 0.5);
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FIMP, x);
  EXPECT_EQ(p.f.FNBP, 2);
  // The 3 m past the bank are counted back from the tributary's downstream end, 100 - 3 = 97;
  // across, the fish starts at mid-width.
  EXPECT_DOUBLE_EQ(p.f.FXLOC, 97.0);
  EXPECT_DOUBLE_EQ(p.f.FYLOC, 20.0);
  EXPECT_EQ(p.f.FKMP, 3);
}

TEST(JunctionCrossing, WithSimpleCrossingAJunctionSegmentIsAnOrdinaryOne) {
  for (bool simple : {false, true}) {
    ParticleCase p(particle_input(), 2, 3, 3, 100.0, 1.0, 40.0);
    join(p, false);
    set_u(p, 3, 0.001);
    set_u(p, p.model.geomc.DS(2), 0.001);
    p.f.SIMPLE_JUNCTION_CROSSING = simple;
    // 20 m beyond the end of the 100 m long segment 2, so the move itself carries the fish into
    // the junction segment.
    p.place(2, 3, 120.0, 19.0, 0.5);
    update_fish_location(p.model);
    EXPECT_EQ(p.f.FIMP, 3);
    EXPECT_DOUBLE_EQ(p.f.FXLOC, 20.0);
    EXPECT_DOUBLE_EQ(p.f.FYLOC, simple ? 19.0 : 19.6);
  }
}

TEST(JunctionCrossing, ADryTributaryAtAStillJunctionHasNoBandAndPushesNothing) {
  ParticleCase p(particle_input(), 3, 3, 3, 100.0, 1.0, 40.0);
  join(p, true);
  for (Int jb : {2, 3}) {
    const Int x = p.model.geomc.DS(jb);
    // Zero width removes the tributary's flow, and U is left unset in the main branch too, so the
    // share has no water to be taken of.
    for (int k = 1; k <= p.model.global.LAYER_COUNT; ++k) p.model.geomc.LAYER_WIDTH(k, x) = 0.0;
  }
  for (Int junction_case : {7, 9}) {
    // Half a metre from the left bank, where even a narrow band would show as a push; an undefined
    // share would fail the exact comparison as well.
    p.place(3, 3, 50.0, 0.5, 0.5);
    p.f.JUNCTION_CASE = junction_case;
    junction_case == 9 ? TAG369(p.model) : TAG124578(p.model);
    EXPECT_EQ(p.f.FYLOC, 0.5) << junction_case;
    EXPECT_EQ(p.f.FIMP, 3);
  }
}

}  // namespace
}  // namespace q5
