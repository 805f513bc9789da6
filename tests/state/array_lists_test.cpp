// Every array of the model is in its record's for_each_array list: the lists
// are what the creation checks, the release and every other walk over a
// record visit, so an array left out of its list would never be released.
//
// The arrays are found without the lists: while the test builds a model, the
// array census of core/array.hpp notes every array constructed, and every
// array constructed inside the model object must then be visited, exactly
// once, by the list of the record whose bytes hold it. With the lists proved
// complete, a walk over them reaches every array: after the set-up of the
// example case the releases of the end of the run leave no array behind.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boundary/deallocate_time_varying_data_files.hpp"
#include "boundary/time_varying_data.hpp"
#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "kinetics/kinetics_work.hpp"
#include "sources_sinks/setup_checks.hpp"
#include "mixing/turbulence_state.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"
#include "support/temp_dir.hpp"
#include "transport/transport_work.hpp"
#include "transport/waterbody_work.hpp"

namespace q5 {
namespace {

struct CensusEntry {
  const char* address;
  std::size_t size;
  std::string name;
};

std::vector<CensusEntry>& census_entries() {
  static std::vector<CensusEntry> entries;
  return entries;
}

void note_array(const void* object, std::size_t size, const char* name) {
  census_entries().push_back({static_cast<const char*>(object), size, name});
}

// A model built with the census on, and the arrays constructed inside it.
std::unique_ptr<Model> census_model(std::vector<CensusEntry>& arrays) {
  census_entries().clear();
  detail::array_census = note_array;
  auto model = std::make_unique<Model>();
  detail::array_census = nullptr;
  const char* first = reinterpret_cast<const char*>(model.get());
  for (const auto& entry : census_entries()) {
    if (entry.address >= first && entry.address < first + sizeof(Model)) arrays.push_back(entry);
  }
  census_entries().clear();
  return model;
}

// One record of the model: its name, its bytes and the arrays its list visits.
struct RecordVisit {
  std::string name;
  const char* first;
  std::size_t size;
  std::vector<const char*> visited;
};

// Every record of the model's own list; a record left out of it shows as
// arrays that no list visits.
template <class F>
void for_each_record(Model& m, F&& f) {
  m.for_each_record(f);
}

std::vector<RecordVisit> visit_every_record(Model& m) {
  std::vector<RecordVisit> records;
  for_each_record(m, [&records](const char* name, auto& record) {
    RecordVisit visit{name, reinterpret_cast<const char*>(&record), sizeof(record), {}};
    record.for_each_array([&visit](auto& array) { visit.visited.push_back(reinterpret_cast<const char*>(&array)); });
    records.push_back(std::move(visit));
  });
  return records;
}

TEST(ArrayLists, EveryArrayOfEveryRecordIsInItsRecordsListOnce) {
  std::vector<CensusEntry> arrays;
  const auto model = census_model(arrays);
  const auto records = visit_every_record(*model);
  ASSERT_GT(arrays.size(), 1000U);  // the census saw the model being built

  std::map<const char*, int> visits;
  for (const auto& record : records) {
    for (const char* address : record.visited) {
      ++visits[address];
      EXPECT_TRUE(address >= record.first && address < record.first + record.size)
          << record.name << " lists an array that is not its own";
    }
  }
  for (const auto& array : arrays) {
    std::string holder = "no record of the test's list";
    for (const auto& record : records) {
      if (array.address >= record.first && array.address + array.size <= record.first + record.size) {
        holder = record.name;
      }
    }
    const int count = visits.count(array.address) ? visits.at(array.address) : 0;
    EXPECT_EQ(count, 1) << array.name << " of " << holder << " is visited " << count
                        << " times by the for_each_array lists";
  }
  // Nothing that is not an array is visited as one.
  EXPECT_EQ(visits.size(), arrays.size());
}

// The run's whole state after the set-up of the example case, released as
// the end of the run releases it: each component its own arrays, then the
// shared state. No array that any step created is left.
TEST(ArrayLists, TheEndOfTheRunReleasesEveryArrayThatTheSetUpCreated) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  auto m = std::make_unique<Model>();
  auto& g = m->global;
  m->units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(*m);
  g.RESTART_IN = false;
  g.JDAY = g.START_DAY;
  INIT(*m, FixedWallClock(ClockReading{.year = 2026, .month = 7, .day = 4}));
  ASSERT_FALSE(g.FATAL_ERROR);
  // The boundary-series store is the set-up's own: every array of it exists.
  m->time_varying_data.for_each_array(
      [](auto& array) { EXPECT_TRUE(array.created()) << array.name() << " was not created by the set-up"; });
  EXPECT_EQ(m->time_varying_data.INFLOW.NEXT.size(), g.BRANCH_COUNT);

  close_time_varying_data_files(*m);
  DEALLOCATE_TIME_VARYING_DATA(*m);
  DEALLOCATE_TRANSPORT(*m);
  DEALLOCATE_KINETICS(*m);
  DEALLOCATE_WATERBODY(*m);
  DEALLOCATE_OPEN_CHANNEL_ARRAYS(*m);
  DEALLOCATE_PIPE_ARRAYS(*m);
  release_sources_sinks_work(*m);
  release_turbulence_state(*m);
  release_shared_arrays(*m);
  for_each_record(*m, [](const char* name, auto& record) {
    record.for_each_array([name](auto& array) {
      EXPECT_FALSE(array.created()) << array.name() << " of " << name << " is not released";
    });
  });
}

}  // namespace
}  // namespace q5
