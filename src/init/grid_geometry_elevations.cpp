// Layer-top elevations of the grid (steps 1 to 3 of INITGEOM).
//
// A horizontal water body has one column of layer tops for all its segments,
// stacked on its bottom elevation. In a sloping water body the bed rises
// upstream along each branch by sin times the distance between neighbouring
// segment centres; the bottom elevation holds at the downstream end segment of
// the reference branch and is carried to the other branches across their
// head-segment connections. Layer thicknesses along a sloping bed are measured
// normal to it, so a layer spans H(K) cos vertically.
#include <algorithm>
#include <string>

#include "init/grid_geometry_steps.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5::grid {

namespace {

enum class Sweep { Upstream, Downstream, Junction };

// EL(K,i) := EL(K+1,i) + H(K) cos(jb) for K = KMX-1 .. 1, above the bottom EL(KMX,i).
void stack_layer_column(Model& model, int jw, int jb, int i) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const Real cosine = model.geomc.BRANCH_SLOPE_COSINE(jb);
  for (int k = model.global.LAYER_COUNT - 1; k >= 1; --k) EL(k, i) = EL(k + 1, i) + H(k, jw) * cosine;
}

void set_horizontal_elevations(Model& model, int jw) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const int kmx = model.global.LAYER_COUNT;
  const int bs = model.geomc.WATER_BODY_FIRST_BRANCH(jw);
  const int be = model.geomc.WATER_BODY_LAST_BRANCH(jw);
  if (be < bs) return;
  for (int i = US(bs) - 1; i <= DS(be) + 1; ++i) {
    EL(kmx, i) = model.geomc.WATER_BODY_BOTTOM_ELEVATION(jw);
    for (int k = kmx - 1; k >= 1; --k) EL(k, i) = EL(k + 1, i) + H(k, jw);
  }
}

// Bed of segment i from its downstream neighbour: higher by sin x centre distance.
void bed_from_downstream(Model& model, int jb, int i) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = model.geomc.DLX;
  const int kmx = model.global.LAYER_COUNT;
  EL(kmx, i) = EL(kmx, i + 1) + (DLX(i) + DLX(i + 1)) * model.geomc.BRANCH_SLOPE_SINE(jb) * 0.5;
}

// Bed of segment i from its upstream neighbour: lower by sin x centre distance.
void bed_from_upstream(Model& model, int jb, int i) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = model.geomc.DLX;
  const int kmx = model.global.LAYER_COUNT;
  EL(kmx, i) = EL(kmx, i - 1) - (DLX(i) + DLX(i - 1)) * model.geomc.BRANCH_SLOPE_SINE(jb) * 0.5;
}

// Sweeps branch jb: every segment's bed from the neighbour already set, then its layer column.
void sweep_branch(Model& model, int jw, int jb, Sweep kind, int i0) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const int us = model.geomc.US(jb);
  const int ds = model.geomc.DS(jb);
  const int kmx = model.global.LAYER_COUNT;
  switch (kind) {
    case Sweep::Upstream:
      for (int i = ds; i >= us; --i) {
        if (i == ds)
          EL(kmx, i) = EL(kmx, i + 1);
        else
          bed_from_downstream(model, jb, i);
        stack_layer_column(model, jw, jb, i);
      }
      break;
    case Sweep::Downstream:
      for (int i = us; i <= ds; ++i) {
        if (i == us)
          EL(kmx, i) = EL(kmx, i - 1);
        else
          bed_from_upstream(model, jb, i);
        stack_layer_column(model, jw, jb, i);
      }
      break;
    case Sweep::Junction:
      stack_layer_column(model, jw, jb, i0);
      for (int i = i0 + 1; i <= ds; ++i) {
        bed_from_upstream(model, jb, i);
        stack_layer_column(model, jw, jb, i);
      }
      for (int i = i0 - 1; i >= us; --i) {
        bed_from_downstream(model, jb, i);
        stack_layer_column(model, jw, jb, i);
      }
      break;
  }
}

// The end segments of branch jb: half a segment further along the slope at a
// head boundary, level with their neighbour otherwise.
void set_end_segment_elevations(Model& model, int jb) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = model.geomc.DLX;
  const int us = model.geomc.US(jb);
  const int ds = model.geomc.DS(jb);
  const Real sine = model.geomc.BRANCH_SLOPE_SINE(jb);
  const bool upstream_head = model.logicc.UPSTREAM_HEAD_BOUNDARY(jb);
  const bool downstream_head = model.logicc.DOWNSTREAM_HEAD_BOUNDARY(jb);
  for (int k = 1; k <= model.global.LAYER_COUNT; ++k) {
    EL(k, us - 1) = upstream_head ? EL(k, us) + sine * DLX(us) : EL(k, us);
    EL(k, ds + 1) = downstream_head ? EL(k, ds) - sine * DLX(ds) : EL(k, ds);
  }
}

struct NextBranch {
  int branch = 0;  // 0: none found
  Sweep kind = Sweep::Upstream;
  int i0 = 0;  // first segment of a junction sweep
};

// Tests the connections of not-yet-done branch jjb to done branch jb (cases A
// to D in order) and, on a match, sets the bed from which jjb is swept.
bool connect(Model& model, int jjb, int jb, NextBranch& next) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& DLX = model.geomc.DLX;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const auto& UHS = model.geomc.UPSTREAM_HEAD_SEGMENT;
  const auto& DHS = model.geomc.DOWNSTREAM_HEAD_SEGMENT;
  const auto& SINE = model.geomc.BRANCH_SLOPE_SINE;
  const int kmx = model.global.LAYER_COUNT;

  const bool flows_into_done = US(jb) <= DHS(jjb) && DHS(jjb) <= DS(jb);             // A
  const bool done_starts_at_last = UHS(jb) == DS(jjb);                                // B
  const bool done_starts_within = US(jjb) <= UHS(jb) && UHS(jb) <= DS(jjb);          // C
  const bool starts_from_done = US(jb) <= UHS(jjb) && UHS(jjb) <= DS(jb);            // D
  if (flows_into_done) {
    EL(kmx, DS(jjb) + 1) = EL(kmx, DHS(jjb)) + (DLX(DS(jjb)) + DLX(DHS(jjb))) * SINE(jjb) * 0.5;
    next = {jjb, Sweep::Upstream, 0};
  } else if (done_starts_at_last) {
    EL(kmx, DS(jjb) + 1) = EL(kmx, US(jb)) + (SINE(jb) * DLX(US(jb)) + SINE(jjb) * DLX(DS(jjb))) * 0.5;
    next = {jjb, Sweep::Upstream, 0};
  } else if (done_starts_within) {
    EL(kmx, UHS(jb)) = EL(kmx, US(jb)) + SINE(jb) * DLX(US(jb)) * 0.5;
    next = {jjb, Sweep::Junction, UHS(jb)};
  } else if (starts_from_done) {
    EL(kmx, US(jjb) - 1) = EL(kmx, UHS(jjb)) - SINE(jjb) * DLX(US(jjb)) * 0.5;
    next = {jjb, Sweep::Downstream, 0};
  } else {
    return false;
  }
  return true;
}

NextBranch find_next_branch(Model& model, int bs, int be) {
  const auto& DONE = model.geomc.BRANCH_ELEVATION_DONE;
  NextBranch next;
  for (int jjb = bs; jjb <= be; ++jjb) {
    if (DONE(jjb)) continue;
    for (int jb = bs; jb <= be; ++jb)
      if (DONE(jb) && connect(model, jjb, jb, next)) return next;
  }
  return next;
}

[[noreturn]] void unreachable_branch(const Model& model, int jw, int jb) {
  throw InputError({"q5_con.npt", 0, "branch connections of water body " + std::to_string(jw),
                    "branch " + std::to_string(jb),
                    "a branch reachable from the reference branch " +
                        std::to_string(model.geomc.WATER_BODY_REFERENCE_BRANCH(jw)) +
                        " through upstream or downstream head segments",
                    "no connection to any branch whose elevations are set"});
}

void set_sloping_elevations(Model& model, int jw) {
  auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  auto& DONE = model.geomc.BRANCH_ELEVATION_DONE;
  const int kmx = model.global.LAYER_COUNT;
  const int bs = model.geomc.WATER_BODY_FIRST_BRANCH(jw);
  const int be = model.geomc.WATER_BODY_LAST_BRANCH(jw);
  if (be < bs) return;

  const int reference = model.geomc.WATER_BODY_REFERENCE_BRANCH(jw);
  if (reference < bs || reference > be)
    throw InputError({"q5_con.npt", 0, "water body " + std::to_string(jw), "reference branch",
                      "a branch of the water body, " + std::to_string(bs) + " to " + std::to_string(be),
                      std::to_string(reference)});

  NextBranch next{reference, Sweep::Upstream, 0};
  DONE(reference) = true;
  EL(kmx, model.geomc.DS(reference) + 1) = model.geomc.WATER_BODY_BOTTOM_ELEVATION(jw);
  int done_count = 1;
  while (true) {
    sweep_branch(model, jw, next.branch, next.kind, next.i0);
    set_end_segment_elevations(model, next.branch);
    if (done_count == be - bs + 1) return;
    next = find_next_branch(model, bs, be);
    if (next.branch == 0) {
      int first_missing = bs;
      while (DONE(first_missing)) ++first_missing;
      unreachable_branch(model, jw, first_missing);
    }
    DONE(next.branch) = true;
    ++done_count;
  }
}

}  // namespace

void set_layer_elevations(Model& model) {
  model.geomc.BRANCH_ELEVATION_DONE.fill(false);
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    model.global.JW = jw;
    if (model.geomc.WATER_BODY_HORIZONTAL(jw))
      set_horizontal_elevations(model, jw);
    else
      set_sloping_elevations(model, jw);
  }
}

void find_layer_height_extremes(Model& model) {
  auto& geomc = model.geomc;
  const auto& H = geomc.LAYER_HEIGHT;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (int k = model.global.LAYER_COUNT - 1; k >= 1; --k) {
      geomc.MIN_LAYER_HEIGHT = std::min(geomc.MIN_LAYER_HEIGHT, H(k, jw));
      geomc.MAX_LAYER_HEIGHT = std::max(geomc.MAX_LAYER_HEIGHT, H(k, jw));
    }
  }
  geomc.MAX_LAYER_HEIGHT_SQUARED = geomc.MAX_LAYER_HEIGHT * geomc.MAX_LAYER_HEIGHT;
}

}  // namespace q5::grid
