// The state reset writes only what differs from an array's start value: the
// state it leaves, and the state the whole set-up leaves, is the same to the
// last bit as when it writes every element. Compared by a hash of every
// array of the model (name, extents and the bytes of every element) on the
// example case, on the example scaled to a grid with every group present and
// water quality on, and on a state that a restart reader or an earlier step
// left behind.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "init/clock.hpp"
#include "init/init.hpp"
#include "init/setup_fixture.hpp"
#include "init/state_reset.hpp"
#include "input/input.hpp"
#include "io/units.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// FNV-1a over the bytes given.
class Hash {
 public:
  void add(const void* data, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t n = 0; n < size; ++n) value_ = (value_ ^ byte[n]) * 1099511628211ULL;
  }
  void add(std::string_view text) { add(text.data(), text.size()); }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

// Calls f on every array of the model: the shared records, the list tables of
// GLOBAL and the components' work records.
template <class F>
void for_each_model_array(Model& m, F&& f) {
  m.bioenergetics.for_each_array(f);
  m.eddy.for_each_array(f);
  m.envirpmod.for_each_array(f);
  m.geomc.for_each_array(f);
  m.initialvelocity.for_each_array(f);
  m.kinetic.for_each_array(f);
  m.logicc.for_each_array(f);
  m.macrophytec.for_each_array(f);
  m.main.for_each_array(f);
  m.namesc.for_each_array(f);
  m.porosityc.for_each_array(f);
  m.prec.for_each_array(f);
  m.rstart.for_each_array(f);
  m.screenc.for_each_array(f);
  m.selwc.for_each_array(f);
  m.shadec.for_each_array(f);
  m.structures.for_each_array(f);
  m.surfhe.for_each_array(f);
  m.tdgas.for_each_array(f);
  m.teskvars.for_each_array(f);
  m.trans.for_each_array(f);
  m.tridiag_v.for_each_array(f);
  m.tvdc.for_each_array(f);
  m.zooplanktonc.for_each_array(f);
  m.transport_work.for_each_array(f);
  m.waterbody_work.for_each_array(f);
  m.kinetics_work.for_each_array(f);
  m.open_channel_work.for_each_array(f);
  m.pipe_flow_work.for_each_array(f);
  f(m.global.TITLE_LINES);
  f(m.global.CBOD_CONSTITUENT_INDEX);
  f(m.global.CBOD_N_CONSTITUENT_INDEX);
  f(m.global.CBOD_P_CONSTITUENT_INDEX);
}

// Every array: its name, whether it exists, its extents and every element,
// numbers by their bits (so that -0.0 differs from 0.0) and texts by their
// characters.
std::uint64_t state_hash(Model& m) {
  Hash hash;
  for_each_model_array(m, [&](auto& array) {
    using T = typename std::remove_cvref_t<decltype(array)>::value_type;
    hash.add(array.name());
    const bool created = array.created();
    hash.add(&created, sizeof created);
    for (int dim = 1; dim <= std::remove_cvref_t<decltype(array)>::rank; ++dim) {
      const int extent = array.extent(dim);
      hash.add(&extent, sizeof extent);
    }
    for (const T& element : array) {
      if constexpr (std::is_arithmetic_v<T>) {
        hash.add(&element, sizeof element);
      } else {
        hash.add(element.view());
      }
    }
  });
  return hash.value();
}

const ClockReading kClock{.year = 2026, .month = 3, .day = 14, .hour = 15, .minute = 9, .second = 26, .millisecond = 5};

// The control input and the set-up of the case in the working directory; with
// `EveryElement` the reset is run first writing every element, so that the
// set-up's own reset finds every array at its start value.
std::uint64_t set_up_hash(ResetWrites first_reset) {
  Model m;
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  g.RESTART_IN = false;
  g.JDAY = g.START_DAY;
  if (first_reset == ResetWrites::EveryElement) reset_state(m, ResetWrites::EveryElement);
  INIT(m, FixedWallClock(kClock));
  EXPECT_FALSE(g.FATAL_ERROR);
  const std::uint64_t hash = state_hash(m);
  m.units.close_all();
  return hash;
}

TEST(StateResetWrites, ExampleCaseSetUpIsTheSameWhetherTheResetSkipsOrWritesEveryElement) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  EXPECT_EQ(set_up_hash(ResetWrites::OnlyDiffering), set_up_hash(ResetWrites::EveryElement));
}

TEST(StateResetWrites, EveryGroupWithWaterQualitySetUpIsTheSameWhetherTheResetSkipsOrWritesEveryElement) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = 24, .layers = 18, .every_group = true});
  EXPECT_EQ(set_up_hash(ResetWrites::OnlyDiffering), set_up_hash(ResetWrites::EveryElement));
}

// A value that differs from the start value of every reset item, for an element of kind T.
template <class T>
T stale_value(int n) {
  if constexpr (std::is_same_v<T, Logical>) {
    return n % 2 == 0;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // -0.0 equals 0.0 but is not the zero the reset writes.
    return n % 3 == 0 ? static_cast<T>(-0.0) : static_cast<T>(n % 7 + 1);
  } else {
    return T("stale");
  }
}

// Leaves values in the first, a middle and the last element of every array,
// as a restart reader or a step before the reset may leave them; the branch
// ranges of the water bodies, which the reset reads, stay as the fixture set them.
void leave_stale_values(Model& m) {
  int n = 0;
  for_each_model_array(m, [&](auto& array) {
    using T = typename std::remove_cvref_t<decltype(array)>::value_type;
    const std::string_view name = array.name();
    const bool branch_range = name == "US" || name == "DS" || name == "WATER_BODY_FIRST_BRANCH" ||
                              name == "WATER_BODY_LAST_BRANCH";
    if (array.empty() || branch_range) return;
    const std::ptrdiff_t size = array.size();
    for (std::ptrdiff_t at : {std::ptrdiff_t{0}, size / 2, size - 1}) array.data()[at] = stale_value<T>(++n);
  });
}

TEST(StateResetWrites, StaleValuesAreClearedAsByTheResetThatWritesEveryElement) {
  for (bool restart : {false, true}) {
    for (bool constituents : {false, true}) {
      std::uint64_t hashes[2];
      for (ResetWrites writes : {ResetWrites::OnlyDiffering, ResetWrites::EveryElement}) {
        Model m;
        testing::make_setup_model(m);
        leave_stale_values(m);
        m.global.RESTART_IN = restart;
        m.global.CONSTITUENTS_ON = constituents;
        reset_state(m, writes);
        hashes[writes == ResetWrites::EveryElement] = state_hash(m);
      }
      EXPECT_EQ(hashes[0], hashes[1]) << "restart " << restart << ", water quality " << constituents;
    }
  }
}

// The hash sees a single element, to the last bit.
TEST(StateResetWrites, TheHashSeesOneElementToTheLastBit) {
  Model m;
  testing::make_setup_model(m);
  const std::uint64_t before = state_hash(m);
  m.kinetic.KINETIC_FLUX_CELL_SUMS(6, 15, 139) = -0.0;
  EXPECT_NE(state_hash(m), before);
  m.kinetic.KINETIC_FLUX_CELL_SUMS(6, 15, 139) = 0.0;
  EXPECT_EQ(state_hash(m), before);
}

}  // namespace
}  // namespace q5
