// The restart read: a file written, read into a second model and written
// again is the same file byte for byte, the state read back is the state
// written, a file of the restart table alone (as written before the further
// records) or with longer records is still read, and a file that does not
// fit this run stops with a message naming the file and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>
#include <string>
#include <type_traits>

#include "core/run_stop.hpp"
#include "fish/envirp.hpp"
#include "fish/envirp_fixture.hpp"
#include "init/clock.hpp"
#include "init/init.hpp"
#include "input/input.hpp"
#include "input/restart_further_input.hpp"
#include "input/restart_input.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"
#include "driver/support/restart_case.hpp"
#include "driver/support/selective_cases.hpp"
#include "sediment/tesk_input.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/typical_sediment.hpp"
#include "sources_sinks/selective.hpp"
#include "support/scaled_example_case.hpp"
#include "support/structures_case.hpp"
#include "support/two_water_bodies_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

std::string bytes_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copy_example_case() {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
  }
}

// INPUT, then the restart read (with the further records put back) or INIT,
// as the start-up runs them.
void start(Model& m, bool restart_in, const std::string& restart_file = "rso.opt") {
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  m.global.RESTART_IN = restart_in;
  m.global.JDAY = m.global.START_DAY;
  m.namesc.RESTART_IN_FILE_NAME = restart_file;
  read_restart_file(m);
  if (!restart_in) INIT(m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
  take_further_restart_records(m, FurtherRestartMoment::AfterSetUp);
  take_further_restart_records(m, FurtherRestartMoment::AfterComponentSetUps);
}

// The restart table alone, the layout of a file written before the further
// records; `longer` adds a real to the end of every record.
void write_table_only(Model& m, const std::string& name, bool longer = false) {
  constexpr int unit = 77;
  RestartRecords file(m);
  auto& out = m.units.open_unformatted(unit, name, io::Status::Replace);
  Real extra = 99.0;
  for (auto& r : file.records()) {
    io::RecordLayout layout = r.layout;
    if (longer) layout.add(extra);
    out.write_record(layout);
  }
  m.units.close(unit);
}

// Every array of the state, and the scalars of the file, to values no
// set-up gives: each element its own value.
void perturb(Model& m) {
  long n = 0;
  m.for_each_record([&n](const char*, auto& record) {
    record.for_each_array([&n](auto& array) {
      using Element = typename std::decay_t<decltype(array)>::value_type;
      for (auto& v : array) {
        ++n;
        if constexpr (std::is_same_v<Element, Real>) v = 0.001 * static_cast<Real>(n) + 1.0 / 3.0;
        if constexpr (std::is_same_v<Element, Int>) v = static_cast<Int>(n % 9973) + 2;
        if constexpr (std::is_same_v<Element, Logical>) v = n % 3 == 0;
      }
    });
  });
  // The indices point into the grid and the date lists, as the read requires,
  // each element with a value of its own where the range allows.
  auto& geo = m.geomc;
  const Int layers = m.global.LAYER_COUNT - 2;  // those between the boundary layers
  for (Int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
    geo.KTI(i) = 2 + i % layers;
    geo.SAVED_SEGMENT_SURFACE_LAYER(i) = 2 + (i + 1) % layers;
  }
  const Int capacity = m.global.DATE_LIST_CAPACITY;
  for (Int jw = 1; jw <= m.global.WATER_BODY_COUNT; ++jw) {
    geo.WATER_BODY_SURFACE_LAYER(jw) = 2 + (jw + 2) % layers;
    geo.IZMIN(jw) = 1 + (jw + 6) % m.global.SEGMENT_COUNT;
    Int n = jw;
    for (auto* index : {&m.main.SNAPSHOT_OUTPUT_DATE_INDEX, &m.main.VECTOR_OUTPUT_DATE_INDEX,
                        &m.main.PROFILE_OUTPUT_DATE_INDEX, &m.main.CONTOUR_OUTPUT_DATE_INDEX,
                        &m.main.SPREADSHEET_OUTPUT_DATE_INDEX, &m.main.SCREEN_OUTPUT_DATE_INDEX,
                        &m.main.FLUX_OUTPUT_DATE_INDEX}) {
      (*index)(jw) = 1 + n++ % capacity;
    }
  }
  auto& g = m.global;
  g.NIT = 4711;
  g.NV = 3;
  g.KMIN = 4;
  g.IMIN = 5;
  g.START_CPU_TIME = 0.25;
  g.ELAPSED_CPU_TIME = 12.5;
  g.JDAY = 122.123456789;
  g.ELAPSED_SECONDS = 86400.0 * 122.123456789;
  g.DLT = 17.5;
  g.DLTAV = 19.25;
  g.LAST_DLT = 16.0;
  g.MINDLT = 2.5;
  g.JDMIN = 61.5;
  g.STABLE_DLT = 23.75;
  g.WQ_UPDATE_INTERVAL = 3;
  m.main.TIMESTEP_SCHEDULE_INDEX = 2;
  m.main.TIME_SERIES_OUTPUT_DATE_INDEX = 3;
  m.main.WITHDRAWAL_OUTPUT_DATE_INDEX = 4;
  m.rstart.RESTART_OUTPUT_DATE_INDEX = 5;
  m.main.NEXT_TIME_SERIES_OUTPUT_DAY = 122.5;
  m.rstart.NEXT_RESTART_OUTPUT_DAY = 64.0;
  m.main.NEXT_WITHDRAWAL_OUTPUT_DAY = 65.25;
}

class RestartRead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<testing::TempDir>();
    copy_example_case();
  }
  std::unique_ptr<testing::TempDir> dir;
};

TEST_F(RestartRead, WriteReadWriteGivesTheSameFileAndTheSameState) {
  Model first;
  start(first, false);
  perturb(first);
  RESTART_OUTPUT(first, "rso.opt");

  Model second;
  start(second, true);
  RESTART_OUTPUT(second, "again.opt");
  const std::string written = bytes_of("rso.opt");
  EXPECT_GT(written.size(), 1000u);
  EXPECT_TRUE(written == bytes_of("again.opt")) << "the second file differs from the first";

  // The values came back into their own variables, views included.
  const auto& g1 = first.global;
  const auto& g2 = second.global;
  EXPECT_EQ(g2.NIT, 4711);
  EXPECT_EQ(g2.JDAY, g1.JDAY);
  EXPECT_EQ(g2.JDMIN, 61.5);
  EXPECT_EQ(g2.START_CPU_TIME, 0.25);
  EXPECT_EQ(second.rstart.RESTART_OUTPUT_DATE_INDEX, 5);
  const int nl = g1.LAYER_COUNT, nseg = g1.SEGMENT_COUNT;
  for (int i = 1; i <= nseg; ++i) {
    EXPECT_EQ(second.geomc.KTI(i), first.geomc.KTI(i));
    EXPECT_EQ(second.surfhe.ICE_COVERED(i), first.surfhe.ICE_COVERED(i));
    for (int k = 1; k <= nl; ++k) {
      EXPECT_EQ(second.trans.T1(k, i), first.trans.T1(k, i));
      EXPECT_EQ(second.main.U(k, i), first.main.U(k, i));
      EXPECT_EQ(second.main.LIMITING_CELL_COUNT(k, i), first.main.LIMITING_CELL_COUNT(k, i));
      EXPECT_EQ(second.eddy.TURBULENCE_K_EPSILON(k, i, 2), first.eddy.TURBULENCE_K_EPSILON(k, i, 2));
      // The third plane is not part of the file.
      EXPECT_NE(second.eddy.TURBULENCE_K_EPSILON(k, i, 3), first.eddy.TURBULENCE_K_EPSILON(k, i, 3));
    }
  }
  EXPECT_FALSE(second.logicc.VERTICAL_PROFILE_NEEDED(1));
  EXPECT_FALSE(second.logicc.LONGITUDINAL_PROFILE_NEEDED(1));
}

// A grid with a pipe: record 20 holds the pipe solver's state, expected by
// the reader from the pipe count of the control file, and comes back.
TEST_F(RestartRead, APipesSolverStateComesBackInRecord20) {
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example");
  Model first;
  start(first, false);
  ASSERT_GE(first.global.PIPE_COUNT, 1);
  perturb(first);
  RESTART_OUTPUT(first, "rso.opt");
  Model second;
  start(second, true);
  const auto& p1 = first.structures;
  const auto& p2 = second.structures;
  for (int n = 1; n <= PIPE_NODE_DIM; ++n) {
    EXPECT_EQ(p2.PIPE_NODE_ELEVATION(n, 1), p1.PIPE_NODE_ELEVATION(n, 1));
    EXPECT_EQ(p2.PIPE_NODE_VELOCITY_START(n, 1), p1.PIPE_NODE_VELOCITY_START(n, 1));
  }
  EXPECT_EQ(p2.PIPE_DISCHARGE_PREVIOUS(1), p1.PIPE_DISCHARGE_PREVIOUS(1));
  EXPECT_EQ(p2.PIPE_SOLVER_TIME_STEP(1), p1.PIPE_SOLVER_TIME_STEP(1));
  EXPECT_EQ(second.kinetic.OutflowTP(1), first.kinetic.OutflowTP(1));  // record 21 after it
  RESTART_OUTPUT(second, "again.opt");
  EXPECT_TRUE(bytes_of("rso.opt") == bytes_of("again.opt"));
}

// A message naming the file and the record, from the one input error of the
// program.
std::string refusal(Model& m, const std::string& file) {
  try {
    start(m, true, file);
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, file);
    return e.info().place + ": expected " + e.info().expected + ", found " + e.info().found;
  }
  ADD_FAILURE() << "the read of " << file << " did not stop";
  return "";
}

TEST_F(RestartRead, TruncatedFileStopsNamingTheRecord) {
  Model first;
  start(first, false);
  RESTART_OUTPUT(first, "rso.opt");
  const std::string whole = bytes_of("rso.opt");
  {
    // Cut inside record 13, the largest of the table.
    RestartRecords table(first);
    std::size_t at = 0;
    for (int r = 0; r < 12; ++r) at += table.records()[r].layout.bytes() + 8;
    at += 4 + table.records()[12].layout.bytes() / 2;
    std::ofstream out("cut.opt", std::ios::binary);
    out << whole.substr(0, at);
  }
  Model second;
  const std::string message = refusal(second, "cut.opt");
  EXPECT_NE(message.find("record 13 (temperature and constituents)"), std::string::npos) << message;

  {
    // Only the last record of the table missing.
    write_table_only(first, "table.opt");
    const std::string table = bytes_of("table.opt");
    const std::size_t last = 128 * static_cast<std::size_t>(first.global.WATER_BODY_COUNT) + 8;
    std::ofstream out("short.opt", std::ios::binary);
    out << table.substr(0, table.size() - last);
  }
  Model third;
  const std::string shorter = refusal(third, "short.opt");
  EXPECT_NE(shorter.find("record 19"), std::string::npos) << shorter;
  EXPECT_NE(shorter.find("the end of the file"), std::string::npos) << shorter;
}

std::string warnings() {
  return std::filesystem::exists("q5.wrn") ? bytes_of("q5.wrn") : std::string();
}

// A file of the table alone, or with its records longer than this run's
// items and a record after the table of another writer, gives back the state
// of the table and starts the further records' state afresh, with one line
// of "q5.wrn" naming the file.
TEST_F(RestartRead, AFileOfTheTableAloneOrWithLongerRecordsIsReadWithOneWarning) {
  Model first;
  start(first, false);
  perturb(first);
  RESTART_OUTPUT(first, "rso.opt");
  write_table_only(first, "table.opt");
  write_table_only(first, "longer.opt", true);
  {
    std::ofstream out("longer.opt", std::ios::binary | std::ios::app);
    const char empty_record[8] = {};
    out.write(empty_record, 8);
  }
  struct Case {
    const char* file;
    const char* warning;
  };
  for (const Case& c : {Case{"table.opt", "\"table.opt\" ends after record 19"},
                        Case{"longer.opt", "\"longer.opt\" holds a record after record 19 that is no layout record"}}) {
    SCOPED_TRACE(c.file);
    Model second;
    start(second, true, c.file);
    second.units.close_all();
    const std::string wrn = warnings();
    EXPECT_NE(wrn.find(c.warning), std::string::npos) << wrn;
    EXPECT_EQ(std::count(wrn.begin(), wrn.end(), '\n'), 1) << wrn;
    std::filesystem::remove("q5.wrn");
    // The table's state is the one written; the face flows, carried only by
    // the further records, are as the set-up left them.
    EXPECT_EQ(second.global.NIT, 4711);
    EXPECT_EQ(second.global.JDMIN, 61.5);
    EXPECT_EQ(second.trans.T1(3, 4), first.trans.T1(3, 4));
    EXPECT_EQ(second.kinetic.NFluxtoSediments(1), first.kinetic.NFluxtoSediments(1));
    EXPECT_NE(second.main.QC(4), first.main.QC(4));
    // Written again, the table is the table of the file.
    write_table_only(second, "again.opt");
    EXPECT_TRUE(bytes_of("table.opt") == bytes_of("again.opt"));
  }
}

// The further records come back into their arrays; one of a length this run
// does not give stops the run naming it.
TEST_F(RestartRead, FurtherRecordsComeBackAndOneOfAnotherLengthStops) {
  Model first;
  start(first, false);
  perturb(first);
  RESTART_OUTPUT(first, "rso.opt");
  Model second;
  start(second, true);
  EXPECT_FALSE(std::filesystem::exists("q5.wrn") && !warnings().empty()) << warnings();
  for (int i = 1; i <= first.global.SEGMENT_COUNT; ++i) {
    EXPECT_EQ(second.main.QC(i), first.main.QC(i));
    for (int k = 1; k <= first.global.LAYER_COUNT; ++k) {
      EXPECT_EQ(second.kinetic.EXT(k, i), first.kinetic.EXT(k, i));
      EXPECT_EQ(second.porosityc.POROSITY_CELL_VOLUME(k, i), first.porosityc.POROSITY_CELL_VOLUME(k, i));
    }
  }

  Model third;
  third.units.open_text(third.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(third);
  third.global.RESTART_IN = true;
  third.namesc.RESTART_IN_FILE_NAME = "rso.opt";
  read_restart_file(third);
  ASSERT_TRUE(third.rstart.FURTHER_RECORDS_READ);
  ASSERT_FALSE(third.rstart.FURTHER_RECORD_PAYLOADS.empty());
  third.rstart.FURTHER_RECORD_PAYLOADS.front().resize(third.rstart.FURTHER_RECORD_PAYLOADS.front().size() - 8);
  try {
    take_further_restart_records(third, FurtherRestartMoment::AfterSetUp);
    ADD_FAILURE() << "no stop";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "rso.opt");
    EXPECT_NE(e.info().place.find("further record 1 (face flows"), std::string::npos) << e.info().place;
  }
}

// A file written before a later further record existed (here the rates of
// the last kinetics update, which the example's update interval of 10 steps
// calls for) is read with one q5.wrn line naming the file and the record;
// what the record holds is as the set-up left it.
TEST_F(RestartRead, AFileWithoutALaterFurtherRecordIsReadWithOneWarning) {
  Model first;
  start(first, false);
  ASSERT_GT(first.global.WQ_UPDATE_INTERVAL, 1);
  perturb(first);
  RESTART_OUTPUT(first, "rso.opt");
  Model second;
  second.units.open_text(second.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(second);
  second.global.RESTART_IN = true;
  second.namesc.RESTART_IN_FILE_NAME = "rso.opt";
  read_restart_file(second);
  auto& payloads = second.rstart.FURTHER_RECORD_PAYLOADS;
  const auto before = payloads.size();
  // The tag, 12, in the first four bytes (little-endian).
  std::erase_if(payloads, [](const auto& p) { return p.size() >= 4 && p[0] == 12 && p[1] == 0 && p[2] == 0; });
  ASSERT_EQ(payloads.size(), before - 1);
  INIT(second, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
  const Real set_up_flux = second.kinetic.KINETIC_FLUX(3, 4, 1);
  take_further_restart_records(second, FurtherRestartMoment::AfterSetUp);
  take_further_restart_records(second, FurtherRestartMoment::AfterComponentSetUps);
  second.units.close_all();
  const std::string wrn = warnings();
  EXPECT_NE(wrn.find("\"rso.opt\" holds no further record 12 (rates of the last kinetics update)"), std::string::npos)
      << wrn;
  EXPECT_EQ(std::count(wrn.begin(), wrn.end(), '\n'), 1) << wrn;
  EXPECT_EQ(second.kinetic.KINETIC_FLUX(3, 4, 1), set_up_flux);
  EXPECT_NE(second.kinetic.KINETIC_FLUX(3, 4, 1), first.kinetic.KINETIC_FLUX(3, 4, 1));
  EXPECT_EQ(second.main.QC(4), first.main.QC(4));  // the other further records came back
}

// A restart file of another grid, whole or of the table alone, is refused
// before a value of it is read, naming the file, the record that shows the
// count and both counts; the count first told (water bodies, branches,
// segments, layers, constituents) is named.
TEST_F(RestartRead, AFileOfAnotherGridIsRefusedNamingFileRecordAndBothCounts) {
  const std::string example = std::string(Q5_SOURCE_DIR) + "/example";
  const auto scaled = [example](testing::ScaledCase c) {
    return [example, c] { testing::write_scaled_example_case(example, ".", c); };
  };
  struct Case {
    const char* file;
    std::function<void()> writer;  // the case of the run that wrote the file
    bool table_only;               // the fixed records alone, as an earlier version wrote them
    std::function<void()> reader;  // the case that reads it
    const char* message;
  };
  const Case cases[] = {
      {"layers.opt", scaled({.segments = 16, .layers = 20}), true, scaled({.segments = 16, .layers = 17}),
       "record 9 (water surface and geometry): expected the 17 layers of the control file, found a record written "
       "for 20 layers"},
      {"segments.opt", scaled({.segments = 16, .layers = 7}), false, scaled({.segments = 18, .layers = 7}),
       "record 10 (surface layers): expected the 18 segments of the control file, found a record written for 16 "
       "segments"},
      {"constituents.opt", scaled({.segments = 16, .layers = 7, .oxygen_and_algae = true, .extra_generics = 2}), false,
       scaled({.segments = 16, .layers = 7, .oxygen_and_algae = true}),
       "record 1 (counters): expected the 22 constituents of the control file, found a record written for 24 "
       "constituents"},
      {"branches.opt", [example] { testing::write_structures_case(example); }, false, copy_example_case,
       "record 8 (energy balance): expected the 1 branches of the control file, found a record written for 2 "
       "branches"},
      {"water_bodies.opt", [example] { testing::write_two_water_bodies_case(example); }, true, copy_example_case,
       "record 3 (clock and step): expected the 1 water bodies of the control file, found a record written for 2 "
       "water bodies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    {
      testing::TempDir other;
      c.writer();
      Model writer;
      start(writer, false);
      if (c.table_only) {
        write_table_only(writer, "rso.opt");
      } else {
        RESTART_OUTPUT(writer, "rso.opt");
      }
      std::filesystem::copy_file("rso.opt", dir->file(c.file));
    }
    c.reader();
    Model reader;
    EXPECT_EQ(refusal(reader, c.file), c.message);
  }
}

// A file whose clock cannot continue this run, or whose further record holds
// a value that is not finite, is refused naming the file, the record, the
// item and its value: a day before the start day (however far), a step
// count to which the steps to the end day cannot be added, a pipe's last
// discharge that is not a number.
TEST_F(RestartRead, AnImpossibleClockOrANonFiniteFurtherValueIsRefusedNamingFileRecordAndValue) {
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example");
  struct Case {
    const char* file;
    std::function<void(Model&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"before_start.opt", [](Model& m) { m.global.JDAY = 120.5; },
       "record 3 (clock and step): expected a day not before the start day 121.0 (card #6, START_DAY), found 120.5"},
      {"far_before.opt", [](Model& m) { m.global.JDAY = -1e300; },
       "record 3 (clock and step): expected a day not before the start day 121.0 (card #6, START_DAY), found "
       "-1.0E+300"},
      {"steps.opt", [](Model& m) { m.global.NIT = 2147483640; },
       "record 3 (clock and step): expected a step count to which the 288 or more steps to the end day 123.0 can "
       "be added below 2147483647, found 2147483640"},
      {"pipe.opt", [](Model& m) { m.structures.PIPE_DISCHARGE(1) = std::numeric_limits<Real>::quiet_NaN(); },
       "further record 7 (pumps, structure flows and pipe solver flags): expected a finite real, found NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Model writer;
    start(writer, false);
    c.spoil(writer);
    RESTART_OUTPUT(writer, c.file);
    Model reader;
    EXPECT_EQ(refusal(reader, c.file), c.message);
  }
}

// Every index of records 1, 2 and 10 set outside its range (0 and 1e6; the
// counters to -1), the update interval of record 11 set to 0 and the first
// element of every real item set to NaN, one at a time: each file is
// refused, naming its record and the value. The file as written from the
// set-up's state (a run of no step) is read.
TEST_F(RestartRead, EveryIndexOutOfRangeAndEveryNonFiniteRealIsRefusedNamingItsRecord) {
  Model writer;
  start(writer, false);
  RESTART_OUTPUT(writer, "rso.opt");
  Model reader;
  start(reader, true, "rso.opt");  // the sound file is read

  const auto& g = writer.global;
  const std::vector<const Int*> counters = {&g.NIT, &g.NV, writer.main.PROFILE_OUTPUT_COUNT.data()};
  // The items of no data are the zeros of arrays that are off.
  RestartRecords table(writer);
  int refused = 0;
  for (std::size_t r = 0; r < table.records().size(); ++r) {
    const RestartRecord& record = table.records()[r];
    const auto& entries = record.layout.entries();
    const std::string label = "record " + std::to_string(r + 1) + " (" + record.content + ")";
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const auto& entry = entries[e];
      if (entry.count == 0 || entry.data == nullptr) continue;
      const auto refused_with = [&](const std::string& found) {
        RESTART_OUTPUT(writer, "bad.opt");
        SCOPED_TRACE(label + ", item " + std::to_string(e + 1) + " = " + found);
        try {
          reader.namesc.RESTART_IN_FILE_NAME = "bad.opt";
          read_restart_file(reader);
          ADD_FAILURE() << "read without a word";
        } catch (const InputError& error) {
          EXPECT_EQ(error.info().file, "bad.opt");
          EXPECT_EQ(error.info().place, label);
          EXPECT_FALSE(error.info().field.empty());
          EXPECT_EQ(error.info().found, found);
          ++refused;
        }
      };
      if (entry.kind == io::RecordLayout::Kind::Real) {
        Real& value = *static_cast<Real*>(entry.data);
        const Real kept = value;
        value = std::numeric_limits<Real>::quiet_NaN();
        refused_with("NaN");
        value = kept;
      } else if (entry.kind == io::RecordLayout::Kind::Int && (record.number <= 2 || record.number == 10 || record.number == 11)) {
        Int& value = *static_cast<Int*>(entry.data);
        const Int kept = value;
        const bool counter = std::find(counters.begin(), counters.end(), &value) != counters.end();
        const bool interval = &value == &g.WQ_UPDATE_INTERVAL;  // a divisor of the step count
        for (const Int wrong : counter ? std::vector<Int>{-1}
                                       : interval ? std::vector<Int>{0} : std::vector<Int>{0, 1000000}) {
          value = wrong;
          refused_with(std::to_string(wrong));
        }
        value = kept;
      }
    }
  }
  EXPECT_GT(refused, 100);
}

// The name of the integer array of the state that starts at `data`; empty
// for a scalar.
std::string integer_array_name(Model& m, const void* data) {
  std::string name;
  m.for_each_record([&](const char*, auto& record) {
    record.for_each_array([&](auto& array) {
      using Element = typename std::decay_t<decltype(array)>::value_type;
      if constexpr (std::is_same_v<Element, Int> || std::is_same_v<Element, std::int64_t>) {
        if (array.size() > 0 && static_cast<const void*>(array.data()) == data) name = array.name();
      }
    });
  });
  return name;
}

// Every integer item of every further record of a run with the pipes and
// pumps of the structures case, with the towers of either selective
// withdrawal, with the sediment component's diagenesis and bubbles, and with
// plants (which carry the grid), its first element set to -1 and to 1000000
// one at a time
// (a count of 64 bits to -1): each file is refused naming the file, the
// further record, the element of the item and the value. The files as
// written are read.
TEST_F(RestartRead, EveryIntegerOfAFurtherRecordOutOfRangeIsRefusedNamingFileRecordItemAndValue) {
  const std::string example = std::string(Q5_SOURCE_DIR) + "/example";
  struct Case {
    const char* name;
    std::function<void()> set_up;
    std::vector<Int> tags;  // of the further records the case must hold
  };
  const Case cases[] = {
      {"structures", [example] { testing::write_structures_case(example); }, {FLOWS_LIGHT_AND_PLANTS, STRUCTURE_STATE}},
      {"towers", [] { testing::set_up_selective_case(); }, {SELECTIVE_WITHDRAWAL}},
      {"blended towers", [] { testing::set_up_blended_case(); }, {BLENDED_SELECTIVE_WITHDRAWAL}},
      {"diagenesis",
       [example] {
         testing::write_scaled_example_case(example, ".",
                                            {.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                             .algal_groups = 1, .suspended_solids_groups = 1, .sediment = true,
                                             .inorganic_nutrients = true, .extra_generics = 3, .carbonate_ph = true,
                                             .organic_matter = true});
         testing::typical_sediment(16).write();
       },
       {SEDIMENT_COMPONENT}},
      {"plants",
       [example] {
         testing::write_scaled_example_case(example, ".",
                                            {.segments = 16, .layers = 6, .oxygen_and_algae = true,
                                             .algal_groups = 1, .inorganic_nutrients = true, .carbonate_ph = true,
                                             .organic_matter = true, .macrophytes = true});
       },
       {GRID_AS_LAST_STEP_LEFT_IT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir folder;
    c.set_up();
    Model writer;
    testing::start_as_program(writer, false, "");
    auto& t = writer.teskvars;
    if (t.BUBBLE_GROUP_ACTIVE.size() > 0) {  // a rising group in segment 3
      t.BUBBLE_GROUP_ACTIVE(3, 1) = 1;
      t.BUBBLE_GROUP_LAYER(3, 1) = 4;
    }
    RESTART_OUTPUT(writer, "rso.opt");
    {
      Model reader;
      testing::start_as_program(reader, true, "rso.opt");  // the sound file is read
    }
    FurtherRestartRecords further(writer);
    std::vector<Int> held;
    int refused = 0;
    for (auto& record : further.records()) {
      held.push_back(record.tag);
      const std::string label = "further record " + std::to_string(record.tag) + " (" + record.content + ")";
      const auto& entries = record.layout.entries();
      for (std::size_t e = 1; e < entries.size(); ++e) {  // the tag first
        const auto& entry = entries[e];
        const bool wide = entry.kind == io::RecordLayout::Kind::Int64;
        if ((entry.kind != io::RecordLayout::Kind::Int && !wide) || entry.count == 0 || entry.data == nullptr) continue;
        const std::string array = integer_array_name(writer, entry.data);
        for (const long long wrong : wide ? std::vector<long long>{-1} : std::vector<long long>{-1, 1000000}) {
          SCOPED_TRACE(label + ", item " + std::to_string(e + 1) + " (" + array + ") = " + std::to_string(wrong));
          long long kept = 0;
          if (wide) {
            kept = *static_cast<std::int64_t*>(entry.data);
            *static_cast<std::int64_t*>(entry.data) = wrong;
          } else {
            kept = *static_cast<Int*>(entry.data);
            *static_cast<Int*>(entry.data) = static_cast<Int>(wrong);
          }
          RESTART_OUTPUT(writer, "bad.opt");
          if (wide) {
            *static_cast<std::int64_t*>(entry.data) = kept;
          } else {
            *static_cast<Int*>(entry.data) = static_cast<Int>(kept);
          }
          try {
            Model reader;
            testing::start_as_program(reader, true, "bad.opt");
            ADD_FAILURE() << "read without a word";
          } catch (const InputError& error) {
            EXPECT_EQ(error.info().file, "bad.opt");
            // An item the table holds as well (the surface layers, the
            // cell of the largest deviation) is refused with its record.
            if (error.info().place != label) {
              EXPECT_TRUE(error.info().place.starts_with("record ")) << error.info().place;
            }
            EXPECT_TRUE(error.info().field.starts_with(array.empty() ? std::string() : array + "(")) << error.info().field;
            EXPECT_EQ(error.info().found, std::to_string(wrong));
            ++refused;
          }
        }
      }
    }
    for (const Int tag : c.tags) EXPECT_NE(std::find(held.begin(), held.end(), tag), held.end()) << "tag " << tag;
    EXPECT_GT(refused, 0);
  }
}

TEST_F(RestartRead, MissingFileStopsNamingIt) {
  Model m;
  const std::string message = refusal(m, "no_such.opt");
  EXPECT_FALSE(message.empty());
}

// With environmental performance on, the restart read sets the statistics up
// from "q5_envirprf.npt" and record 19 brings their accumulators back bit for
// bit, the depth statistics too (in a further record).
TEST_F(RestartRead, EnvironmentalPerformanceAccumulatorsComeBackBitForBit) {
  std::string control = bytes_of("q5_con.npt");
  const std::string off = "options       10     OFF     OFF     OFF";
  control.replace(control.find(off), off.size(), "options       10     OFF     OFF      ON");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << control;
  Model first;
  start(first, false);
  testing::EnvirpInput in;
  in.intervals = "4";
  in.constituents = first.global.CONSTITUENT_COUNT;
  in.derived = first.global.DERIVED_CONSTITUENT_COUNT;
  in.chosen_constituents = {{1, {"      ON", "10", "100"}}};
  in.write();
  set_up_environmental_performance(first);
  perturb(first);
  auto& e1 = first.envirpmod;
  e1.TEMPERATURE_CRITERION_WEIGHTED_SUM = 1.0 / 7.0;
  e1.TEMPERATURE_CRITERION_TOTAL = 2.0 / 7.0;
  e1.CRITERION_TOTAL_VOLUME_TIME = 3.0 / 7.0;
  e1.VELOCITY_CRITERION_TOTAL = 4.0 / 7.0;
  e1.VELOCITY_CRITERION_WEIGHTED_SUM = 5.0 / 7.0;
  e1.DEPTH_CRITERION_TOTAL = 6.0 / 7.0;
  RESTART_OUTPUT(first, "rso.opt");

  Model second;
  start(second, true);
  const auto& e2 = second.envirpmod;
  ASSERT_TRUE(e2.ENVIRONMENTAL_PERFORMANCE_SET_UP);
  EXPECT_EQ(e2.CRITERION_CONSTITUENT_COUNT, 1);
  const auto same = [](const auto& a, const auto& b) {
    ASSERT_EQ(a.size(), b.size()) << a.name();
    for (long n = 0; n < static_cast<long>(a.size()); ++n) ASSERT_EQ(a.data()[n], b.data()[n]) << a.name() << " " << n;
  };
  same(e2.TEMPERATURE_CRITERION_VOLUME_TIME, e1.TEMPERATURE_CRITERION_VOLUME_TIME);
  same(e2.VELOCITY_CRITERION_VOLUME_TIME, e1.VELOCITY_CRITERION_VOLUME_TIME);
  same(e2.CONSTITUENT_CRITERION_VOLUME_TIME, e1.CONSTITUENT_CRITERION_VOLUME_TIME);
  same(e2.DERIVED_CRITERION_VOLUME_TIME, e1.DERIVED_CRITERION_VOLUME_TIME);
  same(e2.CONSTITUENT_CRITERION_WEIGHTED_SUM, e1.CONSTITUENT_CRITERION_WEIGHTED_SUM);
  same(e2.CONSTITUENT_CRITERION_TOTAL, e1.CONSTITUENT_CRITERION_TOTAL);
  same(e2.DERIVED_CRITERION_WEIGHTED_SUM, e1.DERIVED_CRITERION_WEIGHTED_SUM);
  same(e2.DERIVED_CRITERION_TOTAL, e1.DERIVED_CRITERION_TOTAL);
  EXPECT_EQ(e2.TEMPERATURE_CRITERION_WEIGHTED_SUM, 1.0 / 7.0);
  EXPECT_EQ(e2.TEMPERATURE_CRITERION_TOTAL, 2.0 / 7.0);
  EXPECT_EQ(e2.CRITERION_TOTAL_VOLUME_TIME, 3.0 / 7.0);
  EXPECT_EQ(e2.VELOCITY_CRITERION_TOTAL, 4.0 / 7.0);
  EXPECT_EQ(e2.VELOCITY_CRITERION_WEIGHTED_SUM, 5.0 / 7.0);
  EXPECT_EQ(e2.DEPTH_CRITERION_TOTAL, 6.0 / 7.0);
  same(e2.DEPTH_CRITERION_TIME, e1.DEPTH_CRITERION_TIME);
  RESTART_OUTPUT(second, "again.opt");
  EXPECT_TRUE(bytes_of("rso.opt") == bytes_of("again.opt"));
}

TEST_F(RestartRead, EnvironmentalPerformanceWithoutItsSettingsFileStopsNamingIt) {
  std::string control = bytes_of("q5_con.npt");
  const std::string off = "options       10     OFF     OFF     OFF";
  control.replace(control.find(off), off.size(), "options       10     OFF     OFF      ON");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << control;
  Model m;
  try {
    start(m, true, "rso.opt");
    FAIL() << "no stop";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "q5_envirprf.npt");
  }
}

}  // namespace
}  // namespace q5
