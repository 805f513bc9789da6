// The Manning coefficient raised by the drag of the plants in a cell: the
// square-root-of-2 cell, groups combining by their frontal-area-weighted drag
// coefficient, no plants leaving the coefficient exactly as it is, the limit
// for a bed coefficient of 0, and the surface column's plants at the surface
// layer; the callers' friction factor with and without plants.
#include <gtest/gtest.h>

#include <cmath>

#include "init/setup_fixture.hpp"
#include "kinetics/macrophyte_friction.hpp"
#include "mixing/friction_factor.hpp"

namespace q5 {
namespace {

constexpr int SEGMENT = 4;
constexpr int LAYER = 3;

class MacrophyteFriction : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model, {.macrophytes = 2});
    model.global.KT = 2;
    model.geomc.DLX(SEGMENT) = 1.0;
    model.geomc.LAYER_AREA(LAYER, SEGMENT) = 1.0;  // a cell of 1 m3
    model.geomc.LAYER_AREA(2, SEGMENT) = 1.0;
    auto& mc = model.macrophytec;
    for (int m = 1; m <= 2; ++m) {
      mc.MACROPHYTE_TISSUE_DENSITY(m) = 1.0;
      mc.MACROPHYTE_AREA_BIOMASS_RATIO(m) = 1.0;
      mc.MACROPHYTE_AREA_FACTOR(m) = 1.0;
      mc.MACROPHYTE_DRAG_COEFFICIENT(m) = 1.0;
    }
  }
  // Plant volume (m3) of group m in the cell; with these coefficients also
  // its frontal area (m2).
  void plants(int m, Real volume) { model.porosityc.MACROPHYTE_VOLUME(LAYER, SEGMENT, m) = volume; }
  Real effective(Real r, Real n, int k = LAYER) {
    Real ne = -1.0;
    MACROPHYTE_FRICTION(model, r, n, ne, k, SEGMENT);
    return ne;
  }
  Model model;
};

TEST_F(MacrophyteFriction, DragTermEqualToTheBedTermDoublesTheSquareOfTheCoefficient) {
  plants(1, 2.0 * GRAVITY);
  EXPECT_DOUBLE_EQ(effective(1.0, 1.0), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(model.porosityc.MACROPHYTE_FRONTAL_AREA(1), 2.0 * GRAVITY);
  // The drag term grows with R^(4/3) and falls with N^2.
  EXPECT_DOUBLE_EQ(effective(8.0, 1.0), std::sqrt(16.0 + 1.0));
  EXPECT_DOUBLE_EQ(effective(1.0, 2.0), 2.0 * std::sqrt(0.25 + 1.0));
}

TEST_F(MacrophyteFriction, GroupsCombineByTheirFrontalAreaWeightedDragCoefficient) {
  auto& mc = model.macrophytec;
  mc.MACROPHYTE_DRAG_COEFFICIENT(1) = 1.0;
  mc.MACROPHYTE_DRAG_COEFFICIENT(2) = 3.0;
  plants(1, 0.7);
  plants(2, 0.7);
  const Real two_groups = effective(0.8, 0.03);
  mc.MACROPHYTE_DRAG_COEFFICIENT(1) = 2.0;
  plants(1, 1.4);
  plants(2, 0.0);
  EXPECT_EQ(two_groups, effective(0.8, 0.03));
}

TEST_F(MacrophyteFriction, NoPlantsLeaveTheCoefficientAndABedCoefficientOfZeroTakesTheLimit) {
  EXPECT_EQ(effective(0.8, 0.031), 0.031);
  plants(1, 0.5);
  const Real limit = std::sqrt(0.5 * std::pow(0.8, 4.0 / 3.0) / (2.0 * GRAVITY));
  EXPECT_DOUBLE_EQ(effective(0.8, 0.0), limit);
  EXPECT_NEAR(effective(0.8, 1e-9), limit, 1e-12);
  // A cell of no area has no water for the plants to slow.
  model.geomc.LAYER_AREA(LAYER, SEGMENT) = 0.0;
  EXPECT_EQ(effective(0.8, 0.031), 0.031);
}

TEST_F(MacrophyteFriction, TheSurfaceLayerTakesThePlantsOfTheSurfaceColumn) {
  model.porosityc.MACROPHYTE_VOLUME(2, SEGMENT, 1) = 100.0;  // not read at the surface layer
  EXPECT_EQ(effective(1.0, 0.03, 2), 0.03);
  model.porosityc.MACROPHYTE_SURFACE_VOLUME(SEGMENT, 1) = 2.0 * GRAVITY;
  EXPECT_DOUBLE_EQ(effective(1.0, 1.0, 2), std::sqrt(2.0));
}

TEST_F(MacrophyteFriction, CallersFactorUsesTheRaisedCoefficientOnlyForPlantsInAManningWaterBody) {
  auto& l = model.logicc;
  model.geomc.BOTTOM_FRICTION(SEGMENT) = 0.03;
  plants(1, 0.01);
  const Real bed = GRAVITY * 0.03 * 0.03 / std::pow(1.5, 0.33333333);
  l.MANNING_FRICTION(1) = true;
  model.macrophytec.MACROPHYTES_ACTIVE = false;
  EXPECT_DOUBLE_EQ(mixing::cell_friction_factor(model, 1, LAYER, SEGMENT, 1.5), bed);
  model.macrophytec.MACROPHYTES_ACTIVE = true;
  Real ne = 0.0;
  MACROPHYTE_FRICTION(model, 1.5, 0.03, ne, LAYER, SEGMENT);
  EXPECT_GT(ne, 0.03);
  EXPECT_DOUBLE_EQ(mixing::cell_friction_factor(model, 1, LAYER, SEGMENT, 1.5),
                   GRAVITY * ne * ne / std::pow(1.5, 0.33333333));
  // Chezy friction knows no plants.
  l.MANNING_FRICTION(1) = false;
  model.geomc.BOTTOM_FRICTION(SEGMENT) = 70.0;
  EXPECT_DOUBLE_EQ(mixing::cell_friction_factor(model, 1, LAYER, SEGMENT, 1.5), GRAVITY / 4900.0);
}

}  // namespace
}  // namespace q5
