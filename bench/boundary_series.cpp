// Cost of one pass of the time loop over the boundary series when no record
// is due: the due test of every series (the advance) and the interpolation of
// every interpolated series, for a model of 10 branches with an inflow, a
// distributed tributary and precipitation each, 20 tributaries, outflows,
// withdrawals, external heads of 30 layers at the last branch, and every
// constituent on every source. Neither part allocates or touches a file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <string>
#include <vector>

#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"

// Every allocation of the program is counted, so that a pass can show that it
// allocates nothing. The replaced operators pair malloc with free; GCC cannot
// see that pairing through the replacement and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> allocation_count{0};
}  // namespace

void* operator new(std::size_t size) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using q5::Int;
using q5::Real;

constexpr Int kBranches = 10;
constexpr Int kSegmentsPerBranch = 5;
constexpr Int kTributaries = 20;
constexpr Int kWithdrawals = 5;
constexpr Int kLayers = 30;
constexpr Int kBottomLayer = 25;
constexpr int kFieldsPerLine = 9;  // continued fixed layout: 9 fields after the day

std::string field(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%8.3f", value);
  return text;
}

// Three header lines, then two records (days 0 and 1000) of `count` values in
// the continued fixed layout, or all on one line; the values start at `first`
// and grow by 0.001 a field and by 0.1 from the first day to the second.
void write_series(const std::string& name, int count, bool continued = false, int blocks = 1, double first = 1.0) {
  std::ofstream out(name);
  out << "title\nheader 2\nheader 3\n";
  for (const double day : {0.0, 1000.0}) {
    for (int b = 0; b < blocks; ++b) {
      std::string line = field(day);
      for (int j = 0; j < count; ++j) {
        if (continued && j > 0 && j % kFieldsPerLine == 0) {
          out << line << '\n';
          line = "        ";
        }
        line += field(first + 0.001 * j + day * 1e-4);
      }
      out << line << '\n';
    }
  }
}

class BoundaryModel {
 public:
  BoundaryModel() : dir_(std::filesystem::temp_directory_path() / "q5_bench_boundary_series") {
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    build();
  }
  ~BoundaryModel() {
    std::filesystem::current_path(previous_);
    model_.units.close_all();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BoundaryModel(const BoundaryModel&) = delete;
  BoundaryModel& operator=(const BoundaryModel&) = delete;
  q5::Model& model() { return model_; }

 private:
  void build() {
    auto& m = model_;
    auto& g = m.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = kBranches;
    g.SEGMENT_COUNT = kBranches * kSegmentsPerBranch;
    g.LAYER_COUNT = kLayers;
    g.TRIBUTARY_COUNT = kTributaries;
    g.WITHDRAWAL_COUNT = kWithdrawals;
    g.STRUCTURE_COUNT = 2;
    g.DATE_LIST_CAPACITY = 1;
    q5::lay_out_constituents(m);
    q5::create_shared_arrays(m);
    if (!m.structures.QSTR.created()) m.structures.QSTR.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    if (!m.structures.STRUCTURE_ELEVATION.created()) {
      m.structures.STRUCTURE_ELEVATION.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
    }
    const Int nc = g.CONSTITUENT_COUNT;
    auto& geom = m.geomc;
    auto& flags = m.logicc;
    auto& n = m.namesc;
    auto& t = m.tvdc;
    auto& st = m.structures;
    geom.WATER_BODY_FIRST_BRANCH(1) = 1;
    geom.WATER_BODY_LAST_BRANCH(1) = kBranches;
    for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) geom.KB(i) = kBottomLayer;
    flags.FRESH_WATER(1) = true;
    m.kinetic.ORGANIC_MATTER_C_FRACTION(1) = 0.45;
    g.CONSTITUENTS_ON = true;
    m.kinetic.ACTIVE_CONSTITUENT_COUNT = nc;
    for (Int jc = 1; jc <= nc; ++jc) {
      m.kinetic.ACTIVE_CONSTITUENT_LIST(jc) = jc;
      n.CONSTITUENT_SWITCH(jc) = "      ON";
    }

    n.SHADE_FILE_NAME = "shade.npt";
    {
      std::ofstream out("shade.npt");
      out << "title\nheader 2\nheader 3\n";
      for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) out << "        " << field(0.9) << '\n';
    }
    n.WIND_SHELTER_FILE_NAME = "wind_sheltering.npt";
    write_series("wind_sheltering.npt", g.SEGMENT_COUNT, true, 1, 0.5);  // coefficients within 0..1
    n.METEOROLOGY_FILE_NAME(1) = "meteorology.npt";
    write_series("meteorology.npt", 6);
    flags.SOLAR_RADIATION_FROM_FILE(1) = true;
    flags.METEOROLOGY_INTERPOLATION_ON(1) = true;
    n.WITHDRAWAL_FILE_NAME = "withdrawal_flow.npt";
    write_series("withdrawal_flow.npt", kWithdrawals, true);

    flags.TRIBUTARIES_PRESENT = true;
    for (Int jt = 1; jt <= kTributaries; ++jt) {
      const std::string stem = "tributary_" + std::to_string(jt);
      n.TRIBUTARY_FILE_NAME(jt) = (stem + "_inflow.npt").c_str();
      n.TRIBUTARY_TEMPERATURE_FILE_NAME(jt) = (stem + "_temperature.npt").c_str();
      n.TRIBUTARY_CONCENTRATION_FILE_NAME(jt) = (stem + "_concentration.npt").c_str();
      write_series(stem + "_inflow.npt", 1);
      write_series(stem + "_temperature.npt", 1);
      write_series(stem + "_concentration.npt", nc);
      st.TRIBUTARY_BRANCH(jt) = 1 + (jt - 1) % kBranches;
      st.TRIBUTARY_CONSTITUENT_COUNT(jt) = nc;
      for (Int jc = 1; jc <= nc; ++jc) t.TRIBUTARY_CONSTITUENT_LIST(jc, jt) = jc;
      flags.TRIBUTARY_INTERPOLATION_ON(jt) = true;
    }
    for (Int j = 1; j <= kWithdrawals; ++j) flags.WITHDRAWAL_INTERPOLATION_ON(j) = true;

    flags.PRECIPITATION_ON(1) = true;
    for (Int jb = 1; jb <= kBranches; ++jb) {
      const std::string stem = "branch_" + std::to_string(jb);
      geom.US(jb) = kSegmentsPerBranch * (jb - 1) + 2;
      geom.DS(jb) = kSegmentsPerBranch * jb - 1;
      flags.UPSTREAM_INFLOW(jb) = true;
      flags.DISTRIBUTED_TRIBUTARY_ON(jb) = true;
      flags.INFLOW_INTERPOLATION_ON(jb) = true;
      flags.DISTRIBUTED_TRIBUTARY_INTERPOLATION_ON(jb) = true;
      n.INFLOW_FILE_NAME(jb) = (stem + "_inflow.npt").c_str();
      n.INFLOW_TEMPERATURE_FILE_NAME(jb) = (stem + "_inflow_temperature.npt").c_str();
      n.INFLOW_CONCENTRATION_FILE_NAME(jb) = (stem + "_inflow_concentration.npt").c_str();
      n.DISTRIBUTED_TRIBUTARY_FILE_NAME(jb) = (stem + "_distributed_inflow.npt").c_str();
      n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME(jb) = (stem + "_distributed_temperature.npt").c_str();
      n.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME(jb) = (stem + "_distributed_concentration.npt").c_str();
      n.PRECIPITATION_FILE_NAME(jb) = (stem + "_precipitation.npt").c_str();
      n.PRECIPITATION_TEMPERATURE_FILE_NAME(jb) = (stem + "_precipitation_temperature.npt").c_str();
      n.PRECIPITATION_CONCENTRATION_FILE_NAME(jb) = (stem + "_precipitation_concentration.npt").c_str();
      for (const char* kind : {"_inflow", "_inflow_temperature", "_distributed_inflow", "_distributed_temperature",
                               "_precipitation", "_precipitation_temperature"}) {
        write_series(stem + kind + ".npt", 1);
      }
      for (const char* kind : {"_inflow_concentration", "_distributed_concentration", "_precipitation_concentration"}) {
        write_series(stem + kind + ".npt", nc);
      }
      t.INFLOW_CONSTITUENT_COUNT(jb) = nc;
      t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb) = nc;
      t.PRECIPITATION_CONSTITUENT_COUNT(jb) = nc;
      for (Int jc = 1; jc <= nc; ++jc) {
        t.INFLOW_CONSTITUENT_LIST(jc, jb) = jc;
        t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST(jc, jb) = jc;
        t.PRECIPITATION_CONSTITUENT_LIST(jc, jb) = jc;
      }
    }
    // The last branch ends in two outlets and an external head.
    flags.STRUCTURE_OUTFLOW_ON(kBranches) = true;
    st.BRANCH_OUTLET_COUNT(kBranches) = 2;
    flags.STRUCTURE_INTERPOLATION_ON(1, kBranches) = true;
    flags.STRUCTURE_INTERPOLATION_ON(2, kBranches) = true;
    n.OUTFLOW_FILE_NAME(kBranches) = "outflow.npt";
    write_series("outflow.npt", 2, true);
    flags.DOWNSTREAM_EXTERNAL_HEAD(kBranches) = true;
    flags.HEAD_INTERPOLATION_ON(kBranches) = true;
    n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME(kBranches) = "downstream_head.npt";
    n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME(kBranches) = "downstream_head_temperature.npt";
    n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME(kBranches) = "downstream_head_concentration.npt";
    write_series("downstream_head.npt", 1);
    write_series("downstream_head_temperature.npt", kBottomLayer - 1, true);
    write_series("downstream_head_concentration.npt", kBottomLayer - 1, true, static_cast<int>(nc));

    g.JDAY = 1.0;
    q5::TIME_VARYING_DATA(m);
    q5::UPDATE_TIME_VARYING_DATA(m, g.NEXT_UPDATE_DAY);
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  q5::Model model_;
};

constexpr Real kStepDays = 10.0 / 86400.0;  // a 10 s step

// One pass of the loop head: the advance when due (never, here) and the interpolation.
void BM_BoundaryPassNoRecordDue(benchmark::State& state) {
  BoundaryModel b;
  auto& g = b.model().global;
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocation_count.load(std::memory_order_relaxed);
    g.JDAY += kStepDays;
    if (g.JDAY >= g.NEXT_UPDATE_DAY) q5::UPDATE_TIME_VARYING_DATA(b.model(), g.NEXT_UPDATE_DAY);
    q5::INTERPOLATE_TIME_VARYING_DATA(b.model());
    benchmark::ClobberMemory();
    allocations += allocation_count.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocations_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoundaryPassNoRecordDue);

// The advance called although nothing is due: the due test of every series.
void BM_AdvanceNoRecordDue(benchmark::State& state) {
  BoundaryModel b;
  auto& g = b.model().global;
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocation_count.load(std::memory_order_relaxed);
    q5::UPDATE_TIME_VARYING_DATA(b.model(), g.NEXT_UPDATE_DAY);
    benchmark::ClobberMemory();
    allocations += allocation_count.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdvanceNoRecordDue);

void BM_Interpolation(benchmark::State& state) {
  BoundaryModel b;
  for (auto _ : state) {
    q5::INTERPOLATE_TIME_VARYING_DATA(b.model());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Interpolation);

}  // namespace
