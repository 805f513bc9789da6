// Geometric transport coefficients: the closed forms on an equal grid, the
// closed upstream side below a neighbour's bed or at an internal weir, and the
// ULTIMATE weights.
#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "transport/geometric_transport_coefficients.hpp"
#include "transport/transport_work.hpp"

namespace q5 {
namespace {

constexpr Real d = 50.0;  // segment length (m)
constexpr Real h = 2.0;   // layer height (m)

// Factor f of face (k, i) in flow direction d, from the variant its layer takes.
Real face_factor(const TransportWork& w, HorizontalFaceFactor f, int k, int i, int d) {
  return w.HORIZONTAL_FACE_GEOMETRY(f, horizontal_face_variant(w.HORIZONTAL_CLOSED_STENCIL(k, i), d), i);
}

class GeometricCoefficients : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    TRANSPORT(model);
    auto& geomc = model.geomc;
    for (int i = 1; i <= 15; ++i) {
      geomc.DLX(i) = d;
      geomc.KB(i) = 5;
      geomc.SEGMENT_CENTRE_DISTANCE(i) = d;
      for (int k = 1; k <= 6; ++k) geomc.CENTRE_DISTANCE(k, i) = h;
    }
    for (int jw = 1; jw <= 2; ++jw) {
      for (int k = 1; k <= 6; ++k) geomc.LAYER_HEIGHT(k, jw) = h;
    }
    model.global.JW = 1;
  }
  Model model;
};

TEST_F(GeometricCoefficients, EqualGridGivesTheClosedForms) {
  model.logicc.ULTIMATE_LIMITER(1) = true;
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  const auto& w = model.transport_work;
  const Real d2 = d * d;
  for (int i : {2, 7, 13}) {
    for (int k : {2, 5}) {
      SCOPED_TRACE(::testing::Message() << "k " << k << " i " << i);
      EXPECT_EQ(w.HORIZONTAL_CENTRE_SPACING(k, i), d);
      for (int dir = 1; dir <= 2; ++dir) {
        EXPECT_EQ(face_factor(w, FACE_DOWNWIND_WEIGHT, k, i, dir), 0.5);
        EXPECT_EQ(face_factor(w, FACE_UPWIND_WEIGHT, k, i, dir), 0.5);
        EXPECT_EQ(face_factor(w, FACE_UPWIND_LENGTH_SQUARED, k, i, dir), d2);
        EXPECT_EQ(face_factor(w, FACE_CURVATURE_1, k, i, dir), 2 * d2);
        EXPECT_EQ(face_factor(w, FACE_CURVATURE_2, k, i, dir), -d2);
        EXPECT_EQ(face_factor(w, FACE_CURVATURE_3, k, i, dir), 2 * d2);
      }
      EXPECT_EQ(face_factor(w, FACE_COURANT_1, k, i, 1), 0.0);
      EXPECT_EQ(face_factor(w, FACE_COURANT_2, k, i, 1), d2);
      EXPECT_EQ(face_factor(w, FACE_COURANT_3, k, i, 1), 2 * d2);
      EXPECT_EQ(face_factor(w, FACE_COURANT_1, k, i, 2), -2 * d2);
      EXPECT_EQ(face_factor(w, FACE_COURANT_2, k, i, 2), -d2);
      EXPECT_EQ(face_factor(w, FACE_COURANT_3, k, i, 2), 0.0);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_1, k, i, 1), 0.0);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_2, k, i, 1), -1 / d);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_3, k, i, 1), 1 / d);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_1, k, i, 2), -1 / d);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_2, k, i, 2), 1 / d);
      EXPECT_DOUBLE_EQ(face_factor(w, FACE_GRADIENT_3, k, i, 2), 0.0);
    }
  }
  // ULTIMATE segment weights of water body 1's segments only.
  for (int i : {2, 5, 7, 9}) {
    EXPECT_EQ(w.HORIZONTAL_SPACING_RATIO(i), 1.0);
    EXPECT_DOUBLE_EQ(w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM(i), 1.0);
    EXPECT_DOUBLE_EQ(w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE(i), -2.0);
    EXPECT_DOUBLE_EQ(w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM(i), 1.0);
  }
  EXPECT_EQ(w.HORIZONTAL_SPACING_RATIO(13), 0.0);
  // Vertical: the same forms with h; the curvature weights 1, -2, 1.
  const Real h2 = h * h;
  EXPECT_EQ(w.VERTICAL_CENTRE_SPACING(3, 1), h);
  EXPECT_EQ(w.VERTICAL_CURVATURE_FACTOR_1(3, 1, 1), 2 * h2);
  EXPECT_EQ(w.VERTICAL_QUICKEST_COURANT_FACTOR_3(3, 1, 1), 2 * h2);
  EXPECT_EQ(w.VERTICAL_QUICKEST_COURANT_FACTOR_1(3, 2, 1), -2 * h2);
  EXPECT_EQ(w.VERTICAL_QUICKEST_COURANT_FACTOR_1(5, 2, 1), 0.0);  // direction 2 stops at LAYER_COUNT - 2
  EXPECT_EQ(w.VERTICAL_CENTRE_SPACING(3, 2), 0.0);                // water body 2 not computed
  EXPECT_DOUBLE_EQ(model.trans.VERTICAL_CURVATURE_WEIGHT_ABOVE(4, 1), 1.0);
  EXPECT_DOUBLE_EQ(model.trans.VERTICAL_CURVATURE_WEIGHT_CENTRE(4, 1), -2.0);
  EXPECT_DOUBLE_EQ(model.trans.VERTICAL_CURVATURE_WEIGHT_BELOW(4, 1), 1.0);
  // Layer 1 and the last layer get no coefficients.
  EXPECT_EQ(w.HORIZONTAL_CENTRE_SPACING(1, 3), 0.0);
  EXPECT_EQ(w.HORIZONTAL_CENTRE_SPACING(6, 3), 0.0);
}

// Upstream length 30 m at segment 3 and 20 m at segment 7: a face whose far-
// upstream cell is closed takes the upwind cell's own length instead.
TEST_F(GeometricCoefficients, ClosedUpstreamCellTakesTheUpwindLength) {
  auto& geomc = model.geomc;
  geomc.DLX(3) = 30.0;
  geomc.KB(3) = 3;                               // layers 4, 5 below the bed of segment 3
  model.structures.INTERNAL_WEIR_CELL(2, 4) = true;  // a weir closes cell (2, 4)
  geomc.DLX(7) = 20.0;
  geomc.KB(7) = 4;  // direction 2 of the face 5-6: layer 5 lies below the bed of segment 7
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  const auto& w = model.transport_work;
  // R1 = a(a + b), a = (e1 + e2)/2, b = (e2 + e3)/2 with e2 = e3 = 50.
  const auto r1 = [](Real e1) { return 0.5 * (e1 + 50.0) * (0.5 * (e1 + 50.0) + 50.0); };
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_1, 3, 4, 1), r1(30.0));  // open
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_1, 4, 4, 1), r1(50.0));  // below the bed of segment 3
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_1, 2, 4, 1), r1(50.0));  // internal weir
  // Direction 2, face 5-6: e1 = e2 = 50, e3 = 20 open, 50 below segment 7's bed.
  const auto r3 = [](Real e3) { return 0.5 * (50.0 + e3) * (50.0 + 0.5 * (50.0 + e3)); };
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_3, 4, 5, 2), r3(20.0));
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_3, 5, 5, 2), r3(50.0));
  // The layers' choices follow the beds and weirs of the latest call.
  geomc.KB(3) = 5;
  model.structures.INTERNAL_WEIR_CELL(2, 4) = false;
  geomc.KB(7) = 3;
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  for (int k : {2, 4}) EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_1, k, 4, 1), r1(30.0)) << "layer " << k;
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_3, 3, 5, 2), r3(20.0));
  EXPECT_DOUBLE_EQ(face_factor(w, FACE_CURVATURE_3, 4, 5, 2), r3(50.0));
}

TEST_F(GeometricCoefficients, EachWaterBodyInTurnGivesTheHorizontalValuesOfOneCall) {
  model.geomc.DLX(8) = 80.0;
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  const Real once = face_factor(model.transport_work, FACE_GRADIENT_2, 3, 8, 1);
  model.global.JW = 2;
  GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
  EXPECT_EQ(face_factor(model.transport_work, FACE_GRADIENT_2, 3, 8, 1), once);
  EXPECT_EQ(model.transport_work.VERTICAL_CENTRE_SPACING(3, 2), h);
}

}  // namespace
}  // namespace q5
