// The habitat volumes of one periodic call: every counted cell is tested
// against every species, its volume added to the habitat of each species it
// suits and to the water volume, per branch, water body and whole model; the
// cell's HABITAT value becomes the smallest species number it suits.
#include "fish/habitat.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real NO_HABITAT = 100.0;  // HABITAT of a cell that suits no species or is not counted

// A share of a water volume; a volume without counted cells holds no habitat.
Real share(Real habitat_volume, Real water_volume) { return water_volume > 0.0 ? habitat_volume / water_volume : 0.0; }

}  // namespace

Int habitat_water_body_of_segment(const Model& model, Int i) {
  const auto& geo = model.geomc;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const bool inside = geo.US(geo.WATER_BODY_FIRST_BRANCH(jw)) <= i && i <= geo.DS(geo.WATER_BODY_LAST_BRANCH(jw));
    if (inside) return jw;
  }
  return 0;
}

// HABITAT_VOLUME, WATER_BODY_/BRANCH_HABITAT_VOLUME (m3) and the water
// volumes (m3) of the counted cells; their ratios in the _FRACTION arrays;
// HABITAT of every cell. Reads T2, DO_CONCENTRATION (with oxygen simulated),
// CELL_VOLUME, KB, CUS, DS and the water bodies' surface layers and branches.
void habitat_volumes(Model& model) {
  auto& h = model.habitat_work;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& T2 = model.main.T2;
  const auto& DO = model.kinetic.DO_CONCENTRATION;
  const auto& V = geo.CELL_VOLUME;
  const auto& KB = geo.KB;
  auto& HABITAT = model.bioenergetics.HABITAT;
  const Logical oxygen = model.logicc.DISSOLVED_OXYGEN_ON;
  const Int species = h.HABITAT_SPECIES_COUNT;
  const auto& tmin = h.HABITAT_TEMPERATURE_MINIMUM;
  const auto& tmax = h.HABITAT_TEMPERATURE_MAXIMUM;
  const auto& domin = h.HABITAT_DO_MINIMUM;

  // 2. Reset.
  h.HABITAT_VOLUME.fill(0.0);
  h.BRANCH_WATER_VOLUME.fill(0.0);
  h.WATER_BODY_WATER_VOLUME.fill(0.0);
  h.BRANCH_HABITAT_VOLUME.fill(0.0);
  h.WATER_BODY_HABITAT_VOLUME.fill(0.0);
  HABITAT.fill(NO_HABITAT);
  Real model_water_volume = 0.0;

  // 3. Habitat test; the species from the last to the first, so that a cell
  // suiting several ends with the smallest number.
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.CUS(jb); i <= geo.DS(jb); ++i) {
        for (Int k = kt; k <= KB(i); ++k) {
          const Real t = T2(k, i);
          const Real v = V(k, i);
          for (Int js = species; js >= 1; --js) {
            const bool in_window = tmin(js) < t && t <= tmax(js);
            const bool enough_oxygen = !oxygen || DO(k, i) >= domin(js);
            if (!(in_window && enough_oxygen)) continue;
            h.HABITAT_VOLUME(js) += v;
            h.BRANCH_HABITAT_VOLUME(jb, js) += v;
            h.WATER_BODY_HABITAT_VOLUME(jw, js) += v;
            HABITAT(k, i) = static_cast<Real>(js);
          }
          model_water_volume += v;
          h.BRANCH_WATER_VOLUME(jb) += v;
          h.WATER_BODY_WATER_VOLUME(jw) += v;
        }
      }
    }
  }

  // 4. Fractions.
  for (Int js = 1; js <= species; ++js) {
    for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      h.WATER_BODY_HABITAT_FRACTION(jw, js) = share(h.WATER_BODY_HABITAT_VOLUME(jw, js), h.WATER_BODY_WATER_VOLUME(jw));
      for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
        h.BRANCH_HABITAT_FRACTION(jb, js) = share(h.BRANCH_HABITAT_VOLUME(jb, js), h.BRANCH_WATER_VOLUME(jb));
      }
    }
    h.HABITAT_FRACTION(js) = share(h.HABITAT_VOLUME(js), model_water_volume);
  }
}

}  // namespace q5
