#include "input/restart_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "output/restart_further_records.hpp"
#include "output/restart_output.hpp"
#include "sediment/tesk_bed_model.hpp"
#include "sources_sinks/selective_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// A stretch of reals of the model state with the name and extents under which
// messages show its elements: an array, a named view or a scalar.
struct NamedReals {
  const Real* first = nullptr;
  std::ptrdiff_t size = 0;
  std::string name;
  std::vector<int> extents;  // empty for a scalar
};

template <class A>
NamedReals named(const A& a) {
  NamedReals n{a.data(), a.size(), a.name(), {}};
  for (int d = 1; d <= A::rank; ++d) n.extents.push_back(a.extent(d));
  return n;
}

// Where a real of a record can stand: the views that the records hold first
// (they lie inside larger arrays, whose names would say less), the scalars,
// then every listed real array of the state.
std::vector<NamedReals> real_names(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  std::vector<NamedReals> names{named(m.U),
                                named(m.T2),
                                named(m.VERTICAL_VELOCITY),
                                named(m.VERTICAL_EDDY_VISCOSITY),
                                named(m.LIMITING_CELL_COUNT),
                                named(model.kinetic.ZOOPLANKTON_CONCENTRATION)};
  const auto scalar = [&names](const Real& v, const char* name) { names.push_back({&v, 1, name, {}}); };
  scalar(g.START_CPU_TIME, "START_CPU_TIME");
  scalar(g.ELAPSED_CPU_TIME, "ELAPSED_CPU_TIME");
  scalar(g.JDAY, "JDAY");
  scalar(g.ELAPSED_SECONDS, "ELAPSED_SECONDS");
  scalar(g.DLT, "DLT");
  scalar(g.DLTAV, "DLTAV");
  scalar(g.LAST_DLT, "LAST_DLT");
  scalar(g.MINDLT, "MINDLT");
  scalar(g.JDMIN, "JDMIN");
  scalar(g.STABLE_DLT, "STABLE_DLT");
  scalar(m.NEXT_TIME_SERIES_OUTPUT_DAY, "NEXT_TIME_SERIES_OUTPUT_DAY");
  scalar(model.rstart.NEXT_RESTART_OUTPUT_DAY, "NEXT_RESTART_OUTPUT_DAY");
  scalar(m.NEXT_WITHDRAWAL_OUTPUT_DAY, "NEXT_WITHDRAWAL_OUTPUT_DAY");
  model.for_each_record([&names](const char*, auto& record) {
    record.for_each_array([&names](auto& array) {
      using Element = typename std::decay_t<decltype(array)>::value_type;
      if constexpr (std::is_same_v<Element, Real>) {
        if (array.size() > 0) names.push_back(named(array));
      }
    });
  });
  return names;
}

// "T1(3, 5)", "JDAY": the element of the model state at `at`; an element of
// no named stretch is "item n, element e" of its record.
std::string element_name(const std::vector<NamedReals>& names, const Real* at, int item, std::ptrdiff_t element) {
  for (const NamedReals& n : names) {
    if (at < n.first || at >= n.first + n.size) continue;
    if (n.extents.empty()) return n.name;
    std::ptrdiff_t rest = at - n.first;
    std::string text = n.name + "(";
    for (std::size_t d = 0; d < n.extents.size(); ++d) {
      text += (d > 0 ? ", " : "") + std::to_string(rest % n.extents[d] + 1);
      rest /= n.extents[d];
    }
    return text + ")";
  }
  return "item " + std::to_string(item) + ", element " + std::to_string(element + 1);
}

[[noreturn]] void refuse(const std::string& file, const std::string& label, const std::string& item,
                         const std::string& expected, const std::string& found) {
  throw InputError(InputErrorInfo{file, 0, label, item, expected, found});
}

std::string real_text(Real v) { return io::free_form_line({v}).substr(1); }

void check_finite_reals(Model& model, const std::string& file, const io::RecordLayout& layout,
                        const std::string& label) {
  const auto& entries = layout.entries();
  for (std::size_t e = 0; e < entries.size(); ++e) {
    // Zeros of an array that is off are passed over, not read.
    if (entries[e].kind != io::RecordLayout::Kind::Real || entries[e].data == nullptr) continue;
    const auto* values = static_cast<const Real*>(entries[e].data);
    for (std::size_t n = 0; n < entries[e].count; ++n) {
      if (std::isfinite(values[n])) continue;
      const std::string item = element_name(real_names(model), values + n, static_cast<int>(e) + 1,
                                            static_cast<std::ptrdiff_t>(n));
      refuse(file, label, item, "a finite real", real_text(values[n]));
    }
  }
}

// The index checks of one record: each value must lie in first..last.
class IndexCheck {
 public:
  IndexCheck(const std::string& file, const std::string& label) : file_(file), label_(label) {}

  void scalar(const char* name, Int value, Int first, Int last, const std::string& range) const {
    if (value < first || value > last) refuse(file_, label_, name, range, std::to_string(value));
  }
  void element(const Span<Int, 1>& a, Int n, Int first, Int last, const std::string& range) const {
    const Int value = a(n);
    if (value < first || value > last) {
      refuse(file_, label_, std::string(a.name()) + "(" + std::to_string(n) + ")", range, std::to_string(value));
    }
  }
  void each(const Span<Int, 1>& a, Int first, Int last, const std::string& range) const {
    for (Int n = 1; n <= a.extent(1); ++n) element(a, n, first, last, range);
  }
  void not_negative(const char* name, Int value) const {
    scalar(name, value, 0, INT32_MAX, "a count of 0 or more");
  }
  [[noreturn]] void fail(const char* name, const std::string& expected, const std::string& found) const {
    refuse(file_, label_, name, expected, found);
  }

 private:
  const std::string& file_;
  const std::string& label_;
};

std::string layer_range(Int first, Int last) {
  return "a layer from " + std::to_string(first) + " to " + std::to_string(last);
}
std::string segment_range(Int segments) { return "a segment from 1 to SEGMENT_COUNT = " + std::to_string(segments); }

// Record 1: the counters and the cells of the smallest step and of the
// largest surface deviation.
void check_counters(Model& model, const IndexCheck& check) {
  const auto& g = model.global;
  check.not_negative("NIT", g.NIT);
  check.not_negative("NV", g.NV);
  check.scalar("KMIN", g.KMIN, 1, g.LAYER_COUNT, layer_range(1, g.LAYER_COUNT) + " (LAYER_COUNT)");
  check.scalar("IMIN", g.IMIN, 1, g.SEGMENT_COUNT, segment_range(g.SEGMENT_COUNT));
  check.each(model.main.PROFILE_OUTPUT_COUNT, 0, INT32_MAX, "a count of 0 or more");
  check.each(model.geomc.IZMIN, 1, g.SEGMENT_COUNT, segment_range(g.SEGMENT_COUNT));
}

// Record 2: every schedule position is an entry of its list.
void check_schedule_positions(Model& model, const IndexCheck& check) {
  auto& m = model.main;
  const Int capacity = model.global.DATE_LIST_CAPACITY;
  const std::string range = "an entry from 1 to DATE_LIST_CAPACITY = " + std::to_string(capacity);
  check.scalar("TIMESTEP_SCHEDULE_INDEX", m.TIMESTEP_SCHEDULE_INDEX, 1, capacity, range);
  for (const Span<Int, 1>* a : {&m.SNAPSHOT_OUTPUT_DATE_INDEX, &m.VECTOR_OUTPUT_DATE_INDEX, &m.PROFILE_OUTPUT_DATE_INDEX,
                                &m.CONTOUR_OUTPUT_DATE_INDEX, &m.SPREADSHEET_OUTPUT_DATE_INDEX,
                                &m.SCREEN_OUTPUT_DATE_INDEX, &m.FLUX_OUTPUT_DATE_INDEX}) {
    check.each(*a, 1, capacity, range);
  }
  check.scalar("TIME_SERIES_OUTPUT_DATE_INDEX", m.TIME_SERIES_OUTPUT_DATE_INDEX, 1, capacity, range);
  check.scalar("RESTART_OUTPUT_DATE_INDEX", model.rstart.RESTART_OUTPUT_DATE_INDEX, 1, capacity, range);
  check.scalar("WITHDRAWAL_OUTPUT_DATE_INDEX", m.WITHDRAWAL_OUTPUT_DATE_INDEX, 1, capacity, range);
}

// Record 10: the surface layers lie between the boundary layers, those of
// the water bodies and those of every segment of a branch with its two
// boundary segments (segments outside every branch are never used).
void check_surface_layers(Model& model, const IndexCheck& check) {
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const Int lowest = g.LAYER_COUNT - 1;
  const std::string range = layer_range(2, lowest) + " (between the boundary layers)";
  check.each(geo.WATER_BODY_SURFACE_LAYER, 2, lowest, range);
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    for (Int i = std::max(geo.US(jb) - 1, 1); i <= std::min(geo.DS(jb) + 1, g.SEGMENT_COUNT); ++i) {
      check.element(geo.KTI, i, 2, lowest, range);
      check.element(geo.SAVED_SEGMENT_SURFACE_LAYER, i, 2, lowest, range);
    }
  }
}

// Records 1 and 3: the steps still to come fit the step counter NIT. The
// run to the end day takes at least as many steps as the longest step of the
// time-step schedule needs.
void check_steps_left(Model& model, const IndexCheck& check) {
  const auto& g = model.global;
  const auto& longest = model.main.TIMESTEP_SCHEDULE_MAXIMUM_DLT;
  Real step = 0.0;
  for (Int n = 1; n <= longest.extent(1); ++n) step = std::max(step, longest(n));
  if (!(step > 0.0) || g.JDAY >= g.END_DAY) return;
  const Real steps = std::ceil((g.END_DAY - g.JDAY) * 86400.0 / step);
  const Real room = static_cast<Real>(INT32_MAX) - static_cast<Real>(g.NIT);
  if (steps <= room) return;
  const std::string count = steps < 1e15 ? std::to_string(static_cast<long long>(steps)) : real_text(steps);
  check.fail("NIT",
             "a step count to which the " + count + " or more steps to the end day " + real_text(g.END_DAY) +
                 " can be added below " + std::to_string(INT32_MAX),
             std::to_string(g.NIT));
}

// Record 3: the clock lies within the run and the step has a length. A day
// after the end day would end the run before its first step as if it had
// run; a step of 0 or less never moves the clock. The last step of a run
// passes its end day by less than the step itself, so the final file of a
// run under the same control file lies within one step of the end day.
void check_clock(Model& model, const IndexCheck& check) {
  const auto& g = model.global;
  constexpr Real kSecondsPerDay = 86400.0;
  const Real last_step_start = g.JDAY - std::max(g.DLT, 0.0) / kSecondsPerDay;
  if (last_step_start >= g.END_DAY) {
    check.fail("JDAY",
               "a day less than one step (DLT) past the end day " + real_text(g.END_DAY) + " (card #6, END_DAY)",
               real_text(g.JDAY));
  }
  if (g.JDAY < g.START_DAY) {
    check.fail("JDAY", "a day not before the start day " + real_text(g.START_DAY) + " (card #6, START_DAY)",
               real_text(g.JDAY));
  }
  if (!(g.DLT > 0.0)) check.fail("DLT", "a time step above 0 (s)", real_text(g.DLT));
  check_steps_left(model, check);
}

// Record 11: the kinetics are updated every WQ_UPDATE_INTERVAL steps, which
// divides the step count.
void check_update_interval(Model& model, const IndexCheck& check) {
  check.scalar("WQ_UPDATE_INTERVAL", model.global.WQ_UPDATE_INTERVAL, 1, INT32_MAX,
               "an update interval of at least 1 time step");
}

// "BUBBLE_GROUP_LAYER(5, 2)": an element of an array by its indices.
template <class A, class... I>
std::string element_text(const A& a, I... indices) {
  std::string text = std::string(a.name()) + "(";
  bool first = true;
  for (const Int n : {static_cast<Int>(indices)...}) {
    text += (first ? "" : ", ") + std::to_string(n);
    first = false;
  }
  return text + ")";
}

// The integer checks of the further records, each value in first..last.
class FurtherIndexCheck {
 public:
  explicit FurtherIndexCheck(const IndexCheck& check) : check_(check) {}

  void value(const std::string& item, Int v, Int first, Int last, const std::string& range) const {
    if (v < first || v > last) fail(item, range, std::to_string(v));
  }
  [[noreturn]] void fail(const std::string& item, const std::string& range, const std::string& found) const {
    check_.fail(item.c_str(), range, found);
  }
  template <class A>
  void each(const A& a, Int first, Int last, const std::string& range) const {
    for (Int n = 1; n <= a.extent(1); ++n) value(element_text(a, n), a(n), first, last, range);
  }

 private:
  const IndexCheck& check_;
};

std::string boundary_layers(Int layers) {
  return layer_range(2, layers - 1) + " (between the boundary layers)";
}

// Record 1: the fewest and most active cells of the run so far.
void check_active_cells(Model& model, const FurtherIndexCheck& check) {
  const auto& g = model.global;
  auto& geo = model.geomc;
  const Int cells = g.LAYER_COUNT * g.SEGMENT_COUNT;
  const std::string range = "a count of cells from 0 to " + std::to_string(cells) + " (LAYER_COUNT x SEGMENT_COUNT)";
  check.value("MINIMUM_ACTIVE_CELLS", geo.MINIMUM_ACTIVE_CELLS, 0, cells, range);
  check.value("MAXIMUM_ACTIVE_CELLS", geo.MAXIMUM_ACTIVE_CELLS, 0, cells, range);
}

// Records 2 and 3: the port each tower outlet uses is one of its tower's
// ports, 0 before a tower chose one.
void check_tower_ports(const SelectiveTowerState& s, const FurtherIndexCheck& check) {
  const auto ports = [&](bool structure, Int outlet, Int jb) {
    Int count = 0;
    for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
      const bool kind = s.TOWER_KIND(j) == (structure ? SELECTIVE_STRUCTURE_KIND : SELECTIVE_WITHDRAWAL_KIND);
      if (kind && s.TOWER_OUTLET(j) == outlet && (!structure || s.TOWER_BRANCH(j) == jb)) {
        count = std::max(count, s.TOWER_ELEVATION_COUNT(j));
      }
    }
    return count;
  };
  const auto range = [](Int count) {
    return "0 or a port of its tower from 1 to " + std::to_string(count);
  };
  const auto& st = s.STRUCTURE_TOWER_LEVEL;
  for (Int jb = 1; jb <= st.extent(2); ++jb) {
    for (Int js = 1; js <= st.extent(1); ++js) {
      const Int count = ports(true, js, jb);
      check.value(element_text(st, js, jb), st(js, jb), 0, count, range(count));
    }
  }
  const auto& wd = s.WITHDRAWAL_TOWER_LEVEL;
  for (Int n = 1; n <= wd.extent(1); ++n) {
    const Int count = ports(false, n, 0);
    check.value(element_text(wd, n), wd(n), 0, count, range(count));
  }
}

// Record 6: the sediment component's window, step counters, counts and
// bubble groups.
void check_sediment_component(Model& model, const FurtherIndexCheck& check) {
  const auto& t = model.teskvars;
  const Int layers = model.global.LAYER_COUNT;
  const Int windows = std::max<Int>(t.FFT_WINDOW_COUNT, 1);
  check.value("FFT_WINDOW_INDEX", t.FFT_WINDOW_INDEX, 1, windows,
              t.FFT_WINDOW_COUNT >= 1 ? "a window from 1 to FFT_WINDOW_COUNT = " + std::to_string(windows)
                                      : std::string("1 (no windows: FFT_WINDOW_COUNT = 0)"));
  check.each(t.PORE_WATER_RELEASE_STEPS, 0, PORE_WATER_RELEASE_STEP_COUNT,
             "a step of the pore-water release from 0 to " + std::to_string(PORE_WATER_RELEASE_STEP_COUNT));
  for (const auto* counts : {&t.CRACK_BUBBLE_COUNT, &t.CRACK_RELEASE_VOLUME}) {
    for (Int i = 1; i <= counts->extent(1); ++i) {
      const std::int64_t v = (*counts)(i);
      if (v < 0) check.fail(element_text(*counts, i), "a count of 0 or more", std::to_string(v));
    }
  }
  const auto& active = t.BUBBLE_GROUP_ACTIVE;
  const auto& layer = t.BUBBLE_GROUP_LAYER;
  for (Int j = 1; j <= active.extent(2); ++j) {
    for (Int i = 1; i <= active.extent(1); ++i) {
      check.value(element_text(active, i, j), active(i, j), 0, 1, "0 (a free group) or 1 (a rising group)");
      const bool free = active(i, j) == 0;
      const Int v = layer(i, j);
      if (free && v == 0) continue;
      check.value(element_text(layer, i, j), v, 2, layers - 1,
                  boundary_layers(layers) + (free ? ", or 0 for a free group" : ""));
    }
  }
}

// Record 9: the grid as the last step left it. What the control file fixes
// is this run's; what the steps move lies in the grid.
void check_grid(Model& model, const io::RecordLayout& layout, const std::vector<std::vector<Int>>& run_values,
                const FurtherIndexCheck& check) {
  const auto& g = model.global;
  auto& geo = model.geomc;
  const Int layers = g.LAYER_COUNT;
  const auto& entries = layout.entries();
  std::size_t integer = 0;
  for (const auto& entry : entries) {
    if (entry.kind != io::RecordLayout::Kind::Int) continue;
    const auto& before = run_values[integer++];
    for (Span<Int, 1>* fixed :
         {&geo.WATER_BODY_FIRST_BRANCH, &geo.WATER_BODY_LAST_BRANCH, &geo.WATER_BODY_REFERENCE_BRANCH,
          &geo.RECEIVING_BRANCH, &geo.UPSTREAM_HEAD_BRANCH, &geo.DOWNSTREAM_HEAD_BRANCH,
          &geo.UPSTREAM_HEAD_WATER_BODY, &geo.DOWNSTREAM_HEAD_WATER_BODY, &geo.US, &geo.DS,
          &geo.UPSTREAM_HEAD_SEGMENT, &geo.DOWNSTREAM_HEAD_SEGMENT, &geo.BRANCH_UPSTREAM_INFLOW_CODE,
          &geo.BRANCH_DOWNSTREAM_OUTFLOW_CODE, &geo.MINIMUM_ACTIVE_LAYERS}) {
      if (entry.data != fixed->data() || before.size() != static_cast<std::size_t>(fixed->size())) continue;
      for (Int n = 1; n <= fixed->extent(1); ++n) {
        const Int run = before[static_cast<std::size_t>(n - 1)];
        check.value(element_text(*fixed, n), (*fixed)(n), run, run,
                    std::to_string(run) + ", as the control file of this run gives it");
      }
    }
  }
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    check.value(element_text(geo.CUS, jb), geo.CUS(jb), geo.US(jb), geo.DS(jb),
                "a segment of the branch from US = " + std::to_string(geo.US(jb)) + " to DS = " +
                    std::to_string(geo.DS(jb)));
  }
  check.each(geo.DOWNSTREAM_HEAD_SEGMENT_CURRENT, 0, g.SEGMENT_COUNT,
             "0 or " + segment_range(g.SEGMENT_COUNT).substr(2));
  check.each(geo.IZMIN, 1, g.SEGMENT_COUNT, segment_range(g.SEGMENT_COUNT));
  check.each(geo.WATER_BODY_SURFACE_LAYER, 2, layers - 1, boundary_layers(layers));
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    for (Int i = std::max(geo.US(jb) - 1, 1); i <= std::min(geo.DS(jb) + 1, g.SEGMENT_COUNT); ++i) {
      check.value(element_text(geo.KTI, i), geo.KTI(i), 2, layers - 1, boundary_layers(layers));
      check.value(element_text(geo.SAVED_SEGMENT_SURFACE_LAYER, i), geo.SAVED_SEGMENT_SURFACE_LAYER(i), 2, layers - 1,
                  boundary_layers(layers));
    }
  }
  const std::string above_bottom = "0 or " + layer_range(1, layers - 1) + " (above the lowest boundary layer)";
  for (const Span<Int, 1>* bottom : {&geo.KB, &geo.SAVED_BOTTOM_LAYER, &geo.FACE_BOTTOM_LAYER,
                                     &geo.WATER_BODY_MAX_BOTTOM_LAYER}) {
    check.each(*bottom, 0, layers - 1, above_bottom);
  }
  check.each(geo.BOTTOM_RAISED, 0, 1, "0 or 1 (a bottom just raised)");
}

}  // namespace

std::vector<std::vector<Int>> integer_values(const io::RecordLayout& layout) {
  std::vector<std::vector<Int>> values;
  for (const auto& entry : layout.entries()) {
    if (entry.kind != io::RecordLayout::Kind::Int) continue;
    const auto* first = static_cast<const Int*>(entry.data);
    values.emplace_back(first, first == nullptr ? first : first + entry.count);
  }
  return values;
}

void check_restart_record(Model& model, const std::string& file, const RestartRecord& record,
                          const std::string& label) {
  const IndexCheck check(file, label);
  switch (record.number) {
    case 1:
      check_counters(model, check);
      break;
    case 2:
      check_schedule_positions(model, check);
      break;
    case 10:
      check_surface_layers(model, check);
      break;
    case 11:
      check_update_interval(model, check);
      break;
    default:
      break;
  }
  check_finite_reals(model, file, record.layout, label);
  if (record.number == 3) check_clock(model, check);
}

void check_further_restart_record(Model& model, const std::string& file, const io::RecordLayout& layout, Int tag,
                                  const std::vector<std::vector<Int>>& run_values, const std::string& label) {
  check_finite_reals(model, file, layout, label);
  const IndexCheck index(file, label);
  const FurtherIndexCheck check(index);
  switch (tag) {
    case FLOWS_LIGHT_AND_PLANTS:
      check_active_cells(model, check);
      break;
    case SELECTIVE_WITHDRAWAL:
      check_tower_ports(model.selective1, check);
      break;
    case BLENDED_SELECTIVE_WITHDRAWAL:
      check_tower_ports(model.selective1mero, check);
      break;
    case SEDIMENT_COMPONENT:
      check_sediment_component(model, check);
      break;
    case GRID_AS_LAST_STEP_LEFT_IT:
      check_grid(model, layout, run_values, check);
      break;
    default:
      break;
  }
}

}  // namespace q5
