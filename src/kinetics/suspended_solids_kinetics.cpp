/*
 * For one solids group, each segment's wave state is found first, then sources are written from
 * the surface cell down to the bottom cell. The erosion rate of the last interior cell is carried
 * into the bottom cell, so the layer order matters. Sources are assigned, replacing earlier
 * values.
 */
#include "kinetics/suspended_solids_kinetics.hpp"

#include <algorithm>
#include <cmath>

#include "kinetics/wind_waves.hpp"
#include "kinetics/settling_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real CALM_WIND_SQUARED = 1e-20;  // m2/s2, keeps the hindcast defined in calm air

}  // namespace

Real wind_fetch(const Model& model, int i) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  // A wind direction within a quarter turn of the segment's orientation gives a cosine of zero or
  // more and selects the distance from the upstream end.
  const bool downwind_of_upstream_end = std::cos(model.surfhe.PHI(g.JW) - geomc.SEGMENT_ORIENTATION(i)) >= 0.0;
  const Real along_branch = downwind_of_upstream_end ? geomc.DISTANCE_FROM_UPSTREAM(i, g.BRANCH_INDEX)
                                                     : geomc.DISTANCE_FROM_DOWNSTREAM(i, g.BRANCH_INDEX);
  // For example, 40 m along the branch, a width of 120 m and a segment length of 500 m give a
  // fetch of 500 m.
  return std::max({along_branch, geomc.SURFACE_WIDTH(g.KT, i), geomc.DLX(i)});
}

void SUSPENDED_SOLIDS_KINETICS(Model& model, const int& j) {
  auto& g = model.global;
  const auto& tesk = model.teskvars;
  auto& resuspension_on = model.logicc.SUSPENDED_SOLIDS_RESUSPENSION_ON;
  // 0. The bed model resuspends the bed itself.
  if (tesk.TESK_ACTIVE && tesk.TESK_BED_MODEL_ON) resuspension_on(j) = false;
  // Read after the switch may have been cleared, so the change already holds in this call.
  const bool resuspension = resuspension_on(j);
  const bool fixed_bottom_layer = tesk.TESK_ACTIVE && tesk.TESK_FFT_LAYER_ON;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& B = geomc.SURFACE_WIDTH;
  const auto& BH = geomc.LAYER_AREA;
  const auto& V = geomc.CELL_VOLUME;
  const auto& DLX = geomc.DLX;
  const auto& DEPTH_TO_LAYER_BOTTOM = geomc.DEPTH_TO_LAYER_BOTTOM;
  const auto& LAYER_HEIGHT = geomc.LAYER_HEIGHT;
  const auto& SS = model.kinetic.SUSPENDED_SOLIDS_CONCENTRATION;
  auto& S = model.kinetic.SUSPENDED_SOLIDS_KINETIC_SOURCE;
  const Real w = model.kinetic.SUSPENDED_SOLIDS_SETTLING_VELOCITY(j);
  const Real critical_shear = model.kinetic.SUSPENDED_SOLIDS_CRITICAL_SHEAR(j);
  const Real wind = model.surfhe.WIND_SPEED(jw);
  const Real dlt = g.DLT;
  int iterations = 0;

  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    const int kb = KB(i);
    if (kb < kt) continue;
    // 1. Wave state of the segment.
    WaveState wave;
    // With resuspension off the wave stays at its zero defaults; the erosion calls divide by its
    // period, so they sit behind the same switch.
    if (resuspension) {
      const Real sheltered = model.surfhe.WIND_SHELTERING(i) * wind;
      wave = wave_hindcast(sheltered * sheltered + CALM_WIND_SQUARED, DEPTH_TO_LAYER_BOTTOM(kt, i), wind_fetch(model, i));
    }
    // 2. Surface cell.
    S(kt, i, j) = -w * SS(kt, i, j) * B(kt, i) / settling_area(model, kt, i);
    // 3. Interior cells, eroded through their bed strips.
    Real erosion = 0.0;  // of the last interior cell
    for (int k = kt + 1; k <= kb - 1; ++k) {
      Real eroded = 0.0;
      if (resuspension) {
        erosion = wave_erosion_rate(wave, DEPTH_TO_LAYER_BOTTOM(k, i), critical_shear, dlt, iterations);
        // Only the strip not covered by the next layer is bed: widths of 100 and 80 m, a rate of
        // 1e-4, a length of 500 m and a volume of 50000 m3 give 2e-5.
        eroded = (B(k, i) - B(k + 1, i)) * erosion * DLX(i) / V(k, i);
      }
      S(k, i, j) = eroded + w * B(k, i) * (SS(k - 1, i, j) - SS(k, i, j)) / BH(k, i);
    }
    // 4. Bottom cell. A column of fewer than three cells has no interior
    // rate: take it at the bottom of the cell above, or at the bed.
    Real bed_eroded = 0.0;
    if (resuspension) {
      // The interior loop needs KB of at least KT + 2. With KT = 2, KB = 3 or 2 leaves it empty,
      // and both take the depth of layer 2.
      if (kb <= kt + 1) {
        erosion = wave_erosion_rate(wave, DEPTH_TO_LAYER_BOTTOM(std::max(kb - 1, kt), i), critical_shear, dlt, iterations);
      }
      bed_eroded = erosion * DLX(i) * B(kb, i) / V(kb, i);
    }
    // In a one-layer column KB equals KT, so the source written below replaces that of step 2.
    const Real above = kb > kt ? SS(kb - 1, i, j) : 0.0;  // nothing above the surface
    if (fixed_bottom_layer) {
      // While active, solids arrive at the group's velocity but leave at the layer's own;
      // otherwise erosion is dropped too.
      S(kb, i, j) = tesk.TESK_FFT_LAYER_ACTIVE
                        ? bed_eroded + (w * above - tesk.FFT_LAYER_SETTLING_VELOCITY * SS(kb, i, j)) / LAYER_HEIGHT(kb, jw)
                        : 0.0;
    } else {
      S(kb, i, j) = bed_eroded + w * (above - SS(kb, i, j)) / LAYER_HEIGHT(kb, jw);
    }
  }
}

}  // namespace q5
