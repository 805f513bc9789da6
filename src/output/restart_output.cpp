#include "output/restart_output.hpp"

#include <cmath>
#include <filesystem>
#include <span>
#include <system_error>

#include "core/run_stop.hpp"
#include "io/format.hpp"
#include "io/units.hpp"
#include "output/restart_further_records.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

std::size_t count(Int n) { return n < 1 ? 0 : static_cast<std::size_t>(n); }

// Adds the items of one record, each at the length its payload formula gives.
class RecordBuilder {
 public:
  explicit RecordBuilder(RestartRecord& record) : record_(record) {}

  RecordBuilder& scalar(Int& v) { return add_scalar(v); }
  RecordBuilder& scalar(Real& v) { return add_scalar(v); }

  // A whole array or view of `elements` elements. An empty Real array of a
  // component that is off stands in as zeros of that length, streamed to the
  // file (and passed over when read) without an array of them in memory.
  template <class T, int R>
  RecordBuilder& array(const Span<T, R>& a, std::size_t elements, bool may_be_empty = false) {
    const auto held = static_cast<std::size_t>(a.size());
    if (held == elements) {
      record_.layout.add(std::span<T>(a.data(), elements));
      return *this;
    }
    if constexpr (std::is_same_v<T, Real>) {
      if (held == 0 && may_be_empty) {
        record_.layout.add_zeros(io::RecordLayout::Kind::Real, elements);
        return *this;
      }
    }
    // The arrays are created from the same counts as the formulas: a
    // mismatch is a fault of the program, not of the file.
    stop_run("Restart record " + std::to_string(record_.number) + ": " + a.name() + " holds " + std::to_string(held) +
             " elements where the file holds " + std::to_string(elements));
  }

  // The leading `elements` elements of an array whose trailing planes the
  // file does not hold.
  RecordBuilder& leading(const Span<Real, 3>& a, std::size_t elements) {
    if (static_cast<std::size_t>(a.size()) < elements) {
      stop_run("Restart record " + std::to_string(record_.number) + ": " + a.name() + " holds fewer than " +
               std::to_string(elements) + " elements");
    }
    record_.layout.add(std::span<Real>(a.data(), elements));
    return *this;
  }

 private:
  template <class T>
  RecordBuilder& add_scalar(T& v) {
    record_.layout.add(v);
    return *this;
  }
  RestartRecord& record_;
};

}  // namespace

RestartRecords::RestartRecords(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  auto& rs = model.rstart;
  auto& geo = model.geomc;
  auto& kin = model.kinetic;
  auto& mac = model.macrophytec;
  auto& sh = model.surfhe;
  auto& tv = model.tvdc;
  auto& st = model.structures;

  const std::size_t nwb = count(g.WATER_BODY_COUNT);
  const std::size_t nbr = count(g.BRANCH_COUNT);
  const std::size_t nseg = count(g.SEGMENT_COUNT);
  const std::size_t nl = count(g.LAYER_COUNT);
  const std::size_t nc = count(g.CONSTITUENT_COUNT);
  const std::size_t nf = count(g.KINETIC_FLUX_COUNT);
  const std::size_t ndc = count(g.DERIVED_CONSTITUENT_COUNT);
  const std::size_t nep = count(g.EPIPHYTON_GROUP_DIM);
  const std::size_t nmac = count(g.MACROPHYTE_GROUP_DIM);
  const std::size_t nz = count(g.ZOOPLANKTON_GROUP_COUNT);
  const std::size_t np = count(g.PIPE_COUNT);
  const std::size_t nn = count(PIPE_NODE_DIM);
  const std::size_t cells = nl * nseg;

  records_.reserve(21);
  auto record = [&](int number, const char* content) {
    records_.push_back(RestartRecord{number, content, {}});
    return RecordBuilder(records_.back());
  };

  record(1, "counters")
      .scalar(g.NIT)
      .scalar(g.NV)
      .scalar(g.KMIN)
      .scalar(g.IMIN)
      .array(m.PROFILE_OUTPUT_COUNT, nwb)
      .array(kin.CMBRT, nc * nbr)
      .array(geo.WATER_BODY_MAX_DEVIATION, nwb)
      .array(geo.IZMIN, nwb)
      .scalar(g.START_CPU_TIME)
      .scalar(g.ELAPSED_CPU_TIME);

  // The kinds stand in different orders in records 2 and 4; both orders are
  // part of the file form.
  record(2, "schedule positions")
      .scalar(m.TIMESTEP_SCHEDULE_INDEX)
      .array(m.SNAPSHOT_OUTPUT_DATE_INDEX, nwb)
      .scalar(m.TIME_SERIES_OUTPUT_DATE_INDEX)
      .array(m.VECTOR_OUTPUT_DATE_INDEX, nwb)
      .array(m.PROFILE_OUTPUT_DATE_INDEX, nwb)
      .array(m.CONTOUR_OUTPUT_DATE_INDEX, nwb)
      .array(m.SPREADSHEET_OUTPUT_DATE_INDEX, nwb)
      .scalar(rs.RESTART_OUTPUT_DATE_INDEX)
      .array(m.SCREEN_OUTPUT_DATE_INDEX, nwb)
      .array(m.FLUX_OUTPUT_DATE_INDEX, nwb)
      .scalar(m.WITHDRAWAL_OUTPUT_DATE_INDEX);

  record(3, "clock and step")
      .scalar(g.JDAY)
      .scalar(g.ELAPSED_SECONDS)
      .array(m.FLUX_ACCUMULATION_TIME, nwb)
      .scalar(g.DLT)
      .scalar(g.DLTAV)
      .scalar(g.LAST_DLT)
      .scalar(g.MINDLT)
      .scalar(g.JDMIN)
      .scalar(g.STABLE_DLT);

  record(4, "next output days")
      .array(m.NEXT_SNAPSHOT_OUTPUT_DAY, nwb)
      .scalar(m.NEXT_TIME_SERIES_OUTPUT_DAY)
      .array(m.NEXT_PROFILE_OUTPUT_DAY, nwb)
      .array(m.NEXT_CONTOUR_OUTPUT_DAY, nwb)
      .array(m.NEXT_VECTOR_OUTPUT_DAY, nwb)
      .scalar(rs.NEXT_RESTART_OUTPUT_DAY)
      .array(m.NEXT_SCREEN_OUTPUT_DAY, nwb)
      .array(m.NEXT_SPREADSHEET_OUTPUT_DAY, nwb)
      .array(m.NEXT_FLUX_OUTPUT_DAY, nwb)
      .scalar(m.NEXT_WITHDRAWAL_OUTPUT_DAY);

  record(5, "cumulative volumes")
      .array(m.VOLIN, nbr)
      .array(m.VOLOUT, nbr)
      .array(m.UPSTREAM_HEAD_VOLUME, nbr)
      .array(m.DOWNSTREAM_HEAD_VOLUME, nbr)
      .array(m.VOLPR, nbr)
      .array(m.VOLTRB, nbr)
      .array(m.VOLDT, nbr)
      .array(m.VOLWD, nbr)
      .array(m.VOLEV, nbr)
      .array(m.VOLSBR, nbr)
      .array(m.VOLTR, nwb)
      .array(m.VOLSR, nwb)
      .array(m.VOLICE, nbr)
      .array(sh.SEGMENT_ICE_VOLUME, nseg);

  record(6, "cumulative heat terms")
      .array(m.EVAPORATION_HEAT, nbr)
      .array(m.PRECIPITATION_HEAT, nbr)
      .array(m.TRIBUTARY_HEAT, nbr)
      .array(m.DISTRIBUTED_TRIBUTARY_HEAT, nbr)
      .array(m.WITHDRAWAL_HEAT, nbr)
      .array(m.INFLOW_HEAT, nbr)
      .array(m.OUTFLOW_HEAT, nbr)
      .array(sh.SURFACE_HEAT, nbr)
      .array(sh.SEDIMENT_HEAT, nbr)
      .array(sh.ICE_HEAT, nbr);

  // Only the upstream layer flow is kept: the downstream one is rebuilt by
  // the first step.
  record(7, "internal head boundaries")
      .array(m.UPSTREAM_HEAD_HEAT, nbr)
      .array(m.DOWNSTREAM_HEAD_HEAT, nbr)
      .array(tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT, nl * nbr)
      .array(tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, nl * nbr)
      .array(tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, nl * nc * nbr)
      .array(tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT, nl * nc * nbr)
      .array(tv.UPSTREAM_HEAD_LAYER_VOLUME, nl * nbr)
      .array(tv.DOWNSTREAM_HEAD_LAYER_VOLUME, nl * nbr)
      .array(tv.UPSTREAM_HEAD_LAYER_FLOW, nl * nbr);

  record(8, "energy balance")
      .array(sh.ESBR, nbr)
      .array(sh.ETBR, nbr)
      .array(sh.BRANCH_HEAT_CONTENT_SUM, nbr);

  record(9, "water surface and geometry")
      .array(geo.Z, nseg)
      .array(geo.SZ, nseg)
      .array(geo.ELWS, nseg)
      .array(geo.SAVED_CENTRE_DISTANCE, cells)
      .array(geo.SAVED_FACE_LAYER_THICKNESS, cells)
      .array(geo.H2, cells);

  record(10, "surface layers")
      .array(geo.WATER_BODY_SURFACE_LAYER, nwb)
      .array(geo.KTI, nseg)
      .array(geo.SAVED_SEGMENT_SURFACE_LAYER, nseg)
      .array(geo.SAVED_SURFACE_LAYER_MEAN_WIDTH, nseg);

  record(11, "ice and outflow")
      .array(sh.ICE_COVERED, nseg)
      .array(sh.ICETH, nseg)
      .scalar(g.WQ_UPDATE_INTERVAL)
      .array(st.BRANCH_TOTAL_OUTFLOW, nbr);

  record(12, "velocities and mixing")
      .array(m.U, cells)
      .array(m.VERTICAL_VELOCITY, cells)
      .array(m.SU, cells)
      .array(m.SAVED_VERTICAL_VELOCITY, cells)
      .array(m.VERTICAL_EDDY_VISCOSITY, cells)
      .array(m.SAVED_VERTICAL_EDDY_VISCOSITY, cells)
      .array(m.LIMITING_CELL_COUNT, cells);

  record(13, "temperature and constituents")
      .array(model.trans.T1, cells)
      .array(m.T2, cells)
      .array(kin.CONCENTRATION_NEW, cells * nc)
      .array(kin.CONCENTRATION_NONNEGATIVE, cells * nc)
      .array(kin.CONCENTRATION, cells * nc)
      .array(kin.FIRST_ORDER_SEDIMENT, cells)
      .array(kin.KINETIC_FLUX_CELL_SUMS, cells * nf, true)  // empty without water quality
      .array(kin.KINETIC_SOURCE_SINK, cells * nc);

  // The per-volume epiphyton concentration is rebuilt from the cell mass.
  record(14, "epiphyton")
      .array(kin.EPIPHYTON_AREAL_BIOMASS, cells * nep)
      .array(kin.EPIPHYTON_CELL_MASS, cells * nep);

  // The column arrays are empty without a macrophyte group.
  record(15, "macrophytes")
      .array(mac.MACMBRT, nbr * nmac)
      .array(mac.MACROPHYTE_COLUMN_CONCENTRATION, nl * cells * nmac, true)
      .array(mac.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS, nl * cells * nmac, true)
      .array(mac.MACROPHYTE_CONCENTRATION, cells * nmac)
      .array(mac.MACROPHYTE_CONCENTRATION_PREVIOUS, cells * nmac)
      .array(mac.MACROPHYTE_COLUMN_MASS, nl * cells * nmac, true)
      .array(mac.MACROPHYTE_SOURCE_SINK, nl * cells * nmac, true);

  // The zooplankton view repeats the zooplankton block of record 13's
  // CONCENTRATION_NONNEGATIVE; both copies are equal. The derived values are
  // created with room for the dissolved-gas entry; without a gas the file
  // holds the DERIVED_CONSTITUENT_COUNT planes in use.
  record(16, "sediment compartments and derived values")
      .array(kin.FIRST_ORDER_SEDIMENT_C, cells)
      .array(kin.FIRST_ORDER_SEDIMENT_N, cells)
      .array(kin.FIRST_ORDER_SEDIMENT_P, cells)
      .array(kin.ZOOPLANKTON_CONCENTRATION, cells * nz)
      .leading(kin.DERIVED_CONSTITUENT_VALUES, cells * ndc);  // sized before the gas entry was settled

  record(17, "sediment decay rates").array(kin.SEDIMENT_CELL_DECAY_RATE, cells);

  // Planes 1 and 2 only (k and epsilon); the third plane of the state is
  // not part of the file.
  record(18, "turbulence").leading(model.eddy.TURBULENCE_K_EPSILON, 2 * cells);

  // The accumulators of the environmental-performance statistics, whose
  // set-up (the first periodic call, or the restart read) has created them
  // from "q5_envirprf.npt". The depth statistics are not carried.
  if (g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON")) {
    auto& e = model.envirpmod;
    if (!e.ENVIRONMENTAL_PERFORMANCE_SET_UP) {
      stop_run("Restart record 19: the environmental-performance statistics are not set up");
    }
    const std::size_t ni = count(e.CRITERION_INTERVAL_COUNT);
    record(19, "environmental-performance accumulators")
        .array(e.TEMPERATURE_CRITERION_VOLUME_TIME, ni)
        .array(e.VELOCITY_CRITERION_VOLUME_TIME, ni)
        .array(e.CONSTITUENT_CRITERION_VOLUME_TIME, nc * ni)
        .array(e.DERIVED_CRITERION_VOLUME_TIME, ndc * ni)
        .scalar(e.TEMPERATURE_CRITERION_WEIGHTED_SUM)
        .scalar(e.TEMPERATURE_CRITERION_TOTAL)
        .scalar(e.CRITERION_TOTAL_VOLUME_TIME)
        .scalar(e.VELOCITY_CRITERION_TOTAL)  // for velocity the total comes first
        .scalar(e.VELOCITY_CRITERION_WEIGHTED_SUM)
        .array(e.CONSTITUENT_CRITERION_WEIGHTED_SUM, nc)
        .array(e.CONSTITUENT_CRITERION_TOTAL, nc)
        .array(e.DERIVED_CRITERION_WEIGHTED_SUM, ndc)
        .array(e.DERIVED_CRITERION_TOTAL, ndc);
  }

  // As the reader expects it, from the count itself: the reader builds this
  // list before the set-up has derived PIPES_PRESENT from it.
  if (g.PIPE_COUNT >= 1) {
    record(20, "pipe solver state")
        .array(st.PIPE_NODE_ELEVATION, nn * np)
        .array(st.PIPE_NODE_VELOCITY, nn * np)
        .array(st.PIPE_NODE_VELOCITY_START, nn * np)
        .array(st.PIPE_NODE_ELEVATION_START, nn * np)
        .array(st.PIPE_SOLVER_TIME_STEP, np)
        .array(st.PIPE_DISCHARGE_PREVIOUS, np);
  }

  record(21, "phosphorus and nitrogen budgets")
      .array(kin.OutflowTP, nwb)
      .array(kin.TributaryTP, nwb)
      .array(kin.DistributedTributaryTP, nwb)
      .array(kin.WithdrawalTP, nwb)
      .array(kin.PrecipitationTP, nwb)
      .array(kin.InflowTP, nwb)
      .array(kin.SED_SOD_P_RELEASE, nwb)
      .array(kin.PFluxtoSediments, nwb)
      .array(kin.OutflowTN, nwb)
      .array(kin.TributaryTN, nwb)
      .array(kin.DistributedTributaryTN, nwb)
      .array(kin.WithdrawalTN, nwb)
      .array(kin.PrecipitationTN, nwb)
      .array(kin.InflowTN, nwb)
      .array(kin.SED_SOD_N_RELEASE, nwb)
      .array(kin.NFluxtoSediments, nwb);
}

void RESTART_OUTPUT(Model& model, std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::string target(name);
  const std::string temporary = target + ".tmp";
  RestartRecords file(model);
  FurtherRestartRecords further(model);
  // The file's output positions name lines of the text outputs: those lines
  // go to the system first, so that a run killed after the file is written
  // finds on disk everything the file points to.
  model.units.flush_all();
  try {
    auto& out = model.units.open_unformatted(RESTART_OUTPUT_UNIT, temporary, io::Status::Replace);
    for (auto& r : file.records()) out.write_record(r.layout);
    // After the table's last record, the layout record and this program's
    // further records.
    out.write_record(further.layout_record());
    for (auto& r : further.records()) out.write_record(r.layout);
    model.units.close(RESTART_OUTPUT_UNIT);
  } catch (...) {
    if (model.units.is_open(RESTART_OUTPUT_UNIT)) model.units.close(RESTART_OUTPUT_UNIT, true);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) stop_run("Cannot rename \"" + temporary + "\" to \"" + target + "\": " + ec.message());
}

std::string dated_restart_file_name(Real jday, Real frequency) {
  const auto day = static_cast<Int>(std::trunc(jday));
  std::string text;
  if (frequency >= 1.0) {
    static const io::Format whole("(I0)");
    text = whole.record({day});
  } else {
    static const io::Format part("(I0,'_',I2)");
    const auto hundredths = static_cast<Int>(std::trunc((jday - day) * 100.0));
    text = part.record({day, hundredths});
  }
  // Left-adjusted, without trailing blanks; a blank inside stays.
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  return "rso" + text + ".opt";
}

void write_dated_restart_file(Model& model) {
  const auto& rs = model.rstart;
  const Real frequency = rs.RESTART_OUTPUT_FREQUENCY(rs.RESTART_OUTPUT_DATE_INDEX);
  const Line72 name(dated_restart_file_name(model.global.JDAY, frequency));
  RESTART_OUTPUT(model, name.view());
}

}  // namespace q5
