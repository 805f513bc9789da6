#include "transport/surface_heat/shading.hpp"

#include <algorithm>
#include <cmath>

#include "state/model.hpp"
#include "transport/surface_heat/solar_radiation.hpp"

namespace q5 {

namespace {

constexpr Real DEGREES_PER_RADIAN = 57.2957795;
constexpr Real RADIANS_PER_DEGREE = 0.017453;
constexpr Real SECTOR_WIDTH = 0.34906584444444444;  // 20 degrees as 3.1415926 / 9
constexpr Real TOPOGRAPHIC_SHADE = 0.9;             // share of the short wave the horizon takes when it hides the sun

// Azimuths (rad) of the 18 sectors of the topographic horizon.
constexpr Real SHADE_SECTOR_ANGLES[SHADE_SECTOR_COUNT] = {0.0,     0.34907, 0.69813, 1.0472,  1.39626, 1.74533,
                                                          2.0944,  2.44346, 2.79253, 3.14159, 3.49066, 3.83972,
                                                          4.18879, 4.53786, 4.88692, 5.23599, 5.58505, 5.93412};

// Elevation angle (rad) of the topographic horizon of segment i at azimuth z,
// interpolated between the sectors; each sector holds its upper limit.
Real horizon_angle(const SHADEC& shade, int i, Real z, Real two_pi) {
  const auto angle = [&](int j) { return shade.TOPOGRAPHIC_SHADE_ANGLE(i, j); };
  const auto sector = [&](int j) { return SHADE_SECTOR_ANGLES[j - 1]; };
  Real theta = 0.0;
  for (int j = 1; j <= SHADE_SECTOR_COUNT - 1; ++j) {
    if (sector(j) < z && z <= sector(j + 1)) {
      theta = angle(j) + (angle(j + 1) - angle(j)) / SECTOR_WIDTH * (z - sector(j));
    }
  }
  if (sector(SHADE_SECTOR_COUNT) < z && z <= two_pi) {
    theta = angle(SHADE_SECTOR_COUNT) +
            (angle(1) - angle(SHADE_SECTOR_COUNT)) / SECTOR_WIDTH * (z - sector(SHADE_SECTOR_COUNT));
  }
  return theta;
}

// The bank whose vegetation faces the sun at azimuth z for a segment of
// orientation o; a later rule overrides an earlier one, and every rule that
// decides stores its choice. An undecided case keeps the remembered bank.
char sunlit_bank(char& remembered, Real z, Real o, Real pi, Real two_pi) {
  const auto choose = [&](char bank) { remembered = bank; };
  if (0.0 < o && o <= pi) {
    if (o < z && z <= pi + o) choose('L');
    if (0.0 < z && z <= o) choose('R');
    if (pi + o < z && z < two_pi) choose('R');
  } else if (pi < o && o <= two_pi) {
    if (o <= z && z < two_pi) choose('L');
    if (0.0 <= z && z < o - pi) choose('L');
    if (o - pi <= z && z < o) choose('R');
  }
  return remembered;
}

// Share s of the short wave that the vegetation, the horizon or nothing takes.
Real shade_share(Model& model, int i) {
  const int jw = model.global.JW;
  auto& surf = model.surfhe;
  const auto& shade = model.shadec;
  const auto& geomc = model.geomc;
  const Real pi = PI;
  const Real two_pi = PI + PI;
  const Real a = surf.SOLAR_ALTITUDE(jw) / DEGREES_PER_RADIAN;
  const Real h = surf.SOLAR_HOUR_ANGLE(jw);
  const Real delta = surf.SOLAR_DECLINATION(jw);

  // Solar azimuth, clockwise from north.
  const Real phi = geomc.LATITUDE(jw) * RADIANS_PER_DEGREE;
  // (With the sun at the zenith the azimuth is undefined; north is taken.)
  const Real cos_a = std::cos(a);
  const Real x =
      cos_a > 0.0 ? (std::sin(delta) * std::cos(phi) - std::cos(delta) * std::cos(h) * std::sin(phi)) / cos_a : 1.0;
  const Real z0 = std::acos(std::clamp(x, -1.0, 1.0));
  const Real z = h < 0.0 ? z0 : two_pi - z0;

  if (horizon_angle(shade, i, z, two_pi) >= a) return TOPOGRAPHIC_SHADE;

  const Real o = geomc.SEGMENT_ORIENTATION(i);
  const bool sun_along_channel = z == o || z == pi + o || o == z + pi;
  if (sun_along_channel) return 0.0;

  const bool left = sunlit_bank(surf.SUNLIT_BANK, z, o, pi, two_pi) == 'L';
  const int day = model.gdayc.WHOLE_JULIAN_DAY;
  const bool in_season = shade.SHADE_SEASON_START_DAY(i) < day && day <= shade.SHADE_SEASON_END_DAY(i);
  const Real top = left ? shade.SHADE_LEFT_TOP_ELEVATION(i) : shade.SHADE_RIGHT_TOP_ELEVATION(i);
  const Real distance = left ? shade.SHADE_LEFT_DISTANCE(i) : shade.SHADE_RIGHT_DISTANCE(i);
  const Real density = left ? (in_season ? shade.SHADE_LEFT_DENSITY_SEASON(i) : shade.SHADE_LEFT_DENSITY(i))
                            : (in_season ? shade.SHADE_RIGHT_DENSITY_SEASON(i) : shade.SHADE_RIGHT_DENSITY(i));
  const Real elws = geomc.ELWS(i);
  if (elws > top) return 0.0;

  const Real height = top - elws;
  const Real shadow_length = height / std::tan(a);
  const Real width = geomc.SURFACE_WIDTH(model.global.KT, i);
  const Real gap = std::max(0.0, distance - 0.5 * width);  // bank vegetation to the water's edge
  if (gap / std::abs(std::sin(o - z)) >= shadow_length) return 0.0;
  return density * std::min(height * std::abs(std::sin(std::abs(o - z))) / std::tan(a) - gap, width) / width;
}

}  // namespace

void SHADING(Model& model) {
  const int jw = model.global.JW;
  const int i = model.global.SEGMENT_INDEX;
  if (model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) solar_position(model, model.global.JDAY);
  auto& SHADE = model.shadec.SHADE;
  if (model.surfhe.SOLAR_ALTITUDE(jw) < 0.0) {
    SHADE(i) = 0.0;
    return;
  }
  SHADE(i) = std::max(0.0, 1.0 - shade_share(model, i));
}

}  // namespace q5
