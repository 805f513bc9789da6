#include "driver/end_simulation.hpp"

#include "boundary/deallocate_time_varying_data_files.hpp"
#include "driver/run_clock.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int kFlowBalanceUnit = 9500;
constexpr int kMassBalanceUnit = 9501;
constexpr int kWaterLevelUnit = 9510;
constexpr int kFirstSelectiveWithdrawalUnit = 1950;

// Step 1: the message of a run that ended without a fatal error, then the
// message moved to the left.
void compose_end_message(Model& model, const WallClock& clock) {
  auto& g = model.global;
  read_run_clock(model, clock);
  if (!g.FATAL_ERROR) {
    const std::string date = g.RUN_DATE_TEXT.str();
    const std::string time = g.RUN_TIME_TEXT.str();
    g.END_MESSAGE = "Normal termination at " + time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2) +
                    " on " + date.substr(4, 2) + "/" + date.substr(6, 2) + "/" + date.substr(2, 2);
  }
  const std::string_view text = g.END_MESSAGE.view();
  const std::size_t first = text.find_first_not_of(' ');
  g.END_MESSAGE = first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Steps 3-5: the statistics close every snapshot listing; the other files
// of the water bodies and the whole-grid time series follow.
void close_output_files(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const auto& main = model.main;
  auto& units = model.units;
  const auto statistics = runtime_statistics_lines(model);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (logicc.SNAPSHOT_OUTPUT_ON(jw) && units.is_open(main.SNAPSHOT_OUTPUT_UNIT(jw))) {
      auto& listing = units.text(main.SNAPSHOT_OUTPUT_UNIT(jw));
      for (const auto& line : statistics) listing.write_line(line);
      units.close(main.SNAPSHOT_OUTPUT_UNIT(jw));
    }
    if (logicc.PROFILE_OUTPUT_ON(jw)) units.close(main.PROFILE_OUTPUT_UNIT(jw));
    if (logicc.SPREADSHEET_OUTPUT_ON(jw)) units.close(main.SPREADSHEET_OUTPUT_UNIT(jw));
    if (logicc.CONTOUR_OUTPUT_ON(jw)) units.close(main.CONTOUR_OUTPUT_UNIT(jw));
  }
  if (g.WATER_BODY_COUNT >= 1 && logicc.VECTOR_OUTPUT_ON(1)) units.close(main.VECTOR_OUTPUT_UNIT(1));
  if (logicc.TIME_SERIES_OUTPUT_ON) {
    for (const Int unit : main.TIME_SERIES_OUTPUT_UNITS) units.close(unit);
    units.close(kWaterLevelUnit);
  }
}

// Step 6: a warning or error file that received nothing is removed.
void close_message_files(Model& model) {
  const auto& g = model.global;
  model.units.close(g.WARNING_FILE_UNIT, !g.WARNING_WRITTEN);
  model.units.close(g.ERROR_FILE_UNIT, !g.FATAL_ERROR);
}

// Steps 8-10: balance, selective-withdrawal and withdrawal-output files.
void close_balance_and_withdrawal_files(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const auto& main = model.main;
  auto& units = model.units;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (logicc.VOLUME_BALANCE_ON(jw) && logicc.CONTOUR_OUTPUT_ON(jw)) units.close(kFlowBalanceUnit);
    if (logicc.MASS_BALANCE_ON(jw) && logicc.CONTOUR_OUTPUT_ON(jw) && logicc.DERIVED_CONSTITUENTS_ON) {
      units.close(kMassBalanceUnit);
    }
  }
  if (g.SELECTIVE_WITHDRAWAL_MODE == Word("      ON")) {
    // opened one per branch with outlets, one for the withdrawals, one per water body
    Int count = g.WATER_BODY_COUNT + (g.WITHDRAWAL_COUNT > 0 ? 1 : 0);
    for (const Int outlets : model.structures.BRANCH_OUTLET_COUNT) count += outlets > 0 ? 1 : 0;
    for (Int n = 0; n < count; ++n) units.close(kFirstSelectiveWithdrawalUnit + n);
  }
  if (!logicc.WITHDRAWAL_OUTPUT_ON) return;
  // Flow and temperature files always, constituents and derived constituents
  // when simulated, for every withdrawal-output segment and every outlet
  // that draws from one.
  const auto close_row = [&](const Array<Int, 2>& table, Int row) {
    units.close(table(row, 1));
    units.close(table(row, 2));
    if (g.CONSTITUENTS_ON) units.close(table(row, 3));
    if (logicc.DERIVED_CONSTITUENTS_ON) units.close(table(row, 4));
  };
  for (Int j = 1; j <= main.WITHDRAWAL_OUTPUT_UNITS.extent(1); ++j) close_row(main.WITHDRAWAL_OUTPUT_UNITS, j);
  for (Int k = 1; k <= main.OUTLET_OUTPUT_UNITS.extent(1); ++k) close_row(main.OUTLET_OUTPUT_UNITS, k);
}

}  // namespace

void ENDSIMULATION(Model& model, const WallClock& clock, double cpu_seconds) {
  auto& g = model.global;
  compose_end_message(model, clock);                                   // 1
  g.ELAPSED_CPU_TIME = cpu_seconds >= 0.0 ? cpu_seconds : process_cpu_seconds();  // 2
  close_output_files(model);                                           // 3-5
  close_message_files(model);                                          // 6
  close_time_varying_data_files(model);                                // 7
  close_balance_and_withdrawal_files(model);                           // 8-10
  if (g.FATAL_ERROR) write_error_dump(model);                          // 11
  release_run_arrays(model);                                           // 12
}

}  // namespace q5
