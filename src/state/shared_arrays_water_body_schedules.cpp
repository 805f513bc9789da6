// Creation of the shared arrays of per-water-body output schedules, file units and
// names, meteorology and balances.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

// Sizes the data that each water body keeps for its output schedules, files, weather and nutrient
// balances, across six parts of the model. The water body is the first index throughout, and the
// only index except in the table of output units. The output kinds appear as parallel sets of
// arrays: a selection word, a date count, a next output day and a date index. A new kind of output
// therefore needs an array in each set. The water-body count must be final before the call.
void create_water_body_schedule_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& logicc = model.logicc;
  auto& main = model.main;
  auto& namesc = model.namesc;
  auto& geomc = model.geomc;
  auto& surfhe = model.surfhe;
  auto& kinetic = model.kinetic;

  logicc.SNAPSHOT_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  logicc.SCREEN_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  logicc.PROFILE_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  logicc.SPREADSHEET_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  logicc.VECTOR_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  logicc.CONTOUR_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  // Contour output has this second word besides its ordinary selection word, so the words
  // outnumber the date counts below by one.
  logicc.CONTOUR_TECPLOT_WORD.create(g.WATER_BODY_COUNT);
  logicc.FLUX_OUTPUT_WORD.create(g.WATER_BODY_COUNT);
  // Seven date counts, one for each output kind, so that every kind can follow its own schedule in
  // each water body.
  logicc.SNAPSHOT_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.SCREEN_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.PROFILE_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.SPREADSHEET_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.VECTOR_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.CONTOUR_DATE_COUNT.create(g.WATER_BODY_COUNT);
  logicc.FLUX_DATE_COUNT.create(g.WATER_BODY_COUNT);
  // Only snapshot, profile and spreadsheet output have a segment count here; the other kinds have
  // none to loop over.
  logicc.SNAPSHOT_SEGMENT_COUNT.create(g.WATER_BODY_COUNT);
  logicc.PROFILE_SEGMENT_COUNT.create(g.WATER_BODY_COUNT);
  logicc.SPREADSHEET_SEGMENT_COUNT.create(g.WATER_BODY_COUNT);
  // The next output day is stored per water body and kind, so one water body's schedule can
  // advance without moving another's.
  main.NEXT_SNAPSHOT_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_SCREEN_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_PROFILE_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_SPREADSHEET_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_VECTOR_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_CONTOUR_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  main.NEXT_FLUX_OUTPUT_DAY.create(g.WATER_BODY_COUNT);
  // The date index is the position in a kind's schedule and belongs with the next output day
  // above; the two should move together.
  main.SNAPSHOT_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.SCREEN_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.PROFILE_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.SPREADSHEET_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.VECTOR_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.CONTOUR_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.FLUX_OUTPUT_DATE_INDEX.create(g.WATER_BODY_COUNT);
  main.PROFILE_OUTPUT_COUNT.create(g.WATER_BODY_COUNT);
  main.CONTOUR_TECPLOT_OUTPUT_COUNT.create(g.WATER_BODY_COUNT);
  main.FLUX_ACCUMULATION_TIME.create(g.WATER_BODY_COUNT);
  main.KINETIC_FLUX_ACTIVE_COUNT.create(g.WATER_BODY_COUNT);
  main.DERIVED_OUTPUT_COUNT.create(g.WATER_BODY_COUNT);
  // The only table here with a second extent, and that extent is a named constant instead of a
  // count from GLOBAL. It gives one unit per output kind: with 3 water bodies there are 3 rows of
  // WATER_BODY_OUTPUT_KIND_COUNT units.
  main.WATER_BODY_OUTPUT_UNITS.create(g.WATER_BODY_COUNT, WATER_BODY_OUTPUT_KIND_COUNT);
  // These units have arrays of their own and are not columns of the table above.
  main.BATHYMETRY_FILE_UNIT.create(g.WATER_BODY_COUNT);
  main.VERTICAL_PROFILE_UNIT.create(g.WATER_BODY_COUNT);
  main.LONGITUDINAL_PROFILE_UNIT.create(g.WATER_BODY_COUNT);
  // The first five names are for bathymetry, meteorology, light extinction and the two profiles;
  // the six after them are for output. Screen output has no file name among them.
  namesc.BATHYMETRY_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.METEOROLOGY_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.LIGHT_EXTINCTION_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.VERTICAL_PROFILE_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.LONGITUDINAL_PROFILE_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.SNAPSHOT_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.PROFILE_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.VECTOR_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.CONTOUR_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.SPREADSHEET_FILE_NAME.create(g.WATER_BODY_COUNT);
  namesc.FLUX_FILE_NAME.create(g.WATER_BODY_COUNT);
  geomc.WATER_BODY_SURFACE_LAYER.create(g.WATER_BODY_COUNT);
  geomc.WATER_BODY_MAX_BOTTOM_LAYER.create(g.WATER_BODY_COUNT);
  geomc.IZMIN.create(g.WATER_BODY_COUNT);
  geomc.WATER_BODY_MAX_DEVIATION.create(g.WATER_BODY_COUNT);
  geomc.ELKT.create(g.WATER_BODY_COUNT);
  main.SNAPSHOT_MAX_BOTTOM_LAYER.create(g.WATER_BODY_COUNT);
  main.SNAPSHOT_FIRST_ACTIVE_POSITION.create(g.WATER_BODY_COUNT);
  main.SNAPSHOT_INACTIVE_COUNT.create(g.WATER_BODY_COUNT);
  // Weather values have one entry per water body, so every segment of a water body reads the same
  // entry.
  surfhe.TAIR.create(g.WATER_BODY_COUNT);
  surfhe.TDEW.create(g.WATER_BODY_COUNT);
  surfhe.WIND_SPEED.create(g.WATER_BODY_COUNT);
  surfhe.PHI.create(g.WATER_BODY_COUNT);
  surfhe.CLOUD.create(g.WATER_BODY_COUNT);
  surfhe.SRON.create(g.WATER_BODY_COUNT);
  surfhe.LWRad.create(g.WATER_BODY_COUNT);
  surfhe.SOLAR_ALTITUDE.create(g.WATER_BODY_COUNT);
  surfhe.SOLAR_HOUR_ANGLE.create(g.WATER_BODY_COUNT);
  surfhe.SOLAR_DECLINATION.create(g.WATER_BODY_COUNT);
  main.VOLUME_ERROR_PERCENT.create(g.WATER_BODY_COUNT);
  main.ESR.create(g.WATER_BODY_COUNT);
  main.ETR.create(g.WATER_BODY_COUNT);
  kinetic.SED_SOD_P_RELEASE.create(g.WATER_BODY_COUNT);
  kinetic.SED_SOD_N_RELEASE.create(g.WATER_BODY_COUNT);
  // Phosphorus and nitrogen totals are kept in two matching sets of six, one array per path of
  // water. Keeping the paths apart lets a balance be formed from them without losing the single
  // terms.
  kinetic.OutflowTP.create(g.WATER_BODY_COUNT);
  kinetic.TributaryTP.create(g.WATER_BODY_COUNT);
  kinetic.DistributedTributaryTP.create(g.WATER_BODY_COUNT);
  kinetic.WithdrawalTP.create(g.WATER_BODY_COUNT);
  kinetic.PrecipitationTP.create(g.WATER_BODY_COUNT);
  kinetic.InflowTP.create(g.WATER_BODY_COUNT);
  // The nitrogen set repeats the six paths of the phosphorus set; a path added to one needs its
  // partner in the other.
  kinetic.OutflowTN.create(g.WATER_BODY_COUNT);
  kinetic.TributaryTN.create(g.WATER_BODY_COUNT);
  kinetic.DistributedTributaryTN.create(g.WATER_BODY_COUNT);
  kinetic.WithdrawalTN.create(g.WATER_BODY_COUNT);
  kinetic.PrecipitationTN.create(g.WATER_BODY_COUNT);
  kinetic.InflowTN.create(g.WATER_BODY_COUNT);
}

}  // namespace q5
