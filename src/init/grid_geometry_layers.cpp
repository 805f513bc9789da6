// Surface and bottom layers of every segment (step 4 of INITGEOM).
//
// The surface lies in the layer whose top is the first at or below the water
// level; its deviation Z is measured positive downward from the top of the
// surface layer KT of the whole water body, so a segment whose surface lies
// higher has a negative Z and a surface layer H2(KT) thicker than H(KT).
#include <algorithm>
#include <string>
#include <vector>

#include "init/grid_geometry.hpp"
#include "init/grid_geometry_steps.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5::grid {

namespace {

// The segments of a water body whose initial level lay below the top of the
// deepest layer and was raised to the top of layer 2, with the range of the
// levels given and used (m).
struct RaisedLevels {
  std::vector<int> segments;
  Real lowest_given = 0.0;
  Real highest_given = 0.0;
  Real lowest_used = 0.0;
  Real highest_used = 0.0;

  void add(int i, Real given, Real used) {
    if (segments.empty()) {
      lowest_given = highest_given = given;
      lowest_used = highest_used = used;
    }
    segments.push_back(i);
    lowest_given = std::min(lowest_given, given), highest_given = std::max(highest_given, given);
    lowest_used = std::min(lowest_used, used), highest_used = std::max(highest_used, used);
  }
};

// "2-16" or "2, 5-7": the segments in runs.
std::string segment_runs(const std::vector<int>& segments) {
  static const io::Format single("(I0)");
  static const io::Format run("(I0,'-',I0)");
  std::string text;
  for (std::size_t n = 0; n < segments.size();) {
    std::size_t last = n;
    while (last + 1 < segments.size() && segments[last + 1] == segments[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += last == n ? single.record({segments[n]}) : run.record({segments[n], segments[last]});
    n = last + 1;
  }
  return text;
}

// "100.500 m", or "100.100 to 100.500 m" for levels that differ.
std::string level_range(Real lowest, Real highest) {
  static const io::Format one("(F0.3,' m')");
  static const io::Format two("(F0.3,' to ',F0.3,' m')");
  return lowest == highest ? one.record({lowest}) : two.record({lowest, highest});
}

// A run that starts full where its levels were given near the bed would
// otherwise say nothing: one line per water body.
void warn_raised_levels(Model& model, int jw, const RaisedLevels& raised) {
  if (raised.segments.empty()) return;
  static const io::Format line("(A,I0,A,A,A,A,A,I0,A,A,A)");
  const int deepest = model.global.LAYER_COUNT - 1;
  write_warning(model, line.record({"Initial water level of water body ", jw, " in segments ",
                                    segment_runs(raised.segments), ", ",
                                    level_range(raised.lowest_given, raised.highest_given),
                                    ", is below the top of the deepest layer (layer ", deepest,
                                    "); the top of layer 2, ",
                                    level_range(raised.lowest_used, raised.highest_used), ", is used instead"}));
}

// The layer holding the level ELWS(i), the deviation from its top,
// and the running surface layer and largest deviation of the water body. A
// level below the top of layer KMX-1 is raised to the top of layer 2 (and
// noted in `raised`).
void find_surface_layer(Model& model, int jw, int jb, int i, RaisedLevels& raised) {
  auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  auto& ELWS = geomc.ELWS;
  auto& Z = geomc.Z;
  auto& KTI = geomc.KTI;
  int k_surface = surface_layer_of_level(model, i, ELWS(i));
  if (k_surface == 0) {
    raised.add(i, ELWS(i), EL(2, i));
    ELWS(i) = EL(2, i);
    k_surface = 2;
  }
  Z(i) = (EL(k_surface, i) - ELWS(i)) / geomc.BRANCH_SLOPE_COSINE(jb);
  if (Z(i) > geomc.WATER_BODY_MAX_DEVIATION(jw)) geomc.IZMIN(jw) = i;
  geomc.WATER_BODY_MAX_DEVIATION(jw) = std::max(geomc.WATER_BODY_MAX_DEVIATION(jw), Z(i));
  geomc.WATER_BODY_SURFACE_LAYER(jw) = std::max(geomc.WATER_BODY_SURFACE_LAYER(jw), k_surface);
  KTI(i) = std::max(k_surface - 1, 2);
}

[[noreturn]] void bed_in_boundary_layer(const Model& model, int jw, int i) {
  const int kmx = model.global.LAYER_COUNT;
  throw InputError({std::string(model.namesc.BATHYMETRY_FILE_NAME(jw).trimmed()), 0,
                    "segment " + std::to_string(i), "width of layer " + std::to_string(kmx),
                    "a width of 0 in the bottom boundary layer (the bed above layer " + std::to_string(kmx) +
                        ")",
                    "positive widths in every layer from 2 to " + std::to_string(kmx)});
}

[[noreturn]] void segment_without_layers(const Model& model, int jw, int i) {
  throw InputError({std::string(model.namesc.BATHYMETRY_FILE_NAME(jw).trimmed()), 0,
                    "segment " + std::to_string(i), "width of layer 2",
                    "a positive width (every computational segment needs a wet layer below the top boundary layer)",
                    "no positive width"});
}

// The last layer of an unbroken run of positive widths from layer 2.
// The run must end above the bottom boundary layer KMX. An end segment without
// a positive width in layer 2 keeps its entry value until it takes the bottom
// of its neighbour; a computational segment without one has no cell at all,
// which would leave its bottom layer undefined.
void find_bottom_layer(Model& model, int jw, int i, bool computational) {
  auto& geomc = model.geomc;
  const auto& B = geomc.LAYER_WIDTH;
  auto& KB = geomc.KB;
  const int kmx = model.global.LAYER_COUNT;
  int k = 2;
  while (k <= kmx - 1 && B(k, i) > 0.0) {
    KB(i) = k;
    ++k;
  }
  const bool bed_below_last_layer = k == kmx && B(kmx, i) > 0.0;
  if (bed_below_last_layer) bed_in_boundary_layer(model, jw, i);
  if (computational && !(B(2, i) > 0.0)) segment_without_layers(model, jw, i);
  geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw) = std::max(geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw), KB(i));
}

// A horizontal water body whose levels all lie in the bottom layer of its
// deepest segments (a one-layer river whose level is below the top of layer
// 2) finds its surface layer one below every bed, where it would have no cell:
// its surface layer becomes that bottom layer, and each segment whose surface
// lies in it has its deviation from the layer's top, positive (the surface
// below the top of the layer). Sloping branches keep the surface layer found:
// their bottoms above it are lowered to it by a layer of almost no width,
// which carries their water.
void keep_surface_layer_above_the_bed(Model& model, int jw) {
  auto& geomc = model.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& ELWS = geomc.ELWS;
  auto& Z = geomc.Z;
  auto& KTI = geomc.KTI;
  const int deepest = geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw);
  if (!geomc.WATER_BODY_HORIZONTAL(jw) || geomc.WATER_BODY_SURFACE_LAYER(jw) <= deepest || deepest < 2) return;
  geomc.WATER_BODY_SURFACE_LAYER(jw) = deepest;
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
      if (surface_layer_of_level(model, i, ELWS(i)) <= deepest) continue;
      Z(i) = (EL(deepest, i) - ELWS(i)) / geomc.BRANCH_SLOPE_COSINE(jb);
      KTI(i) = deepest;
      if (Z(i) > geomc.WATER_BODY_MAX_DEVIATION(jw)) geomc.IZMIN(jw) = i;
      geomc.WATER_BODY_MAX_DEVIATION(jw) = std::max(geomc.WATER_BODY_MAX_DEVIATION(jw), Z(i));
    }
  }
}

// Every deviation restated from the top of the water body's surface
// layer KT, and the surface-layer thickness H2(KT) from its bottom to the surface.
void restate_to_surface_layer(Model& model, int jw) {
  auto& geomc = model.geomc;
  auto& Z = geomc.Z;
  auto& H2 = geomc.H2;
  const auto& KTI = geomc.KTI;
  const auto& H = geomc.LAYER_HEIGHT;
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
      H2(kt, i) = H(kt, jw) - Z(i);
      for (int k = KTI(i) + 1; k <= kt - 1; ++k) {
        Z(i) -= H(k, jw);
        H2(kt, i) = H(kt, jw) - Z(i);
      }
    }
  }
}

}  // namespace

void find_surface_and_bottom_layers(Model& model) {
  auto& geomc = model.geomc;
  auto& KB = geomc.KB;
  const bool restarted = model.global.RESTART_IN;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    model.global.JW = jw;
    const int bs = geomc.WATER_BODY_FIRST_BRANCH(jw);
    const int be = geomc.WATER_BODY_LAST_BRANCH(jw);
    RaisedLevels raised;
    for (int jb = bs; jb <= be; ++jb) {
      model.global.BRANCH_INDEX = jb;
      const int us = geomc.US(jb);
      const int ds = geomc.DS(jb);
      for (int i = us - 1; i <= ds + 1; ++i) {
        model.global.SEGMENT_INDEX = i;
        if (!restarted) find_surface_layer(model, jw, jb, i, raised);
        find_bottom_layer(model, jw, i, us <= i && i <= ds);
      }
      KB(us - 1) = KB(us);
      KB(ds + 1) = KB(ds);
    }
    if (!restarted) {
      keep_surface_layer_above_the_bed(model, jw);
      restate_to_surface_layer(model, jw);
    }
    warn_raised_levels(model, jw, raised);

    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    model.global.KT = kt;
    if (be >= bs) {
      const int last = geomc.DS(be);
      geomc.ELKT(jw) = geomc.LAYER_TOP_ELEVATION(kt, last) - geomc.Z(last) * geomc.BRANCH_SLOPE_COSINE(be);
    }
  }
}

}  // namespace q5::grid

namespace q5 {

int surface_layer_of_level(const Model& model, int i, Real level) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  for (int k = 2; k <= model.global.LAYER_COUNT - 1; ++k) {
    if (EL(k, i) <= level) return k;
  }
  return 0;
}

}  // namespace q5
