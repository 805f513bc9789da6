#include "transport/surface_heat/solar_radiation.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"

namespace q5 {

namespace {
constexpr Real DEGREES_PER_RADIAN = 57.2957795;
constexpr Real RADIANS_PER_DEGREE = 0.0174533;
constexpr Real RADIANS_PER_HOUR = 0.261799;   // 15 degrees
constexpr Real HOURS_PER_DEGREE = 0.0666667;  // 1/15
}  // namespace

void solar_position(Model& model, Real day) {
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  // Whole years, day of the year and the leap days counted from the start of the day clock.
  const int years = static_cast<int>(day / 365.0);
  const int d = static_cast<int>(day - 365.0 * years);
  const int leap_days = years / 4;
  s.EQUATION_OF_TIME = 0.17 * std::sin(4.0 * PI * (d + leap_days - 80) / 373.0) -
                       0.129 * std::sin(2.0 * PI * (d + leap_days - 8) / 355.0);
  // Local standard time from the longitude of the time-zone meridian.
  const Real longitude = model.geomc.LONGITUDE(jw);
  const Real zone_offset = longitude - 15.0 * static_cast<int>(longitude / 15.0);
  const Real h = ((day - static_cast<int>(day)) * 24.0 - zone_offset * HOURS_PER_DEGREE + s.EQUATION_OF_TIME - 12.0) *
                 RADIANS_PER_HOUR;
  s.SOLAR_HOUR_ANGLE(jw) = h;
  const Real gamma = 2.0 * PI * (d + leap_days - 1) / 365.0;
  const Real delta = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                     0.006758 * std::cos(2.0 * gamma) + 9.07e-4 * std::sin(2.0 * gamma) -
                     0.002697 * std::cos(3.0 * gamma) + 0.00148 * std::sin(3.0 * gamma);
  s.SOLAR_DECLINATION(jw) = delta;
  const Real phi = model.geomc.LATITUDE(jw) * RADIANS_PER_DEGREE;
  // The sine of the altitude can round past 1 with the sun at the zenith.
  const Real sine = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h);
  s.SOLAR_ALTITUDE(jw) = std::asin(std::clamp(sine, -1.0, 1.0)) * DEGREES_PER_RADIAN;
}

void SOLAR_RADIATION(Model& model, const Real& day) {
  solar_position(model, day);
  const int jw = model.global.JW;
  auto& s = model.surfhe;
  const Real a = s.SOLAR_ALTITUDE(jw);
  if (!(a > 0.0)) {
    s.SRON(jw) = 0.0;
    return;
  }
  const Real cloud = s.CLOUD(jw);
  s.SRON(jw) = (1.0 - 0.0065 * cloud * cloud) * 24.0 *
               (2.044 * a + 0.1296 * a * a - 0.001941 * a * a * a + 7.591e-6 * a * a * a * a) * 0.1314;
}

}  // namespace q5
