/*
 * Walks the water bodies from 1 upward, latitude before longitude, and throws on the first value
 * out of range, so one call reports at most one bad position.
 */
#include "transport/surface_heat/position_checks.hpp"

#include <string>

#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real MAXIMUM_LATITUDE = 90.0;
constexpr Real MINIMUM_LONGITUDE = -180.0;
// The range spans more than one turn, so a western meridian passes in either form: -90 and 270 are
// the same.
constexpr Real MAXIMUM_LONGITUDE = 360.0;

[[noreturn]] void position_error(int jw, const std::string& field, const std::string& expected, Real value) {
  InputErrorInfo info;
  info.file = "q5_con.npt";
  info.place = "card #13";
  info.field = "water body " + std::to_string(jw) + " " + field;
  info.expected = expected;
  info.found = io::free_form_line({value}).substr(1);
  throw InputError(info);
}

}  // namespace

void check_water_body_positions(const Model& model) {
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const Real latitude = geomc.LATITUDE(jw);
    const Real longitude = geomc.LONGITUDE(jw);
    // Negating the in-range test also rejects NaN, whose comparisons are all false; exactly 90 or
    // -90 passes.
    if (!(-MAXIMUM_LATITUDE <= latitude && latitude <= MAXIMUM_LATITUDE)) {
      position_error(jw, "latitude", "-90 to 90 degrees", latitude);
    }
    if (!(MINIMUM_LONGITUDE <= longitude && longitude <= MAXIMUM_LONGITUDE)) {
      position_error(jw, "longitude", "-180 to 360 degrees", longitude);
    }
  }
}

}  // namespace q5
