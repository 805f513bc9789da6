// Cells that a grid rebuilt at the initial levels makes active, and that the
// initial fields, set on the grid of the bathymetry's levels, never filled.
// On a sloping branch the initial levels may put the water body's surface
// layer below the beds of some segments; their beds are lowered to it by a
// layer of almost no width, and the surface cell there holds the segment's
// water. Such a cell takes its temperature and concentrations by the rule its
// quantity's initial value gives: uniform the value, a vertical profile the
// profile's value of its layer (the deepest the profile holds below it), and
// a longitudinal profile the value its own segment's deepest filled cell was
// given. Inorganic carbon from pH is taken from that cell as well: it was
// converted there from the same values.
#include <algorithm>

#include "init/initial_conditions.hpp"
#include "state/model.hpp"

namespace q5 {

FilledCells filled_cells(const Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  FilledCells f;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) f.surface_layer.push_back(geomc.WATER_BODY_SURFACE_LAYER(jw));
  for (int i = 1; i <= g.SEGMENT_COUNT; ++i) f.bottom_layer.push_back(geomc.KB(i));
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) f.first_segment.push_back(geomc.CUS(jb));
  return f;
}

namespace {

// The value of layer k from a profile that holds layers kt .. deepest.
int profile_layer(int k, int kt, int deepest) { return std::clamp(k, kt, std::max(kt, deepest)); }

}  // namespace

void fill_cells_opened_since(Model& model, const FilledCells& before) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  auto& kin = model.kinetic;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  const auto& KB = geomc.KB;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    const int kt_before = before.surface_layer[static_cast<std::size_t>(jw - 1)];
    const int deepest = geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      const int cus_before = before.first_segment[static_cast<std::size_t>(jb - 1)];
      for (int i = std::max(geomc.CUS(jb), cus_before); i <= geomc.DS(jb); ++i) {
        const int kb_before = before.bottom_layer[static_cast<std::size_t>(i - 1)];
        if (kb_before < kt_before) continue;  // nothing was filled to take from
        for (int k = std::max(kt, kb_before + 1); k <= KB(i); ++k) {
          const int kp = profile_layer(k, kt_before, deepest);
          if (l.INITIAL_TEMPERATURE_UNIFORM(jw))
            T1(k, i) = model.trans.INITIAL_TEMPERATURE(jw);
          else if (l.INITIAL_TEMPERATURE_VERTICAL(jw))
            T1(k, i) = model.main.TEMPERATURE_VERTICAL_PROFILE(kp, jw);
          else
            T1(k, i) = T1(kb_before, i);
          T2(k, i) = T1(k, i);
          for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
            const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
            auto& C = kin.CONCENTRATION_NONNEGATIVE;
            const bool from_ph = l.TIC_FROM_PH && jc == g.TIC_CONSTITUENT_INDEX;
            if (l.INITIAL_CONSTITUENT_UNIFORM(jc, jw) && !from_ph)
              C(k, i, jc) = kin.INITIAL_CONCENTRATION(jc, jw);
            else if (l.INITIAL_CONSTITUENT_VERTICAL(jc, jw) && !from_ph)
              C(k, i, jc) = model.main.CONSTITUENT_VERTICAL_PROFILE(kp, jc, jw);
            else
              C(k, i, jc) = C(kb_before, i, jc);
            kin.CONCENTRATION_NEW(k, i, jc) = C(k, i, jc);
            kin.CONCENTRATION(k, i, jc) = C(k, i, jc);
          }
        }
      }
    }
  }
}

}  // namespace q5
