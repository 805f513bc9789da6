// A fish grid set up for moving particles: the first fish call with the
// particles released after the end day (so it moves nothing), every segment
// wet from layer 2 with its surface at the top of that layer, and helpers
// that put one fish into the current-fish variables. The test then sets node
// fields, dispersion or positions and calls the operations of a move.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fish/fish.hpp"
#include "fish/fish_fixture.hpp"
#include "fish/fish_move.hpp"

namespace q5::testing {

inline FishInput particle_input() {
  FishInput in;
  in.particle_only = true;
  in.plot_intervals.fill(99.0);
  return in;
}

struct ParticleCase {
  TempDir dir;
  FishGrid grid;
  Model& model;
  FISHY& f;

  explicit ParticleCase(const FishInput& in = particle_input(), int branches = 1, int segments = 3, int layers = 3,
                        Real dx = 100.0, Real h = 1.0, Real width = 10.0)
      : grid(branches, segments, layers, dx, h, width), model(grid.model), f(grid.model.fishy) {
    auto& geo = model.geomc;
    for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
      geo.KTI(i) = 2;
      geo.Z(i) = 0.0;
      for (int k = 1; k <= model.global.LAYER_COUNT; ++k) geo.H1(k, i) = h;
    }
    write_fish_input(in);
    FISH(model);
    f.FIRST_CALL = false;
  }
  ~ParticleCase() { model.units.close_all(); }

  // Closes the fish files; "DATADEBUG.OUT" holds `expected`.
  void close_and_check_debug_file(const std::string& expected) {
    model.units.close_all();
    EXPECT_EQ(read_text_file("DATADEBUG.OUT"), expected);
  }

  // The current fish: number fn at (segment i, layer k, x, y, z) of branch jb.
  void place(Int i, Int k, Real x, Real y, Real z, Int jb = 1, Int fn = 1) {
    f.FISH_NUMBER = fn;
    f.FIMP = i, f.FKMP = k, f.FXLOC = x, f.FYLOC = y, f.FZLOC = z, f.FNBP = jb;
    f.FISH_STATUS = 0.0;
    WHATJR(model);
    f.KTWBF = model.geomc.WATER_BODY_SURFACE_LAYER(f.JR);
  }
};

// The generator of the fish model written independently, in 64-bit integers.
struct ReferenceGenerator {
  std::int64_t s = 92;
  double next() {
    s = (s * 2045 + 1) % 1048576;
    return static_cast<double>(s + 1) / 1048577.0;
  }
  // Draws between seed `from` and seed `to` (-1 when `to` is not reached within a million).
  static int draws_between(std::int64_t from, std::int64_t to) {
    ReferenceGenerator g{from};
    for (int n = 0; n <= 1048576; ++n) {
      if (g.s == to) return n;
      g.next();
    }
    return -1;
  }
};

}  // namespace q5::testing
