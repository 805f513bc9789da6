#include "hydro/stability_tests.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/layer_column.hpp"
#include "hydro/draining_outlets.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real RELATIVE_CHANGE_LIMIT = 0.25;  // largest accepted |H1-H2|/H2 of the surface layer
constexpr Real UNSTABLE_LIMIT_FACTOR = 0.5;   // a too large change repeats with half the step
constexpr Real NO_LIMIT = 1.0e-20;            // 1/s, keeps the estimate of a still cell finite
constexpr int FATAL_TABLE_REACH = 3;          // segments listed on each side of the failing one

// Outcome of the surface-layer checks of one branch.
struct SurfaceCheck {
  enum class Kind { passed, limited, fatal } kind = Kind::passed;
  Real limit = 0.0;  // s, the bound when limited
  int segment = 0;   // the failing segment when fatal
};

void write_relative_change_warning(Model& model, int i, int kt) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto lines = io::Format("(A,F0.3,A,I0,A,F0.3,/,3(A,F0.3),A,I10,A)")
                         .records({"Computational warning |h1-h2|/h2>0.25 on Julian day = ", g.JDAY, " at segment ", i,
                                   " timestep DLT= ", g.DLT, "   Water surface deviation [Z,m] = ", geomc.Z(i),
                                   " H1 layer thickness(m) = ", geomc.H1(kt, i), " H2 layer thickenss(m)=",
                                   geomc.H2(kt, i), " Iteration[NIT]=", g.NIT, " DLT reduced"});
  for (const auto& line : lines) write_warning(model, line);
}

void write_negative_layer_warning(Model& model, int i, int kt) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto lines = io::Format("(A,F0.3,A,I0,/,4(A,F0.3))")
                         .records({"Computational warning at Julian day = ", g.JDAY, " at segment ", i, "timestep = ",
                                   g.DLT, " water surface deviation [Z] = ", geomc.Z(i), " m  layer thickness = ",
                                   geomc.H1(kt, i), " m"});
  for (const auto& line : lines) write_warning(model, line);
}

void write_reduced_to_minimum_warning(Model& model, int i) {
  const auto& g = model.global;
  const auto lines = io::Format("(A,I0,/,2(A,F0.3),A,I0)")
                         .records({"Negative surface layer thickness in segment ", i, "  time step reduced to ",
                                   g.DLTMIN, " s on day ", g.JDAY, " at iteration ", g.NIT});
  for (const auto& line : lines) write_warning(model, line);
}

// Steps 1-2 over the segments of one branch; the first failure ends them.
SurfaceCheck check_surface_layers(Model& model, int jw, int jb, int kt) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& H1 = geomc.H1;
  const auto& H2 = geomc.H2;
  const bool relative_check = model.logicc.SURFACE_CHANGE_CHECK(jw) == "      ON";
  const bool at_minimum_step = !(g.DLT > g.DLTMIN);

  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    // |H1 - H2| / H2 above the limit, written without the division: a surface
    // layer that had no thickness changes by any amount it gains.
    if (relative_check && std::abs(H1(kt, i) - H2(kt, i)) > RELATIVE_CHANGE_LIMIT * H2(kt, i)) {
      write_relative_change_warning(model, i, kt);
      if (H1(kt, i) > 0.0) return {SurfaceCheck::Kind::limited, g.DLT * UNSTABLE_LIMIT_FACTOR, 0};
      if (!at_minimum_step) return {SurfaceCheck::Kind::limited, g.DLTMIN, 0};
      // A surface layer that is gone at the minimum step cannot be cured by
      // a shorter step: it fails like a negative one.
      write_negative_layer_warning(model, i, kt);
      return {SurfaceCheck::Kind::fatal, 0.0, i};
    }
    if (!(H1(kt, i) < 0.0)) continue;
    write_negative_layer_warning(model, i, kt);
    if (at_minimum_step) return {SurfaceCheck::Kind::fatal, 0.0, i};
    write_reduced_to_minimum_warning(model, i);
    return {SurfaceCheck::Kind::limited, g.DLTMIN, 0};
  }
  return {};
}

// Step 3 over the segments of one branch: lowers STABLE_DLT to the smallest
// cell bound.
void estimate_stable_step(Model& model, int jw, int jb, int kt) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& main = model.main;
  const auto& U = main.U;
  const auto& W = main.VERTICAL_VELOCITY;
  const auto& AZ = main.VERTICAL_EDDY_VISCOSITY;
  const auto& RHO = main.WATER_DENSITY;
  const auto& QSS = main.CELL_SOURCE_FLOW;
  const auto& BHR1 = geomc.BHR1;
  const auto& BB = geomc.LAYER_BOTTOM_WIDTH;
  const auto& H1 = geomc.H1;
  const auto& DLX = geomc.DLX;
  const auto& AREA = geomc.LAYER_AREA;
  const auto& AREA_NEW = geomc.LAYER_AREA_NEW;
  auto& THROUGHFLOW = model.main.CELL_THROUGHFLOW;
  const bool viscous = logicc.VISCOUS_LIMIT_ON(jw);
  const bool celerity = logicc.CELERITY_LIMIT_ON(jw);
  const bool vertical_viscous = viscous && !logicc.IMPLICIT_VERTICAL_VISCOSITY(jw);
  const Real longitudinal_mixing =
      std::max(model.eddy.LONGITUDINAL_EDDY_VISCOSITY(jw), model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(jw));

  const Real dlt = g.DLT;
  // the stable step of each layer of the column at hand
  std::vector<Real> cell_bounds(static_cast<std::size_t>(g.LAYER_COUNT) + 1);
  const auto bound = [&](int k) -> Real& { return cell_bounds[static_cast<std::size_t>(k)]; };
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    const Real dlx = DLX(i);
    const Real horizontal_viscous_term = viscous ? 2.0 * longitudinal_mixing / (dlx * dlx) : 0.0;
    const Real internal_wave_celerity =
        celerity ? std::sqrt(std::abs(RHO(geomc.KB(i), i) - RHO(kt, i)) / 1000.0 * GRAVITY *
                             geomc.DEPTH_TO_LAYER_BOTTOM(geomc.SAVED_BOTTOM_LAYER(i), i) * 0.5)
                 : 0.0;
    // the columns of segment i and of its upstream face
    const LayerColumn<const Real, 2> U_here(U, i), U_up(U, i - 1), BHR1_here(BHR1, i), BHR1_up(BHR1, i - 1);
    const LayerColumn<const Real, 2> W_i(W, i), BB_i(BB, i), AZ_i(AZ, i), H1_i(H1, i), QSS_i(QSS, i);
    const LayerColumn<const Real, 2> AREA_i(AREA, i), AREA_NEW_i(AREA_NEW, i);
    const LayerColumn<Real, 2> THROUGHFLOW_i(THROUGHFLOW, i);
    // The bounds of the column's cells first, two layers at a time (their
    // divisions in one instruction), then the search for the smallest, cell
    // by cell from the surface down.
    const int kb = geomc.KB(i);
    by_layer_pairs(kt, kb, [&](const auto& at, const auto& put) {
      using Layers = decltype(at(H1_i));  // one layer or a pair
      const Layers vertical_viscous_term = vertical_viscous ? 2.0 * at(AZ_i) / (at(H1_i) * at(H1_i)) : Layers{};
      const auto throughflow =
          0.5 * (magnitude(at(U_here)) * at(BHR1_here) + magnitude(at(U_up)) * at(BHR1_up) +
                 (magnitude(at(W_i)) * at(BB_i) + magnitude(at(W_i, -1)) * at(BB_i, -1)) * dlx +
                 magnitude(at(AREA_i) - at(AREA_NEW_i)) * dlx / dlt + magnitude(at(QSS_i)));
      put(THROUGHFLOW_i, throughflow);
      put(bound, 1.0 / ((throughflow / at(AREA_NEW_i) + internal_wave_celerity) / dlx + horizontal_viscous_term +
                        vertical_viscous_term + NO_LIMIT));
    });
    for (int k = kt; k <= kb; ++k) {
      const Real dt = bound(k);
      if (dt < g.STABLE_DLT) {
        g.STABLE_DLT = dt;
        g.KLOC = k;
        g.ILOC = i;
        if (g.MINDLT > g.TIMESTEP_FRACTION * dt) {
          g.KMIN = k;
          g.IMIN = i;
        }
      }
    }
  }
}

// Step 4: accept, or shorten DLT for a repeated attempt.
StepVerdict decide(Model& model, Real limit) {
  auto& g = model.global;
  if (g.DLT <= limit || g.DLT <= g.DLTMIN) return StepVerdict::accept;
  g.DLT = limit * g.TIMESTEP_FRACTION;
  if (g.DLT <= g.DLTMIN) {
    const auto lines = io::Format("(A,F0.3,/,A,F0.3,A)")
                           .records({"Computational warning at Julian day = ", g.JDAY, " timestep = ", g.DLT,
                                     " sec: DLT<DLTMIN set DLT=DLTMIN"});
    for (const auto& line : lines) write_warning(model, line);
    g.DLT = g.DLTMIN;
  }
  g.NV += 1;
  return StepVerdict::repeat;
}

// The run stops: the failing segment with its neighbours, to "q5.err".
StepVerdict unstable_surface(Model& model, int jw, int jb, int kt, int i) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  for (const auto& line :
       io::Format("(A,F0.3,/,A,I0)")
           .records({"Unstable water surface elevation on day ", g.JDAY,
                     "negative surface layer thickness using minimum timestep at iteration ", g.NIT}))
    write_error(model, line);
  write_error(model, io::free_form_line({"Branch #:", jb, " in Waterbody:", jw}));
  write_error(model, "Segment, Surface layer thickness, m, Flow m3/s, U(KT,I) m/s, ELWS, m");
  const io::Format row("(T4,I3,T19,F10.2,T37,F10.2,1X,F10.2,2X,F10.2)");
  const int first = std::max(geomc.CUS(jb), i - FATAL_TABLE_REACH);
  const int last = std::min(geomc.DS(jb), i + FATAL_TABLE_REACH);
  for (int j = first; j <= last; ++j)
    write_error(model, row.record({j, geomc.H1(kt, j), model.main.QC(j), model.main.U(kt, j), geomc.ELWS(j)}));
  g.END_MESSAGE = "Runtime error - see q5.err";
  g.FATAL_ERROR = true;
  return StepVerdict::fatal;
}

}  // namespace

StepVerdict stability_tests(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      // Outlets drawing the last segment dry come first: at the smallest
      // step they, not the surface they empty, are what ends the run.
      const DrainingCheck draining = check_draining_outlets(model, jb, kt);
      if (draining.kind == DrainingCheck::Kind::fatal) return StepVerdict::fatal;
      if (draining.kind == DrainingCheck::Kind::limited) {
        model.global.STABLE_DLT = draining.limit;
        return decide(model, draining.limit);
      }
      const SurfaceCheck check = check_surface_layers(model, jw, jb, kt);
      if (check.kind == SurfaceCheck::Kind::fatal) return unstable_surface(model, jw, jb, kt, check.segment);
      if (check.kind == SurfaceCheck::Kind::limited) {
        model.global.STABLE_DLT = check.limit;
        return decide(model, check.limit);
      }
      estimate_stable_step(model, jw, jb, kt);
    }
  }
  return decide(model, g.STABLE_DLT);
}

}  // namespace q5
