// The implicit water surface: the ghost surface-layer search bounded by the
// grid, a branch of one segment against the hand volume balance, and a basin
// open to an external head that settles at the head with its volume change
// equal to the flow through the head face.
#include <gtest/gtest.h>

#include <string>

#include "hydro/second_pass_fixture.hpp"
#include "hydro/water_surface.hpp"

namespace q5 {
namespace {

using testing::Basin;
using testing::BasinShape;

TEST(GhostSurfaceLayer, TheSearchStaysBetweenLayerTwoAndTheBed) {
  Basin basin{BasinShape{}};
  const Model& m = basin.model();
  const int ghost = basin.id() + 1;  // layer tops 105, 104, ..., 100 m; bottom layer 5
  EXPECT_EQ(ghost_surface_layer(m, ghost, 110.0), 2);
  EXPECT_EQ(ghost_surface_layer(m, ghost, 104.0), 2);
  EXPECT_EQ(ghost_surface_layer(m, ghost, 102.5), 3);
  EXPECT_EQ(ghost_surface_layer(m, ghost, 101.0), 4);
  EXPECT_EQ(ghost_surface_layer(m, ghost, 95.0), m.geomc.KB(ghost));  // below the bed
  EXPECT_EQ(ghost_surface_layer(m, ghost, -1.0e9), m.geomc.KB(ghost));
}

TEST(WaterSurface, ABranchOfOneSegmentRisesByTheSourceVolumeOverItsSurfaceArea) {
  BasinShape shape;
  shape.segments = 1;
  Basin basin(shape);
  Model& m = basin.model();
  const int kt = basin.kt();
  const double source = 0.4, dlt = 10.0;
  m.global.DLT = dlt;
  m.main.CELL_SOURCE_FLOW(kt + 1, 2) = source;
  const double z = m.geomc.Z(2);
  const double surface_area = m.geomc.DLX(2) * m.geomc.SURFACE_WIDTH(kt, 2);
  basin.barotropic_first_pass();
  hydro_second_pass(m);
  EXPECT_NEAR(m.geomc.Z(2), z - dlt * source / surface_area, 1e-14);
}

// The model's own first pass on a branch of one segment, closed by its
// outlets or open to an external head at either end: every step the branch
// loses its sink once, and gains what the head faces carry, no more.
TEST(WaterSurface, ABranchOfOneSegmentCountsItsSinkOnceWhateverItsEnds) {
  struct Case {
    int upstream_head, downstream_head;
  };
  for (const Case& c : {Case{0, 0}, Case{0, -1}, Case{-1, 0}, Case{-1, -1}}) {
    SCOPED_TRACE(std::to_string(c.upstream_head) + " " + std::to_string(c.downstream_head));
    BasinShape shape;
    shape.segments = 1;
    shape.first_pass = true;
    shape.upstream_head = c.upstream_head;
    shape.downstream_head = c.downstream_head;
    Basin basin(shape);
    Model& m = basin.model();
    m.tvdc.ELUH(1) = m.tvdc.ELDH(1) = shape.level;
    const double sink = -0.4;
    m.main.CELL_SOURCE_FLOW(basin.kt() + 1, 2) = sink;
    double volume = basin.volume();
    for (int n = 0; n < 200; ++n) {
      ASSERT_EQ(basin.step(), StepVerdict::accept) << "step " << n;
      double head_flow = 0.0;
      for (int k = basin.kt(); k <= m.geomc.KB(2); ++k) {
        if (c.upstream_head) head_flow += m.tvdc.UPSTREAM_HEAD_LAYER_FLOW(k, 1);
        if (c.downstream_head) head_flow -= m.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, 1);
      }
      const double now = basin.volume();
      ASSERT_NEAR(now - volume, (sink + head_flow) * m.global.DLT, 1e-9 * now) << "step " << n;
      volume = now;
    }
  }
}

TEST(WaterSurface, ABasinOpenToAnExternalHeadSettlesAtTheHeadAndBalancesTheHeadFlow) {
  BasinShape shape;
  shape.downstream_head = -1;
  Basin basin(shape);
  Model& m = basin.model();
  const double head = 103.4;
  m.tvdc.ELDH(1) = head;
  double volume = basin.volume();
  for (int n = 0; n < 2000; ++n) {
    ASSERT_EQ(basin.step(), StepVerdict::accept);
    double head_flow = 0.0;
    for (int k = basin.kt(); k <= m.geomc.KB(basin.id() + 1); ++k) head_flow += m.tvdc.DOWNSTREAM_HEAD_LAYER_FLOW(k, 1);
    const double now = basin.volume();
    ASSERT_NEAR(now - volume, -head_flow * m.global.DLT, 1e-9 * now) << "step " << n;
    volume = now;
  }
  for (int i = basin.iu(); i <= basin.id(); ++i) EXPECT_NEAR(m.geomc.ELWS(i), head, 1e-3) << "segment " << i;
}

}  // namespace
}  // namespace q5
