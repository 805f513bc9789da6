// The phosphorus and nitrogen rows of "massbal.opt" against what the cells
// hold, where the organic matter carries the water body's fixed P and N
// contents (its eight nutrient pools off) and the upstream inflow carries
// every simulated constituent. At every row the water's phosphorus and
// nitrogen equal the inventory summed here from the cells (phosphate,
// ammonium and nitrate, the organic matter times the contents, the algae by
// theirs), and have changed since the first row by what the columns book:
// the loads less the outflows, the release less the flux to the sediments.
// What no column holds is switched off: evaporation, the
// water's denitrification and the banks' nitrate uptake. The level is held
// still, or falls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "sediment/typical_sediment.hpp"
#include "state/model.hpp"
#include "support/control_file_writer.hpp"
#include "support/scaled_example_case.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_water_bodies_case.hpp"

namespace q5 {
namespace {

constexpr int kSegments = 16;

// Phosphorus and nitrogen (kg) of water body jw's cells at the end of the
// step, counted by hand: organic matter at the fixed contents of card #179,
// algae at those of card #147.
struct Held {
  double p = 0.0, n = 0.0;
};

Held held_by_cells(const Model& m, int jw) {
  const auto& g = m.global;
  const auto& geomc = m.geomc;
  const auto& C = m.kinetic.CONCENTRATION_NEW;
  const double op = m.kinetic.ORGANIC_MATTER_P_FRACTION(jw), on = m.kinetic.ORGANIC_MATTER_N_FRACTION(jw);
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  Held h;
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (int k = kt; k <= geomc.KB(i); ++k) {
        const double organic = C(k, i, g.LDOM_CONSTITUENT_INDEX) + C(k, i, g.RDOM_CONSTITUENT_INDEX) +
                               C(k, i, g.LPOM_CONSTITUENT_INDEX) + C(k, i, g.RPOM_CONSTITUENT_INDEX);
        double p = C(k, i, g.PO4_CONSTITUENT_INDEX) + op * organic;
        double n = C(k, i, g.NH4_CONSTITUENT_INDEX) + C(k, i, g.NO3_CONSTITUENT_INDEX) + on * organic;
        for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
          p += 0.005 * C(k, i, g.ALGAE_CONSTITUENT_FIRST + ja - 1);
          n += 0.08 * C(k, i, g.ALGAE_CONSTITUENT_FIRST + ja - 1);
        }
        const double v = geomc.CELL_VOLUME(k, i) / 1000.0;
        h.p += p * v;
        h.n += n * v;
      }
    }
  }
  return h;
}

// One row of "massbal.opt": the day's text, the water body and the values.
struct Row {
  std::string day;
  int jw = 0;
  std::vector<double> v;  // the 24 fields, from 0
};

std::vector<Row> massbal_rows() {
  std::istringstream in(testing::read_text_file("massbal.opt"));
  std::string line;
  std::getline(in, line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    Row r;
    r.day = line.substr(0, 10);
    for (const auto& field : testing::comma_fields(line)) {
      if (field.find_first_not_of(' ') != std::string::npos) r.v.push_back(std::stod(field));
    }
    r.jw = static_cast<int>(r.v.at(1));
    rows.push_back(r);
  }
  return rows;
}

// Booked change of the water's phosphorus (water = 2) or nitrogen (13):
// tributary + distributed tributary + precipitation + inflow - outflow -
// withdrawal + release - flux to the sediments.
double booked(const std::vector<double>& v, int water) {
  return v[water + 4] + v[water + 5] + v[water + 7] + v[water + 8] - v[water + 3] - v[water + 6] + v[water + 9] -
         v[water + 10];
}

// Runs the case in the current directory; per water body and row day what
// the cells held when the row was due.
std::map<std::pair<int, std::string>, Held> run_holding_cells() {
  std::map<std::pair<int, std::string>, Held> held;
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    char day[16];
    std::snprintf(day, sizeof day, "%10.3f", m.global.JDAY);
    for (int jw = 1; jw <= m.global.WATER_BODY_COUNT; ++jw) held[{jw, day}] = held_by_cells(m, jw);
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  return held;
}

// Every row of every water body (and of the system, their sum) against the
// cells, and closed since the first row, within 1e-6 of the content.
void expect_rows_close(const std::map<std::pair<int, std::string>, Held>& held, int water_bodies) {
  const std::vector<Row> rows = massbal_rows();
  ASSERT_GE(rows.size(), static_cast<std::size_t>(3 * water_bodies));
  std::map<std::string, std::vector<double>> system;  // summed over the water bodies, per day
  std::map<std::string, int> bodies;
  for (const Row& r : rows) {
    auto& sum = system[r.day];
    sum.resize(r.v.size(), 0.0);
    for (std::size_t n = 2; n < r.v.size(); ++n) sum[n] += r.v[n];
    ++bodies[r.day];
  }
  struct Series {
    std::string name;
    std::vector<std::pair<std::string, std::vector<double>>> rows;
  };
  std::vector<Series> series;
  for (int jw = 1; jw <= water_bodies; ++jw) {
    Series s{"water body " + std::to_string(jw), {}};
    for (const Row& r : rows)
      if (r.jw == jw) s.rows.emplace_back(r.day, r.v);
    series.push_back(s);
  }
  if (water_bodies > 1) {
    Series s{"both water bodies", {}};
    for (const Row& r : rows)
      if (r.jw == 1 && bodies[r.day] == water_bodies) s.rows.emplace_back(r.day, system[r.day]);
    series.push_back(s);
  }
  for (std::size_t j = 0; j < series.size(); ++j) {
    const Series& s = series[j];
    SCOPED_TRACE(s.name);
    ASSERT_GE(s.rows.size(), 3u);
    const auto& first = s.rows.front().second;
    double worst_held_p = 0.0, worst_held_n = 0.0, worst_p = 0.0, worst_n = 0.0;
    for (const auto& [day, v] : s.rows) {
      Held cells;
      for (int jw = 1; jw <= water_bodies; ++jw) {
        if (j < static_cast<std::size_t>(water_bodies) && jw != static_cast<int>(j) + 1) continue;
        const auto found = held.find({jw, day});
        ASSERT_NE(found, held.end()) << day;
        cells.p += found->second.p;
        cells.n += found->second.n;
      }
      worst_held_p = std::max(worst_held_p, std::abs(v[2] - cells.p) / cells.p);
      worst_held_n = std::max(worst_held_n, std::abs(v[13] - cells.n) / cells.n);
      const double open_p = (v[2] - first[2]) - (booked(v, 2) - booked(first, 2));
      const double open_n = (v[13] - first[13]) - (booked(v, 13) - booked(first, 13));
      worst_p = std::max(worst_p, std::abs(open_p) / cells.p);
      worst_n = std::max(worst_n, std::abs(open_n) / cells.n);
    }
    EXPECT_LT(worst_held_p, 1e-7);
    EXPECT_LT(worst_held_n, 1e-7);
    EXPECT_LT(worst_p, 1e-6) << "phosphorus open, of the content";
    EXPECT_LT(worst_n, 1e-6) << "nitrogen open, of the content";
  }
}

struct ReservoirRow {
  const char* name;
  double pom_settling;  // m/day
  bool diagenesis;      // the first-order sediment (decay 0) with the diagenesis bed under it
  bool falling;         // the outlet takes 1 m3/s more than the inflow brings
  bool releasing;       // the first-order sediment decaying and the zero-order demand, no kinetic-flux output
  double partition = 0.0;  // of phosphate onto the settling suspended solids (m3/g)
};

TEST(NutrientRowsRun, TheRowsOfAReservoirWhoseOrganicMatterHasFixedContentsHoldItsCellsAndClose) {
  const ReservoirRow cases[] = {
      {"no organic settling", 0.0, false, false, false},
      {"organic matter settling onto a bare bed", 0.5, false, false, false},
      {"organic matter settling onto the diagenesis bed", 0.5, true, false, false},
      {"organic matter settling onto a bare bed under a falling level", 0.5, false, true, false},
      {"organic matter settling onto the diagenesis bed under a falling level", 0.5, true, true, false},
      {"a decaying first-order sediment and the sediment demand releasing", 0.5, false, true, true},
      {"phosphate sorbed to the settling suspended solids", 0.5, false, true, false, 0.5},
  };
  for (const ReservoirRow& row : cases) {
    SCOPED_TRACE(row.name);
    testing::TempDir dir;
    const double settling = row.pom_settling;
    const bool diagenesis = row.diagenesis;
    const bool releasing = row.releasing;
    const double partition = row.partition;
    testing::ScaledCase c{.segments = kSegments, .layers = 15, .oxygen_and_algae = true, .algal_groups = 1,
                          .sediment = diagenesis, .inorganic_nutrients = true, .extra_generics = diagenesis ? 3 : 0,
                          .carbonate_ph = diagenesis, .organic_matter = true};
    c.organic_pools = false;
    c.inflow_constituents = true;
    c.field = [=](int card, int item, int field) -> std::optional<std::string> {
      if (card == 178 && field == 4) return testing::real_field(settling);
      if (card == 183 && field == 2) return testing::real_field(partition);
      if (card == 186) return testing::real_field(0.0);                  // denitrification, uptake
      if (card == 199 && !releasing) return testing::real_field(0.0);  // the zero-order demand
      if (card == 197 && releasing && field == 1) return std::string("      ON");
      if (card == 197 && releasing && field == 3) return testing::real_field(2.0);  // initial sediment
      if (card == 197 && releasing && field == 4) return std::nullopt;              // its decay rate
      if (card == 197 && (field == 4 || field == 9)) return field == 4 ? testing::real_field(0.0) : "     OFF";
      if (card == 122 && item == 12 && field == 1) return std::string("      ON");  // TP
      return std::nullopt;
    };
    testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(), c);
    testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 124.000");
    testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");
    testing::replace_once("q5_con.npt", "body 1     1.000\nCard 102", "body 1     0.250\nCard 102");
    testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                          "body 1        ON      ON      ON     OFF     OFF     OFF");
    // The outflow at the inflow's 11 m3/s (a still level), or at 12 m3/s (a
    // falling one: what settles out of the surface cell reaches the cell below
    // and the bed whatever the cell's volume does in the step).
    if (!row.falling) {
      std::string outflow = testing::read_text_file("outflow_branch_1.npt");
      for (std::size_t at = outflow.find("12.00"); at != std::string::npos; at = outflow.find("12.00", at))
        outflow.replace(at, 5, "11.00");
      std::ofstream("outflow_branch_1.npt", std::ios::binary | std::ios::trunc) << outflow;
    }
    if (diagenesis) testing::typical_sediment(kSegments).write();
    const auto held = run_holding_cells();
    expect_rows_close(held, 1);
    if (releasing) {  // the release columns hold what the sediment gave, every step
      const Row last = massbal_rows().back();
      EXPECT_GT(last.v[11], 1e-3 * last.v[2]);
      EXPECT_GT(last.v[22], 1e-3 * last.v[13]);
    }
  }
}

// Two branches of one water body joined by a spillway, a gate, a pipe and a
// pump, with algae that grow, die and settle: what the structures take from
// one branch they give the other, in the withdrawal and tributary columns.
TEST(NutrientRowsRun, TwoBranchesJoinedByStructuresWithAlgaeHoldTheirCellsAndClose) {
  testing::TempDir dir;
  testing::StructuresCase c;
  c.nutrients = true;
  c.outlet_flow = 11.0;  // near the inflow
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  const auto held = run_holding_cells();
  expect_rows_close(held, 1);
  const Row last = massbal_rows().back();
  EXPECT_GT(last.v[6], 0.01);  // through the structures into branch 2
  EXPECT_NEAR(last.v[8], last.v[6], 1e-6 * last.v[6]);
}

// A river continuing into a reservoir end to end, and one joining it
// mid-reservoir at a head segment, in two water bodies of unlike layers: each
// body's row books what crosses the join, the river's in its outflow column
// and the reservoir's in its inflow column (what its head segment took this
// step, which passed the river's end in the last), so that each row and their
// sum hold their cells and close.
TEST(NutrientRowsRun, TwoWaterBodiesEachBookWhatCrossesTheirJoin) {
  for (const bool end_to_end : {true, false}) {
    SCOPED_TRACE(end_to_end ? "end to end" : "mid-reservoir");
    testing::TempDir dir;
    testing::TwoWaterBodiesCase c;
    c.end_to_end = end_to_end;
    c.nutrients = true;
    c.end_day = 123.0;
    testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
    const auto held = run_holding_cells();
    expect_rows_close(held, 2);
    // the join is booked: the reservoir's inflow column holds what the
    // river's outflow column gave it (the reservoir has no inflow of its own)
    const std::vector<Row> rows = massbal_rows();
    const Row& river = rows[rows.size() - 2];
    const Row& reservoir = rows.back();
    ASSERT_EQ(river.jw, 1);
    ASSERT_EQ(reservoir.jw, 2);
    EXPECT_GT(river.v[5], 0.1);
    EXPECT_NEAR(reservoir.v[10], river.v[5], 1e-2 * river.v[5]);
  }
}

}  // namespace
}  // namespace q5
