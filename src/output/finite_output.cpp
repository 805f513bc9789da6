#include "output/finite_output.hpp"

#include <cmath>
#include <vector>

#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The first non-finite value: where it stands and what it is.
struct Found {
  const char* array = "";
  const char* item = "";  // the constituent kind of a constituent array
  int index = 0;          // and its number
  Real value = 0.0;
  int k = 0;  // 0 for a per-segment array
  int i = 0;
};

// Visits every active cell (k, i) of every branch; stops at the first for
// which `look` returns true.
template <class Look>
bool any_active_cell(const Model& model, Look look) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int k = kt; k <= geomc.KB(i); ++k) {
          if (look(jw, k, i)) return true;
        }
      }
    }
  }
  return false;
}

bool first_non_finite(const Model& model, Found& found) {
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  const auto& kinetic = model.kinetic;
  const auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const auto& DERIVED = kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& derived_on = model.logicc.DERIVED_OUTPUT_WORD;
  const bool water_quality = model.global.CONSTITUENTS_ON;
  const bool derived = model.logicc.DERIVED_CONSTITUENTS_ON && DERIVED.created();
  const auto bad = [&found](const char* array, Real value, int k, int i, const char* item = "", int index = 0) {
    if (std::isfinite(value)) return false;
    found = {array, item, index, value, k, i};
    return true;
  };
  return any_active_cell(model, [&](int jw, int k, int i) {
    if (k == geomc.WATER_BODY_SURFACE_LAYER(jw) && bad("ELWS", geomc.ELWS(i), 0, i)) return true;
    if (bad("U", main.U(k, i), k, i) || bad("VERTICAL_VELOCITY", main.VERTICAL_VELOCITY(k, i), k, i) ||
        bad("T2", main.T2(k, i), k, i) || bad("WATER_DENSITY", main.WATER_DENSITY(k, i), k, i) ||
        bad("VERTICAL_EDDY_VISCOSITY", main.VERTICAL_EDDY_VISCOSITY(k, i), k, i)) {
      return true;
    }
    if (TKE.created() && (bad("TURBULENCE_K_EPSILON", TKE(k, i, 1), k, i, "plane", 1) ||
                          bad("TURBULENCE_K_EPSILON", TKE(k, i, 2), k, i, "plane", 2))) {
      return true;
    }
    if (water_quality) {
      for (int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = kinetic.ACTIVE_CONSTITUENT_LIST(n);
        if (bad("CONCENTRATION", kinetic.CONCENTRATION(k, i, jc), k, i, "constituent", jc)) return true;
      }
    }
    if (derived) {
      for (int n = 1; n <= DERIVED.extent(3); ++n) {
        if (std::isfinite(DERIVED(k, i, n)) || !(derived_on(n, jw) == "      ON")) continue;
        return bad("DERIVED_CONSTITUENT_VALUES", DERIVED(k, i, n), k, i, "derived constituent", n);
      }
    }
    return false;
  });
}

}  // namespace

bool fields_finite(const Model& model) {
  Found found;
  return !first_non_finite(model, found);
}

bool output_fields_finite(Model& model) {
  Found found;
  if (!first_non_finite(model, found)) return true;
  std::vector<io::Item> items{"Non-finite value", found.value, "of", found.array};
  if (found.index != 0) items.insert(items.end(), {"of", found.item, found.index});
  if (found.k != 0) items.insert(items.end(), {"in layer", found.k});
  items.insert(items.end(), {"of segment", found.i, "on day", model.global.JDAY});
  write_error(model, io::free_form_line(items));
  model.global.END_MESSAGE = "Runtime error - see q5.err";
  return false;
}

}  // namespace q5
