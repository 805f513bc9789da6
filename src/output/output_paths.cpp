#include "output/output_paths.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "io/input_error.hpp"
#include "io/units.hpp"
#include "output/kinetic_flux_file.hpp"
#include "output/time_series_files.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* kControlFile = "q5_con.npt";

// A file of the run and what it is, in the words of a message:
// "card #230 (snapshot file of water body 1)".
struct RunFile {
  std::string path;
  std::string role;
};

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

std::string role_of_input(const std::vector<RunFile>& inputs, const std::string& path) {
  for (const RunFile& input : inputs) {
    if (!input.path.empty() && io::same_file(input.path, path)) {
      return input.role.rfind("card", 0) == 0 ? "the file of " + input.role : input.role;
    }
  }
  return "a file the run reads";
}

}  // namespace

void check_output_paths(const Model& model) {
  const std::vector<RunFile> outputs = output_files(model);
  const std::vector<std::string> reads = read_files(model);
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const RunFile& output = outputs[k];
    for (const std::string& read : reads) {
      if (io::same_file(output.path, read)) {
        refuse(output, "an output file that is not a file the run reads", read, role_of_input(named_inputs(model), read));
      }
    }
    for (std::size_t j = 0; j < k; ++j) {
      if (io::same_file(output.path, outputs[j].path)) {
        refuse(output, "an output file apart from the other output files", outputs[j].path, "the file of " + outputs[j].role);
      }
    }
  }
}

}  // namespace q5
