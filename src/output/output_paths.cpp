#include "output/output_paths.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "io/input_error.hpp"
#include "io/units.hpp"
#include "output/balance_files.hpp"
#include "output/kinetic_flux_file.hpp"
#include "output/restart_output.hpp"
#include "output/time_series_files.hpp"
#include "output/withdrawal_files.hpp"
#include "sediment/tesk_output.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* kControlFile = "q5_con.npt";
constexpr const char* kFinalRestartFile = "rso.opt";
constexpr const char* kRestartRole = "restart output, card #116";
constexpr Real kSecondsPerDay = 86400.0;

std::string card_role(int card, std::string_view kind) {
  return "card #" + std::to_string(card) + " (" + std::string(kind) + " file)";
}

std::string card_role(int card, std::string_view kind, std::string_view item, Int n) {
  return "card #" + std::to_string(card) + " (" + std::string(kind) + " file of " + std::string(item) + " " +
         std::to_string(n) + ")";
}

void add_items(std::vector<RunFile>& files, int card, std::string_view kind, std::string_view item,
               const Array<Line72, 1>& names, Int count) {
  for (Int n = 1; n <= count; ++n) files.push_back({std::string(names(n).trimmed()), card_role(card, kind, item, n)});
}

// Every input name of cards #201-#229, with the fixed names of the inputs
// that stand on no card. Whether a file is read by the run is not asked here:
// the names serve to say what a file that was read is.
std::vector<RunFile> named_inputs(const Model& model) {
  const auto& g = model.global;
  const auto& n = model.namesc;
  const Int wb = g.WATER_BODY_COUNT;
  const Int br = g.BRANCH_COUNT;
  const Int tr = g.TRIBUTARY_COUNT;
  std::vector<RunFile> files{{kControlFile, "the control file"},
                             {"graph.npt", "the output-description file"},
                             {"Q5_con_anc.npt", "the ancillary control file"},
                             {"fish.npt", "the fish input file"},
                             {"q5_selective.npt", "the selective-withdrawal input file"}};
  files.push_back({std::string(n.RESTART_IN_FILE_NAME.trimmed()), card_role(201, "restart input")});
  files.push_back({std::string(n.WITHDRAWAL_FILE_NAME.trimmed()), card_role(202, "withdrawal")});
  files.push_back({std::string(n.GATE_FILE_NAME.trimmed()), card_role(203, "gate")});
  files.push_back({std::string(n.WIND_SHELTER_FILE_NAME.trimmed()), card_role(204, "wind-sheltering")});
  files.push_back({std::string(n.SHADE_FILE_NAME.trimmed()), card_role(205, "shade")});
  add_items(files, 206, "bathymetry", "water body", n.BATHYMETRY_FILE_NAME, wb);
  add_items(files, 207, "meteorology", "water body", n.METEOROLOGY_FILE_NAME, wb);
  add_items(files, 208, "light-extinction", "water body", n.LIGHT_EXTINCTION_FILE_NAME, wb);
  add_items(files, 209, "vertical-profile", "water body", n.VERTICAL_PROFILE_FILE_NAME, wb);
  add_items(files, 210, "longitudinal-profile", "water body", n.LONGITUDINAL_PROFILE_FILE_NAME, wb);
  add_items(files, 211, "inflow", "branch", n.INFLOW_FILE_NAME, br);
  add_items(files, 212, "inflow-temperature", "branch", n.INFLOW_TEMPERATURE_FILE_NAME, br);
  add_items(files, 213, "inflow-concentration", "branch", n.INFLOW_CONCENTRATION_FILE_NAME, br);
  add_items(files, 214, "outflow", "branch", n.OUTFLOW_FILE_NAME, br);
  add_items(files, 215, "tributary", "tributary", n.TRIBUTARY_FILE_NAME, tr);
  add_items(files, 216, "tributary-temperature", "tributary", n.TRIBUTARY_TEMPERATURE_FILE_NAME, tr);
  add_items(files, 217, "tributary-concentration", "tributary", n.TRIBUTARY_CONCENTRATION_FILE_NAME, tr);
  add_items(files, 218, "distributed-tributary", "branch", n.DISTRIBUTED_TRIBUTARY_FILE_NAME, br);
  add_items(files, 219, "distributed-tributary temperature", "branch", n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME,
            br);
  add_items(files, 220, "distributed-tributary concentration", "branch",
            n.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME, br);
  add_items(files, 221, "precipitation", "branch", n.PRECIPITATION_FILE_NAME, br);
  add_items(files, 222, "precipitation-temperature", "branch", n.PRECIPITATION_TEMPERATURE_FILE_NAME, br);
  add_items(files, 223, "precipitation-concentration", "branch", n.PRECIPITATION_CONCENTRATION_FILE_NAME, br);
  add_items(files, 224, "upstream head elevation", "branch", n.UPSTREAM_HEAD_ELEVATION_FILE_NAME, br);
  add_items(files, 225, "upstream head temperature", "branch", n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME, br);
  add_items(files, 226, "upstream head concentration", "branch", n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME, br);
  add_items(files, 227, "downstream head elevation", "branch", n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME, br);
  add_items(files, 228, "downstream head temperature", "branch", n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME, br);
  add_items(files, 229, "downstream head concentration", "branch", n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME, br);
  return files;
}

// The files the run reads: those read so far, and the inputs read by name
// after the output set-up when their component is on.
std::vector<std::string> read_files(const Model& model) {
  const auto& g = model.global;
  std::vector<std::string> paths = model.units.read_paths();
  if (g.FISH_INPUT_PRESENT) paths.emplace_back("fish.npt");
  const bool selective = g.SELECTIVE_WITHDRAWAL_MODE == Word("      ON") || g.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO");
  if (selective && io::Units::exists("q5_selective.npt")) paths.emplace_back("q5_selective.npt");
  return paths;
}

// The output files the control file switches on, in the order they open.
std::vector<RunFile> output_files(const Model& model) {
  const auto& g = model.global;
  const auto& l = model.logicc;
  const auto& n = model.namesc;
  std::vector<RunFile> files;
  const auto add = [&files](bool on, std::string_view path, std::string role) {
    if (on) files.push_back({std::string(path), std::move(role)});
  };
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    add(l.SNAPSHOT_OUTPUT_ON(jw), n.SNAPSHOT_FILE_NAME(jw).trimmed(), card_role(230, "snapshot", "water body", jw));
    add(l.PROFILE_OUTPUT_ON(jw), n.PROFILE_FILE_NAME(jw).trimmed(), card_role(231, "profile", "water body", jw));
    add(l.SPREADSHEET_OUTPUT_ON(jw), n.SPREADSHEET_FILE_NAME(jw).trimmed(),
        card_role(234, "spreadsheet", "water body", jw));
    add(l.CONTOUR_OUTPUT_ON(jw), n.CONTOUR_FILE_NAME(jw).trimmed(), card_role(233, "contour", "water body", jw));
    add(l.FLUX_OUTPUT_ON(jw), n.FLUX_FILE_NAME(jw).trimmed(), card_role(235, "kinetic-flux", "water body", jw));
    add(l.FLUX_OUTPUT_ON(jw), flux_rates_file_name(jw),
        "the kinetic-flux rates file of water body " + std::to_string(jw) + " (card #235)");
  }
  if (l.TIME_SERIES_OUTPUT_ON) {
    for (Int k = 1; k <= model.main.TIME_SERIES_LOCATION_COUNT; ++k) {
      add(true, time_series_file_name(model, k), card_role(236, "time-series", "location", k));
    }
    add(true, "wl.opt", "the water-level file (time-series output, card #236)");
  }
  if (l.VECTOR_OUTPUT_ON.extent(1) >= 1) {
    add(l.VECTOR_OUTPUT_ON(1), n.VECTOR_FILE_NAME(1).trimmed(), card_role(232, "vector-plot", "water body", 1));
  }
  return files;
}

// The files of fixed names that the start-up writes before the inputs are
// all read.
std::vector<RunFile> start_up_files() {
  return {{"Q5CodeCompilerVersion.opt", "the version file"},
          {"q5.wrn", "the warning file"},
          {"q5.err", "the error file"}};
}

// The files of fixed names that the run writes besides those of the cards:
// the version file, the warning and error files and the state dump, the
// final restart file with the temporary it is written under, the combined
// withdrawal files of the listed segments and those of their outlets, the
// volume- and mass-balance files and the sediment files.
std::vector<RunFile> fixed_output_files(const Model& model) {
  const auto& l = model.logicc;
  const auto& m = model.main;
  std::vector<RunFile> files = start_up_files();
  files.push_back({"Q5Errordump.opt", "the state dump written after a fatal error"});
  if (l.RESTART_OUT_FLAG) {
    files.push_back({kFinalRestartFile, std::string("the final restart file (") + kRestartRole + ")"});
    files.push_back({std::string(kFinalRestartFile) + ".tmp",
                     std::string("the temporary of the final restart file (") + kRestartRole + ")"});
  }
  if (l.WITHDRAWAL_OUTPUT_ON) {
    for (Int k = 1; k <= m.WITHDRAWAL_OUTPUT_SEGMENT_COUNT && k <= m.WITHDRAWAL_OUTPUT_SEGMENTS.extent(1); ++k) {
      for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
        if (!withdrawal_file_written(model, role)) continue;
        files.push_back({withdrawal_segment_file_name(m.WITHDRAWAL_OUTPUT_SEGMENTS(k), role),
                         "a withdrawal file of segment " + std::to_string(m.WITHDRAWAL_OUTPUT_SEGMENTS(k)) +
                             " (withdrawal output, card #112)"});
      }
    }
    for_each_withdrawal_outlet(model, [&files, &model](const WithdrawalOutlet& outlet) {
      for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
        if (!withdrawal_file_written(model, role)) continue;
        files.push_back({withdrawal_outlet_file_name(outlet, role),
                         "a withdrawal file of an outlet of segment " + std::to_string(outlet.segment) +
                             " (withdrawal output, card #112)"});
      }
    });
  }
  if (flow_balance_file_wanted(model)) files.push_back({"flowbal.opt", "the volume-balance file"});
  if (mass_balance_file_wanted(model)) files.push_back({"massbal.opt", "the mass-balance file"});
  for (const std::string& name : tesk_output_file_names(model)) files.push_back({name, "a sediment output file"});
  return files;
}

// The days at which the restart schedule may write a dated restart file,
// as spans of the step's day J, each with the form of its name: the whole
// day INT(J) for an interval of a day or more, else the day and its
// hundredths. From the first due day of the current entry to the next date,
// and so on; the last step may end a step beyond the end day.
struct RestartSpan {
  Real from = 0.0;
  Real to = 0.0;
  bool whole_days = true;
};

std::vector<RestartSpan> dated_restart_spans(const Model& model) {
  const auto& g = model.global;
  const auto& m = model.main;
  const auto& rs = model.rstart;
  std::vector<RestartSpan> spans;
  if (!model.logicc.RESTART_OUT_FLAG) return spans;
  Real longest_step = 0.0;
  for (Int k = 1; k <= m.TIMESTEP_SCHEDULE_MAXIMUM_DLT.extent(1); ++k) {
    longest_step = std::max(longest_step, m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(k));
  }
  const Real last_day = g.END_DAY + longest_step / kSecondsPerDay;
  const Int capacity = rs.RESTART_OUTPUT_DATES.extent(1);
  for (Int i = std::max<Int>(rs.RESTART_OUTPUT_DATE_INDEX, 1); i <= capacity; ++i) {
    const Real from = i == rs.RESTART_OUTPUT_DATE_INDEX ? std::max(g.JDAY, rs.NEXT_RESTART_OUTPUT_DAY)
                                                          : rs.RESTART_OUTPUT_DATES(i);
    const Real to = i < capacity ? std::min(rs.RESTART_OUTPUT_DATES(i + 1), last_day) : last_day;
    if (from > to) continue;
    spans.push_back({from, to, rs.RESTART_OUTPUT_FREQUENCY(i) >= 1.0});
  }
  return spans;
}

// The day of a name of the form of a dated restart file, "rso" + day +
// ".opt" or "rso" + day + "_" + hundredths in I2 + ".opt", as its first day
// and the length of the days it stands for (1 or 0.01), when the name is
// exactly that of RESTART_OUTPUT for it.
struct DatedName {
  bool dated = false;
  bool whole_days = true;
  Real day = 0.0;
};

DatedName dated_name(const std::string& name) {
  const std::string prefix = "rso";
  const std::string suffix = ".opt";
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return {};
  }
  const std::string day_text = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t underscore = day_text.find('_');
  const std::string whole = day_text.substr(0, underscore);
  if (whole.empty() || whole.size() > 8 || !std::all_of(whole.begin(), whole.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
      })) {
    return {};
  }
  const Real day = std::stod(whole);
  if (underscore == std::string::npos) {
    if (dated_restart_file_name(day, 1.0) != name) return {};
    return {true, true, day};
  }
  const std::string part = day_text.substr(underscore + 1);
  if (part.size() != 2 || !std::isdigit(static_cast<unsigned char>(part[1])) ||
      !(part[0] == ' ' || std::isdigit(static_cast<unsigned char>(part[0])) != 0)) {
    return {};
  }
  const Real hundredths = std::stod(part);
  // the middle of the hundredth, so that the name built from it is exact
  const Real at = day + (hundredths + 0.5) / 100.0;
  if (dated_restart_file_name(at, 0.5) != name) return {};
  return {true, false, day + hundredths / 100.0};
}

// Whether the restart schedule may write the dated restart file whose name
// `path` has, in the working folder where RESTART_OUTPUT writes it.
bool written_as_dated_restart(const std::vector<RestartSpan>& spans, const std::filesystem::path& folder,
                              const std::string& path) {
  if (spans.empty() || path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec || resolved.parent_path() != folder) return false;
  // a dated file is written under its name + ".tmp" first
  std::string file_name = resolved.filename().string();
  if (const std::string tmp = ".tmp"; file_name.size() > tmp.size() && file_name.ends_with(tmp)) {
    file_name.resize(file_name.size() - tmp.size());
  }
  const DatedName name = dated_name(file_name);
  if (!name.dated) return false;
  const Real length = name.whole_days ? 1.0 : 0.01;
  for (const RestartSpan& span : spans) {
    if (span.whole_days == name.whole_days && span.from < name.day + length && span.to >= name.day) return true;
  }
  return false;
}

// "\"x.opt\"", or "\"./x.opt\", the same file as \"x.opt\"" when the names differ.
std::string as_found(const std::string& path, const std::string& other_path) {
  if (path == other_path) return "\"" + path + "\"";
  return "\"" + path + "\", the same file as \"" + other_path + "\"";
}

[[noreturn]] void refuse(const RunFile& output, const std::string& expected, const std::string& other_path,
                         const std::string& other_role) {
  InputErrorInfo info;
  info.file = kControlFile;
  info.place = output.role;
  info.expected = expected;
  info.found = as_found(output.path, other_path) + ", " + other_role;
  throw InputError(info);
}

// A role as the other file of a message: "the file of card #230 (...)", "the version file".
std::string described(const std::string& role) {
  return role.rfind("card", 0) == 0 ? "the file of " + role : role;
}

std::string role_of_input(const std::vector<RunFile>& inputs, const std::string& path) {
  for (const RunFile& input : inputs) {
    if (!input.path.empty() && io::same_file(input.path, path)) {
      return described(input.role);
    }
  }
  return "a file the run reads";
}

}  // namespace

void check_start_up_files(const Model& model, const std::vector<RunFile>& component_files) {
  namespace fs = std::filesystem;
  const std::vector<RunFile> inputs = named_inputs(model);
  std::unordered_map<std::string, std::string> input_by_identity;
  const auto add = [&input_by_identity](const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec) || fs::is_character_file(path, ec)) return;
    input_by_identity.emplace(io::file_identity(path), path);
  };
  for (const std::string& path : model.units.read_paths()) add(path);
  for (const RunFile& input : inputs) add(input.path);
  std::vector<RunFile> files = start_up_files();
  files.insert(files.end(), component_files.begin(), component_files.end());
  for (const RunFile& file : files) {
    const auto input = input_by_identity.find(io::file_identity(file.path));
    if (input == input_by_identity.end()) continue;
    refuse(file, "an output file that is not a file the run reads", input->second,
           role_of_input(inputs, input->second));
  }
}

void check_output_paths(const Model& model, const std::vector<RunFile>& component_files) {
  namespace fs = std::filesystem;
  std::vector<RunFile> outputs = output_files(model);
  const std::size_t card_outputs = outputs.size();
  for (RunFile& file : fixed_output_files(model)) outputs.push_back(std::move(file));
  outputs.insert(outputs.end(), component_files.begin(), component_files.end());
  const std::vector<std::string> reads = read_files(model);
  // Each path is resolved once; the comparisons go through hashed sets.
  const std::string restart_input =
      model.global.RESTART_IN ? io::file_identity(std::string(model.namesc.RESTART_IN_FILE_NAME.trimmed())) : std::string();
  std::unordered_map<std::string, std::size_t> read_by_identity;
  for (std::size_t k = 0; k < reads.size(); ++k) read_by_identity.emplace(io::file_identity(reads[k]), k);
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::current_path(ec), ec);
  const std::vector<RestartSpan> spans = dated_restart_spans(model);
  std::unordered_map<std::string, std::size_t> output_by_identity;
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const RunFile& output = outputs[k];
    if (output.path.empty()) continue;
    const std::string kind = io::unwritable_kind(output.path);
    if (!kind.empty()) {
      refuse(output, "an output file that is a regular file or a character device such as /dev/null", output.path,
             kind);
    }
    // A device such as /dev/null takes any number of outputs and is read by none.
    std::error_code type_ec;
    if (fs::is_character_file(output.path, type_ec)) continue;
    const std::string identity = io::file_identity(output.path);
    const bool restart_file = k >= card_outputs && output.role.find(kRestartRole) != std::string::npos;
    // A run that reads a restart file may write it again (a chain of runs).
    const bool chained = restart_file && identity == restart_input;
    if (const auto read = read_by_identity.find(identity); read != read_by_identity.end() && !chained) {
      const std::string& path = reads[read->second];
      refuse(output, "an output file that is not a file the run reads", path, role_of_input(named_inputs(model), path));
    }
    if (const auto earlier = output_by_identity.find(identity); earlier != output_by_identity.end()) {
      const RunFile& other = outputs[earlier->second];
      refuse(output, "an output file apart from the other output files", other.path, described(other.role));
    }
    output_by_identity.emplace(identity, k);
    if (written_as_dated_restart(spans, folder, output.path)) {
      refuse(output, "an output file apart from the restart files", output.path,
             std::string("a dated restart file of the run (") + kRestartRole + ")");
    }
  }
  // An input named like a dated restart file other than the one read.
  for (const std::string& read : reads) {
    if (written_as_dated_restart(spans, folder, read) && io::file_identity(read) != restart_input) {
      refuse({read, role_of_input(named_inputs(model), read)}, "an input file apart from the restart files", read,
             std::string("a dated restart file of the run (") + kRestartRole + ")");
    }
  }
}

}  // namespace q5
