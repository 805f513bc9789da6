// The pore-water pH: known values of pure water and of a bicarbonate
// solution, a search that lands within a hundredth above the root of the
// charge balance, the start from 14, the buffering switches and a pass that
// runs out of steps.
#include <gtest/gtest.h>

#include <cmath>

#include "sediment/tesk_pore_water_ph.hpp"

namespace q5 {
namespace {

constexpr PoreWaterBuffering kFresh{.fresh_water = true};

// The charge balance written out on its own, with the constants at
// temperature T (deg C) and ionic strength I.
struct Solution {
  double T = 25.0, carbon = 0.0, alkalinity = 0.0, ammonia = 0.0, phosphate = 0.0;
  bool salt = false, ammonia_buffering = false, phosphate_buffering = false;
};

double balance(const Solution& s, double H) {
  const double TK = s.T + 273.15, I = s.salt ? 0.00147 : 0.0, r = std::sqrt(I);
  const auto p10 = [](double x) { return std::pow(10.0, x); };
  const double g1 = p10(-0.5085 * r / (1 + 1.3124 * r) + 0.004745694 + 0.04160762 * I - 0.009284843 * I * I);
  const double g2 = p10(-2.034 * r / (1 + 1.4765 * r) + 0.01205665 + 0.09715745 * I - 0.02067746 * I * I);
  const double g3 = p10(-4.5765 * r / (1 + 1.3124 * r));
  const double gH = p10(-0.5085 * r / (1 + 2.9529 * r));
  const double g0 = p10(0.0755 * I);
  const double lt = std::log10(TK);
  const double Kw = p10(-283.971 - 0.05069842 * TK + 13323 / TK + 102.24447 * lt - 1119669 / (TK * TK)) / g1;
  const double K1 = p10(-356.3094 - 0.06091964 * TK + 21834.37 / TK + 126.8339 * lt - 1684915 / (TK * TK)) * g0 / g1;
  const double K2 = p10(-107.8871 - 0.03252849 * TK + 5151.79 / TK + 38.92561 * lt - 563713.9 / (TK * TK)) * g1 / g2;
  const double KN = p10(-0.09018 - 2729.92 / TK) * g1 / g0;
  const double P1 = p10(4.5535 - 0.013486 * TK - 799.31 / TK) * g0 / g1;
  const double P2 = p10(5.3541 - 0.01984 * TK - 1979.5 / TK) * g1 / g2;
  const double P3 = 4.1686938347033463e-13 * g2 / g3;
  const double C = s.carbon / 12011, A = s.alkalinity / 50044, N = s.ammonia / 14006.74, P = s.phosphate / 30973.762;
  double f = C * K1 * (H + 2 * K2) / (H * H + K1 * H + K1 * K2) + Kw / H - A - H / gH;
  if (s.ammonia_buffering) f += N * KN / (KN + H);
  if (s.phosphate_buffering) {
    f += P * (2 * P1 * P2 * P3 + P1 * P2 * H - H * H * H) / (H * H * H + P1 * H * H + P1 * P2 * H + P1 * P2 * P3);
  }
  return f;
}

// The pH at which the balance changes sign, by bisection on log10 H.
double root_ph(const Solution& s) {
  double low = -14.0, high = 0.0;  // balance positive at low, negative at high
  for (int n = 0; n < 200; ++n) {
    const double mid = 0.5 * (low + high);
    (balance(s, std::pow(10.0, mid)) > 0 ? low : high) = mid;
  }
  return -0.5 * (low + high);
}

double searched_ph(const Solution& s, double incoming) {
  const PoreWaterBuffering water{.fresh_water = !s.salt,
                                 .salt_water = s.salt,
                                 .ammonia = s.ammonia_buffering,
                                 .phosphate = s.phosphate_buffering};
  return pore_water_ph(water, s.T, s.carbon, s.alkalinity, s.ammonia, s.phosphate, 0.0, incoming);
}

TEST(PoreWaterPh, PureWaterIsNeutralAtItsTemperature) {
  // pKw is 14.94 at 0 deg C, 14.00 at 25 and 13.26 at 50.
  for (const auto& [T, neutral] : {std::pair{0.0, 7.47}, {25.0, 7.00}, {50.0, 6.63}}) {
    EXPECT_NEAR(pore_water_ph(kFresh, T, 0.0, 0.0, 0.0, 0.0, 0.0, 7.0), neutral, 0.015) << T;
  }
}

TEST(PoreWaterPh, ABicarbonateSolutionSitsBetweenTheTwoCarbonateConstants) {
  // 1 mmol/L of inorganic carbon with as much alkalinity: pH near (pK1 + pK2) / 2 = 8.34.
  EXPECT_NEAR(pore_water_ph(kFresh, 25.0, 12.011, 50.044, 0.0, 0.0, 0.0, 7.0), 8.34, 0.05);
}

// From up to two units above the layer's last pH, the search ends at the
// last hundredth below the root in log10 H: a pH above the root by less
// than 0.01.
TEST(PoreWaterPh, TheSearchLandsWithinAHundredthAboveTheRootOfTheBalance) {
  const Solution cases[] = {
      {.T = 10.0, .carbon = 30.0, .alkalinity = 100.0},
      {.T = 25.0, .carbon = 5.0, .alkalinity = 20.0, .salt = true},
      {.T = 4.0, .carbon = 120.0, .alkalinity = 80.0},
      {.T = 30.0, .carbon = 60.0, .alkalinity = 250.0, .salt = true},
      {.T = 15.0, .carbon = 40.0, .alkalinity = 150.0, .ammonia = 20.0, .phosphate = 5.0,
       .ammonia_buffering = true, .phosphate_buffering = true},
      {.T = 20.0, .carbon = 10.0, .alkalinity = 5.0, .ammonia = 50.0, .salt = true, .ammonia_buffering = true},
  };
  for (const Solution& s : cases) {
    const double root = root_ph(s);
    for (const double incoming : {root, root - 1.5, root + 1.5}) {
      const double ph = searched_ph(s, incoming);
      EXPECT_GE(ph, root - 1e-9) << "T " << s.T << " from " << incoming;
      EXPECT_LE(ph, root + 0.01 + 1e-9) << "T " << s.T << " from " << incoming;
    }
  }
}

TEST(PoreWaterPh, AnIncomingPhOfZeroOrLessStartsTheSearchAtFourteen) {
  const double from_14 = pore_water_ph(kFresh, 25.0, 0.0, 0.0, 0.0, 0.0, 0.0, 11.9);  // -11.9 - 2.1 = -14
  EXPECT_NEAR(from_14, 7.0, 0.015);
  for (const double incoming : {0.0, -3.0}) {
    EXPECT_EQ(pore_water_ph(kFresh, 25.0, 0.0, 0.0, 0.0, 0.0, 0.0, incoming), from_14) << incoming;
  }
}

TEST(PoreWaterPh, WithoutBufferingOnlyCarbonateWaterAndHydrogenCount) {
  const Solution bare{.T = 15.0, .carbon = 40.0, .alkalinity = 150.0};
  Solution rich = bare;
  rich.ammonia = 200.0;
  rich.phosphate = 50.0;
  EXPECT_EQ(searched_ph(rich, 7.0), searched_ph(bare, 7.0));
  rich.ammonia_buffering = true;
  // Counted in the alkalinity, the ammonia leaves less of it to the carbonate.
  EXPECT_LT(searched_ph(rich, 7.0), searched_ph(bare, 7.0) - 0.05);
}

// A strong acid (negative alkalinity) puts the root near pH 1.3, beyond the
// reach of every pass from 14: each pass ends at its twelfth step and steps
// back, from -14 to -2 and back to -3, to -1.8 and back to -1.9, to -1.78
// and back to -1.79.
TEST(PoreWaterPh, APassStillPositiveAfterTwelveStepsEndsAtTheTwelfth) {
  const Solution acid{.T = 25.0, .alkalinity = -2502.2};
  ASSERT_LT(root_ph(acid), 1.4);
  EXPECT_NEAR(searched_ph(acid, 0.0), 1.79, 1e-9);
}

}  // namespace
}  // namespace q5
