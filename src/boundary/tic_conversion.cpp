/*
 * Replaces the pH held in a record's inorganic-carbon column by computed carbon and leaves a trace
 * of each conversion. The check file comes first: its unit is remembered by file name and travels
 * in the conversion record, so a value can only be converted once that unit is known. Per value,
 * the inputs are staged in the time-varying store, TIC_CALC works on the staged copies, and its
 * result overwrites the pH through the caller's accessor. The check row and the warnings follow,
 * using the staged inputs and the unclipped result.
 */
#include "boundary/tic_conversion.hpp"

#include "boundary/series_file.hpp"
#include "boundary/tic_calc.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
constexpr std::string_view kCheckTitle =
    "Calculated total inorganic carbon concentration (TIC) based on pH and other inputs";
constexpr std::string_view kCheckHeader =
    "    JDAY  NewTIC    WT     TDS      PH     ALK     AMM    PHOS     DOM     POM  JW";
constexpr std::string_view kCheckHeaderWithLayer =
    "    JDAY   K  NewTIC    WT     TDS      PH     ALK     AMM    PHOS     DOM     POM  JW";
// The widths follow the header text: 8 for the day, 8 for the carbon, 6 for the temperature, seven
// times 8 and 4 for the water body, 82 characters in all. Change header and format together; the
// layer variant adds 4 after the day.
constexpr std::string_view kCheckRowFormat = "(F8.3,F8.3,F6.2,7F8.3,I4)";
constexpr std::string_view kCheckRowWithLayerFormat = "(F8.3,I4,F8.3,F6.2,7F8.3,I4)";
constexpr std::string_view kCheckSuffix = "_TICcheck.opt";

// The kind word of the warnings, ending in a blank.
std::string_view kind_text(TicSource source) {
  switch (source) {
    case TicSource::Tributary: return "tributary ";
    case TicSource::Inflow: return "inflow ";
    case TicSource::DistributedTributary: return "dist trib ";
    case TicSource::Precipitation: return "precip ";
    case TicSource::UpstreamHead: return "US head ";
    case TicSource::DownstreamHead: return "DS head ";
  }
  // Reached only by a value outside the enumerators. Without a default label, a compiler can point
  // out an enumerator that has no word here.
  return "series ";
}

void warn(Model& model, std::string_view text, TicSource source, Int item, Real day, bool set_to_zero) {
  const std::string message = std::string(text) + std::string(kind_text(source));
  const std::string line = set_to_zero ? io::free_form_line({message, item, " on JDAY ", day, "  Set to zero."})
                                       : io::free_form_line({message, item, " on JDAY ", day});
  write_warning(model, line);
}
}  // namespace

std::string tic_check_file_name(std::string_view concentration_file_name) {
  std::string_view name = concentration_file_name;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::size_t separator = name.find_last_of("/\\");
  const std::size_t component_start = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = name.rfind('.');
  // A dot in a directory name must not cut the path: in "in/v1.2/ctr" the last dot is at 5 and the
  // component starts at 8, so the whole name is the stem. "in/ctr.npt" gives
  // "in/ctr_TICcheck.opt".
  const bool dot_in_component = dot != std::string_view::npos && dot >= component_start;
  const std::string_view stem = dot_in_component ? name.substr(0, dot) : name;
  return std::string(stem) + std::string(kCheckSuffix);
}

Int open_tic_check_file(Model& model, std::string_view concentration_file_name, bool with_layer) {
  auto& opened = model.time_varying_data.tic_check_units;
  const std::string name = tic_check_file_name(concentration_file_name);
  // On this path with_layer has no effect: the file keeps the header chosen by its first opener.
  if (const auto found = opened.find(name); found != opened.end()) return found->second;
  const Int unit = hand_out_unit(model);
  auto& file = model.units.open_text(unit, name, io::Status::Replace);
  file.write_line(kCheckTitle);
  file.write_line("");
  file.write_line(with_layer ? kCheckHeaderWithLayer : kCheckHeader);
  // Entered only after the header is written, so an exception before this point leaves no entry
  // for the name.
  opened.emplace(name, unit);
  return unit;
}

void convert_tic_value(Model& model, const TicConversion& conversion, Real day, Real temperature,
                       const std::function<Real&(Int)>& concentration, Int layer) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;

  // Values are copied, not referenced, because the pH is overwritten below while the check row and
  // the pH test still need it.
  s.TIC_INPUT_TEMPERATURE = temperature;
  s.TIC_INPUT_DISSOLVED_SOLIDS = concentration(g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX);
  s.TIC_INPUT_PH = concentration(g.TIC_CONSTITUENT_INDEX);
  s.TIC_INPUT_ALKALINITY = concentration(g.ALK_CONSTITUENT_INDEX);
  s.TIC_INPUT_NH4 = concentration(g.NH4_CONSTITUENT_INDEX);
  s.TIC_INPUT_PO4 = concentration(g.PO4_CONSTITUENT_INDEX);
  s.TIC_INPUT_DOM = concentration(g.LDOM_CONSTITUENT_INDEX) + concentration(g.RDOM_CONSTITUENT_INDEX);
  s.TIC_INPUT_POM = concentration(g.LPOM_CONSTITUENT_INDEX) + concentration(g.RPOM_CONSTITUENT_INDEX);

  const Real carbon = TIC_CALC(model, s.TIC_INPUT_TEMPERATURE, s.TIC_INPUT_DISSOLVED_SOLIDS, s.TIC_INPUT_PH,
                               s.TIC_INPUT_ALKALINITY, s.TIC_INPUT_NH4, s.TIC_INPUT_PO4, s.TIC_INPUT_DOM,
                               s.TIC_INPUT_POM, conversion.water_body);
  // This is a reference into the caller's record, so the pH there is lost after the assignment.
  // Converting the same record twice would take the carbon for a pH.
  Real& tic = concentration(g.TIC_CONSTITUENT_INDEX);
  tic = carbon;

  // The check row shows the computed value, before a negative one is cleared.
  auto& check = model.units.text(conversion.check_unit);
  if (layer >= 1) {
    static const io::Format row_with_layer(kCheckRowWithLayerFormat);
    row_with_layer.write(check, {day, layer, carbon, s.TIC_INPUT_TEMPERATURE, s.TIC_INPUT_DISSOLVED_SOLIDS,
                                 s.TIC_INPUT_PH, s.TIC_INPUT_ALKALINITY, s.TIC_INPUT_NH4, s.TIC_INPUT_PO4,
                                 s.TIC_INPUT_DOM, s.TIC_INPUT_POM, conversion.water_body});
  } else {
    static const io::Format row(kCheckRowFormat);
    row.write(check, {day, carbon, s.TIC_INPUT_TEMPERATURE, s.TIC_INPUT_DISSOLVED_SOLIDS, s.TIC_INPUT_PH,
                      s.TIC_INPUT_ALKALINITY, s.TIC_INPUT_NH4, s.TIC_INPUT_PO4, s.TIC_INPUT_DOM, s.TIC_INPUT_POM,
                      conversion.water_body});
  }

  // Alkalinity 0 at pH 9 near 25 deg C is such a case: hydroxide of about 1e-5 eq/L outweighs 1e-9
  // of hydrogen ion, so the carbonate alkalinity falls below zero.
  if (carbon < 0.0) {
    tic = 0.0;
    warn(model, "Calculated TIC less than zero for ", conversion.source, conversion.item, day, true);
  }
  // The tests are independent, so one record can give several warnings. This one leaves the
  // computed carbon in place.
  if (s.TIC_INPUT_PH == 0.0) {
    warn(model, "Input pH value is missing or zero for ", conversion.source, conversion.item, day, false);
  }
  // With the switch off, a zero alkalinity still enters the calculation but gives no warning.
  if (s.TIC_INPUT_ALKALINITY == 0.0 && conversion.alkalinity_switch_on) {
    warn(model, "Input alkalinity value is missing or zero for ", conversion.source, conversion.item, day, false);
  }
}

}  // namespace q5::boundary
