/*
 * Works the grid counts back out of the byte lengths of the first twelve records and throws an
 * input error when one differs from the run's. counts_of solves the lengths one after another,
 * each step building on counts already found. The lengths are looked up ahead of the reading, so
 * the check belongs before the first record is taken.
 */
#include "input/restart_dimensions.hpp"

#include <cstdint>
#include <vector>

#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

struct GridCounts {
  std::int64_t water_bodies = 0;
  std::int64_t branches = 0;
  std::int64_t segments = 0;
  std::int64_t layers = 0;
  std::int64_t constituents = 0;
};

// `count` := numerator / denominator when that is a whole number of 0 or more.
bool whole(std::int64_t numerator, std::int64_t denominator, std::int64_t& count) {
  if (denominator <= 0 || numerator < 0 || numerator % denominator != 0) return false;
  count = numerator / denominator;
  return true;
}

// The counts whose records have the lengths `bytes` (records 1 to 12), as the
// restart table sizes its items (4-byte integers and logicals, 8-byte reals).
bool counts_of(const std::vector<std::uint64_t>& bytes, GridCounts& c) {
  const auto length = [&bytes](int record) { return static_cast<std::int64_t>(bytes[record - 1]); };
  std::int64_t columns = 0;  // layers + 1: the cell planes of record 9 beside its three segment arrays
  // The order is needed: records 10 and 1 subtract the water bodies, record 9 divides by the
  // segments and record 1 by the branches, so neither divisor may be 0. With lengths 72, 48, 164,
  // 5040 and 96 for records 3, 8, 10, 9 and 1: 8 / 8 = 1 water body, 48 / 24 = 2 branches, 160 /
  // 16 = 10 segments, 5040 / 240 = 21 columns, 48 / 16 = 3 constituents.
  if (!whole(length(3) - 64, 8, c.water_bodies) || !whole(length(8), 24, c.branches) || c.branches == 0 ||
      !whole(length(10) - 4 * c.water_bodies, 16, c.segments) || c.segments == 0 ||
      !whole(length(9), 24 * c.segments, columns) || columns < 2 ||
      !whole(length(1) - 32 - 16 * c.water_bodies, 8 * c.branches, c.constituents)) {
    return false;
  }
  c.layers = columns - 1;
  // Whole divisions can come about by chance, so records that took no part in the solution must
  // agree too.
  return length(2) == 16 + 28 * c.water_bodies &&
         length(5) == 8 * (11 * c.branches + 2 * c.water_bodies + c.segments) && length(6) == 80 * c.branches &&
         length(12) == 56 * c.layers * c.segments;
}

}  // namespace

void check_restart_grid(const Model& model, const std::string& file, io::UnformattedFile& in) {
  constexpr int kRecordsTelling = 12;
  const auto bytes = in.record_lengths_ahead(kRecordsTelling);
  GridCounts held;
  if (bytes.size() < kRecordsTelling || !counts_of(bytes, held)) return;
  const auto& g = model.global;
  struct Count {
    std::int64_t file, run;
    const char* name;
    const char* what;
    const char* record;
  };
  const Count counts[] = {
      {held.water_bodies, g.WATER_BODY_COUNT, "WATER_BODY_COUNT", "water bodies", "record 3 (clock and step)"},
      {held.branches, g.BRANCH_COUNT, "BRANCH_COUNT", "branches", "record 8 (energy balance)"},
      {held.segments, g.SEGMENT_COUNT, "SEGMENT_COUNT", "segments", "record 10 (surface layers)"},
      {held.layers, g.LAYER_COUNT, "LAYER_COUNT", "layers", "record 9 (water surface and geometry)"},
      {held.constituents, g.CONSTITUENT_COUNT, "CONSTITUENT_COUNT", "constituents", "record 1 (counters)"},
  };
  // The first count that differs is the one reported, in the order of the table.
  for (const Count& c : counts) {
    if (c.file == c.run) continue;
    throw InputError(InputErrorInfo{file, 0, c.record, c.name,
                                    "the " + std::to_string(c.run) + " " + c.what + " of the control file",
                                    "a record written for " + std::to_string(c.file) + " " + c.what});
  }
}

}  // namespace q5
