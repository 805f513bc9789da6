#include "output/restart_further_records.hpp"

#include <cstdint>
#include <span>
#include <type_traits>

#include "state/model.hpp"

namespace q5 {

namespace {

// Adds whole arrays and scalars to one further record.
class FurtherBuilder {
 public:
  explicit FurtherBuilder(FurtherRestartRecord& record) : record_(record) {}

  template <class T, int R>
  FurtherBuilder& array(Array<T, R>& a) {
    record_.layout.add(std::span<T>(a.data(), static_cast<std::size_t>(a.size())));
    return *this;
  }
  // Every array of a record whose elements are numbers or logicals, in the
  // record's own order (its names and words are the control file's).
  template <class Record>
  FurtherBuilder& numeric_arrays(Record& r) {
    r.for_each_array([this](auto& a) {
      using T = typename std::decay_t<decltype(a)>::value_type;
      if constexpr (std::is_same_v<T, Int> || std::is_same_v<T, Real> || std::is_same_v<T, Logical> ||
                    std::is_same_v<T, std::int64_t>) {
        array(a);
      }
    });
    return *this;
  }
  FurtherBuilder& scalar(Real& v) {
    record_.layout.add(v);
    return *this;
  }
  FurtherBuilder& scalar(Int& v) {
    record_.layout.add(v);
    return *this;
  }
  FurtherBuilder& scalar(Logical& v) {
    record_.layout.add(v);
    return *this;
  }

 private:
  FurtherRestartRecord& record_;
};

// What both selective-withdrawal variants carry: the port each tower outlet
// uses, the outlets' elevations (moved by the towers; the tower's last table
// entry holds the elevation at set-up), the shares of the splits and groups,
// the outlets' flows and outflow temperatures of the last step (the output
// line of a step is written before the step computes its own), the water
// body volumes of the last output and the next days of the component's own
// schedules.
void add_tower_state(FurtherBuilder& b, Model& model, SelectiveTowerState& s) {
  b.array(s.STRUCTURE_TOWER_LEVEL)
      .array(s.WITHDRAWAL_TOWER_LEVEL)
      .array(s.TOWER_ELEVATIONS)
      .array(model.structures.STRUCTURE_ELEVATION)
      .array(model.structures.WITHDRAWAL_ELEVATION)
      .array(s.STRUCTURE_FLOW_FRACTION)
      .array(s.WITHDRAWAL_FLOW_FRACTION)
      .array(model.structures.STRUCTURE_OUTFLOW_TEMPERATURE)
      .array(model.structures.WITHDRAWAL_OUTFLOW_TEMPERATURE)
      .array(model.structures.QSTR)
      .array(model.structures.QWD)
      .array(s.CRITICAL_TEMPERATURE_VOLUME)
      .array(s.WATER_BODY_VOLUME)
      .scalar(s.NEXT_SELECTIVE_OUTPUT_DAY)
      .scalar(s.NEXT_TOWER_UPDATE_DAY);
}

}  // namespace

FurtherRestartRecords::FurtherRestartRecords(Model& model) {
  const auto& g = model.global;
  auto record = [&](FurtherTag tag, const char* content, FurtherRestartMoment moment, bool added_later = false) {
    records_.push_back(FurtherRestartRecord{tag, content, moment, {}, added_later});
    tags_.push_back(tag);
    records_.back().layout.add(tags_.back());
    return FurtherBuilder(records_.back());
  };

  // The face flows of the last continuity solution (the "    TKE1" bed
  // friction of the next step takes its mean velocity from them), the face
  // thicknesses as the steps left them (at the boundary segments between
  // branches the set-up would form them afresh), the light
  // extinction that the concentrations set at the last kinetics update, the
  // per-volume epiphyton concentration the oxygen and nutrient kinetics read,
  // the plants' reference volumes, taken on the first step, the phosphorus
  // and nitrogen fractions of the organic matter as the last kinetics update
  // left them, the derived values with the dissolved-gas entry that record
  // 16 leaves out, the reaeration coefficients of the last kinetics update
  // (the gas exchange of the derived output reads them), and the fewest
  // and most active cells of the run so far (of its runtime statistics).
  record(FLOWS_LIGHT_AND_PLANTS, "face flows, light extinction, epiphyton and plant volumes",
         FurtherRestartMoment::AfterSetUp)
      .scalar(model.geomc.MINIMUM_ACTIVE_CELLS)
      .scalar(model.geomc.MAXIMUM_ACTIVE_CELLS)
      .array(model.main.QC)
      .array(model.geomc.FACE_LAYER_THICKNESS)
      .array(model.kinetic.EXT)
      .array(model.kinetic.EPIPHYTON_CONCENTRATION)
      .array(model.porosityc.POROSITY_CELL_VOLUME)
      .array(model.kinetic.LDOM_P_FRACTION)
      .array(model.kinetic.RDOM_P_FRACTION)
      .array(model.kinetic.LPOM_P_FRACTION)
      .array(model.kinetic.RPOM_P_FRACTION)
      .array(model.kinetic.LDOM_N_FRACTION)
      .array(model.kinetic.RDOM_N_FRACTION)
      .array(model.kinetic.LPOM_N_FRACTION)
      .array(model.kinetic.RPOM_N_FRACTION)
      .array(model.kinetic.DERIVED_CONSTITUENT_VALUES)
      .array(model.kinetic.REAERATION_COEFFICIENT);

  // With the kinetics updated every few steps, the steps between two updates
  // go on with the rates, limitations, temperature multipliers and kinetic
  // fluxes of the last update (the plants and the output read them at every
  // step; the plants' growth rates have a record of their own); the set-up of a restarted run would form them afresh from the
  // restored concentrations, before the light of its first step.
  if (g.CONSTITUENTS_ON && g.WQ_UPDATE_INTERVAL > 1) {
    auto& kn = model.kinetic;
    auto& w = model.kinetics_work;
    auto& mc = model.macrophytec;
    auto& z = model.zooplanktonc;
    record(RATES_OF_THE_LAST_KINETICS_UPDATE, "rates of the last kinetics update", FurtherRestartMoment::AfterSetUp,
           true)
        .array(kn.KINETIC_FLUX)
        .array(kn.ALGAE_PROCESS_RATES)
        .array(kn.AEROBIC_FACTOR)
        .array(kn.ANAEROBIC_FACTOR)
        .array(kn.DO_PRESENT_SWITCH)
        .array(kn.ALGAL_SILICA_LIMITATION)
        .array(kn.APLIM)
        .array(kn.ANLIM)
        .array(kn.ALLIM)
        .array(kn.CBOD_DECAY_RATE)
        .array(kn.PO4_IRON_SORBED_FRACTION)
        .array(kn.PO4_SOLIDS_SORBED_FRACTION)
        .array(w.ALGAE_RISING_TEMPERATURE_FACTOR)
        .array(w.ALGAE_FALLING_TEMPERATURE_FACTOR)
        .array(w.ALGAE_TEMPERATURE_FACTOR)
        .array(w.EPIPHYTON_RISING_TEMPERATURE_FACTOR)
        .array(w.EPIPHYTON_FALLING_TEMPERATURE_FACTOR)
        .array(w.EPIPHYTON_TEMPERATURE_FACTOR)
        .array(w.NITRIFICATION_TEMPERATURE_FACTOR)
        .array(w.DENITRIFICATION_TEMPERATURE_FACTOR)
        .array(w.ORGANIC_MATTER_TEMPERATURE_FACTOR)
        .array(w.SEDIMENT_TEMPERATURE_FACTOR)
        .array(mc.MACROPHYTE_RISING_TEMPERATURE_FACTOR)
        .array(mc.MACROPHYTE_FALLING_TEMPERATURE_FACTOR)
        .array(mc.MACROPHYTE_TEMPERATURE_FACTOR)
        .array(mc.MACROPHYTE_COLUMN_EXTINCTION)
        .array(mc.MACROPHYTE_COLUMN_LIMITATION)
        .array(mc.MACROPHYTE_LIMITATION_FACTOR_1)
        .array(mc.MACROPHYTE_LIMITATION_FACTOR_2)
        .array(mc.MACROPHYTE_LIMITATION_FACTOR_3)
        .array(mc.MACROPHYTE_RESPIRATION_RATE)
        .array(mc.MACROPHYTE_MORTALITY_RATE)
        .array(z.ZOOPLANKTON_RISING_TEMPERATURE_FACTOR)
        .array(z.ZOOPLANKTON_FALLING_TEMPERATURE_FACTOR)
        .array(z.ZOOPLANKTON_TEMPERATURE_FACTOR)
        .array(z.ZOOPLANKTON_TOTAL_FOOD)
        .array(z.ZOOPLANKTON_INGESTION_RATE)
        .array(z.ZOOPLANKTON_ALGAE_GRAZING)
        .array(z.ZOOPLANKTON_PREDATION)
        .array(z.ZOOPLANKTON_RESPIRATION_RATE)
        .array(z.ZOOPLANKTON_MORTALITY_RATE);
  }

  // The epiphyton's growth, respiration, excretion, mortality and burial
  // rates of the last step: the epiphyton step comes after the kinetics of
  // the other constituents, whose next step (phosphate, nitrogen, organic
  // matter, oxygen) reads them.
  if (g.CONSTITUENTS_ON && g.EPIPHYTON_GROUP_COUNT > 0) {
    record(EPIPHYTON_PROCESS_RATES_OF_THE_LAST_STEP, "epiphyton rates of the last step",
           FurtherRestartMoment::AfterSetUp, true)
        .array(model.kinetic.EPIPHYTON_PROCESS_RATES);
  }

  // The structures between branches: which pumps run (they switch on and off
  // at two levels), the last flows, and the pipe solver's first-call and
  // no-flow flags (a first call starts the pipe's nodes afresh).
  {
    auto& st = model.structures;
    auto& p = model.pipe_flow_work;
    record(STRUCTURE_STATE, "pumps, structure flows and pipe solver flags", FurtherRestartMoment::AfterSetUp)
        .array(st.PUMP_RUNNING)
        .array(st.SPILLWAY_DISCHARGE)
        .array(st.GATE_DISCHARGE)
        .array(st.PIPE_DISCHARGE)
        .array(p.PIPE_SOLVER_FIRST_CALL)
        .array(p.PIPE_NO_FLOW)
        .array(p.PIPE_MAX_NODE_VELOCITY);
  }

  // The plants' state beside the grid they narrowed (the grid itself is
  // carried whole below): the porosities and plant volumes of the last
  // water-quality step (at the concentrations that step began with), the
  // surface area the step started with, the running column sums of the
  // plants, what their dying last gave the organic matter, and the water the
  // narrowings have given the volume balance so far and within the step.
  const bool plants = model.macrophytec.MACROPHYTES_ACTIVE && g.CONSTITUENTS_ON;
  if (plants) {
    auto& p = model.porosityc;
    auto& mc = model.macrophytec;
    record(PLANT_STATE, "plant porosities, volumes and column sums", FurtherRestartMoment::AfterComponentSetUps)
        .array(p.CELL_POROSITY)
        .array(p.MACROPHYTE_VOLUME)
        .array(p.MACROPHYTE_SURFACE_VOLUME)
        .array(p.STEP_START_SURFACE_AREA)
        .array(mc.MACROPHYTE_COLUMN_MASS_PREVIOUS)
        .array(mc.MACROPHYTE_CUMULATIVE_CONCENTRATION)
        .array(mc.MACROPHYTE_SURFACE_LAYER_ACTIVE)
        .array(mc.MACMBRS)
        .array(model.kinetic.LDOM_P_MACROPHYTE_SOURCE)
        .array(model.kinetic.LDOM_N_MACROPHYTE_SOURCE)
        .array(model.kinetic.LPOM_P_MACROPHYTE_SOURCE)
        .array(model.kinetic.LPOM_N_MACROPHYTE_SOURCE)
        .array(model.kinetic.RPOM_P_MACROPHYTE_SOURCE)
        .array(model.kinetic.RPOM_N_MACROPHYTE_SOURCE)
        .array(p.BRANCH_NARROWING_VOLUME)
        .array(p.PENDING_NARROWING_VOLUME);
    // The growth rates of the plants' elements, which the rates of the last
    // plant step set and the oxygen, carbon and nutrient kinetics of the
    // next step read.
    record(PLANT_GROWTH_RATES, "plant growth rates", FurtherRestartMoment::AfterComponentSetUps, true)
        .array(mc.MACROPHYTE_GROWTH_RATE);
  }

  if (g.SELECTIVE_WITHDRAWAL_MODE == Word("      ON") && model.selective1.STRUCTURE_TOWER_LEVEL.created()) {
    auto& s = model.selective1;
    auto b = record(SELECTIVE_WITHDRAWAL, "selective withdrawal", FurtherRestartMoment::AfterComponentSetUps);
    add_tower_state(b, model, s);
    b.scalar(s.NEXT_SPLIT_UPDATE_DAY);
  }
  if (g.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO") && model.selective1mero.STRUCTURE_TOWER_LEVEL.created()) {
    auto& s = model.selective1mero;
    auto b = record(BLENDED_SELECTIVE_WITHDRAWAL, "blended selective withdrawal",
                    FurtherRestartMoment::AfterComponentSetUps);
    add_tower_state(b, model, s);
    b.array(s.SAVED_STRUCTURE_ELEVATION)
        .array(s.SAVED_WITHDRAWAL_ELEVATION)
        .array(s.GROUP_SCHEDULED_RELEASE)
        .array(s.GROUP_LAST_SET_FLOW)
        .scalar(s.NEXT_BLENDING_UPDATE_DAY);
  }
  // The aeration devices: the rate of each at its last examination, the
  // mass delivered so far and the diffusivity factors of the running ones.
  if (model.aeration_work.AERATION_CELL_MULTIPLIER.created()) {
    auto& a = model.aeration_work;
    record(AERATION, "aeration devices", FurtherRestartMoment::AfterComponentSetUps)
        .array(a.AERATION_INSTANT_MASS_RATE)
        .array(a.AERATION_CUMULATIVE_MASS)
        .array(a.AERATION_CELL_MULTIPLIER);
  }

  // The sediment component: its beds as they consolidated, the diagenesis
  // state of every segment with the sources it last added to the water, the
  // gas in the sediment, the bubble groups on their way up and the organic
  // groups, with the first-call flags of the diagenesis, the bubbles and the
  // bottom-layer windows (a restarted run sets the diagenesis up at start-up,
  // before these are put back), which window is open, and what the beds took
  // from the water. An array of a part that is off is empty and adds nothing.
  if (model.teskvars.TESK_ACTIVE) {
    auto& t = model.teskvars;
    record(SEDIMENT_COMPONENT, "sediment beds, diagenesis and bubbles", FurtherRestartMoment::AfterComponentSetUps)
        .scalar(t.TESK_DIAGENESIS_FIRST_CALL)
        .scalar(t.TESK_BUBBLES_FIRST_CALL)
        .scalar(t.TESK_FFT_LAYER_FIRST_CALL)
        .scalar(t.TESK_FFT_LAYER_ACTIVE)
        .scalar(t.FFT_WINDOW_INDEX)
        .array(model.kinetic.SEDIMENT_N_INFLUX)
        .array(model.kinetic.SEDIMENT_P_INFLUX)
        .array(t.SEDIMENT_LAYER_THICKNESS)
        .array(t.BED_POROSITY)
        .array(t.BOTTOM_LAYER_BED_CHANGE)
        .array(t.SEDIMENT_BED_WIDTH)
        .array(t.COMPACTION_RATE)
        .array(t.PORE_WATER_EXPULSION_RATE)
        .array(t.PENDING_PORE_WATER_VOLUME)
        .array(t.PORE_WATER_RELEASE_PART)
        .array(t.BED_LAYER_ADDED)
        .array(t.PORE_WATER_RELEASE_STARTED)
        .array(t.PORE_WATER_RELEASE_STEPS)
        .array(t.PORE_WATER_RELEASE_ON)
        .array(t.BED_MAXIMUM_COMPACTION)
        .array(t.FFT_COLUMN_WORK)
        .array(t.BRANCH_PORE_WATER_VOLUME)
        .scalar(t.TOTAL_SEDIMENT_VOLUME)
        .scalar(t.TOTAL_PORE_WATER_VOLUME)
        .scalar(t.TOTAL_PORE_WATER_REMOVED)
        .array(t.FFT_SAVED_BOTTOM_CONCENTRATION)
        .array(t.DIAGENESIS_STATE)
        .array(t.AEROBIC_LAYER_DEPTH)
        .array(t.SEDIMENT_SOURCES_ADDED)
        .array(t.SEDIMENT_GAS_CONTENT)
        .array(t.SEDIMENT_GAS_ACCUMULATED)
        .array(t.SEDIMENT_GAS_PRODUCTION_RATE)
        .array(t.SEDIMENT_GAS_PHASE_SHARE)
        .array(t.SEDIMENT_BUBBLE_RADIUS)
        .array(t.SEDIMENT_BUBBLE_CG)
        .array(t.SEDIMENT_BUBBLE_C0)
        .array(t.SEDIMENT_BUBBLE_CT)
        .array(t.SEDIMENT_CRACK_OPEN)
        .array(t.CRACK_BUBBLE_COUNT)
        .array(t.CRACK_RELEASE_VOLUME)
        .array(t.BOTTOM_RELEASE_MIXING)
        .array(t.BUBBLE_GAS_RELEASE_RATE)
        .array(t.BUBBLE_GROUP_ACTIVE)
        .array(t.BUBBLE_GROUP_BUBBLE_COUNT)
        .array(t.BUBBLE_GROUP_RADIUS)
        .array(t.BUBBLE_GROUP_LAYER)
        .array(t.BUBBLE_GROUP_RISE_VELOCITY)
        .array(t.BUBBLE_GROUP_GAS_CONCENTRATION)
        .array(t.BUBBLE_GROUP_AT_SURFACE)
        .array(t.BUBBLE_GROUP_RELEASE_PER_STEP)
        .array(t.BUBBLE_GROUP_RELEASED_MASS)
        .array(t.BUBBLE_GROUP_RELEASE_RATE)
        .array(t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION)
        .array(t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE)
        .array(t.SAVED_HEAT_SOURCE_SINK);
  }

  // Where the grid of the run is no longer the one the set-up builds from the
  // bathymetry, the whole geometry is carried as the last step left it, with
  // the dispersion of its cells: plants narrow the widths, areas and
  // volumes of the cells they grow in at every water-quality step (the
  // set-up's narrowing at the restored concentrations is not the last
  // step's), and a bed that sank got water layers added under it, whose
  // cells took their dispersion from the cells above.
  if (plants || (model.teskvars.TESK_ACTIVE && model.teskvars.TESK_BED_MODEL_ON)) {
    record(GRID_AS_LAST_STEP_LEFT_IT, "grid as the last step left it", FurtherRestartMoment::AfterComponentSetUps)
        .numeric_arrays(model.geomc)
        .array(model.trans.LONGITUDINAL_DISPERSION);
  }

  // The depth statistics of the environmental performance, which record 19
  // of the table leaves out.
  if (g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON") && model.envirpmod.ENVIRONMENTAL_PERFORMANCE_SET_UP) {
    auto& e = model.envirpmod;
    record(ENVIRONMENTAL_PERFORMANCE_DEPTHS, "environmental-performance depth statistics",
           FurtherRestartMoment::AfterSetUp)
        .array(e.DEPTH_CRITERION_TIME)
        .scalar(e.DEPTH_CRITERION_WEIGHTED_SUM)
        .scalar(e.DEPTH_CRITERION_TOTAL);
    // The day of the last call, from which the next call weighs its snapshot.
    record(ENVIRONMENTAL_PERFORMANCE_LAST_CALL, "environmental-performance last call",
           FurtherRestartMoment::AfterSetUp, true)
        .scalar(e.CRITERION_PREVIOUS_CALL)
        .scalar(e.CRITERION_LAST_DAY);
  }

  count_ = static_cast<Int>(records_.size());
  layout_record_.add(mark_).add(layout_).add(count_);
}

}  // namespace q5
