#include "state/model.hpp"
#include "state/views/view_steps.hpp"

namespace q5 {

namespace {

template <class Record, class T, int R>
struct SlotView {
  View<T, R> Record::*view;
  Int slot;
};

// Slot n of DERIVED_CONSTITUENT_VALUES; slot 24 is "TDG(%)".
const SlotView<KINETIC, Real, 2> DERIVED_SLOTS[] = {
      {&KINETIC::DISSOLVED_ORGANIC_CARBON, 1},
      {&KINETIC::PARTICULATE_ORGANIC_CARBON, 2},
      {&KINETIC::TOTAL_ORGANIC_CARBON, 3},
      {&KINETIC::DISSOLVED_ORGANIC_NITROGEN, 4},
      {&KINETIC::PARTICULATE_ORGANIC_NITROGEN, 5},
      {&KINETIC::TOTAL_ORGANIC_NITROGEN, 6},
      {&KINETIC::TOTAL_KJELDAHL_NITROGEN, 7},
      {&KINETIC::TOTAL_NITROGEN, 8},
      {&KINETIC::DISSOLVED_ORGANIC_PHOSPHORUS, 9},
      {&KINETIC::PARTICULATE_ORGANIC_PHOSPHORUS, 10},
      {&KINETIC::TOTAL_ORGANIC_PHOSPHORUS, 11},
      {&KINETIC::TOTAL_PHOSPHORUS, 12},
      {&KINETIC::ALGAL_NET_PRODUCTION, 13},
      {&KINETIC::CHLOROPHYLL_A, 14},
      {&KINETIC::TOTAL_ALGAE, 15},
      {&KINETIC::DO_PERCENT_SATURATION, 16},
      {&KINETIC::TOTAL_SUSPENDED_SOLIDS, 17},
      {&KINETIC::TOTAL_INORGANIC_SUSPENDED_SOLIDS, 18},
      {&KINETIC::TOTAL_CBOD, 19},
      {&KINETIC::PH_VALUE, 20},
      {&KINETIC::CARBON_DIOXIDE, 21},
      {&KINETIC::BICARBONATE, 22},
      {&KINETIC::CARBONATE, 23},
      {&KINETIC::TDG_PERCENT, 24},
};

// Slot n of HYDRO_OUTPUT_FIELDS is named by line n of the hydrodynamic section
// of the output-description file. U, T2, the density and the vertical
// velocity and viscosity live here, so the outputs print them by slot.
const SlotView<MAIN, Real, 2> HYDRO_SLOTS[] = {
      {&MAIN::LIMITING_CELL_COUNT, 1},
      {&MAIN::U, 2},
      {&MAIN::VERTICAL_VELOCITY, 3},
      {&MAIN::T2, 4},
      {&MAIN::WATER_DENSITY, 5},
      {&MAIN::VERTICAL_EDDY_VISCOSITY, 6},
      {&MAIN::VERTICAL_SHEAR_SQUARED, 7},
      {&MAIN::INTERNAL_SHEAR_STRESS, 8},
      {&MAIN::BOTTOM_SHEAR_STRESS, 9},
      {&MAIN::MOMENTUM_ADVECTION_TERM, 10},
      {&MAIN::MOMENTUM_DIFFUSION_TERM, 11},
      {&MAIN::PRESSURE_GRADIENT_TERM_A, 12},
      {&MAIN::VERTICAL_MOMENTUM_ADVECTION_TERM, 13},
      {&MAIN::PRESSURE_GRADIENT_TERM_B, 14},
      {&MAIN::CHANNEL_SLOPE_GRAVITY_TERM, 15},
};

// Process plane p of ALGAE_PROCESS_RATES / EPIPHYTON_PROCESS_RATES (1/s; the
// epiphyton burial plane is a velocity, m/s).
const SlotView<KINETIC, Real, 3> ALGAE_RATE_PLANES[] = {
    {&KINETIC::ALGAE_GROWTH_RATE, 1},    {&KINETIC::ALGAE_RESPIRATION_RATE, 2}, {&KINETIC::ALGAE_EXCRETION_RATE, 3},
    {&KINETIC::ALGAE_MORTALITY_RATE, 4}, {&KINETIC::ALGAE_NET_SETTLING, 5},
};
const SlotView<KINETIC, Real, 3> EPIPHYTON_RATE_PLANES[] = {
    {&KINETIC::EPIPHYTON_GROWTH_RATE, 1},    {&KINETIC::EPIPHYTON_RESPIRATION_RATE, 2},
    {&KINETIC::EPIPHYTON_EXCRETION_RATE, 3}, {&KINETIC::EPIPHYTON_MORTALITY_RATE, 4},
    {&KINETIC::EPIPHYTON_BURIAL_RATE, 5},
};

// Column c of WATER_BODY_OUTPUT_UNITS: the unit of output kind c of each water
// body (the units themselves are handed out later, column by column).
const SlotView<MAIN, Int, 1> OUTPUT_UNIT_COLUMNS[] = {
    {&MAIN::SNAPSHOT_OUTPUT_UNIT, 1},    {&MAIN::PROFILE_OUTPUT_UNIT, 2}, {&MAIN::VECTOR_OUTPUT_UNIT, 3},
    {&MAIN::CONTOUR_OUTPUT_UNIT, 4},     {&MAIN::SPREADSHEET_OUTPUT_UNIT, 5},
    {&MAIN::FLUX_OUTPUT_UNIT, 6},        {&MAIN::FLUX_CSV_OUTPUT_UNIT, 7},
};

template <class Record, class T, int R, std::size_t N>
void associate_slots(Record& record, const Span<T, R + 1>& parent, const SlotView<Record, T, R> (&table)[N]) {
  for (const auto& s : table) (record.*s.view).associate(parent, s.slot);
}

}  // namespace

void associate_field_views(Model& model) {
  KINETIC& kinetic = model.kinetic;
  MAIN& main = model.main;
  associate_slots(kinetic, kinetic.DERIVED_CONSTITUENT_VALUES, DERIVED_SLOTS);
  associate_slots(main, main.HYDRO_OUTPUT_FIELDS, HYDRO_SLOTS);
  associate_slots(kinetic, kinetic.ALGAE_PROCESS_RATES, ALGAE_RATE_PLANES);
  associate_slots(kinetic, kinetic.EPIPHYTON_PROCESS_RATES, EPIPHYTON_RATE_PLANES);
  associate_slots(main, main.WATER_BODY_OUTPUT_UNITS, OUTPUT_UNIT_COLUMNS);
}

}  // namespace q5
