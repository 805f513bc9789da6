/*
 * Fills the columns just outside the current branch and then lets joining branches push on its
 * faces. set_branch_boundaries first sets the plain segment range, then handles each end as a flow
 * or a head boundary, widening the range by one column at a head. The column is filled from the
 * same water body, from another one through the link routines, or from file values.
 * add_junction_momentum loops over that stored range, so it must run after set_branch_boundaries
 * for the same BRANCH_INDEX.
 */
#include "hydro/branch_boundaries.hpp"

#include <algorithm>
#include <cmath>

#include "state/density.hpp"
#include "state/model.hpp"
#include "transport/waterbody_hydro.hpp"

namespace q5 {

namespace {

// The branch jb lies in the current water body.
bool in_current_water_body(const Model& model, int jb) {
  // A plain range test is enough because the branches of a water body are numbered consecutively.
  const int jw = model.global.JW;
  return jb >= model.geomc.WATER_BODY_FIRST_BRANCH(jw) && jb <= model.geomc.WATER_BODY_LAST_BRANCH(jw);
}

// Density of layers kt..last of column i from its own temperature T2, or from
// the head temperatures `head` of branch jb, with the clipped solids of the column.
void column_density(Model& model, int i, int last, const Span<Real, 2>* head, int jb) {
  const auto& T2 = model.main.T2;
  const auto& TDS = model.kinetic.TDS_CONCENTRATION;
  const auto& TISS = model.kinetic.TOTAL_INORGANIC_SUSPENDED_SOLIDS;
  auto& RHO = model.main.WATER_DENSITY;
  for (int k = model.global.KT; k <= last; ++k) {
    // The head array is indexed by layer and branch, T2 by layer and column, so jb matters only
    // when head is given.
    const Real t = head ? (*head)(k, jb) : T2(k, i);
    // Negative solids count as zero for the density only; the stored concentrations are not
    // changed.
    RHO(k, i) = DENSITY(model, t, std::max(TDS(k, i), 0.0), std::max(TISS(k, i), 0.0));
  }
}

// Column `end` takes temperature, density and the three concentration arrays
// of the head segment s over layers kt..last.
void copy_head_column(Model& model, int end, int s, int last) {
  const auto& kin = model.kinetic;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  auto& RHO = model.main.WATER_DENSITY;
  auto& C = model.kinetic.CONCENTRATION;
  auto& C1 = model.kinetic.CONCENTRATION_NEW;
  auto& CN = model.kinetic.CONCENTRATION_NONNEGATIVE;
  for (int k = model.global.KT; k <= last; ++k) {
    RHO(k, end) = RHO(k, s);
    // Old and new temperature both start from T2 of s, so the end column holds one consistent
    // value whichever array is read later.
    T2(k, end) = T1(k, end) = T2(k, s);
    for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const int c = kin.ACTIVE_CONSTITUENT_LIST(j);
      C(k, end, c) = C1(k, end, c) = CN(k, end, c) = C(k, s, c);
    }
  }
}

// Column `end` takes the head profiles of branch jb over layers kt..last.
void take_head_profiles(Model& model, int end, int last, const Span<Real, 2>& temperature,
                        const Span<Real, 3>& concentration, int jb) {
  const auto& kin = model.kinetic;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  auto& C = model.kinetic.CONCENTRATION;
  auto& C1 = model.kinetic.CONCENTRATION_NEW;
  auto& CN = model.kinetic.CONCENTRATION_NONNEGATIVE;
  for (int k = model.global.KT; k <= last; ++k) {
    T2(k, end) = T1(k, end) = temperature(k, jb);
    for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const int c = kin.ACTIVE_CONSTITUENT_LIST(j);
      // The head array has the constituent second and the branch last, while the column arrays
      // have the constituent last.
      C(k, end, c) = C1(k, end, c) = CN(k, end, c) = concentration(k, c, jb);
    }
  }
}

// Upstream flow boundary: the inflow and the water of column CUS-1.
void upstream_inflow(Model& model, int jb) {
  const auto& g = model.global;
  const auto& kin = model.kinetic;
  const auto& logicc = model.logicc;
  auto& tv = model.tvdc;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  auto& C = model.kinetic.CONCENTRATION;
  auto& C1 = model.kinetic.CONCENTRATION_NEW;
  auto& CN = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const int kt = g.KT;
  const int cus = model.geomc.CUS(jb);
  const int u0 = cus - 1;
  // The depth is that of the first active segment CUS, not of the boundary column; the head
  // boundaries use the boundary column's own KB instead.
  const int kb = model.geomc.KB(cus);
  const int n = kin.ACTIVE_CONSTITUENT_COUNT;
  const auto& list = kin.ACTIVE_CONSTITUENT_LIST;

  if (logicc.UPSTREAM_INTERNAL_FLOW(jb) && logicc.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb)) {
    // a. the structure outflow of another branch
    tv.QIN(jb) = tv.INTERNAL_INFLOW(jb);
    tv.TIN(jb) = tv.INTERNAL_INFLOW_TEMPERATURE(jb);
    for (int j = 1; j <= n; ++j) tv.CIN(list(j), jb) = std::max(tv.INTERNAL_INFLOW_CONCENTRATION(list(j), jb), 0.0);
    for (int k = kt; k <= kb; ++k) {
      T1(k, u0) = T2(k, u0) = tv.TIN(jb);
      // Only CONCENTRATION is filled here; the other two concentration arrays of u0 are left as
      // they are, unlike in the same-water-body part of case b.
      for (int j = 1; j <= n; ++j) C(k, u0, list(j)) = tv.CIN(list(j), jb);
    }
    return;
  }
  if (logicc.UPSTREAM_INTERNAL_FLOW(jb)) {
    // b. the branch continues another one; its flow is set by the water-surface stage
    if (!in_current_water_body(model, model.geomc.UPSTREAM_HEAD_BRANCH(jb))) {
      // the column from the other water body's layers
      WATERBODY_LINK_HYDRO_4(model);
      // Read back from layer kt of u0, so the link call has to come first. QIN is not written
      // anywhere in case b.
      tv.TIN(jb) = T1(kt, u0);
      for (int j = 1; j <= n; ++j) tv.CIN(list(j), jb) = std::max(C1(kt, u0, list(j)), 0.0);
      return;
    }
    const int s = model.geomc.UPSTREAM_HEAD_SEGMENT(jb);
    // TIN and CIN carry just the surface layer of the head segment, while the column below
    // receives the full profile. CIN is clipped at zero, the copied column is not.
    tv.TIN(jb) = T1(kt, s);
    for (int j = 1; j <= n; ++j) tv.CIN(list(j), jb) = std::max(C(kt, s, list(j)), 0.0);
    for (int k = kt; k <= kb; ++k) {
      T1(k, u0) = T2(k, u0) = T1(k, s);
      for (int j = 1; j <= n; ++j) C(k, u0, list(j)) = C1(k, u0, list(j)) = CN(k, u0, list(j)) = C(k, s, list(j));
    }
    return;
  }
  // c. the inflow file and the water entering from inside the grid, flow-weighted
  if (kb < kt) return;
  const Real qf = tv.INFLOW_FILE_FLOW(jb);
  const Real qi = tv.INTERNAL_INFLOW(jb);
  const Real q = qf + qi;
  // The file temperature is the fallback that stands when there is no net inflow.
  Real t = tv.INFLOW_FILE_TEMPERATURE(jb);
  // Guards the divisions by q. When the sum is zero or negative, CIN keeps its earlier values.
  if (q > 0.0) {
    // For example, 10 m3/s from inside the grid at 20 deg C and 30 m3/s from the file at 12 deg C
    // give (200 + 360) / 40 = 14 deg C.
    t = (tv.INTERNAL_INFLOW_TEMPERATURE(jb) * qi + tv.INFLOW_FILE_TEMPERATURE(jb) * qf) / q;
    for (int j = 1; j <= n; ++j) {
      const int c = list(j);
      tv.CIN(c, jb) = std::max((tv.INTERNAL_INFLOW_CONCENTRATION(c, jb) * qi + tv.INFLOW_FILE_CONCENTRATION(c, jb) * qf) / q, 0.0);
    }
  }
  for (int k = kt; k <= kb; ++k) {
    T1(k, u0) = T2(k, u0) = t;
    // Without net inflow CIN may be stale, so the column takes the file concentration directly.
    for (int j = 1; j <= n; ++j) C(k, u0, list(j)) = q > 0.0 ? tv.CIN(list(j), jb) : tv.INFLOW_FILE_CONCENTRATION(list(j), jb);
  }
  tv.QIN(jb) = q > 0.0 ? q : 0.0;
  tv.TIN(jb) = t;
}

// Downstream flow boundary: column DS+1 repeats the last segment.
void downstream_outflow(Model& model, int jb) {
  const auto& kin = model.kinetic;
  auto& T1 = model.trans.T1;
  auto& T2 = model.main.T2;
  auto& C = model.kinetic.CONCENTRATION;
  const int ds = model.geomc.DS(jb);
  for (int k = model.global.KT; k <= model.geomc.KB(ds); ++k) {
    // Equal values on both sides of the last face leave no temperature difference across it.
    T2(k, ds + 1) = T1(k, ds + 1) = T2(k, ds);
    for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const int c = kin.ACTIVE_CONSTITUENT_LIST(j);
      C(k, ds + 1, c) = C(k, ds, c);
    }
  }
}

void upstream_head(Model& model, int jb) {
  const auto& geomc = model.geomc;
  const int u0 = geomc.CUS(jb) - 1;
  if (model.logicc.UPSTREAM_INTERNAL_HEAD(jb)) {
    if (in_current_water_body(model, geomc.UPSTREAM_HEAD_BRANCH(jb))) {
      copy_head_column(model, u0, geomc.UPSTREAM_HEAD_SEGMENT(jb), geomc.KB(u0));
    } else {
      WATERBODY_LINK_HYDRO_4(model);
    }
    // Must follow the filling of the column: with a null head the density is computed from T2 of
    // u0, replacing any density just copied.
    column_density(model, u0, geomc.KB(u0), nullptr, jb);
    return;
  }
  // external: the density from the head temperature with the solids still in the column
  column_density(model, u0, geomc.KB(u0), &model.tvdc.UPSTREAM_HEAD_TEMPERATURE, jb);
  take_head_profiles(model, u0, geomc.KB(u0), model.tvdc.UPSTREAM_HEAD_TEMPERATURE, model.tvdc.UPSTREAM_HEAD_CONCENTRATION, jb);
}

void downstream_head(Model& model, int jb) {
  const auto& geomc = model.geomc;
  const int ds = geomc.DS(jb);
  const int d0 = ds + 1;
  if (model.logicc.DOWNSTREAM_INTERNAL_HEAD(jb)) {
    if (in_current_water_body(model, geomc.DOWNSTREAM_HEAD_BRANCH(jb))) {
      copy_head_column(model, d0, geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb), geomc.KB(d0));
    } else {
      WATERBODY_LINK_HYDRO_3(model);
    }
    // This stops at KB(ds), whereas the copy above runs to KB(d0); where d0 is deeper, the extra
    // layers keep the copied density.
    column_density(model, d0, geomc.KB(ds), nullptr, jb);
    return;
  }
  // The temperatures are passed in directly, so this does not depend on T2, which the next call
  // fills.
  column_density(model, d0, geomc.KB(d0), &model.tvdc.DOWNSTREAM_HEAD_TEMPERATURE, jb);
  take_head_profiles(model, d0, geomc.KB(d0), model.tvdc.DOWNSTREAM_HEAD_TEMPERATURE,
                     model.tvdc.DOWNSTREAM_HEAD_CONCENTRATION, jb);
}

}  // namespace

void set_branch_boundaries(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const int jb = g.BRANCH_INDEX;
  g.UPSTREAM_SEGMENT = geomc.CUS(jb);
  g.DOWNSTREAM_SEGMENT = geomc.DS(jb);
  // The loop range starts equal to the segment range and is widened below only at head boundaries;
  // UPSTREAM_SEGMENT and DOWNSTREAM_SEGMENT never include the outside columns.
  g.BRANCH_LOOP_FIRST_SEGMENT = geomc.CUS(jb);
  g.BRANCH_LOOP_LAST_SEGMENT = geomc.DS(jb);

  if (logicc.UPSTREAM_INFLOW(jb)) upstream_inflow(model, jb);
  if (logicc.STRUCTURE_OUTFLOW_ON(jb)) downstream_outflow(model, jb);
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb)) {
    g.BRANCH_LOOP_FIRST_SEGMENT = geomc.CUS(jb) - 1;
    upstream_head(model, jb);
  }
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb)) {
    g.BRANCH_LOOP_LAST_SEGMENT = geomc.DS(jb) + 1;
    downstream_head(model, jb);
  }
}

void add_junction_momentum(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& tv = model.tvdc;
  const auto& U = model.main.U;
  const auto& ORIENTATION = geomc.SEGMENT_ORIENTATION;
  const auto& DLX = geomc.DLX;
  const auto& H2 = geomc.H2;
  const auto& RHO = model.main.WATER_DENSITY;
  auto& BIM = model.main.BRANCH_INFLOW_MOMENTUM;
  auto& LIM = model.main.LATERAL_INFLOW_MOMENTUM;
  auto& SHEAR = model.main.LATERAL_INFLOW_SHEAR;
  const int jb = g.BRANCH_INDEX;
  const int kt = g.KT;
  const Real dlt = g.DLT;
  const Real shear_coefficient = model.main.LATERAL_INFLOW_SHEAR_COEFFICIENT(g.JW) * 0.125;

  // With segments 5 to 9 and no head boundary the faces are 5 to 8; a head at both ends makes them
  // 4 to 9.
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT - 1; ++i) {
    // Layers of a joining branch below this face's bottom layer add nothing.
    const int kbmin = geomc.FACE_BOTTOM_LAYER(i);
    // Branches of other water bodies are visited too, and one branch may join at both of its ends.
    for (int jj = 1; jj <= g.BRANCH_COUNT; ++jj) {
      // 1. the upstream end of branch jj joins at i: water leaving jj upstream
      if (geomc.UPSTREAM_HEAD_SEGMENT(jj) == i && !logicc.UPSTREAM_INTERNAL_FLOW(jj)) {
        const int us = geomc.US(jj);
        // In radians, as the cosine and sine below take it.
        const Real angle = ORIENTATION(i) - ORIENTATION(us);
        g.BRANCH_JUNCTION_ANGLE = angle;
        if (!in_current_water_body(model, jj)) {
          // The link routine receives only the model, so the branch, the segment and the angle are
          // handed over in global fields set before the call.
          g.SEARCH_INDEX = jj;
          g.SEGMENT_INDEX = i;
          WATERBODY_LINK_HYDRO_2(model);
        } else {
          for (int k = kt; k <= kbmin; ++k) {
            const Real u = U(k, us);
            // Velocity is positive downstream, so only a negative one carries water out of the
            // upstream end of jj.
            if (u >= 0.0) continue;
            const Real v = tv.UPSTREAM_HEAD_LAYER_VOLUME(k, jj);
            // The cosine keeps its sign, so a branch pointing against this one takes momentum
            // away. With u = -0.5 m/s, an angle of 60 degrees, 1200 m3, DLX = 500 m and a step of
            // 60 s, this adds 0.5 * 0.5 * 1200 / 30000 = 0.01.
            BIM(k, i) += std::fabs(u) * std::cos(angle) * v / (DLX(i) * dlt);
            // The absolute sine makes inflows from opposite sides add up instead of cancelling.
            LIM(k, i) += std::fabs(v) * std::fabs(std::sin(angle)) / dlt;
          }
        }
      }
      // 2. the downstream end of branch jj joins at i, unless the current branch continues jj
      if (geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jj) == i) {
        const int ds = geomc.DS(jj);
        // Both tests must hold: i is the first segment of this branch and jj ends at the segment
        // feeding it. Such water arrives along the channel through the upstream boundary and is no
        // side junction.
        const bool continued = i == geomc.US(jb) && ds == geomc.UPSTREAM_HEAD_SEGMENT(jb);
        if (continued) continue;
        const Real angle = ORIENTATION(i) - ORIENTATION(ds);
        g.BRANCH_JUNCTION_ANGLE = angle;
        if (!in_current_water_body(model, jj)) {
          g.SEARCH_INDEX = jj;
          g.SEGMENT_INDEX = i;
          WATERBODY_LINK_HYDRO_1(model);
          continue;
        }
        for (int k = kt; k <= kbmin; ++k) {
          const Real u = U(k, ds);
          // The sign test is the reverse of the one above, since water leaves a downstream end
          // with positive velocity.
          if (u < 0.0) continue;
          const Real v = tv.DOWNSTREAM_HEAD_LAYER_VOLUME(k, jj);
          BIM(k, i) += u * std::cos(angle) * v / (DLX(i) * dlt);
          LIM(k, i) += v * std::fabs(std::sin(angle)) / dlt;
        }
      }
    }
    // Runs after the loop over jj because the shear is quadratic in the summed lateral flow;
    // adding a shear per branch would give a different result.
    for (int k = kt; k <= kbmin; ++k) {
      // A lateral velocity: 20 m3/s through a layer 2 m thick and 500 m long gives 0.02 m/s, which
      // enters the shear squared as 0.0004.
      const Real rate = LIM(k, i) / (H2(k, i) * DLX(i));
      SHEAR(k, i) = RHO(k, i) * shear_coefficient * rate * rate;
    }
  }
}

}  // namespace q5
