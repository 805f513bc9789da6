/*
 * Turns cell positions of the current fish into the common sampling frame and keeps the on or off
 * flags of nets and survey boxes up to date. The window update has to come before the tests of a
 * call, because these read the flags and box edges it leaves in the model.
 */
#include "fish/fish_sampling.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;
constexpr Real HOURS_PER_DAY = 24.0;

// The position of the current fish at (x, y, z) of its start cell.
SamplingPoint frame_point(const Model& model, Real x, Real y, Real z) {
  const auto& f = model.fishy;
  const Int k = f.FKMP, i = f.FIMP;
  const auto& node = f.NODE_POSITION;
  // With the node at 95, the surface node at 100 and the fish 0.5 m down its cell, z is 95 - 100 -
  // 0.5 = -5.5.
  return {x + node(k, i, 1), y - model.geomc.LAYER_WIDTH(k, i) / 2,
          node(k, i, 2) - node(f.KTWBF, i, 2) - z};
}

}  // namespace

SamplingPoint sub_step_start(const Model& model) {
  const auto& f = model.fishy;
  return frame_point(model, f.PREVIOUS_FXLOC, f.PREVIOUS_FYLOC, f.PREVIOUS_FZLOC);
}

SamplingPoint sub_step_end(const Model& model) {
  const auto& f = model.fishy;
  return frame_point(model, f.FXLOC, f.FYLOC, f.FZLOC);
}

void open_and_close_windows(Model& model) {
  auto& f = model.fishy;
  const Real jday = model.global.JDAY;
  // columns 1, 3: first day and hour; 2, 4: last day and hour
  const auto inside = [&](const Array<Real, 2>& row, Int n) {
    // Hours become a fraction of a day: day 100, hour 6 is 100.25. Both ends of the window count
    // as inside.
    return row(n, 1) + row(n, 3) / HOURS_PER_DAY <= jday && jday <= row(n, 2) + row(n, 4) / HOURS_PER_DAY;
  };
  for (Int n = 1; n <= f.GILLNET_COUNT; ++n) f.GILLNET_DEFINITION(n, 11) = inside(f.GILLNET_DEFINITION, n) ? 1.0 : 0.0;
  auto& s = f.SURVEY_DEFINITION;
  for (Int n = 1; n <= f.SURVEY_COUNT; ++n) {
    if (!inside(s, n)) {
      s(n, 13) = 0.0;
      continue;
    }
    s(n, 13) = 1.0;
    f.SURVEY_BOX_POSITION(n, 1) = s(n, 5);
    f.SURVEY_BOX_POSITION(n, 2) = s(n, 6);
    // Metres per second times seconds per day times days: 0.5 * 86400 * 0.01 = 432 m.
    const Real travel = s(n, 7) * SECONDS_PER_DAY * f.TIME_SINCE_FISH_MOVE;
    s(n, 5) += travel;
    s(n, 6) += travel;
  }
}

}  // namespace q5
