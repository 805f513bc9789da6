/*
 * Opens the withdrawal output files and builds their names and heading lines.
 * open_withdrawal_files first opens the combined set of each listed segment on units already held
 * in WITHDRAWAL_OUTPUT_UNITS, then walks the outlets and draws a new unit for each file from
 * NEXT_FILE_UNIT. Both paths ask withdrawal_file_written which roles exist and share the helpers
 * that list the column names. Because the counter advances file by file, a change in the order of
 * outlets or roles changes the unit numbers.
 */
#include "output/withdrawal_files.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

// Indexed by role - 1, so the order must follow WithdrawalFileRole: flow, temperature,
// concentration, derived. The file-name functions therefore need a role from 1 to 4.
constexpr std::array<std::string_view, WITHDRAWAL_FILE_ROLES> ROLE_PREFIX = {"qwo_", "two_", "cwo_", "dwo_"};

struct KindWords {
  std::string_view file_word;  // between the role prefix and the outlet number
  std::string_view label;      // start of line 1; a "$" marks a comma-separated file
};

KindWords kind_words(OutletKind kind) {
  switch (kind) {
    case OutletKind::structure:
      return {"str", " STR WITHDRAWAL AT SEG"};
    case OutletKind::withdrawal:
      return {"wd", "$WITHDRAWAL AT SEG"};
    case OutletKind::spillway:
      return {"sp", "$SPILLWAY WITHDRAWAL AT SEG"};
    case OutletKind::pump:
      return {"pmp", "$PUMP WITHDRAWAL AT SEG"};
    case OutletKind::pipe:
      return {"pipe", "$PIPE WITHDRAWAL AT SEG"};
    case OutletKind::gate:
      return {"gate", "$GATE WITHDRAWAL AT SEG"};
  }
  return {"", ""};
}

// The centre line (m) the heading of an outlet set shows.
Real outlet_elevation(const Model& model, const WithdrawalOutlet& outlet) {
  const auto& st = model.structures;
  const Int j = outlet.number;
  switch (outlet.kind) {
    case OutletKind::structure:
      // Structures are numbered within their branch, so the branch is needed as second index; the
      // other kinds are found by their number alone.
      return st.STRUCTURE_ELEVATION(j, outlet.branch);
    case OutletKind::withdrawal:
      return st.WITHDRAWAL_ELEVATION(j);
    case OutletKind::spillway:
      return st.SPILLWAY_CREST_ELEVATION(j);
    case OutletKind::pump:
      return st.PUMP_ELEVATION(j);
    case OutletKind::pipe:
      return st.PIPE_UPSTREAM_INVERT(j);
    case OutletKind::gate:
      return st.GATE_CREST_ELEVATION(j);
  }
  return 0.0;
}

// Line 3 of a concentration file: "JDAY" and the active constituents' names,
// each followed by a comma, 100 fields a line.
std::vector<io::Item> constituent_name_items(const Model& model) {
  const auto& names = model.namesc.CONSTITUENT_CONTROL_NAME;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  std::vector<io::Item> items = {"JDAY"};
  for (Int i = 1; i <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) items.emplace_back(names(active(i)));
  return items;
}

// The same for the derived constituents switched on in water body jw (none
// for a segment in no water body).
std::vector<io::Item> derived_name_items(const Model& model, Int jw) {
  const auto& labels = model.namesc.DERIVED_CONSTITUENT_LABELS;
  const auto& list = model.namesc.DERIVED_OUTPUT_LIST;
  std::vector<io::Item> items = {"JDAY"};
  // Water body 0 means the segment lies in none, so there is no column of the derived lists to
  // read and the column line holds just "JDAY".
  if (jw == 0) return items;
  for (Int i = 1; i <= model.main.DERIVED_OUTPUT_COUNT(jw); ++i) items.emplace_back(labels(list(i, jw)));
  return items;
}

// Step A: the four files of listed segment n on the units of row n.
void open_combined_set(Model& model, Int n) {
  const auto& units = model.main.WITHDRAWAL_OUTPUT_UNITS;
  const Int s = model.main.WITHDRAWAL_OUTPUT_SEGMENTS(n);
  // Sets the global JW, not a local, and the value outlasts this call: after the last listed
  // segment it is what open_withdrawal_files saves and puts back.
  model.global.JW = water_body_of_segment(model, s, false);
  for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
    if (!withdrawal_file_written(model, role)) continue;
    write_lines(open_output_file(model, units(n, role), withdrawal_segment_file_name(s, role)),
                combined_file_heading(model, n, role));
  }
}

// Step B, one outlet: its files on fresh units, each with its heading.
void open_outlet_set(Model& model, const WithdrawalOutlet& outlet) {
  for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
    if (!withdrawal_file_written(model, role)) continue;
    // Taken after the role check, so a role that is not written uses up no unit number and leaves
    // its entry in OUTLET_OUTPUT_UNITS untouched.
    const Int unit = take_outlet_file_unit(model, outlet, role);
    write_lines(open_output_file(model, unit, withdrawal_outlet_file_name(outlet, role)),
                outlet_file_heading(model, outlet, role));
  }
}

}  // namespace

bool withdrawal_file_written(const Model& model, Int role) {
  switch (role) {
    case WITHDRAWAL_FLOW_FILE:
    case WITHDRAWAL_TEMPERATURE_FILE:
      return true;
    case WITHDRAWAL_CONCENTRATION_FILE:
      return model.global.CONSTITUENTS_ON;
    case WITHDRAWAL_DERIVED_FILE:
      return model.logicc.DERIVED_CONSTITUENTS_ON;
    default:
      return false;
  }
}

std::string withdrawal_segment_file_name(Int segment, Int role) {
  return std::string(ROLE_PREFIX[role - 1]) + name_number(segment) + ".opt";
}

// The segment is part of the name because a structure number alone is not unique: structure 1 can
// occur in several branches.
std::string withdrawal_outlet_file_name(const WithdrawalOutlet& outlet, Int role) {
  return std::string(ROLE_PREFIX[role - 1]) + std::string(kind_words(outlet.kind).file_word) +
         name_number(outlet.number) + "_seg" + name_number(outlet.segment) + ".opt";
}

std::string outlet_heading(const Model& model, const WithdrawalOutlet& outlet) {
  constexpr std::size_t title_width = 60;
  constexpr std::size_t heading_width = 100;
  static const io::Format whole_metres("(F10.0)");
  std::string title = std::string(kind_words(outlet.kind).label) + name_number(outlet.segment);
  // Fixes the column where the elevation text starts: a short title is filled with blanks and one
  // longer than 60 characters is cut.
  title.resize(title_width, ' ');
  // The F10.0 field's last character, its point, falls beyond the 100th.
  std::string joined =
      title + " ELEV OF WITHDRAWAL CENTERLINE:" + whole_metres.record({outlet_elevation(model, outlet)});
  // The parts are 60 + 31 + 10 = 101 characters long, so the cut removes exactly one. An elevation
  // of 215.4 is formatted as "      215." and the line ends in "215".
  joined.resize(heading_width);
  return joined;
}

std::vector<std::string> combined_file_heading(const Model& model, Int n, Int role) {
  const Int s = model.main.WITHDRAWAL_OUTPUT_SEGMENTS(n);
  static const io::Format three_lines("(A,I0,/,A,/,A)");
  static const io::Format name_lines("(A,I0,/,/,1(100(A,',')))");
  switch (role) {
    case WITHDRAWAL_FLOW_FILE:
      return three_lines.records({"$Flow file for segment ", s,
                                  "To the right of the sum of flows are individual flows starting with QWD then QSTR",
                                  "JDAY,QWD(m3s-1),"});
    case WITHDRAWAL_TEMPERATURE_FILE:
      return three_lines.records(
          {"$Temperature file for segment ", s,
           "To the right of the sum of temperatures are individual temperatures starting with QWD then QSTR",
           "JDAY,T(C),"});
    case WITHDRAWAL_CONCENTRATION_FILE: {
      std::vector<io::Item> items = {"$Concentration file for segment ", s};
      for (const auto& item : constituent_name_items(model)) items.push_back(item);
      return name_lines.records(items);
    }
    default: {
      std::vector<io::Item> items = {"Derived constituent file for segment ", s};
      for (const auto& item : derived_name_items(model, water_body_of_segment(model, s, false))) items.push_back(item);
      return name_lines.records(items);
    }
  }
}

std::vector<std::string> outlet_file_heading(const Model& model, const WithdrawalOutlet& outlet, Int role) {
  const std::string heading = outlet_heading(model, outlet);
  static const io::Format three_lines("(A,/,/,A)");
  static const io::Format name_lines("(A,/,/,1(100(A,',')))");
  switch (role) {
    case WITHDRAWAL_FLOW_FILE:
      return three_lines.records({heading, "JDAY,QWD(m3s-1)"});
    case WITHDRAWAL_TEMPERATURE_FILE:
      return three_lines.records({heading, "JDAY,T(C)"});
    case WITHDRAWAL_CONCENTRATION_FILE: {
      std::vector<io::Item> items = {heading};
      for (const auto& item : constituent_name_items(model)) items.push_back(item);
      return name_lines.records(items);
    }
    default: {
      std::vector<io::Item> items = {heading};
      for (const auto& item : derived_name_items(model, water_body_of_segment(model, outlet.segment, false)))
        items.push_back(item);
      return name_lines.records(items);
    }
  }
}

Int take_outlet_file_unit(Model& model, const WithdrawalOutlet& outlet, Int role) {
  // The post-increment hands out the old value: with NEXT_FILE_UNIT at 700 this file gets 700 and
  // the next one 701.
  const Int unit = model.global.NEXT_FILE_UNIT++;
  model.main.OUTLET_OUTPUT_UNITS(outlet.set, role) = unit;
  return unit;
}

void open_withdrawal_files(Model& model) {
  const auto& main = model.main;
  for (Int n = 1; n <= main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++n) open_combined_set(model, n);
  // Saved between the two steps, after the combined sets have set JW and before the outlet walk,
  // so that whatever the walk leaves there is replaced below. With no listed segments this is the
  // value JW had on entry.
  const Int jw = model.global.JW;
  for_each_withdrawal_outlet(model, [&](const WithdrawalOutlet& outlet) { open_outlet_set(model, outlet); });
  model.global.JW = jw;
}

}  // namespace q5
