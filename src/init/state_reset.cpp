#include "init/state_reset.hpp"

#include <bit>
#include <cstdint>
#include <type_traits>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real GRID_SEARCH_MINIMUM_START = 1.0e10;  // m, above any layer height or segment length
constexpr Real HABITAT_START = 100.0;               // percent
constexpr Real WATER_BODY_MAX_DEVIATION_START = -1000.0;  // m

// Sets whole arrays to one value, in the form the caller chose. In the usual
// form the elements are read first and written only from the first one that
// differs: an array still as created holds value-initialised elements on pages
// the system has not yet given memory to, and reading them leaves it so,
// where writing the same zeros would make every page of the state resident.
// The result is the same in both forms, on a fresh start and on a restart
// whose reader left other values behind.
class WholeArrays {
 public:
  explicit WholeArrays(ResetWrites writes) : writes_(writes) {}

  template <class S>
  void set(const S& array, const typename S::value_type& value) const {
    auto* element = array.begin();
    if (writes_ == ResetWrites::OnlyDiffering) {
      while (element != array.end() && same(*element, value)) ++element;
    }
    for (; element != array.end(); ++element) *element = value;
  }

  // Sets every element of each array to the value-initialised element (0, 0.0, false).
  template <class... A>
  void clear(A&... arrays) const {
    (set(arrays, typename A::value_type{}), ...);
  }

 private:
  // Equal to the last bit: -0.0 is not the 0.0 that the plain form writes.
  template <class T>
  static bool same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    } else {
      return a == b;
    }
  }

  ResetWrites writes_;
};

// Stage 1, on every start: sums, per-step work arrays and the grid arrays
// that the grid set-up fills piecewise.
void reset_every_start(Model& model, const WholeArrays& whole) {
  auto& geomc = model.geomc;
  auto& main = model.main;
  auto& tvdc = model.tvdc;
  auto& surfhe = model.surfhe;
  auto& trans = model.trans;
  auto& eddy = model.eddy;
  auto& structures = model.structures;
  auto& kinetic = model.kinetic;

  whole.set(model.bioenergetics.HABITAT, HABITAT_START);
  geomc.MAX_LAYER_HEIGHT = 0.0;
  geomc.MAX_SEGMENT_LENGTH = 0.0;

  // grid and geometry
  whole.clear(geomc.KB, geomc.LAYER_TOP_ELEVATION, geomc.DEPTH_TO_LAYER_BOTTOM, geomc.DEPTH_TO_LAYER_CENTRE,
              geomc.LAYER_AREA, geomc.LAYER_AREA_NEW, geomc.FACE_LAYER_THICKNESS, geomc.BHR1, geomc.BHR2,
              geomc.DISTANCE_FROM_UPSTREAM, geomc.DISTANCE_FROM_DOWNSTREAM, surfhe.FETCH_LENGTH,
              main.SNAPSHOT_MAX_BOTTOM_LAYER, geomc.WATER_BODY_MAX_BOTTOM_LAYER);
  geomc.ACTIVE_CELL_COUNT = 0;

  // the hydrodynamic fields that the restart file does not carry
  whole.clear(main.WATER_DENSITY, main.VERTICAL_SHEAR_SQUARED, main.INTERNAL_SHEAR_STRESS, main.BOTTOM_SHEAR_STRESS,
              main.MOMENTUM_ADVECTION_TERM, main.MOMENTUM_DIFFUSION_TERM, main.PRESSURE_GRADIENT_TERM_A,
              main.VERTICAL_MOMENTUM_ADVECTION_TERM, main.PRESSURE_GRADIENT_TERM_B, main.CHANNEL_SLOPE_GRAVITY_TERM);

  // momentum terms, water-surface solution and sources
  whole.clear(main.HYDROSTATIC_PRESSURE, main.WIND_SHEAR_DEPTH_DECAY, main.LATERAL_INFLOW_MOMENTUM,
              main.BRANCH_INFLOW_MOMENTUM);
  whole.clear(main.SURFACE_SYSTEM_LOWER, main.SURFACE_SYSTEM_UPPER, main.SURFACE_SYSTEM_RHS,
              main.FACE_EXPLICIT_MOMENTUM_SUM, main.FACE_AREA_OVER_DENSITY_SUM, main.CELL_SOURCE_FLOW, main.Q, main.QC,
              tvdc.DOWNSTREAM_HEAD_LAYER_FLOW, surfhe.ICE_MELT_FLOW, tvdc.SEGMENT_EVAPORATION_FLOW);

  // mixing and transport
  whole.clear(trans.CELL_VERTICAL_DIFFUSIVITY, trans.QUICKEST_VERTICAL_DIFFUSIVITY, trans.LONGITUDINAL_DISPERSION,
              eddy.VERTICAL_EDDY_DIFFUSIVITY, eddy.FACE_EDDY_VISCOSITY);

  // surface heat exchange
  whole.clear(surfhe.CSHE, surfhe.ET, surfhe.SWSolar, surfhe.NetRad, surfhe.BackRad, surfhe.EvapF, surfhe.ConducF,
              surfhe.LWRad, trans.HEAT_SOURCE_SINK);

  // boundary values in force
  whole.clear(tvdc.QIN, tvdc.TIN, tvdc.CIN, tvdc.QDTR, tvdc.TDTR, structures.QWD, structures.TTR, structures.CTR,
              structures.BRANCH_INFLOW_TOP_LAYER, structures.BRANCH_INFLOW_BOTTOM_LAYER);

  // structures
  whole.clear(structures.GATE_DISCHARGE, structures.SPILLWAY_DISCHARGE, structures.GATE_SECOND_ELEVATION,
              structures.SAVED_PIPE_NODE_ELEVATION, structures.SAVED_PIPE_NODE_ELEVATION_START,
              structures.SAVED_PIPE_NODE_VELOCITY, structures.SAVED_PIPE_NODE_VELOCITY_START,
              structures.SAVED_PIPE_SOLVER_TIME_STEP, structures.SAVED_PIPE_DISCHARGE_PREVIOUS);

  // water-quality work arrays and flux accumulation
  whole.clear(kinetic.CONSTITUENT_SOURCE_SINK, kinetic.ALGAE_PROCESS_RATES, kinetic.EPIPHYTON_PROCESS_RATES,
              kinetic.SEDIMENT_N_INFLUX, kinetic.SEDIMENT_P_INFLUX, kinetic.REAERATION_COEFFICIENT);
  whole.clear(kinetic.TOTAL_INORGANIC_SUSPENDED_SOLIDS);
  // The time accumulated since the last flux output comes from the restart
  // file on a restarted run: the flux sums it averages are restored too.
  whole.clear(kinetic.KINETIC_FLUX_WATER_BODY_SUM, main.KINETIC_FLUX_ACTIVE_COUNT);
  if (!model.global.RESTART_IN) whole.clear(main.FLUX_ACCUMULATION_TIME);

  // counts that the later set-up steps count up
  kinetic.ACTIVE_CONSTITUENT_COUNT = 0;
  whole.clear(main.DERIVED_OUTPUT_COUNT, tvdc.INFLOW_CONSTITUENT_COUNT, structures.TRIBUTARY_CONSTITUENT_COUNT,
              tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT, tvdc.PRECIPITATION_CONSTITUENT_COUNT);

  // water-body volume changes
  whole.clear(main.VOLSR, main.VOLTR);
}

// Stage 2, fresh start only: the state that a restart file carries.
void reset_fresh_start(Model& model, const WholeArrays& whole) {
  auto& global = model.global;
  auto& geomc = model.geomc;
  auto& main = model.main;
  auto& tvdc = model.tvdc;
  auto& surfhe = model.surfhe;
  auto& trans = model.trans;
  auto& eddy = model.eddy;
  auto& structures = model.structures;
  auto& kinetic = model.kinetic;
  auto& macrophytec = model.macrophytec;

  whole.set(geomc.WATER_BODY_SURFACE_LAYER, 2);
  global.KMIN = 1;
  global.IMIN = 1;
  whole.set(geomc.WATER_BODY_MAX_DEVIATION, WATER_BODY_MAX_DEVIATION_START);

  // clock and counters
  global.ELAPSED_CPU_TIME = 0.0;
  whole.clear(main.PROFILE_OUTPUT_COUNT, geomc.IZMIN);
  whole.clear(main.LIMITING_CELL_COUNT);

  // hydrodynamic state
  whole.clear(main.U, main.VERTICAL_VELOCITY, main.T2, main.VERTICAL_EDDY_VISCOSITY, main.SU,
              main.SAVED_VERTICAL_VELOCITY, main.SAVED_VERTICAL_EDDY_VISCOSITY, eddy.TURBULENCE_K_EPSILON, geomc.Z,
              geomc.CENTRE_DISTANCE, geomc.CENTRE_DISTANCE_NEW, geomc.SAVED_CENTRE_DISTANCE,
              geomc.SAVED_FACE_LAYER_THICKNESS, surfhe.ICETH);

  // head boundaries
  whole.clear(tvdc.UPSTREAM_HEAD_LAYER_FLOW, tvdc.UPSTREAM_HEAD_LAYER_VOLUME, tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME,
              tvdc.UPSTREAM_HEAD_HEAT_FLUX, tvdc.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT, tvdc.UPSTREAM_HEAD_CONSTITUENT_FLUX,
              tvdc.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, tvdc.DOWNSTREAM_HEAD_HEAT_FLUX,
              tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, tvdc.DOWNSTREAM_HEAD_CONSTITUENT_FLUX,
              tvdc.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT);
  whole.clear(tvdc.INFLOW_FILE_FLOW, tvdc.INFLOW_FILE_TEMPERATURE, tvdc.INFLOW_FILE_CONCENTRATION);

  // temperature, heat and volume budgets
  whole.clear(trans.T1, surfhe.ESBR, surfhe.ETBR, surfhe.BRANCH_HEAT_CONTENT_SUM, surfhe.SURFACE_HEAT,
              surfhe.SEDIMENT_HEAT, main.EVAPORATION_HEAT, main.PRECIPITATION_HEAT, main.TRIBUTARY_HEAT,
              main.DISTRIBUTED_TRIBUTARY_HEAT, main.WITHDRAWAL_HEAT, main.UPSTREAM_HEAD_HEAT, main.DOWNSTREAM_HEAD_HEAT,
              main.INFLOW_HEAT, main.OUTFLOW_HEAT, surfhe.ICE_HEAT);
  whole.clear(main.VOLEV, main.VOLPR, main.VOLDT, main.VOLWD, main.VOLICE, surfhe.SEGMENT_ICE_VOLUME,
              main.UPSTREAM_HEAD_VOLUME, main.DOWNSTREAM_HEAD_VOLUME, main.VOLIN, main.VOLOUT, main.VOLSBR,
              main.VOLTRB);

  // constituents, sediment, epiphyton and macrophytes
  whole.clear(kinetic.CONCENTRATION, kinetic.CONCENTRATION_NEW, kinetic.CONCENTRATION_NONNEGATIVE,
              kinetic.DERIVED_CONSTITUENT_VALUES, kinetic.KINETIC_SOURCE_SINK, kinetic.KINETIC_FLUX,
              kinetic.KINETIC_FLUX_CELL_SUMS, kinetic.CMBRT);
  whole.clear(kinetic.FIRST_ORDER_SEDIMENT, kinetic.FIRST_ORDER_SEDIMENT_C, kinetic.FIRST_ORDER_SEDIMENT_N,
              kinetic.FIRST_ORDER_SEDIMENT_P);
  whole.clear(kinetic.EPIPHYTON_AREAL_BIOMASS, kinetic.EPIPHYTON_CELL_MASS, macrophytec.MACMBRT,
              macrophytec.MACROPHYTE_CONCENTRATION, macrophytec.MACROPHYTE_CONCENTRATION_PREVIOUS,
              macrophytec.MACROPHYTE_COLUMN_CONCENTRATION, macrophytec.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS,
              macrophytec.MACROPHYTE_COLUMN_MASS, macrophytec.MACROPHYTE_SOURCE_SINK,
              macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE);

  // nutrient budgets of the water bodies
  whole.clear(kinetic.OutflowTP, kinetic.TributaryTP, kinetic.DistributedTributaryTP, kinetic.WithdrawalTP,
              kinetic.PrecipitationTP, kinetic.InflowTP, kinetic.OutflowTN, kinetic.TributaryTN,
              kinetic.DistributedTributaryTN, kinetic.WithdrawalTN, kinetic.PrecipitationTN, kinetic.InflowTN,
              kinetic.SED_SOD_P_RELEASE, kinetic.SED_SOD_N_RELEASE, kinetic.PFluxtoSediments, kinetic.NFluxtoSediments);

  // pipes
  whole.clear(structures.PIPE_NODE_ELEVATION, structures.PIPE_NODE_VELOCITY, structures.PIPE_NODE_ELEVATION_START,
              structures.PIPE_NODE_VELOCITY_START, structures.PIPE_SOLVER_TIME_STEP,
              structures.PIPE_DISCHARGE_PREVIOUS);
}

// With water quality off the run sees no algal, epiphyton, suspended-solids or
// CBOD groups; arrays already sized from these counts keep their size.
void drop_water_quality_groups(Model& model) {
  auto& g = model.global;
  if (g.CONSTITUENTS_ON) return;
  if (g.CBOD_GROUP_COUNT > 0) {
    g.CBOD_CONSTITUENT_INDEX.release();
    g.CBOD_N_CONSTITUENT_INDEX.release();
    g.CBOD_P_CONSTITUENT_INDEX.release();
  }
  g.ALGAL_GROUP_COUNT = 0;
  g.EPIPHYTON_GROUP_COUNT = 0;
  g.SUSPENDED_SOLIDS_COUNT = 0;
  g.CBOD_GROUP_COUNT = 0;
}

// First light extinction: the water's own coefficient in every layer of the
// computational segments of each water body (1/m).
void set_first_extinction(Model& model) {
  auto& g = model.global;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  const auto& first_branch = model.geomc.WATER_BODY_FIRST_BRANCH;
  const auto& last_branch = model.geomc.WATER_BODY_LAST_BRANCH;
  const auto& WATER_EXTINCTION = model.surfhe.WATER_EXTINCTION;
  auto& EXT = model.kinetic.EXT;
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    const int jw = g.JW;
    for (int i = US(first_branch(jw)); i <= DS(last_branch(jw)); ++i)
      for (int k = 1; k <= EXT.extent(1); ++k) EXT(k, i) = WATER_EXTINCTION(jw);
  }
}

// Stage 3, on every start.
void reset_every_start_last(Model& model, const WholeArrays& whole) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  auto& kinetic = model.kinetic;
  auto& macrophytec = model.macrophytec;
  auto& surfhe = model.surfhe;
  auto& prec = model.prec;
  auto& logicc = model.logicc;
  auto& namesc = model.namesc;

  // growth-limitation factors start unlimiting
  for (auto* factor : {&kinetic.ANLIM, &kinetic.APLIM, &kinetic.ALGAL_SILICA_LIMITATION, &kinetic.ALLIM,
                       &kinetic.EPIPHYTON_NITROGEN_LIMITATION, &kinetic.EPIPHYTON_PHOSPHORUS_LIMITATION,
                       &kinetic.EPIPHYTON_SILICA_LIMITATION, &kinetic.EPIPHYTON_LIGHT_LIMITATION,
                       &macrophytec.MACROPHYTE_LIMITATION_FACTOR_1, &macrophytec.MACROPHYTE_LIMITATION_FACTOR_2,
                       &macrophytec.MACROPHYTE_LIMITATION_FACTOR_3})
    whole.set(*factor, 1.0);
  whole.set(macrophytec.MACROPHYTE_COLUMN_LIMITATION, 1.0);
  g.KLOC = 1;
  g.ILOC = 1;
  whole.set(surfhe.OPEN_WATER_FACTOR, 1.0);
  geomc.MIN_LAYER_HEIGHT = GRID_SEARCH_MINIMUM_START;
  geomc.MIN_SEGMENT_LENGTH = GRID_SEARCH_MINIMUM_START;
  whole.set(prec.CELL_TEXT_TABLE, Text<10>());
  whole.set(prec.SNAPSHOT_CELL_TEXT, Text<10>());
  whole.set(prec.CELL_TEXT_TABLE_SNAPSHOT, Text<10>("    -99.00"));

  for (auto* names : {&namesc.CONSTITUENT_CONTROL_NAME, &namesc.DERIVED_CONSTITUENT_LABELS,
                      &namesc.KINETIC_FLUX_SHORT_NAME})
    for (Word& name : *names) name = right_justified(name);

  if (g.TITLE_LINES.extent(1) >= 11) g.TITLE_LINES(11) = Line72();
  g.END_MESSAGE = Text<72>();
  whole.clear(model.main.CONTOUR_TECPLOT_OUTPUT_COUNT);

  drop_water_quality_groups(model);
  set_first_extinction(model);

  logicc.FLUX_TITLE_PENDING = true;
  logicc.BALANCE_FIRST_CALL = true;

  // FATAL_ERROR and WARNING_WRITTEN are left as the control input set them:
  // clearing them would hide an error found earlier and delete its warning file.
  // The ice cover of a restarted run is the restored one: the first step's
  // surface exchange, wind stress and reaeration read it before the ice
  // step renews it.
  if (!g.RESTART_IN) whole.clear(surfhe.ICE_COVERED);
  // Under a restored cover the wind stress stays taken away, as the ice step left it.
  for (int i = 1; i <= surfhe.ICE_COVERED.extent(1); ++i)
    if (surfhe.ICE_COVERED(i)) surfhe.OPEN_WATER_FACTOR(i) = 0.0;
  whole.clear(logicc.FLUX_OUTPUT_ON, model.structures.PUMP_RUNNING,
              model.structures.INTERNAL_WEIR_CELL, logicc.CONSTITUENT_OUTPUT_ON, logicc.DERIVED_OUTPUT_ON,
              kinetic.ALGAL_LIMITATION_OUTPUT_ON, logicc.EXTERNAL_HEAD_PRESENT, logicc.HYDRO_OUTPUT_ON,
              geomc.ONE_LAYER_SEGMENT, logicc.UPSTREAM_INTERNAL_FLOW, logicc.UPSTREAM_RECEIVES_BRANCH_OUTFLOW,
              logicc.DOWNSTREAM_FLOWS_INTO_BRANCH, logicc.UPSTREAM_JOINS_BRANCH_END);
  logicc.LAYER2_WARNING_WRITTEN = false;

  whole.set(geomc.WATER_BODY_HORIZONTAL, true);
}

}  // namespace

Word right_justified(const Word& name) {
  const std::string_view letters = name.trimmed();
  Word justified;
  const std::size_t lead = Word::length - letters.size();
  for (std::size_t n = 0; n < letters.size(); ++n) justified[lead + n] = letters[n];
  return justified;
}

void reset_state(Model& model, ResetWrites writes) {
  const WholeArrays whole(writes);
  reset_every_start(model, whole);
  if (!model.global.RESTART_IN) reset_fresh_start(model, whole);
  reset_every_start_last(model, whole);
}

}  // namespace q5
