/*
 * Searches the model's output arrays for the first NaN or infinity and turns it into a fatal
 * error. The search functions only read the model and fill a Found; report writes the error line
 * and sets END_MESSAGE. The free functions run the grid search and, with the sediment component
 * active, the sediment search in one go. OutputFieldCheck runs the parts separately and keeps
 * flags, so that a finished grid, level or sediment search is not repeated and one failure blocks
 * the rest.
 */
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
  // Not owned: the name must outlive the Found that points to it.
  const char* array = "";
  const char* item = "";  // the constituent kind of a constituent array
  int index = 0;          // and its number
  Real value = 0.0;
  int k = 0;  // 0 for a per-segment array
  // 0 for a value that belongs to no segment, such as the sediment volume totals
  int i = 0;
  int sediment_layer = 0;  // the layer of a two-layer sediment array, else 0
};

// Visits every active cell (k, i) of every branch, or of the segments that
// `columns` marks (indexed by segment; null for all); stops at the first for
// which `look` returns true.
template <class Look>
bool any_active_cell(const Model& model, const std::vector<char>* columns, Look look) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        if (columns != nullptr && (*columns)[static_cast<std::size_t>(i)] == 0) continue;
        for (int k = kt; k <= geomc.KB(i); ++k) {
          if (look(jw, k, i)) return true;
        }
      }
    }
  }
  return false;
}

// Leaves found alone for a finite value, so callers can chain calls with || and the short circuit
// keeps the first hit. Each hit resets sediment_layer to 0.
bool bad(Found& found, const char* array, Real value, int k, int i, const char* item = "", int index = 0) {
  if (std::isfinite(value)) return false;
  found = {array, item, index, value, k, i, 0};
  return true;
}

// The walk goes cell by cell and tests all arrays at each, so position decides before array:
// within a branch, a bad CONCENTRATION in segment 5 is reported ahead of a bad U in segment 6.
bool first_non_finite_cell(const Model& model, const std::vector<char>* columns, Found& found) {
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  const auto& kinetic = model.kinetic;
  const auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const auto& DERIVED = kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& derived_on = model.logicc.DERIVED_OUTPUT_WORD;
  const bool water_quality = model.global.CONSTITUENTS_ON;
  const bool derived = model.logicc.DERIVED_CONSTITUENTS_ON && DERIVED.created();
  return any_active_cell(model, columns, [&](int jw, int k, int i) {
    // ELWS has one value per segment, so it is tested once per column, at the surface layer, and
    // recorded with k = 0.
    if (k == geomc.WATER_BODY_SURFACE_LAYER(jw) && bad(found, "ELWS", geomc.ELWS(i), 0, i)) return true;
    if (bad(found, "U", main.U(k, i), k, i) || bad(found, "VERTICAL_VELOCITY", main.VERTICAL_VELOCITY(k, i), k, i) ||
        bad(found, "T2", main.T2(k, i), k, i) || bad(found, "WATER_DENSITY", main.WATER_DENSITY(k, i), k, i) ||
        bad(found, "VERTICAL_EDDY_VISCOSITY", main.VERTICAL_EDDY_VISCOSITY(k, i), k, i)) {
      return true;
    }
    if (TKE.created() && (bad(found, "TURBULENCE_K_EPSILON", TKE(k, i, 1), k, i, "plane", 1) ||
                          bad(found, "TURBULENCE_K_EPSILON", TKE(k, i, 2), k, i, "plane", 2))) {
      return true;
    }
    if (water_quality) {
      for (int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
        // The list turns position n into the constituent number jc, which indexes the array and
        // appears in the message.
        const int jc = kinetic.ACTIVE_CONSTITUENT_LIST(n);
        if (bad(found, "CONCENTRATION", kinetic.CONCENTRATION(k, i, jc), k, i, "constituent", jc)) return true;
      }
    }
    if (derived) {
      for (int n = 1; n <= DERIVED.extent(3); ++n) {
        // The finite test comes first, so the switch text is compared only for a bad value. A bad
        // value whose switch is off for this water body is passed over. The text is eight
        // characters wide with ON at the right.
        if (std::isfinite(DERIVED(k, i, n)) || !(derived_on(n, jw) == "      ON")) continue;
        // The value is already known to be non-finite, so this call returns true; it is made to
        // fill found.
        return bad(found, "DERIVED_CONSTITUENT_VALUES", DERIVED(k, i, n), k, i, "derived constituent", n);
      }
    }
    return false;
  });
}

// "wl.opt": the surface of every segment US..DS of every branch.
bool first_non_finite_level(const Model& model, Found& found) {
  const auto& geomc = model.geomc;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    for (int i = geomc.US(jb); i <= geomc.DS(jb); ++i) {
      if (bad(found, "ELWS", geomc.ELWS(i), 0, i)) return true;
    }
  }
  return false;
}

// The values of the sediment component's files, as their switches write
// them: one per segment of the grid, every segment (tesk_output.hpp).
bool first_non_finite_sediment(const Model& model, Found& found) {
  const auto& t = model.teskvars;
  const int segments = model.global.SEGMENT_COUNT;
  // An array that was not created counts as finite and is never indexed.
  const auto segment_values = [&](const Array<Real, 1>& a) {
    if (!a.created()) return false;
    for (int i = 1; i <= segments; ++i) {
      if (bad(found, a.name(), a(i), 0, i)) return true;
    }
    return false;
  };
  // Both zeros keep layer and segment out of the message, since these totals have neither.
  const auto scalar = [&](const char* name, Real value) { return bad(found, name, value, 0, 0); };
  if (t.BED_ELEVATION_OUTPUT_ON &&
      (segment_values(t.SEDIMENT_LAYER_THICKNESS) || segment_values(t.BOTTOM_LAYER_BED_CHANGE))) {
    return true;
  }
  if (t.BED_POROSITY_OUTPUT_ON &&
      (segment_values(t.BED_POROSITY) || scalar("TOTAL_SEDIMENT_VOLUME", t.TOTAL_SEDIMENT_VOLUME) ||
       scalar("TOTAL_PORE_WATER_VOLUME", t.TOTAL_PORE_WATER_VOLUME) ||
       scalar("TOTAL_PORE_WATER_REMOVED", t.TOTAL_PORE_WATER_REMOVED))) {
    return true;
  }
  if (t.DIAGENESIS_OUTPUT_ON) {
    // The printed slots of the diagenesis state row: sulfate, SOD, CSOD,
    // NSOD, POC, PON and POP.
    static constexpr int kPrintedSlots[] = {25, 26, 27, 28, 29, 30, 47};
    const auto& state = t.DIAGENESIS_STATE;
    if (state.created()) {
      for (int i = 1; i <= segments; ++i) {
        for (const int s : kPrintedSlots) {
          if (bad(found, state.name(), state(i, s), 0, i, "slot", s)) return true;
        }
      }
    }
    if (segment_values(t.AEROBIC_LAYER_DEPTH) || segment_values(t.SEDIMENT_BUBBLE_RADIUS) ||
        segment_values(t.SEDIMENT_BUBBLE_CG) || segment_values(t.SEDIMENT_BUBBLE_C0) ||
        segment_values(t.SEDIMENT_BUBBLE_CT)) {
      return true;
    }
    for (int n = 1; n <= TESKVARS::BUBBLE_GAS_COUNT; ++n) {
      for (int i = 1; i <= segments; ++i) {
        if (t.SEDIMENT_GAS_CONTENT.created() &&
            bad(found, t.SEDIMENT_GAS_CONTENT.name(), t.SEDIMENT_GAS_CONTENT(n, i), 0, i, "gas", n)) {
          return true;
        }
        if (t.SEDIMENT_GAS_PHASE_SHARE.created() &&
            bad(found, t.SEDIMENT_GAS_PHASE_SHARE.name(), t.SEDIMENT_GAS_PHASE_SHARE(n, i), 0, i, "gas", n)) {
          return true;
        }
        // Here the segment is the first subscript and the gas the second, the reverse of the two
        // arrays above.
        if (t.BUBBLE_GAS_RELEASE_RATE.created() &&
            bad(found, t.BUBBLE_GAS_RELEASE_RATE.name(), t.BUBBLE_GAS_RELEASE_RATE(i, n), 0, i, "gas", n)) {
          return true;
        }
      }
    }
  }
  const auto& groups = t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION;
  if (t.SEDIMENT_ORGANIC_GROUPS_ON && groups.created()) {
    for (int layer = 1; layer <= 2; ++layer) {
      for (int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
        for (int i = 1; i <= segments; ++i) {
          if (bad(found, groups.name(), groups(g, i, layer), 0, i, "group", g)) {
            // Must follow the call to bad, which has just set this field to 0.
            found.sediment_layer = layer;
            return true;
          }
        }
      }
    }
  }
  return false;
}

bool sediment_written(const Model& model) { return model.teskvars.TESK_ACTIVE; }

// The fatal error naming the value found; END_MESSAGE is set.
void report(Model& model, const Found& found) {
  // Each zero field drops its phrase. A bad value of group 2 in sediment layer 1 of segment 7 has
  // k = 0, so it gives "of group 2", "in sediment layer 1" and "of segment 7", with no "in layer".
  std::vector<io::Item> items{"Non-finite value", found.value, "of", found.array};
  if (found.index != 0) items.insert(items.end(), {"of", found.item, found.index});
  if (found.sediment_layer != 0) items.insert(items.end(), {"in sediment layer", found.sediment_layer});
  if (found.k != 0) items.insert(items.end(), {"in layer", found.k});
  if (found.i != 0) items.insert(items.end(), {"of segment", found.i});
  items.insert(items.end(), {"on day", model.global.JDAY});
  write_error(model, io::free_form_line(items));
  model.global.END_MESSAGE = "Runtime error - see q5.err";
}

// One look of an output check: a value found is reported once, and every
// later look of the output time answers false.
template <class Search>
bool look(Model& model, bool& finite, Search search) {
  // The finite parameter refers to the caller's finite_, which is how a failure outlasts this
  // call.
  Found found;
  if (search(found)) {
    report(model, found);
    finite = false;
  }
  return finite;
}

// A hit in the grid skips the sediment search, so found keeps the grid's value.
bool first_non_finite(const Model& model, Found& found) {
  return first_non_finite_cell(model, nullptr, found) ||
         (sediment_written(model) && first_non_finite_sediment(model, found));
}

}  // namespace

bool fields_finite(const Model& model) {
  Found found;
  return !first_non_finite(model, found);
}

// Keeps no state between calls: each call searches everything again, and reports again if a bad
// value is still there.
bool output_fields_finite(Model& model) {
  Found found;
  if (!first_non_finite(model, found)) return true;
  report(model, found);
  return false;
}

bool OutputFieldCheck::grid() {
  if (!finite_ || grid_) return finite_;
  grid_ = true;
  return look(model_, finite_, [&](Found& found) { return first_non_finite_cell(model_, nullptr, found); });
}

// Sets no flag of its own, because each call may name other segments.
bool OutputFieldCheck::columns(const Span<Int, 1>& segments, Int count) {
  if (!finite_ || grid_) return finite_;
  // Marks are indexed by segment number from 1, hence the extra entry; index 0 stays unused.
  std::vector<char> marked(static_cast<std::size_t>(model_.global.SEGMENT_COUNT) + 1, 0);
  for (Int n = 1; n <= count; ++n) {
    const Int i = segments(n);
    // Numbers outside the grid are ignored and duplicates set the same mark. A marked segment
    // outside CUS..DS is still not visited.
    if (i >= 1 && i <= model_.global.SEGMENT_COUNT) marked[static_cast<std::size_t>(i)] = 1;
  }
  return look(model_, finite_, [&](Found& found) { return first_non_finite_cell(model_, &marked, found); });
}

// Not skipped after a grid look, because the levels start at US while the grid starts at CUS.
bool OutputFieldCheck::levels() {
  if (!finite_ || levels_) return finite_;
  levels_ = true;
  return look(model_, finite_, [&](Found& found) { return first_non_finite_level(model_, found); });
}

// With the component off this returns finite_ unchanged, so it still answers false after an
// earlier failure.
bool OutputFieldCheck::sediment() {
  if (!finite_ || sediment_ || !sediment_written(model_)) return finite_;
  sediment_ = true;
  return look(model_, finite_, [&](Found& found) { return first_non_finite_sediment(model_, found); });
}

}  // namespace q5
