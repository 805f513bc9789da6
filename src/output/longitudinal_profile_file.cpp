/*
 * Writes a comma-separated profile of the surface layer for the current day: one heading, then one
 * row per segment CUS..DS of every branch, with level, flow, temperature and constituents. Heading
 * and rows take their columns from the same lists in the same order, so a column added to one must
 * be added to the other.
 */
#include "output/longitudinal_profile_file.hpp"

#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

void write_longitudinal_profile_file(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  const auto& names = model.namesc;
  const auto& ELWS = geomc.ELWS;
  const auto& QC = model.main.QC;
  const auto& T2 = model.main.T2;
  const auto& C = kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& D = kinetic.DERIVED_CONSTITUENT_VALUES;
  const bool with_quality = g.CONSTITUENTS_ON;
  // With water quality off both counts are 0, the constituent loops do nothing and four columns
  // remain.
  const Int derived_count = with_quality ? model.main.DERIVED_OUTPUT_COUNT(1) : 0;
  const Int active_count = with_quality ? kinetic.ACTIVE_CONSTITUENT_COUNT : 0;

  // The unit is free again when the writer returns, so it is not handed out.
  const Int unit = g.NEXT_FILE_UNIT;
  // The fraction of the day is cut off: JDAY 123.75 gives 123, so calls within one day build the
  // same file name.
  const auto whole_day = static_cast<Int>(std::trunc(g.JDAY));
  io::TextFile& file = open_output_file(model, unit, "ProfLongJD" + name_number(whole_day) + ".opt");

  std::vector<io::Item> items = {"Seg#", "ElevWaterSurf(m)", "Q(m3/s)", "Temp(oC)"};
  for (Int i = 1; i <= active_count; ++i) items.emplace_back(names.CONSTITUENT_CONTROL_NAME(kinetic.ACTIVE_CONSTITUENT_LIST(i)));
  for (Int i = 1; i <= derived_count; ++i) items.emplace_back(names.DERIVED_CONSTITUENT_LABELS(names.DERIVED_OUTPUT_LIST(i, 1)));
  static const io::Format heading("(1000(A,','))");
  heading.write(file, items);

  static const io::Format row("(I5,',',100(F12.3,','))");
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        items = {i, ELWS(i), QC(i), T2(kt, i)};
        for (Int n = 1; n <= active_count; ++n) {
          const Int jc = kinetic.ACTIVE_CONSTITUENT_LIST(n);
          items.emplace_back(C(kt, i, jc) * names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc));
        }
        for (Int n = 1; n <= derived_count; ++n) {
          // Water body 1's list serves every jw, because the single heading was built from it.
          const Int jd = names.DERIVED_OUTPUT_LIST(n, 1);
          items.emplace_back(D(kt, i, jd) * names.DERIVED_OUTPUT_MULTIPLIERS(jd));
        }
        row.write(file, items);
      }
    }
  }
  model.units.close(unit);
}

}  // namespace q5
