// Surface heat exchange, sun and shade, the surface heat budget and ice:
// the equilibrium temperature balances the linearised surface terms, the sun
// stands where the astronomy puts it, the heat budget closes with exchange
// on, and ice forms below freezing and melts back with its water conserved.
#include <gtest/gtest.h>

#include <cmath>

#include "transport/channel_fixture.hpp"
#include "transport/surface_heat/heat_exchange.hpp"
#include "transport/surface_heat/ice_cover.hpp"
#include "transport/surface_heat/shading.hpp"
#include "transport/surface_heat/solar_radiation.hpp"
#include "transport/surface_heat/surface_heat_budget.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

constexpr Real DEG = PI / 180.0;

// Meteorology of a mild, partly cloudy day over water body 1.
void set_weather(Model& model, Real air, Real dew, Real wind, Real solar) {
  auto& s = model.surfhe;
  s.TAIR(1) = air;
  s.TDEW(1) = dew;
  s.WIND_SPEED(1) = wind;
  s.CLOUD(1) = 3.0;
  s.SRON(1) = solar;
  s.WIND_MEASUREMENT_HEIGHT(1) = 10.0;
  s.WIND_ROUGHNESS_HEIGHT(1) = 0.003;
  s.WIND_FUNCTION_CONSTANT(1) = 9.2;
  s.WIND_FUNCTION_COEFFICIENT(1) = 0.46;
  s.WIND_FUNCTION_EXPONENT(1) = 2.0;
  for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
    s.WIND_SHELTERING(i) = 1.0;
    s.WIND_SPEED_2M(i) = wind * std::log(2.0 / 0.003) / std::log(10.0 / 0.003);
    model.shadec.SHADE(i) = 1.0;
  }
}

// The linearised balance of the equilibrium method, written out in its
// English units (BTU/ft2/day, deg F, mph): short wave and atmospheric long
// wave in, back radiation 1801 + 15.7 T, evaporation FW beta (T - Td) and
// conduction 0.26 FW (T - Ta) out, beta the slope of the vapour-pressure
// curve at the mean of T and the dew point.
Real linearised_net_flux(const Model& model, Real t_c, Real exponent_factor) {
  const auto& s = model.surfhe;
  const Real t = t_c * 1.8 + 32.0, td = s.TDEW(1) * 1.8 + 32.0, ta = s.TAIR(1) * 1.8 + 32.0;
  const Real wind_mph = s.WIND_SPEED(1) * 2.23714 * std::log(2.0 / 0.003) / std::log(10.0 / 0.003);
  const Real fw = 7.60796 * s.WIND_FUNCTION_CONSTANT(1) +
                  exponent_factor * s.WIND_FUNCTION_COEFFICIENT(1) * std::pow(wind_mph, s.WIND_FUNCTION_EXPONENT(1));
  const Real mean = 0.5 * (t + td);
  const Real beta = 0.255 - 0.0085 * mean + 2.04e-4 * mean * mean;
  const Real solar = s.SRON(1) * 7.60796;
  const Real atmosphere = 3.1872e-8 * std::pow(ta + 459.67, 4);
  return solar + atmosphere - 1801.0 - 15.7 * t - fw * beta * (t - td) - 0.26 * fw * (t - ta);
}

TEST(EquilibriumTemperature, BalancesTheLinearisedSurfaceTerms) {
  struct Case {
    Real air, dew, wind, solar, exponent, factor;
  };
  // The wind-term factor 7.60796 / 2.23714^c: tabulated for 1 and 2, closed form otherwise.
  const Case cases[] = {{20.0, 12.0, 3.0, 400.0, 2.0, 1.520411},
                        {5.0, -2.0, 8.0, 0.0, 1.0, 3.401062},
                        {28.0, 22.0, 1.0, 800.0, 1.5, 7.60796 / std::pow(2.23714, 1.5)},
                        {-5.0, -10.0, 12.0, 50.0, 0.8, 7.60796 / std::pow(2.23714, 0.8)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "air " << c.air << " exponent " << c.exponent);
    Channel ch(3, 2, Scheme::quickest);
    set_weather(ch.model, c.air, c.dew, c.wind, c.solar);
    ch.model.surfhe.WIND_FUNCTION_EXPONENT(1) = c.exponent;
    ch.model.global.SEGMENT_INDEX = 2;
    EQUILIBRIUM_TEMPERATURE(ch.model);
    const Real et = ch.model.surfhe.ET(2);
    // The coefficient K at the result; the iteration stops within 0.05 deg F.
    const Real k = ch.model.surfhe.CSHE(2) * 4.186e6 / 0.23659;
    EXPECT_LE(std::abs(linearised_net_flux(ch.model, et, c.factor)), 0.05 * k + 1e-9);
    // The wind term counts: with the wind function's coefficient off the coefficient is smaller.
    ch.model.surfhe.WIND_FUNCTION_COEFFICIENT(1) = 0.0;
    EQUILIBRIUM_TEMPERATURE(ch.model);
    EXPECT_LT(ch.model.surfhe.CSHE(2) * 1.0001, k * 0.23659 / 4.186e6);
  }
}

TEST(SurfaceHeatTerms, VapourPressureFormsAndCalmFreeConvection) {
  EXPECT_DOUBLE_EQ(surface_vapour_pressure(0.0), vapour_pressure_over_water(0.0));
  EXPECT_LT(surface_vapour_pressure(-0.1), vapour_pressure_over_water(-0.1));  // over ice it is lower
  EXPECT_NEAR(vapour_pressure_over_water(20.0), 17.5, 0.1);                    // mm Hg at 20 deg C
  Channel c(3, 2, Scheme::quickest);
  set_weather(c.model, 25.0, 10.0, 0.0, 0.0);
  c.model.logicc.EVAPORATION_FREE_CONVECTION(1) = true;
  c.model.global.SEGMENT_INDEX = 2;
  const Real ts = 5.0;  // water colder and heavier than the air: no free convection, no wind
  SURFACE_HEAT_TERMS(c.model, ts);
  EXPECT_EQ(c.model.surfhe.EvapF(2), 0.0);
  EXPECT_EQ(c.model.surfhe.ConducF(2), 0.0);
  EXPECT_NEAR(c.model.surfhe.BackRad(2), 5.51e-8 * std::pow(278.15, 4), 1e-9);
}

// Altitude of the sun from the declination of Cooper's formula and the hour
// angle of apparent solar time: clock time at the zone meridian plus the
// equation of time of the almanac fit (minutes).
Real reference_altitude(Real latitude, int day_of_year, Real hours_from_noon) {
  const Real declination = 23.45 * DEG * std::sin(2.0 * PI * (284 + day_of_year) / 365.0);
  const Real b = 2.0 * PI * (day_of_year - 81) / 364.0;
  const Real equation_of_time = (9.87 * std::sin(2.0 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b)) / 60.0;
  const Real h = 15.0 * (hours_from_noon + equation_of_time) * DEG;
  const Real phi = latitude * DEG;
  return std::asin(std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::cos(h)) / DEG;
}

TEST(SunPosition, ElevationAtAKnownPlaceAndTime) {
  Channel c(3, 2, Scheme::quickest);
  auto& model = c.model;
  model.geomc.LATITUDE(1) = 40.0;
  model.geomc.LONGITUDE(1) = 105.0;  // on a zone meridian: clock time is local mean time
  model.surfhe.CLOUD(1) = 0.0;
  struct Case {
    Real day;
    int day_of_year;
    Real from_noon;
  };
  for (const Case& k :
       {Case{172.5, 172, 0.0}, Case{172.375, 172, -3.0}, Case{355.5, 355, 0.0}, Case{80.625, 80, 3.0}}) {
    SCOPED_TRACE(k.day);
    SOLAR_RADIATION(model, k.day);
    EXPECT_NEAR(model.surfhe.SOLAR_ALTITUDE(1), reference_altitude(40.0, k.day_of_year, k.from_noon), 0.6);
    EXPECT_GT(model.surfhe.SRON(1), 0.0);
  }
  // Summer solstice at noon at 40 N: 90 - 40 + 23.44 degrees.
  SOLAR_RADIATION(model, 172.5);
  EXPECT_NEAR(model.surfhe.SOLAR_ALTITUDE(1), 73.44, 0.3);
  const Real clear = model.surfhe.SRON(1);
  model.surfhe.CLOUD(1) = 10.0;
  SOLAR_RADIATION(model, 172.5);
  EXPECT_NEAR(model.surfhe.SRON(1), clear * (1.0 - 0.65), 1e-9);
  // Midnight: the sun is below the horizon and gives nothing.
  SOLAR_RADIATION(model, 172.0);
  EXPECT_LT(model.surfhe.SOLAR_ALTITUDE(1), 0.0);
  EXPECT_EQ(model.surfhe.SRON(1), 0.0);
}

TEST(Shading, HorizonVegetationAndNight) {
  Channel c(3, 2, Scheme::quickest);
  auto& model = c.model;
  auto& shade = model.shadec;
  model.geomc.LATITUDE(1) = 40.0;
  model.geomc.LONGITUDE(1) = 105.0;
  model.global.SEGMENT_INDEX = 2;
  model.global.KT = 2;
  model.geomc.SEGMENT_ORIENTATION(2) = 0.5 * PI;  // flowing east: the noon sun lies on the bank taken as left
  // Low vegetation far from a 10 m wide channel: its shadow falls short.
  shade.SHADE_RIGHT_TOP_ELEVATION(2) = shade.SHADE_LEFT_TOP_ELEVATION(2) = 102.0;
  shade.SHADE_RIGHT_DISTANCE(2) = shade.SHADE_LEFT_DISTANCE(2) = 50.0;
  shade.SHADE_RIGHT_DENSITY(2) = shade.SHADE_LEFT_DENSITY(2) = 0.8;
  SOLAR_RADIATION(model, 172.5);
  SHADING(model);
  EXPECT_EQ(shade.SHADE(2), 1.0);
  // Tall trees at the water's edge on the sunny bank, at a low winter sun.
  shade.SHADE_LEFT_TOP_ELEVATION(2) = 130.0;
  shade.SHADE_LEFT_DISTANCE(2) = 5.0;
  SOLAR_RADIATION(model, 355.5);
  SHADING(model);
  EXPECT_EQ(model.surfhe.SUNLIT_BANK, 'L');
  EXPECT_NEAR(shade.SHADE(2), 1.0 - 0.8, 1e-12);  // the shadow covers the whole width
  // A horizon higher than the sun leaves a tenth of the short wave.
  for (int j = 1; j <= SHADE_SECTOR_COUNT; ++j) shade.TOPOGRAPHIC_SHADE_ANGLE(2, j) = 60.0 * DEG;
  SHADING(model);
  EXPECT_NEAR(shade.SHADE(2), 0.1, 1e-12);
  // At night nothing reaches the surface.
  SOLAR_RADIATION(model, 355.0);
  SHADING(model);
  EXPECT_EQ(shade.SHADE(2), 0.0);
}

// With surface exchange, short wave absorbed layer by layer (part of it lost
// on the bed) and sediment exchange, the heat content changes by exactly the
// surface and sediment terms of the step.
TEST(SurfaceHeatBudget, HeatContentChangeEqualsTheSurfaceAndSedimentTerms) {
  for (bool term_by_term : {true, false}) {
    SCOPED_TRACE(term_by_term ? "term by term" : "equilibrium");
    Channel c(4, 4, Scheme::ultimate);
    auto& model = c.model;
    auto& geomc = model.geomc;
    // Sides that narrow downward expose bed at every layer.
    for (int i = 1; i <= c.n + 2; ++i) {
      for (int k = 2; k <= 5; ++k) {
        const Real b = 10.0 - 2.0 * (k - 2);
        geomc.LAYER_WIDTH(k, i) = geomc.SURFACE_WIDTH(k, i) = b;
        geomc.LAYER_BOTTOM_WIDTH(k, i) = k < 5 ? b - 2.0 : 0.0;
        geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = geomc.BHR1(k, i) = b * c.h;
      }
      for (int k = 1; k <= 6; ++k) {
        model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = k >= 2 && k <= 4 ? 1e-4 : 0.0;
        model.kinetic.EXT(k, i) = 0.45;
      }
    }
    model.logicc.NO_HEAT_EXCHANGE(1) = false;
    model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = term_by_term;
    model.geomc.LATITUDE(1) = 45.0;
    model.geomc.LONGITUDE(1) = 120.0;
    auto& s = model.surfhe;
    set_weather(model, 22.0, 12.0, 4.0, 0.0);
    s.SURFACE_ABSORBED_FRACTION(1) = 0.45;
    s.BOTTOM_SOLAR_ABSORPTION(1) = 0.5;
    s.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(1) = 7.0;
    s.DEEP_SEDIMENT_TEMPERATURE(1) = 9.0;
    c.fill_temperature(15.0);
    model.global.DLT = 600.0;
    for (int step = 0; step < 48; ++step) {
      model.global.JDAY = 180.0 + step * 600.0 / 86400.0 + 0.3;
      const Real before = c.heat_content_old();
      const Real surface = s.SURFACE_HEAT(1), sediment = s.SEDIMENT_HEAT(1);
      TEMPERATURE(model);
      const Real exchanged = s.SURFACE_HEAT(1) - surface + s.SEDIMENT_HEAT(1) - sediment;
      ASSERT_NEAR(c.heat_content_new() - before, exchanged, 1e-10 * before) << "step " << step;
      c.end_step();
    }
    EXPECT_GT(s.SRON(1), 0.0);  // the sun was up
    EXPECT_NE(s.SURFACE_HEAT(1), 0.0);
    EXPECT_NE(s.SEDIMENT_HEAT(1), 0.0);
    // Short wave reached the lower layers: they warmed above the bed's pull.
    EXPECT_GT(model.main.T2(3, 3), model.main.T2(5, 3));
  }
}

// Below the surface layer each layer of vertical walls keeps 1 - exp(-EXT h)
// of the short wave entering it (the bottom layer also the bed's share of
// what leaves it), with its own cell's extinction, whatever the segment
// before had: segments alike, one unlike the others in a single layer, and
// the same segments again in the reverse order.
TEST(SurfaceHeatBudget, EachLayerAbsorbsTheShortWaveOfItsOwnExtinction) {
  Channel c(3, 4, Scheme::quickest);
  auto& model = c.model;
  auto& g = model.global;
  auto& s = model.surfhe;
  auto& EXT = model.kinetic.EXT;
  auto& HEAT_SOURCE_SINK = model.trans.HEAT_SOURCE_SINK;
  model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = true;
  set_weather(model, 22.0, 12.0, 4.0, 600.0);
  s.SURFACE_ABSORBED_FRACTION(1) = 0.45;
  s.BOTTOM_SOLAR_ABSORPTION(1) = 0.5;
  c.fill_temperature(15.0);
  EXT.fill(0.45);
  EXT(4, 3) = 1.2;
  g.JW = 1;
  g.KT = c.top();
  g.BRANCH_INDEX = 1;
  const Real entering_first = (1.0 - 0.45) * 600.0 / s.WATER_DENSITY_SPECIFIC_HEAT * c.width * c.dx *
                              std::exp(-0.45 * c.h);  // below the surface layer (deg C m3/s)
  for (const int i : {2, 4, 3, 2, 4}) {
    SCOPED_TRACE(::testing::Message() << "segment " << i);
    HEAT_SOURCE_SINK.fill(0.0);
    g.SEGMENT_INDEX = i;
    surface_heat_budget(model);
    Real entering = entering_first;
    for (int k = c.top() + 1; k <= c.bottom(); ++k) {
      const Real leaving = entering * std::exp(-EXT(k, i) * c.h);
      const Real bed = k == c.bottom() ? 0.5 * leaving : 0.0;
      EXPECT_NEAR(HEAT_SOURCE_SINK(k, i), entering - leaving + bed, 1e-12 * entering_first) << "layer " << k;
      entering = leaving;
    }
  }
}

// The ice cover of segment 2 of a small channel (1 m surface layer, 10 m wide, 100 m long).
struct IceFixture {
  Channel c{3, 2, Scheme::quickest};
  IceFixture(bool detailed, bool water_balance) {
    auto& model = c.model;
    model.logicc.ICE_CALCULATION_ON(1) = true;
    model.logicc.ICE_DETAIL_ON(1) = detailed;
    model.surfhe.ICE_OPTION_WORD(1) = water_balance ? "    ONWB" : "      ON";
    auto& s = model.surfhe;
    s.ICE_ALBEDO(1) = 0.25;
    s.ICE_SURFACE_ABSORBED_FRACTION(1) = 0.6;
    s.ICE_SOLAR_EXTINCTION(1) = 0.07;
    s.ICE_WATER_HEAT_COEFFICIENT(1) = 50.0;
    model.main.WATER_DENSITY.fill(1000.0);
    model.global.JW = 1;
    model.global.KT = 2;
    model.global.BRANCH_INDEX = 1;
    model.global.SEGMENT_INDEX = 2;
    model.global.DLT = 3600.0;
    s.OPEN_WATER_FACTOR.fill(1.0);
    s.ICE_THRESHOLD_TEMPERATURE(1) = 0.5;  // the simple model's open water freezes from 0.5 C down
  }
  Real water_taken() const {  // water held as ice now, from the flow balance (m3)
    return -c.model.main.VOLICE(1);
  }
};

TEST(IceCover, DetailedCoverFormsBelowFreezingAndMeltsBackWithItsWater) {
  IceFixture f(true, true);
  auto& model = f.c.model;
  auto& s = model.surfhe;
  const Real area = 10.0 * 100.0;
  set_weather(model, -8.0, -12.0, 3.0, 0.0);
  // A thin cooled layer makes too little ice: none forms.
  model.main.T2(2, 2) = -0.01;
  model.geomc.H2(2, 2) = 0.1;
  ice_step(model);
  EXPECT_FALSE(s.ICE_COVERED(2));
  EXPECT_EQ(s.ICETH(2), 0.0);
  // Half a degree below freezing in a 1 m layer: the heat deficit becomes ice.
  model.geomc.H2(2, 2) = 1.0;
  model.main.T2(2, 2) = -0.5;
  ice_step(model);
  const Real formed = 0.5 * 1000.0 * 4186.0 / (916.0 * 333507.0);
  EXPECT_NEAR(s.ICETH(2), formed, 1e-12);
  EXPECT_TRUE(s.ICE_COVERED(2));
  EXPECT_EQ(s.OPEN_WATER_FACTOR(2), 0.0);
  EXPECT_NEAR(s.SEGMENT_ICE_VOLUME(2), formed * area, 1e-9);
  EXPECT_NEAR(f.water_taken(), 0.917 * formed * area, 1e-9);
  EXPECT_GT(model.trans.HEAT_SOURCE_SINK(2, 2), 0.0);  // the latent heat warms the cell back
  // Cold nights grow the cover by conduction.
  model.main.T2(2, 2) = 0.0;
  ice_step(model);
  EXPECT_GT(s.ICETH(2), formed);
  // Warm water and a warm sunny day melt it back; the water returns.
  set_weather(model, 8.0, 2.0, 3.0, 500.0);
  model.main.T2(2, 2) = 2.0;
  int steps = 0;
  while (s.ICE_COVERED(2) && steps < 500) {
    ice_step(model);
    ++steps;
    ASSERT_GE(s.SEGMENT_ICE_VOLUME(2), 0.0);
    ASSERT_NEAR(f.water_taken(), 0.917 * s.SEGMENT_ICE_VOLUME(2), 1e-9) << "step " << steps;
    ASSERT_NEAR(s.SEGMENT_ICE_VOLUME(2), s.ICETH(2) * area, 1e-9) << "step " << steps;
  }
  EXPECT_FALSE(s.ICE_COVERED(2));
  EXPECT_EQ(s.OPEN_WATER_FACTOR(2), 1.0);
  EXPECT_EQ(s.SEGMENT_ICE_VOLUME(2), 0.0);
  EXPECT_NEAR(model.main.VOLICE(1), 0.0, 1e-9);
}

// A step that takes more than half of the cover keeps a positive volume and
// gives back exactly the water of the melted ice.
TEST(IceCover, LargeMeltInOneStepGivesBackOnlyTheMeltedWater) {
  IceFixture f(true, true);
  auto& model = f.c.model;
  auto& s = model.surfhe;
  const Real area = 10.0 * 100.0;
  set_weather(model, -2.0, -6.0, 1.0, 0.0);
  s.ICETH(2) = 0.02;
  s.ICE_COVERED(2) = true;
  s.SEGMENT_ICE_VOLUME(2) = 0.02 * area;
  s.ICE_WATER_HEAT_COEFFICIENT(1) = 250.0;  // warm water under the ice melts it fast
  model.main.T2(2, 2) = 4.0;
  ice_step(model);
  const Real thickness = s.ICETH(2);
  ASSERT_LT(thickness, 0.01);  // more than half gone
  ASSERT_GT(thickness, 0.005);
  EXPECT_NEAR(s.SEGMENT_ICE_VOLUME(2), thickness * area, 1e-9);
  EXPECT_NEAR(s.ICE_MELT_FLOW(2) * model.global.DLT, 0.917 * (0.02 - thickness) * area, 1e-9);
}

// The melt of one step at the ice surface is the heat the surface takes in at
// 0 C over the step: two half steps melt what one whole step melts, and the
// latent heat of the melted ice is the surface's net heat times the step.
TEST(IceCover, DetailedTopMeltTakesTheSurfaceHeatOfTheStep) {
  const Real cover = 0.2, latent = 916.0 * 333507.0;
  Real melted[2] = {0.0, 0.0};
  for (const int steps : {1, 2}) {
    IceFixture f(true, false);
    auto& model = f.c.model;
    auto& s = model.surfhe;
    set_weather(model, 8.0, 6.0, 3.0, 500.0);
    s.ICETH(2) = cover;
    s.ICE_COVERED(2) = true;
    model.main.T2(2, 2) = 0.0;  // no melt from below
    model.global.DLT = 3600.0 / steps;
    for (int n = 0; n < steps; ++n) {
      ice_step(model);
      EXPECT_NEAR((cover - s.ICETH(2)) * latent, (n + 1) * s.NetRad(2) * model.global.DLT, 1e-6 * latent * cover)
          << steps << " steps";
    }
    ASSERT_GT(s.NetRad(2), 100.0);  // a thaw: the surface takes in heat at 0 C
    melted[steps - 1] = cover - s.ICETH(2);
  }
  EXPECT_NEAR(melted[1], melted[0], 1e-9 * melted[0]);
}

// Over salt water the underside of the cover lies below 0 C, so a surface
// held at 0 C conducts part of its heat down through the ice, where it melts
// the cover from below: whatever the surface temperature, in fresh or salt
// water, the ice melted in a thaw holds the heat the surface takes in.
TEST(IceCover, DetailedThawMeltsByTheSurfaceHeatOverSaltWaterToo) {
  struct Case {
    Real salinity, cover, solar;
  };
  const Case cases[] = {
      {0.0, 0.1, 500.0}, {30.0, 0.1, 500.0}, {30.0, 0.03, 500.0}, {30.0, 0.1, 150.0}, {30.0, 0.01, 150.0},
  };
  const Real latent = 916.0 * 333507.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "salinity " << c.salinity << ", cover " << c.cover << " m, sun "
                                      << c.solar << " W/m2");
    IceFixture f(true, false);
    auto& model = f.c.model;
    auto& s = model.surfhe;
    model.logicc.SALT_WATER(1) = c.salinity > 0.0;
    model.kinetic.TDS_CONCENTRATION.fill(c.salinity);
    set_weather(model, 8.0, 6.0, 3.0, c.solar);
    s.ICETH(2) = c.cover;
    s.ICE_COVERED(2) = true;
    model.main.T2(2, 2) = c.salinity > 0.0 ? -0.0545 * c.salinity : 0.0;  // at freezing: no melt by the water
    ice_step(model);
    ASSERT_GT(s.NetRad(2), 20.0);  // a thaw
    // the surface balance settles to 1 W/m2
    EXPECT_NEAR((c.cover - s.ICETH(2)) * latent, s.NetRad(2) * model.global.DLT, 1.0 * model.global.DLT);
  }
}

// A long step whose surface heat melts more than the whole thin cover: the
// cover goes and the heat it did not need warms the surface cell, booked in
// the ice term of the energy balance.
TEST(IceCover, ACoverMeltedAwayGivesTheRestOfTheSurfaceHeatToTheWater) {
  for (const Real salinity : {0.0, 30.0}) {  // salt water: part of the melt is by conduction below
    SCOPED_TRACE(::testing::Message() << "salinity " << salinity);
    IceFixture f(true, false);
    auto& model = f.c.model;
    auto& s = model.surfhe;
    const Real cover = 0.006, latent = 916.0 * 333507.0, area = 10.0 * 100.0;
    model.logicc.SALT_WATER(1) = salinity > 0.0;
    model.kinetic.TDS_CONCENTRATION.fill(salinity);
    set_weather(model, 25.0, 20.0, 5.0, 0.0);  // a warm humid night
    s.ICETH(2) = cover;
    s.ICE_COVERED(2) = true;
    model.main.T2(2, 2) = -0.0545 * salinity;  // at freezing
    model.global.DLT = 7200.0;
    ice_step(model);
    EXPECT_FALSE(s.ICE_COVERED(2));
    EXPECT_EQ(s.ICETH(2), 0.0);
    const Real surface_heat = s.NetRad(2) * model.global.DLT * area;  // J taken in at 0 C
    ASSERT_GT(surface_heat, cover * latent * area);
    const Real water_heat = s.ICE_HEAT(1) * s.WATER_DENSITY_SPECIFIC_HEAT;  // J given to the water
    // (over salt water this thin cover keeps its surface below 0 C, balanced to 1 W/m2)
    const Real tolerance = salinity > 0.0 ? 1.0 * model.global.DLT * area : 1e-9 * surface_heat;
    EXPECT_NEAR(water_heat + cover * latent * area, surface_heat, tolerance);
    EXPECT_NEAR(model.trans.HEAT_SOURCE_SINK(2, 2) * model.global.DLT, s.ICE_HEAT(1), 1e-12 * s.ICE_HEAT(1));
  }
}

// The simple model starts a cover on open water only once its surface cell
// has cooled to the card's threshold or to freezing, whichever is reached
// first; a cover, once there, follows its heat balance.
TEST(IceCover, ASimpleCoverStartsOnlyOnWaterCooledToItsThreshold) {
  struct Case {
    Real threshold, water;
    bool starts;
  };
  const Case cases[] = {
      {0.5, 3.99, false}, {0.5, 0.51, false}, {0.5, 0.5, true},  {0.5, 0.2, true},
      {0.0, 0.1, false},  {0.0, 0.0, true},   {-1.0, 0.1, false}, {-1.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "threshold " << c.threshold << " C, water " << c.water << " C");
    IceFixture f(false, false);
    auto& model = f.c.model;
    auto& s = model.surfhe;
    model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = true;
    set_weather(model, -15.0, -20.0, 5.0, 0.0);
    s.ICE_THRESHOLD_TEMPERATURE(1) = c.threshold;
    model.main.T2(2, 2) = c.water;
    ice_step(model);
    EXPECT_LT(s.ET(2), -5.0);  // a sky that would grow ice
    EXPECT_EQ(s.ICE_COVERED(2), c.starts);
    EXPECT_EQ(s.ICETH(2) > 0.0, c.starts);
    EXPECT_EQ(s.OPEN_WATER_FACTOR(2), c.starts ? 0.0 : 1.0);
    if (!c.starts) {
      EXPECT_EQ(model.trans.HEAT_SOURCE_SINK(2, 2), 0.0);
    }
  }
  // A cover already there goes on over water warmer than the threshold.
  IceFixture f(false, false);
  auto& model = f.c.model;
  auto& s = model.surfhe;
  model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = true;
  set_weather(model, -15.0, -20.0, 5.0, 0.0);
  s.ICETH(2) = 0.1;
  s.ICE_COVERED(2) = true;
  model.main.T2(2, 2) = 1.0;
  ice_step(model);
  EXPECT_GT(s.ICETH(2), 0.1);
}

TEST(IceCover, SimpleCoverFollowsTheEquilibriumTemperature) {
  IceFixture f(false, false);
  auto& model = f.c.model;
  auto& s = model.surfhe;
  model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = true;  // the simple model then finds ET itself
  set_weather(model, -15.0, -20.0, 5.0, 0.0);
  model.main.T2(2, 2) = 0.1;
  ice_step(model);
  EXPECT_LT(s.ET(2), 0.0);
  EXPECT_GT(s.ICETH(2), 0.0);
  EXPECT_EQ(s.OPEN_WATER_FACTOR(2), 0.0);
  // The cover cools the water toward freezing.
  EXPECT_NEAR(model.trans.HEAT_SOURCE_SINK(2, 2), 50.0 * 2.392e-7 * (0.0 - 0.1) * 10.0 * 100.0, 1e-12);
  set_weather(model, 20.0, 10.0, 3.0, 600.0);
  model.main.T2(2, 2) = 4.0;
  for (int step = 0; step < 10 && s.ICE_COVERED(2); ++step) ice_step(model);
  EXPECT_EQ(s.ICETH(2), 0.0);
  EXPECT_FALSE(s.ICE_COVERED(2));
  EXPECT_EQ(s.OPEN_WATER_FACTOR(2), 1.0);
}

// Under the equilibrium method the surface exchange forms ET and CSHE, but a
// covered segment skips it: the simple cover takes them from the weather of
// the step, so a warm spell melts a cover that formed on a cold day.
TEST(IceCover, ASimpleCoverUnderTheEquilibriumMethodFollowsTheWeatherOfTheStep) {
  IceFixture f(false, false);
  auto& model = f.c.model;
  auto& s = model.surfhe;
  model.logicc.TERM_BY_TERM_HEAT_EXCHANGE(1) = false;
  set_weather(model, -15.0, -20.0, 5.0, 0.0);
  EQUILIBRIUM_TEMPERATURE(model);  // the open-water exchange of the cold day
  const Real cold = s.ET(2);
  model.main.T2(2, 2) = 0.1;
  ice_step(model);
  ASSERT_TRUE(s.ICE_COVERED(2));
  set_weather(model, 20.0, 10.0, 3.0, 600.0);
  model.main.T2(2, 2) = 4.0;
  ice_step(model);
  EXPECT_GT(s.ET(2), cold + 20.0);
  for (int step = 0; step < 10 && s.ICE_COVERED(2); ++step) ice_step(model);
  EXPECT_FALSE(s.ICE_COVERED(2));
  EXPECT_EQ(s.OPEN_WATER_FACTOR(2), 1.0);
}

}  // namespace
}  // namespace q5
