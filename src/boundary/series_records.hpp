// Record readers of the boundary series whose records need more than the
// plain layouts of series_file.hpp: the scaling of solar radiation, the
// listed constituents of a concentration record and the conversion of its
// pH, the profiles of the external heads, the structure lists of the dynamic
// elevations, the gate schedule types and the pump settings. The opening
// pass reads the first two records with them and the advance every later
// one, so both read a record the same way. Each reads the record that
// follows in the item's open file; the item's check file, where one is
// needed, is open.
#pragma once

#include <optional>

#include <string>

#include "core/array.hpp"

namespace q5 {
class Model;
}

namespace q5::boundary {

enum class BranchSeries { Inflow, Precipitation, DistributedTributary };
enum class HeadEnd { Upstream, Downstream };

// Wind-sheltering coefficients of every segment into WIND_SHELTER.NEXT;
// a negative coefficient is an input error naming file, line and segment.
// A coefficient above 1 (a station more sheltered than the water) is kept.
void read_wind_shelter_record(Model& model, const std::string& place);

// Meteorology of water body jw into METEOROLOGY.NEXT; solar radiation x 0.94.
// A value that no weather gives (meteorology_fault) is an input error naming
// the file, line, record and value. A negative short-wave radiation (a
// radiometer at night) is used as read, with one "q5.wrn" line per file.
void read_meteorology_record(Model& model, Int jw, Real& day, const std::string& place);

// The first of the meteorology values that no weather gives: an air
// temperature or dew point below -100 or above 100 deg C, a wind speed below
// 0 or above 100 m/s, a cloud cover off its scale of 0 (clear) to 10
// (overcast), a short-wave radiation (as read, when the file gives it) below
// -100 or above 1500 W/m2 (a radiometer reads a few W/m2 below 0 at night,
// which is kept). `value` names it and is nullptr when every value is
// possible.
struct MeteorologyFault {
  const char* value = nullptr;
  const char* expected = nullptr;
  Real found = 0.0;
};
MeteorologyFault meteorology_fault(Real air, Real dew, Real wind, Real cloud, std::optional<Real> solar = {});

// The next meteorology record of water body jw becomes the current record
// and the values in force (TAIR, TDEW, WIND_SPEED, PHI, CLOUD and, when read
// from the file, SRON); the days are left to the caller.
void make_meteorology_current(Model& model, Int jw);

// Listed concentrations of tributary jt into TRIBUTARY_CONCENTRATION.NEXT,
// then the pH conversion with the tributary's latest temperature record.
void read_tributary_concentration_record(Model& model, Int jt, Real& day, const std::string& place);

// Listed concentrations of a branch series of branch jb (water body jw), then
// the pH conversion with the same kind's latest temperature record.
void read_branch_concentration_record(Model& model, BranchSeries series, Int jw, Int jb, Real& day,
                                      const std::string& place);

// Elevations (m) of the structures listed for branch jb, into target(s_j, jb).
void read_dynamic_elevation_record(Model& model, Int jb, const Span<Real, 2>& target, Real& day,
                                   const std::string& place);

// Head temperature profile of branch jb: layers 2..KB of the head segment.
void read_head_temperature_record(Model& model, HeadEnd end, Int jb, Real& day, const std::string& place);

// Head concentration profiles of branch jb: one block per active constituent
// but AGE (each block's day overwrites the one before), then, with pH input,
// the conversion of every layer 2..KB.
void read_head_concentration_record(Model& model, HeadEnd end, Int jw, Int jb, Real& day, const std::string& place);

// Puts the gate values of the record just read in force: a gate whose
// schedule gives its crest elevation ("     ZGT") takes that crest and
// opens fully (opening and both opening exponents 1); any other gate takes
// its opening.
void set_gates_in_force(Model& model);

// Gate values, one per gate, into GATE.NEXT.
void read_gate_record(Model& model, Real& day, const std::string& place);

// The four settings of pump jp into PUMP.NEXT.
void read_pump_record(Model& model, Int jp, const std::string& place);

}  // namespace q5::boundary
