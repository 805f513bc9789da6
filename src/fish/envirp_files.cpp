// The final call of the environmental-performance statistics: the files
// "envrprf_t.dat", "envrprf_v.dat", "envrprf_depth.dat" (each written when
// its switch is on), "envrprf_c.dat" and "envrprf_cd.dat" (when a
// constituent or a derived constituent is selected), in that order, each on
// CRITERION_FILE_UNIT. Per interval j = 1..N a line holds the interval's
// level (the top, then each level the previous less the width) and the
// interval's share of the divisor; then an empty line, the sum of the shares
// (summed as written, quotient by quotient), an empty line and the
// time-weighted mean. A share or mean whose divisor is zero (nothing was
// evaluated) is written as 0.
#include <string>
#include <vector>

#include "fish/envirp.hpp"
#include "io/format.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const CriterionSwitch kOn(" ON");

Real quotient(Real value, Real divisor) { return divisor > 0.0 ? value / divisor : 0.0; }

// One scale of the temperature, velocity or depth file.
struct SingleScale {
  const char* file;
  const char* header;
  const Span<Real, 1>& accumulator;
  Real divisor;
  Real top;
  Real width;
  Real& fraction_sum;
};

void write_single_scale(Model& model, const SingleScale& s, Real mean) {
  static const io::Format interval_line("(F6.2,3X,E12.4)");
  static const io::Format value_line("(' 0 ',E12.4)");
  const int unit = model.envirpmod.CRITERION_FILE_UNIT;
  const Int n = model.envirpmod.CRITERION_INTERVAL_COUNT;
  auto& out = model.units.open_text(unit, s.file, io::Status::Replace);
  out.write_line(s.header);
  Real level = s.top;
  for (Int j = 1; j <= n; ++j) {
    const Real fraction = quotient(s.accumulator(j), s.divisor);
    interval_line.write(out, {level, fraction});
    level -= s.width;
    s.fraction_sum += fraction;
  }
  out.write_line("");
  value_line.write(out, {s.fraction_sum});
  out.write_line("");
  value_line.write(out, {mean});
  model.units.close(unit);
}

// The columns of "envrprf_c.dat" or "envrprf_cd.dat", one 41-character
// group per selected item.
struct ItemColumns {
  const char* file;
  Int count;
  const Array<Int, 1>& list;
  const Array<Word, 1>& names;
  const Array<Real, 1>& top;
  const Array<Real, 1>& width;
  const Array<Real, 2>& volume_time;
  const Array<Real, 1>& weighted_sum;
  const Array<Real, 1>& total;
  Array<Real, 2>& levels;
  Array<Real, 1>& fraction_sum;
  Array<Real, 1>& mean;
};

void write_item_columns(Model& model, const ItemColumns& c) {
  static const io::Format interval_line("(100000(F6.2,3X,E12.4,:,3X))");
  static const io::Format value_line("(100000(' 0 ',E12.4))");
  auto& e = model.envirpmod;
  const int unit = e.CRITERION_FILE_UNIT;
  const Int n = e.CRITERION_INTERVAL_COUNT;
  const Real divisor = e.CRITERION_TOTAL_VOLUME_TIME;
  for (Int b = 1; b <= c.count; ++b) {
    const Int item = c.list(b);
    c.levels(b, 1) = c.top(item);
    for (Int j = 2; j <= n; ++j) c.levels(b, j) = c.levels(b, j - 1) - c.width(item);
    for (Int j = 1; j <= n; ++j) c.fraction_sum(b) += quotient(c.volume_time(b, j), divisor);
    c.mean(b) = quotient(c.weighted_sum(b), c.total(b));
  }
  auto& out = model.units.open_text(unit, c.file, io::Status::Replace);
  std::string header;
  for (Int b = 1; b <= c.count; ++b) {
    header += " \"" + c.names(c.list(b)).str() + "interval\" \"Fraction of volume\" ";
  }
  out.write_line(header);
  std::vector<io::Item> items;
  items.reserve(2 * static_cast<std::size_t>(c.count));
  for (Int j = 1; j <= n; ++j) {
    items.clear();
    for (Int b = 1; b <= c.count; ++b) {
      items.emplace_back(c.levels(b, j));
      items.emplace_back(quotient(c.volume_time(b, j), divisor));
    }
    interval_line.write(out, items);
  }
  const auto per_item = [&](const Array<Real, 1>& values) {
    items.clear();
    for (Int b = 1; b <= c.count; ++b) items.emplace_back(values(b));
    value_line.write(out, items);
  };
  out.write_line("");
  per_item(c.fraction_sum);
  out.write_line("");
  per_item(c.mean);
  model.units.close(unit);
}

}  // namespace

void write_environmental_performance_files(Model& model) {
  auto& e = model.envirpmod;
  const auto& names = model.namesc;
  // 1: the sums start from zero.
  e.TEMPERATURE_CRITERION_FRACTION_SUM = 0.0;
  e.VELOCITY_CRITERION_FRACTION_SUM = 0.0;
  e.DEPTH_CRITERION_FRACTION_SUM = 0.0;
  e.CONSTITUENT_CRITERION_FRACTION_SUM.fill(0.0);
  e.DERIVED_CRITERION_FRACTION_SUM.fill(0.0);
  // 2-4: the single scales.
  if (e.TEMPERATURE_CRITERION_SWITCH == kOn) {
    e.TEMPERATURE_CRITERION_MEAN = quotient(e.TEMPERATURE_CRITERION_WEIGHTED_SUM, e.TEMPERATURE_CRITERION_TOTAL);
    write_single_scale(model,
                       {"envrprf_t.dat", " \"Temperature interval\",\"Fraction of volume\"",
                        e.TEMPERATURE_CRITERION_VOLUME_TIME, e.CRITERION_TOTAL_VOLUME_TIME,
                        e.TEMPERATURE_CRITERION_TOP, e.TEMPERATURE_CRITERION_INTERVAL,
                        e.TEMPERATURE_CRITERION_FRACTION_SUM},
                       e.TEMPERATURE_CRITERION_MEAN);
  }
  if (e.VELOCITY_CRITERION_SWITCH == kOn) {
    e.VELOCITY_CRITERION_MEAN = quotient(e.VELOCITY_CRITERION_WEIGHTED_SUM, e.VELOCITY_CRITERION_TOTAL);
    write_single_scale(model,
                       {"envrprf_v.dat", " \"Velocity interval\",\"Fraction of volume\"",
                        e.VELOCITY_CRITERION_VOLUME_TIME, e.CRITERION_TOTAL_VOLUME_TIME, e.VELOCITY_CRITERION_TOP,
                        e.VELOCITY_CRITERION_INTERVAL, e.VELOCITY_CRITERION_FRACTION_SUM},
                       e.VELOCITY_CRITERION_MEAN);
  }
  if (e.DEPTH_CRITERION_SWITCH == kOn) {
    e.DEPTH_CRITERION_MEAN = quotient(e.DEPTH_CRITERION_WEIGHTED_SUM, e.DEPTH_CRITERION_TOTAL);
    write_single_scale(model,
                       {"envrprf_depth.dat", " \"Depth interval\",\"Fraction of time\"", e.DEPTH_CRITERION_TIME,
                        e.DEPTH_CRITERION_TOTAL, e.DEPTH_CRITERION_TOP, e.DEPTH_CRITERION_INTERVAL,
                        e.DEPTH_CRITERION_FRACTION_SUM},
                       e.DEPTH_CRITERION_MEAN);
  }
  // 5-6: the constituent columns.
  if (e.CRITERION_CONSTITUENT_COUNT > 0) {
    write_item_columns(model, {"envrprf_c.dat", e.CRITERION_CONSTITUENT_COUNT, e.CRITERION_CONSTITUENT_LIST,
                               names.CONSTITUENT_CONTROL_NAME, e.CONSTITUENT_CRITERION_TOP,
                               e.CONSTITUENT_CRITERION_INTERVAL, e.CONSTITUENT_CRITERION_VOLUME_TIME,
                               e.CONSTITUENT_CRITERION_WEIGHTED_SUM, e.CONSTITUENT_CRITERION_TOTAL,
                               e.CONSTITUENT_CRITERION_LEVELS, e.CONSTITUENT_CRITERION_FRACTION_SUM,
                               e.CONSTITUENT_CRITERION_MEAN});
  }
  if (e.CRITERION_DERIVED_COUNT > 0) {
    write_item_columns(model, {"envrprf_cd.dat", e.CRITERION_DERIVED_COUNT, e.CRITERION_DERIVED_LIST,
                               names.DERIVED_CONSTITUENT_LABELS, e.DERIVED_CRITERION_TOP,
                               e.DERIVED_CRITERION_INTERVAL, e.DERIVED_CRITERION_VOLUME_TIME,
                               e.DERIVED_CRITERION_WEIGHTED_SUM, e.DERIVED_CRITERION_TOTAL,
                               e.DERIVED_CRITERION_LEVELS, e.DERIVED_CRITERION_FRACTION_SUM,
                               e.DERIVED_CRITERION_MEAN});
  }
}

}  // namespace q5
