// Resuspension of the bed's organic matter: the solids flux Rs that the flux
// solution takes from the organic classes, by the pick-up of particles under
// the bottom shear or by the shear of wind waves, and the return of what it
// takes to the bottom cell's particulate organic matter.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;
struct SedimentSegment;
struct SedimentSources;

// Critical Shields parameter of particles of grain number R = d sqrt(s g d).
Real critical_shields_parameter(Real R);

// The pick-up of particles of specific gravity s and diameter d (m) against
// the critical Shields parameter theta_c under the bottom shear tau_b per unit
// width, at bed temperature T (deg C), from the bottom cell's particulate
// organic matter pom (g/m3) settling at ws (m/s) through a cell of height h
// (m) mixed at the diffusivity Kz (m2/s) above it. Rs = 0 unless the particles
// are picked up.
struct PickUp {
  Real s = 0.0, d = 0.0, theta_c = 0.0, tau_b = 0.0, T = 0.0, ws = 0.0, h = 0.0, Kz = 0.0, pom = 0.0;
};
Real pickup_resuspension(const PickUp& in);

// The wind-wave hindcast of a segment: wind of speed U (m/s, sheltered), the
// fetch (m), the depth D (m) of the bottom cell's floor; the critical shear
// tau_c, the step dlt (s); the bottom cell's bed width x length per volume
// (1/m). Also reports the wave number x depth it used.
struct WindWave {
  Real U = 0.0, fetch = 0.0, D = 0.0, tau_c = 0.0, dlt = 0.0, bed_per_volume = 0.0;
};
struct WindWaveResult {
  Real Rs = 0.0, kD = 0.0, shear = 0.0;
};
WindWaveResult wind_wave_resuspension(const WindWave& in);

// The fetch of segment i of branch jb in water body jw: from the upstream end,
// or from the downstream end when the wind blows against the segment's
// orientation; never shorter than the surface width or the segment.
Real wind_wave_fetch(const Model& model, Int jw, Int jb, Int i);

// Rs of the working record's segment (BRANCH_INDEX set). The pick-up keeps a
// critical Shields parameter it computes for later calls.
void TESK_RESUSPENSION_PICKUP_ENTRY(Model& model, SedimentSegment& w);
void TESK_WIND_WAVE_SHEAR_ENTRY(const Model& model, SedimentSegment& w);

// What the resuspension took from the classes (w.*_RESUSPENDED) back into the
// bottom cell, g/m3/s: class 1 as labile, classes 2 and 3 as refractory
// particulate organic matter, carbon as organic matter of the water body's
// carbon fraction, nitrogen and phosphorus into their pools.
void resuspended_organic_matter(const Model& model, const SedimentSegment& w, SedimentSources& out);

}  // namespace q5
