#include "mixing/turbulence_state.hpp"

#include <algorithm>

#include "mixing/closure_words.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

template <class T, int R>
void copy_whole(const Span<T, R>& from, const Span<T, R>& to) {
  std::copy(from.begin(), from.begin() + std::min(from.size(), to.size()), to.begin());
}

// Only the two-equation closures write TURBULENCE_K_EPSILON within an
// attempt (the layer changes write it after an attempt is accepted, before
// the next save). With none in the run, the array at a restore is the array
// of the last save, and its copies would move the same values twice.
bool closures_write_turbulence(const Model& model) {
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (mixing::two_equation_closure(model.eddy.EDDY_VISCOSITY_OPTION(jw))) return true;
  return false;
}

}  // namespace

void set_up_turbulence_state(Model& model) {
  auto& s = model.turbulence_state;
  const Int L = model.global.LAYER_COUNT;
  const Int S = model.global.SEGMENT_COUNT;
  if (!s.SAVED_TURBULENCE_K_EPSILON.created()) s.SAVED_TURBULENCE_K_EPSILON.create(L, S, TURBULENCE_PLANE_COUNT);
  if (!s.SAVED_BOTTOM_FRICTION.created()) s.SAVED_BOTTOM_FRICTION.create(S);
  if (!s.SAVED_WALL_ROUGHNESS_PARAMETER.created()) s.SAVED_WALL_ROUGHNESS_PARAMETER.create(S);
  save_turbulence_state(model);
}

void save_turbulence_state(Model& model) {
  auto& s = model.turbulence_state;
  if (closures_write_turbulence(model)) copy_whole<Real, 3>(model.eddy.TURBULENCE_K_EPSILON, s.SAVED_TURBULENCE_K_EPSILON);
  copy_whole<Real, 1>(model.geomc.BOTTOM_FRICTION, s.SAVED_BOTTOM_FRICTION);
  copy_whole<Real, 1>(model.eddy.WALL_ROUGHNESS_PARAMETER, s.SAVED_WALL_ROUGHNESS_PARAMETER);
}

void restore_turbulence_state(Model& model) {
  const auto& s = model.turbulence_state;
  if (closures_write_turbulence(model)) copy_whole<Real, 3>(s.SAVED_TURBULENCE_K_EPSILON, model.eddy.TURBULENCE_K_EPSILON);
  copy_whole<Real, 1>(s.SAVED_BOTTOM_FRICTION, model.geomc.BOTTOM_FRICTION);
  copy_whole<Real, 1>(s.SAVED_WALL_ROUGHNESS_PARAMETER, model.eddy.WALL_ROUGHNESS_PARAMETER);
}

void release_turbulence_state(Model& model) {
  model.turbulence_state.for_each_array([](auto& array) { array.release(); });
}

}  // namespace q5
