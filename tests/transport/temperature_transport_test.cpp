// Temperature transport on a hand-built channel: a uniform field stays
// uniform under a volume-conserving flow with every scheme, heat changes only
// by what crosses the boundaries, a front moves at the flow speed and the
// ULTIMATE limiter keeps it within its bounds (and stirred layers nearly so,
// and a dead-end bottom cell fed by a source within the source's value),
// and a non-finite temperature ends the run with a fatal error.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "support/temp_dir.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/geometric_transport_coefficients.hpp"
#include "transport/horizontal_transport.hpp"
#include "transport/temperature.hpp"
#include "transport/temperature_solve.hpp"
#include "transport/vertical_transport.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

class EveryScheme : public ::testing::TestWithParam<Scheme> {};

INSTANTIATE_TEST_SUITE_P(Schemes, EveryScheme, ::testing::Values(Scheme::upwind, Scheme::quickest, Scheme::ultimate),
                         [](const auto& info) {
                           switch (info.param) {
                             case Scheme::upwind:
                               return std::string("upwind");
                             case Scheme::quickest:
                               return std::string("quickest");
                             default:
                               return std::string("ultimate");
                           }
                         });

TEST_P(EveryScheme, UniformFieldStaysUniformUnderRecirculationAndThroughFlow) {
  for (Real theta : {0.0, 0.5, 1.0}) {
    for (Real surface_depth : {0.0, 0.65}) {  // a full surface layer, and a thin one
      SCOPED_TRACE(::testing::Message() << "theta " << theta << " surface " << surface_depth);
      Channel c(12, 6, GetParam());
      c.lower_surface(surface_depth);
      c.model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = theta;
      c.set_recirculation(4.0);
      c.set_through_flow(0.2, 12.5);
      for (int i = 1; i <= c.n + 2; ++i)
        for (int k = c.top(); k <= c.bottom(); ++k) c.model.trans.LONGITUDINAL_DISPERSION(k, i) = 5.0;
      for (int i = 1; i <= c.n + 2; ++i)
        for (int k = 1; k <= c.m + 2; ++k) c.model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 1e-3;
      c.fill_temperature(12.5);
      for (int step = 0; step < 20; ++step) {
        TEMPERATURE(c.model);
        ASSERT_FALSE(c.model.global.FATAL_ERROR);
        for (int i = c.first(); i <= c.last(); ++i)
          for (int k = c.top(); k <= c.bottom(); ++k) ASSERT_NEAR(c.model.trans.T1(k, i), 12.5, 1e-10) << k << " " << i;
        c.end_step();
      }
    }
  }
}

// Heat exchange off: the heat content of the branch changes by the heat that
// enters with the inflow and leaves through the outlets, step by step.
TEST_P(EveryScheme, HeatChangesOnlyByTheBoundaryFluxes) {
  Channel c(20, 5, GetParam());
  c.lower_surface(0.3);
  c.set_recirculation(3.0);
  c.set_through_flow(0.1, 20.0);
  for (int i = 1; i <= c.n + 2; ++i)
    for (int k = 1; k <= c.m + 2; ++k) {
      c.model.trans.LONGITUDINAL_DISPERSION(k, i) = 2.0;
      c.model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 5e-4;
    }
  c.fill_temperature(20.0);
  for (int i = 8; i <= 12; ++i)
    for (int k = 3; k <= 5; ++k) c.model.main.T2(k, i) = 5.0 + k + 0.5 * i;
  auto& main = c.model.main;
  for (int step = 0; step < 30; ++step) {
    const Real before = c.heat_content_old();
    const Real boundary_before = main.INFLOW_HEAT(1) + main.OUTFLOW_HEAT(1);
    TEMPERATURE(c.model);
    const Real boundary = (main.INFLOW_HEAT(1) + main.OUTFLOW_HEAT(1) - boundary_before);
    ASSERT_NEAR(c.heat_content_new() - before, boundary, 1e-9 * before) << "step " << step;
    c.end_step();
  }
  // The outflow carried heat away: the outlet term is negative and the inflow term positive.
  EXPECT_GT(main.INFLOW_HEAT(1), 0.0);
  EXPECT_LT(main.OUTFLOW_HEAT(1), 0.0);
}

// A front in uniform flow: one layer, Courant number 0.4; after t the point
// where the field crosses the mid value lies at x0 + u t.
struct FrontRun {
  std::vector<Real> field;  // final T1 of the computational segments
  Real crossing = 0.0;      // position (m from the upstream face) where T1 = 0.5
};

FrontRun run_front(Scheme scheme, int steps) {
  Channel c(120, 1, scheme);
  const Real u = 0.4;  // m/s, dx = 100 m, dt = 100 s
  c.set_through_flow(u, 1.0);
  c.fill_temperature(0.0);
  for (int i = 1; i <= 21; ++i) c.model.main.T2(2, i) = 1.0;  // front at the downstream face of segment 21
  for (int s = 0; s < steps; ++s) {
    TEMPERATURE(c.model);
    c.end_step();
  }
  FrontRun run;
  for (int i = c.first(); i <= c.last(); ++i) run.field.push_back(c.model.main.T2(2, i));
  // Cell centre of segment i lies at (i - 1.5) dx from the upstream face of segment 2.
  for (int i = c.first(); i < c.last(); ++i) {
    const Real a = c.model.main.T2(2, i);
    const Real b = c.model.main.T2(2, i + 1);
    if (a >= 0.5 && b < 0.5) {
      run.crossing = (i - 1.5 + (a - 0.5) / (a - b)) * c.dx;
      break;
    }
  }
  return run;
}

TEST(TracerFront, MovesAtTheFlowSpeedAndTheLimiterKeepsItsBounds) {
  const int steps = 150;
  const Real x0 = 20.0 * 100.0;                    // the front's start (m)
  const Real expected = x0 + 0.4 * 100.0 * steps;  // u t
  for (Scheme scheme : {Scheme::upwind, Scheme::quickest, Scheme::ultimate}) {
    const FrontRun run = run_front(scheme, steps);
    SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(scheme));
    EXPECT_NEAR(run.crossing, expected, 50.0);  // within half a segment
  }
  const FrontRun limited = run_front(Scheme::ultimate, steps);
  const auto [low, high] = std::minmax_element(limited.field.begin(), limited.field.end());
  EXPECT_GE(*low, -1e-12);
  EXPECT_LE(*high, 1.0 + 1e-12);
  // Without the limiter the scheme overshoots at the front, which is what the
  // limiter is for.
  const FrontRun plain = run_front(Scheme::quickest, steps);
  EXPECT_GT(*std::max_element(plain.field.begin(), plain.field.end()), 1.0 + 1e-6);
  // The limited front is sharper than the upwind one: fewer cells between 0.05 and 0.95.
  const FrontRun upwind = run_front(Scheme::upwind, steps);
  const auto smeared = [](const FrontRun& r) {
    return std::count_if(r.field.begin(), r.field.end(), [](Real t) { return t > 0.05 && t < 0.95; });
  };
  EXPECT_LT(smeared(limited), smeared(upwind));
}

// On equal spacing the QUICKEST multipliers take their closed forms.
TEST(TransportMultipliers, EqualSpacingGivesTheClosedForms) {
  Channel c(8, 4, Scheme::quickest);
  const Real u = 0.3, dispersion = 4.0, dt = c.model.global.DLT;
  c.set_through_flow(u, 0.0);
  for (int i = 1; i <= c.n + 2; ++i)
    for (int k = 1; k <= c.m + 2; ++k) {
      c.model.trans.LONGITUDINAL_DISPERSION(k, i) = dispersion;
      c.model.trans.QUICKEST_VERTICAL_DIFFUSIVITY(k, i) = 1e-3;
      c.model.main.VERTICAL_VELOCITY(k, i) = 1e-4;
    }
  auto& g = c.model.global;
  g.KT = 2;
  g.UPSTREAM_SEGMENT = c.first();
  g.DOWNSTREAM_SEGMENT = c.last();
  HORIZONTAL_TRANSPORT_MULTIPLIERS(c.model);
  VERTICAL_QUICKEST_MULTIPLIERS(c.model);
  const auto& w = c.model.transport_work;
  const Real cour = u * dt / c.dx;
  const Real alpha = dispersion * dt / (c.dx * c.dx);
  const Real t = alpha - (1.0 - cour * cour) * 0.1666667;
  EXPECT_NEAR(w.HORIZONTAL_FACE_MULTIPLIER_1(3, 5), t, 1e-12);
  EXPECT_NEAR(w.HORIZONTAL_FACE_MULTIPLIER_2(3, 5), 0.5 + 0.5 * cour - 2.0 * t, 1e-12);
  EXPECT_NEAR(w.HORIZONTAL_FACE_MULTIPLIER_3(3, 5), 0.5 - 0.5 * cour + t, 1e-12);
  EXPECT_NEAR(w.HORIZONTAL_DIFFUSION_MULTIPLIER_1(3, 5), 0.0, 1e-15);
  EXPECT_NEAR(w.HORIZONTAL_DIFFUSION_MULTIPLIER_2(3, 5), -dispersion / c.dx, 1e-15);
  EXPECT_NEAR(w.HORIZONTAL_DIFFUSION_MULTIPLIER_3(3, 5), dispersion / c.dx, 1e-15);
  const Real vcour = 1e-4 * dt / c.h;
  const Real valpha = 1e-3 * dt / (c.h * c.h);
  const Real vt = valpha - (1.0 - vcour * vcour) * 0.16666667;
  for (int k : {2, 3, 4}) {  // the surface rows follow the same forms on equal thicknesses
    SCOPED_TRACE(k);
    EXPECT_NEAR(w.VERTICAL_FACE_MULTIPLIER_1(k, 5), vt, 1e-12);
    EXPECT_NEAR(w.VERTICAL_FACE_MULTIPLIER_2(k, 5), 0.5 + 0.5 * vcour - 2.0 * vt, 1e-12);
    EXPECT_NEAR(w.VERTICAL_FACE_MULTIPLIER_3(k, 5), 0.5 - 0.5 * vcour + vt, 1e-12);
  }
}

// The limiter takes |COUR| of the two surface faces from the surface rows of
// the centre spacing as the multipliers' walk over the branch leaves them;
// the temperature step forms each segment's fluxes right after its own
// multipliers, from those rows found ahead of the walk. Both must agree with
// the walk, whichever segment last rewrote each row.
TEST(TransportMultipliers, SurfaceRowsFoundAheadOfTheWalkAreTheWalksOwn) {
  struct Case {
    const char* name;
    std::array<Real, 4> w_second_face;  // W of face KT+1 of segments 2..5 (m/s)
    bool last_segment_shallow;          // segment 5 holds its surface cell only
  };
  const Case cases[] = {
      {"all downward", {1e-4, 2e-4, 1e-4, 3e-4}, false},
      {"last upward", {1e-4, 2e-4, -1e-4, -3e-4}, false},
      {"all upward", {-1e-4, -2e-4, -1e-4, -3e-4}, false},
      {"last shallow", {1e-4, -2e-4, 1e-4, 3e-4}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // One channel walked whole, one segment by segment.
    Channel c(4, 5, Scheme::ultimate), by(4, 5, Scheme::ultimate);
    for (Channel* channel : {&c, &by}) {
      auto& geomc = channel->model.geomc;
      auto& W = channel->model.main.VERTICAL_VELOCITY;
      for (int i = c.first(); i <= c.last(); ++i) {
        // Thicknesses and flows that differ from segment to segment.
        geomc.H1(2, i) = 0.4 + 0.1 * i;
        geomc.H1(3, i) = 0.9 + 0.05 * i;
        geomc.CENTRE_DISTANCE_NEW(2, i) = 0.5 * (geomc.H1(2, i) + geomc.H1(3, i));
        geomc.CENTRE_DISTANCE_NEW(3, i) = 0.5 * (geomc.H1(3, i) + geomc.H1(4, i));
        W(2, i) = i % 2 == 0 ? 2e-4 : -1e-4;
        W(3, i) = test.w_second_face[i - c.first()];
        W(4, i) = -5e-5;
        channel->model.trans.QUICKEST_VERTICAL_DIFFUSIVITY(2, i) = 1e-4;
        for (int k = c.top(); k <= c.bottom(); ++k) channel->model.main.T2(k, i) = 10.0 + 0.7 * k * k - 0.3 * i * k;
      }
      if (test.last_segment_shallow) geomc.KB(c.last()) = c.top();
      auto& g = channel->model.global;
      g.KT = c.top();
      g.UPSTREAM_SEGMENT = c.first();
      g.DOWNSTREAM_SEGMENT = c.last();
      channel->model.transport_work.VERTICAL_CENTRE_SPACING(3, 1) = 7.0;  // left from before the walk
      show_temperature_field(channel->model);
    }
    Model& by_segment = by.model;
    const auto& geomc = c.model.geomc;
    const auto& w = c.model.transport_work;

    VERTICAL_QUICKEST_MULTIPLIERS(c.model);
    VERTICAL_ADVECTIVE_FLUXES(c.model);

    const SurfaceSpacing surface = surface_spacing_after_walk(by_segment);
    EXPECT_EQ(surface.top, w.VERTICAL_CENTRE_SPACING(2, 1));
    EXPECT_EQ(surface.second, w.VERTICAL_CENTRE_SPACING(3, 1));
    for (int i = c.first(); i <= c.last(); ++i) {
      vertical_quickest_multipliers_of_segment(by_segment, i);
      vertical_advective_fluxes_of_segment(by_segment, i, surface, 0.0);
    }
    for (int i = c.first(); i <= c.last(); ++i) {
      for (int k = c.top(); k < geomc.KB(i); ++k) {
        EXPECT_EQ(by_segment.trans.VERTICAL_TRANSPORT_FLUX(k, i), c.model.trans.VERTICAL_TRANSPORT_FLUX(k, i))
            << "face " << k << " of segment " << i;
      }
    }
  }
}

// Multipliers and fluxes formed segment by segment give every face the
// multipliers and the flux of the two passes.
TEST_P(EveryScheme, MultipliersWithTheirFluxesGiveTheFluxesOfTheTwoPasses) {
  Channel c(8, 4, GetParam());
  c.set_recirculation(0.05);
  auto& g = c.model.global;
  g.KT = 2;
  g.UPSTREAM_SEGMENT = c.first();
  g.DOWNSTREAM_SEGMENT = c.last();
  for (int i = 1; i <= c.n + 2; ++i)
    for (int k = 1; k <= c.m + 2; ++k) {
      c.model.main.T2(k, i) = 10.0 + std::sin(1.3 * i) * std::cos(0.7 * k) + (i == 5 ? 4.0 : 0.0);  // with a front
      c.model.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0 + 0.1 * k;
    }
  c.model.geomc.KB(4) = 3;  // a closed neighbour below the bed of segment 4
  GEOMETRIC_TRANSPORT_COEFFICIENTS(c.model);
  c.model.transport_work.TRANSPORTED_FIELD = c.model.main.T2;
  auto& flux = c.model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const auto& kept = c.model.transport_work.HORIZONTAL_DIFFUSION_MULTIPLIER_2;
  const auto& face = c.model.transport_work.HORIZONTAL_FACE_MULTIPLIER_2;
  const auto values = [](const auto& a) { return std::vector<Real>(a.begin(), a.end()); };
  HORIZONTAL_TRANSPORT_MULTIPLIERS(c.model);
  HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(c.model);
  const std::vector<Real> two_passes = values(flux), diffusion = values(kept), faces = values(face);
  flux.fill(0.0);
  c.model.transport_work.HORIZONTAL_DIFFUSION_MULTIPLIER_2.fill(0.0);
  c.model.transport_work.HORIZONTAL_FACE_MULTIPLIER_2.fill(0.0);
  HORIZONTAL_MULTIPLIERS_AND_FLUXES(c.model);
  EXPECT_EQ(values(flux), two_passes);
  EXPECT_EQ(values(kept), diffusion);
  EXPECT_EQ(values(face), faces);
  EXPECT_NE(two_passes, std::vector<Real>(two_passes.size(), 0.0));
  EXPECT_NE(diffusion, std::vector<Real>(diffusion.size(), 0.0));
}

TEST(TemperatureStep, NonFiniteTemperatureIsAFatalErrorOfTheStep) {
  testing::TempDir dir;
  Channel c(6, 3, Scheme::quickest);
  auto& g = c.model.global;
  c.model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  g.NIT = 41;
  c.fill_temperature(10.0);
  c.model.trans.HEAT_SOURCE_SINK(3, 4) = std::numeric_limits<Real>::infinity();  // a broken source
  TEMPERATURE(c.model);
  EXPECT_TRUE(g.FATAL_ERROR);
  EXPECT_EQ(g.END_MESSAGE.view().substr(0, 26), "Runtime error - see q5.err");
  c.model.units.close_all();
  // The column solve spreads the fault over the column; the first such cell is named.
  const std::string message = testing::read_text_file("q5.err");
  EXPECT_NE(message.find("of segment 4 of water body 1 at step 42"), std::string::npos) << message;
  // Nothing non-finite is left for the outputs: the step's temperature stays at its start.
  for (int i = c.first(); i <= c.last(); ++i)
    for (int k = c.top(); k <= c.bottom(); ++k) EXPECT_EQ(c.model.trans.T1(k, i), 10.0);
}

// A layered field stirred by a recirculation with explicit vertical
// advection: cells at the edge of the layer lose water through a segment face
// and a layer face at once. The limiter holds every outflow face of a cell to
// the cell's whole outflow, so the layers stay within their bounds (bounded
// face by face with each face's own Courant number they passed them by
// 2.4e-4); the unlimited scheme overshoots by a sizeable fraction of the step.
Real extreme_after_stirring(testing::Scheme scheme, bool maximum) {
  testing::Channel c(10, 30, scheme, 100.0, 0.5);
  c.model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = 0.0;
  c.set_recirculation(0.5);
  c.fill_temperature(0.0);
  for (int i = 1; i <= c.n + 2; ++i)
    for (int k = c.top(); k <= 12; ++k) c.model.main.T2(k, i) = 1.0;
  Real extreme = maximum ? -1e30 : 1e30;
  for (int step = 0; step < 200; ++step) {
    TEMPERATURE(c.model);
    for (int i = c.first(); i <= c.last(); ++i)
      for (int k = c.top(); k <= c.bottom(); ++k)
        extreme = maximum ? std::max(extreme, c.model.trans.T1(k, i)) : std::min(extreme, c.model.trans.T1(k, i));
    c.end_step();
  }
  return extreme;
}

TEST(StirredLayers, UltimateKeepsTheLayersWithinTheirBounds) {
  const Real limited = std::max(extreme_after_stirring(testing::Scheme::ultimate, true) - 1.0,
                                -extreme_after_stirring(testing::Scheme::ultimate, false));
  const Real plain = std::max(extreme_after_stirring(testing::Scheme::quickest, true) - 1.0,
                              -extreme_after_stirring(testing::Scheme::quickest, false));
  // The stirring is sharp enough for the unlimited scheme to leave the bounds.
  EXPECT_GT(plain, 0.05);
  EXPECT_LE(limited, 1e-12);
  // Upwind faces make no new extremes at all.
  EXPECT_LE(extreme_after_stirring(testing::Scheme::upwind, true), 1.0);
  EXPECT_GE(extreme_after_stirring(testing::Scheme::upwind, false), 0.0);
}

// A bottom cell whose only way out is the face above: a source feeds it
// 0.1 m3/s at 10 deg C and the water rises through the column of segment 3
// to a withdrawal at the surface, without vertical diffusion. Face values
// the mean of the two cells would let the bottom cell keep more than the
// source brings (up to 20 at theta 1: the face carries (T4 + T3) / 2 while
// the cell above is still cold). The ULTIMATE scheme keeps every cell
// within its sources at every implicit weight.
Real dead_end_highest(testing::Scheme scheme, Real theta) {
  testing::Channel c(2, 3, scheme);
  c.model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = theta;
  c.fill_temperature(0.0);
  const int i = 3;
  const Real q = 0.1;                      // m3/s
  const Real w = -q / (c.dx * c.width);    // upward (W is positive downward)
  auto& W = c.model.main.VERTICAL_VELOCITY;
  W(2, i) = W(3, i) = w;
  c.model.trans.CELL_VERTICAL_DIFFUSIVITY.fill(0.0);
  Real highest = 0.0;
  for (int step = 0; step < 1000; ++step) {
    auto& source = c.model.trans.HEAT_SOURCE_SINK;
    source(c.bottom(), i) = q * 10.0;
    source(c.top(), i) = -q * c.model.main.T2(c.top(), i);
    TEMPERATURE(c.model);
    for (int k = c.top(); k <= c.bottom(); ++k) highest = std::max(highest, c.model.trans.T1(k, i));
    c.end_step();
  }
  return highest;
}

TEST(DeadEndBottomCell, UltimateKeepsItWithinItsSource) {
  for (const Real theta : {0.0, 0.55, 1.0}) {
    SCOPED_TRACE(::testing::Message() << "theta " << theta);
    const Real limited = dead_end_highest(testing::Scheme::ultimate, theta);
    EXPECT_GT(limited, 9.9);  // the column has filled
    EXPECT_LE(limited, 10.0 * (1.0 + 1e-9));
  }
}

}  // namespace
}  // namespace q5
