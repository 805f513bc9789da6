/*
 * Decides which balance files a run needs, writes their headings and adds the rows of each water
 * body. The file tests are built from the same per-body tests that guard the rows, so a row finds
 * its file open as long as the headings were written first and the switches have not changed
 * since. The sums and inventories come from the caller, while the percent error and the nutrient
 * loads are read from the model and must be up to date by then.
 */
#include "output/balance_files.hpp"

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

// The names follow the order of the values in write_flow_balance_row; a column added here needs
// its value there.
constexpr const char* kFlowBalanceHeader =
    "JDAY,WB,VOLIN(m3),VOLPR(m3),VOLOUT(m3),VOLWD(m3),VOLEV(m3),VOLDT(m3),VOLTRB(m3),VOLICE(m3),%VOLerror";
constexpr const char* kMassBalanceHeader =
    "JDAY,WB,TP-Waterbody(kg),TP-Sediment(kg),TP-Plants(kg),OutflowTP(kg),TributaryTP(kg),"
    "DistributedTributaryTP(kg),WithdrawalTP(kg),PrecipitationTP(kg),InflowTP(kg),SED+SOD_PRelease(kg),"
    "PFluxtoSediments(kg),TN-Waterbody(kg),TN-Sediment(kg),TN-Plants(kg),OutflowTN(kg),TributaryTN(kg),"
    "DistributedTributaryTN(kg),WithdrawalTN(kg),PrecipitationTN(kg),InflowTN(kg),SED+SOD_NRelease(kg),"
    "NFluxtoSediments(kg)";

}  // namespace

bool flow_balance_wanted(const Model& model, Int jw) {
  return model.logicc.VOLUME_BALANCE_ON(jw) && model.logicc.CONTOUR_OUTPUT_ON(jw);
}

bool mass_balance_wanted(const Model& model, Int jw) {
  return model.logicc.MASS_BALANCE_ON(jw) && model.logicc.CONTOUR_OUTPUT_ON(jw) &&
         model.logicc.DERIVED_CONSTITUENTS_ON;
}

namespace {

template <class Wanted>
bool some_water_body(const Model& model, Wanted&& wanted) {
  // Stops at the first water body that qualifies; with no water bodies the answer is false.
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (wanted(model, jw)) return true;
  }
  return false;
}

}  // namespace

bool flow_balance_file_wanted(const Model& model) { return some_water_body(model, flow_balance_wanted); }
bool mass_balance_file_wanted(const Model& model) { return some_water_body(model, mass_balance_wanted); }

std::vector<std::string> flow_balance_heading() {
  // The heading has 100 characters, so the field of 120 sets it to the right behind 20 blanks, as
  // Fortran formats do.
  static const io::Format header("(A120)");
  return header.records({kFlowBalanceHeader});
}

std::vector<std::string> mass_balance_heading() {
  static const io::Format header("(A)");
  return header.records({kMassBalanceHeader});
}

void write_balance_file_headings(Model& model) {
  if (flow_balance_file_wanted(model)) {
    write_lines(open_output_file(model, FLOW_BALANCE_UNIT, "flowbal.opt"), flow_balance_heading());
  }
  if (mass_balance_file_wanted(model)) {
    write_lines(open_output_file(model, MASS_BALANCE_UNIT, "massbal.opt"), mass_balance_heading());
  }
}

bool balance_row_due(const Model& model, Int jw) {
  // DLT is in seconds: day 10.0 with a step of 43200 s ends on day 10.5, so an output set for 10.5
  // is due now.
  return balance_row_due_by(model, jw, model.global.JDAY + model.global.DLT / 86400.0);
}

bool balance_row_due_by(const Model& model, Int jw, Real step_end_day) {
  const auto& main = model.main;
  const Int next_date = main.CONTOUR_OUTPUT_DATE_INDEX(jw) + 1;
  // Guards the read of the date table: with 3 dates and the index at 3, entry 4 does not exist and
  // the next contour day alone decides.
  const bool next_date_listed = next_date <= main.CONTOUR_OUTPUT_DATES.extent(1);
  return step_end_day >= main.NEXT_CONTOUR_OUTPUT_DAY(jw) ||
         (next_date_listed && step_end_day >= main.CONTOUR_OUTPUT_DATES(next_date, jw));
}

void write_flow_balance_row(Model& model, Int jw, const FlowBalanceSums& sums) {
  if (!flow_balance_wanted(model, jw) || !balance_row_due(model, jw)) return;
  // Nine values follow the day and the water body, so the repeat count of 11 is an upper limit.
  static const io::Format row("(F10.3,',',1X,I3,',',11(E16.8,',',1X))");
  row.write(model.units.text(FLOW_BALANCE_UNIT),
            {model.global.JDAY, jw, sums.VOLIN, sums.VOLPR, sums.VOLOUT, sums.VOLWD, sums.VOLEV, sums.VOLDT,
             sums.VOLTRB, sums.VOLICE, model.main.VOLUME_ERROR_PERCENT(jw)});
}

void write_mass_balance_row(Model& model, Int jw, const NutrientInventory& inventory) {
  if (!mass_balance_wanted(model, jw) || !balance_row_due(model, jw)) return;
  const auto& k = model.kinetic;
  // The 22 values are eleven for phosphorus, then the same eleven for nitrogen, in the order of
  // the heading.
  static const io::Format row("(F10.3,',',1X,I3,',',30(E16.8,',',1X))");
  row.write(model.units.text(MASS_BALANCE_UNIT),
            {model.global.JDAY, jw, inventory.phosphorus_water, inventory.phosphorus_sediment,
             inventory.phosphorus_plants, k.OutflowTP(jw), k.TributaryTP(jw), k.DistributedTributaryTP(jw),
             k.WithdrawalTP(jw), k.PrecipitationTP(jw), k.InflowTP(jw), k.SED_SOD_P_RELEASE(jw),
             k.PFluxtoSediments(jw), inventory.nitrogen_water, inventory.nitrogen_sediment, inventory.nitrogen_plants,
             k.OutflowTN(jw), k.TributaryTN(jw), k.DistributedTributaryTN(jw), k.WithdrawalTN(jw),
             k.PrecipitationTN(jw), k.InflowTN(jw), k.SED_SOD_N_RELEASE(jw), k.NFluxtoSediments(jw)});
}

}  // namespace q5
