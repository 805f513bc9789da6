#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydro/first_pass_fixture.hpp"
#include "mixing/calculate_az.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Face 3 of the closed basin: segment 3 reaches 101 m (bottom of layer 6),
// segment 4 102 m (bottom of layer 5); the water surface stands at 104.5 m in
// the surface layer 3 (1.5 m thick, 1 m layers below), so D(3) = 4.5 m,
// D(4) = 3.5 m, Hm = 4 m. The interface below layer 4 is 2 m above the bed of
// segment 3 and 1 m above that of segment 4: z = 3 m, r = 3/8. U falls by
// 0.1 m/s from layer 4 to 5 (S2 = 0.01 1/s2), the density rises by 0.02 kg/m3
// over the 1 m between the layer centres (G = 0.02 kg/m4).
constexpr double Z = 3.0, R = 0.375, HM = 4.0, S2 = 0.01;
constexpr double RI = 9.81 * 0.02 / (1000.0 * S2);
constexpr int K = 4, I = 3;

struct Face {
  std::unique_ptr<testing::GridFixture> f = testing::closed_basin();
  Model& m = f->model;
  explicit Face(const char* closure, double maximum = 1.0, int step_below = K) {
    auto& g = m.global;
    g.JW = 1;
    g.BRANCH_INDEX = 1;
    g.KT = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    g.SEGMENT_INDEX = I;
    m.eddy.EDDY_VISCOSITY_OPTION(1) = closure;
    m.eddy.MAXIMUM_EDDY_VISCOSITY(1) = maximum;
    for (int i = 1; i <= 6; ++i) {
      for (int k = 1; k <= 7; ++k) {
        m.main.U(k, i) = k <= step_below ? 0.2 : 0.1;
        m.main.WATER_DENSITY(k, i) = k <= step_below ? 1000.0 : 1000.02;
      }
    }
  }
  double az(int k = K) const { return m.main.VERTICAL_EDDY_VISCOSITY(k, I); }
  double dz(int k = K) const { return m.eddy.VERTICAL_EDDY_DIFFUSIVITY(k, I); }
};

double length_shape(double r) { return 0.14 - 0.08 * std::pow(1.0 - r, 2) - 0.06 * std::pow(1.0 - r, 4); }

// The Richardson damping of a neutral viscosity nu0 with maximum `maximum`.
void expect_damped(const Face& face, double nu0, double maximum = 1.0) {
  const double ri = std::max(RI, 0.666666667 * std::log(nu0 / maximum));
  const double f = std::exp(-1.5 * std::min(ri, 10.0));
  EXPECT_NEAR(face.az(), std::max(1.4e-6, nu0 * f + 1.4e-6 * (1.0 - f)), 1e-12 * nu0);
  EXPECT_NEAR(face.dz(), std::max(1.4e-7, 0.14 * (nu0 * f + 1.4e-7 * (1.0 - f))), 1e-12 * nu0);
}

TEST(AlgebraicClosure, GeometryOfTheFaceAsTheClosuresSeeIt) {
  Face face("    NICK");
  CALCULATE_AZ(face.m);
  EXPECT_NEAR(face.m.main.VERTICAL_SHEAR_SQUARED(K, I), S2, 1e-15);
  EXPECT_EQ(face.m.global.KT, 3);
  EXPECT_DOUBLE_EQ(face.m.geomc.ELWS(3), 104.5);
  EXPECT_EQ(face.m.geomc.KB(3), 6);
  EXPECT_EQ(face.m.geomc.KB(4), 5);
}

TEST(AlgebraicClosure, NickMixingLengthOfTheDepthWithShearOnly) {
  Face face("    NICK");
  face.m.surfhe.WIND_SHEAR_CROSS_CHANNEL(I) = 1.0;  // ignored by this closure
  CALCULATE_AZ(face.m);
  const double l = HM * length_shape(R);
  expect_damped(face, l * l * std::sqrt(S2));
}

// The interface below the surface layer takes its height from the depths
// less the surface-layer thicknesses: z = (4.5 - 1.5) + (3.5 - 1.5) = 5 m,
// r = 5/8; the layer centres there are 1.25 m apart.
TEST(AlgebraicClosure, NickAtTheBottomOfTheSurfaceLayer) {
  Face face("    NICK", 1.0, 3);
  CALCULATE_AZ(face.m);
  const double s2 = std::pow(0.1 / 1.25, 2);
  const double ri = 9.81 * (0.04 / 2.5) / (1000.0 * s2);
  const double l = HM * length_shape(0.625);
  const double nu0 = l * l * std::sqrt(s2);
  const double f = std::exp(-1.5 * ri);
  EXPECT_NEAR(face.m.main.VERTICAL_SHEAR_SQUARED(3, I), s2, 1e-15);
  EXPECT_NEAR(face.az(3), nu0 * f + 1.4e-6 * (1.0 - f), 1e-12 * nu0);
  EXPECT_NEAR(face.dz(3), 0.14 * (nu0 * f + 1.4e-7 * (1.0 - f)), 1e-12 * nu0);
}

TEST(AlgebraicClosure, ParabolicProfileOfTheSlopeFrictionVelocity) {
  Face face("   PARAB");
  face.m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = 1.0e-4;
  CALCULATE_AZ(face.m);
  const double ustar = std::sqrt(9.81 * HM * 1.0e-4);
  expect_damped(face, 0.41 * ustar * 0.5 * Z * (1.0 - R));
}

TEST(AlgebraicClosure, RenormalisationGroupExcessOverTheMolecularViscosity) {
  Face face("     RNG");
  face.m.geomc.BRANCH_HYDRAULIC_SLOPE(1) = 1.0e-4;
  CALCULATE_AZ(face.m);
  const double ustar = std::sqrt(9.81 * HM * 1.0e-4);
  const double nu = std::exp((10.0 + 495.691) / (-37.3877));  // water at 10 deg C
  const double x = std::pow(0.5 * Z * ustar / nu, 3);
  const double y = std::pow(1.0 - 0.5 * Z / HM, 3);
  const double excess = std::max(0.0, 0.08477 * x * y - 100.0);
  ASSERT_GT(excess, 0.0);
  expect_damped(face, nu * std::pow(1.0 + excess, 1.0 / 3.0));
}

TEST(AlgebraicClosure, Q5nAddsTheWindAndInflowShearAsARateThroughTheOldViscosity) {
  Face face("     Q5N");
  face.m.surfhe.WIND_SHEAR_CROSS_CHANNEL(I) = 1.0e-4;
  face.m.main.WIND_SHEAR_DEPTH_DECAY(K, I) = 0.5;
  face.m.main.LATERAL_INFLOW_SHEAR(K, I) = 2.0e-5;
  face.m.main.VERTICAL_EDDY_VISCOSITY(K, I) = 1.0e-3;  // of the previous step
  CALCULATE_AZ(face.m);
  const double l = 0.5 * (4.5 + 3.5) * length_shape(R);
  const double rate = (1.0e-4 * 0.5 + 2.0e-5) / 1.0e-3;
  expect_damped(face, 0.4 * l * l * std::sqrt(rate * rate + S2) + 1.4e-6);
}

TEST(AlgebraicClosure, DefaultWordsUseTheThickestLayerAsMixingLength) {
  for (const char* word : {" DEFAULT", "        ", "TKE     "}) {
    Face face(word);
    CALCULATE_AZ(face.m);
    const double l2 = face.m.geomc.MAX_LAYER_HEIGHT_SQUARED;
    ASSERT_DOUBLE_EQ(l2, 1.0);
    expect_damped(face, 0.4 * l2 * std::sqrt(S2) + 1.4e-6);
  }
}

TEST(RichardsonDamping, ViscosityAboveTheMaximumIsDampedToAboutTheMaximum) {
  Face face("    NICK", 1.0e-3);
  for (int k = 1; k <= 7; ++k)
    for (int i = 1; i <= 6; ++i) face.m.main.WATER_DENSITY(k, i) = 1000.0;  // well mixed
  CALCULATE_AZ(face.m);
  EXPECT_NEAR(face.az(), 1.0e-3, 1.5e-6);  // the maximum plus at most the floor
}

TEST(RichardsonDamping, StillStratifiedWaterIsCappedAtRichardsonTen) {
  Face face("     Q5N");
  face.m.main.U.fill(0.0);
  CALCULATE_AZ(face.m);
  const double f = std::exp(-15.0);
  const double nu0 = 1.4e-6;  // no shear and no wind: only the floor
  EXPECT_DOUBLE_EQ(face.az(), std::max(1.4e-6, nu0 * f + 1.4e-6 * (1.0 - f)));
  EXPECT_DOUBLE_EQ(face.dz(), std::max(1.4e-7, 0.14 * (nu0 * f + 1.4e-7 * (1.0 - f))));
}

TEST(AlgebraicClosure, FaceWithOneActiveLayerIsLeftUntouched) {
  Face face("    NICK");
  face.m.geomc.FACE_BOTTOM_LAYER(I) = face.m.global.KT;
  face.m.main.VERTICAL_EDDY_VISCOSITY.fill(-1.0);
  CALCULATE_AZ(face.m);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(face.m.main.VERTICAL_EDDY_VISCOSITY(k, I), -1.0);
}

}  // namespace
}  // namespace q5
