#include "output/tecplot_contour_file.hpp"

#include <algorithm>
#include <vector>

#include "io/format.hpp"
#include "io/free_form.hpp"

namespace q5 {

namespace {

// The value of every quantity of a dry point.
constexpr Real DRY_MARKER = -99.0;

bool habitat_column(const Model& model) { return model.global.FISH_HABITAT_SWITCH == Word("      ON"); }

io::TextFile& contour_file(Model& model, Int jw) { return model.units.text(model.main.CONTOUR_OUTPUT_UNIT(jw)); }

// The points of one zone, each written on its own.
class PointWriter {
 public:
  PointWriter(Model& model, io::TextFile& file) : model_(model), file_(file) {}

  // A wet point at elevation `elevation` carrying the state of cell (k, i).
  void wet(Real distance, Real elevation, Int k, Int i) {
    const auto& main = model_.main;
    const auto& kinetic = model_.kinetic;
    start(distance, elevation);
    items_.emplace_back(main.U(k, i));
    items_.emplace_back(-main.VERTICAL_VELOCITY(k, i));
    items_.emplace_back(model_.trans.T1(k, i));
    items_.emplace_back(main.WATER_DENSITY(k, i));
    if (habitat_column(model_)) items_.emplace_back(model_.bioenergetics.HABITAT(k, i));
    for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
      items_.emplace_back(kinetic.CONCENTRATION_NONNEGATIVE(k, i, kinetic.ACTIVE_CONSTITUENT_LIST(n)));
    }
    finish();
  }

  void dry(Real distance, Real elevation) {
    start(distance, elevation);
    const Int values = 4 + (habitat_column(model_) ? 1 : 0) + model_.kinetic.ACTIVE_CONSTITUENT_COUNT;
    for (Int n = 1; n <= values; ++n) items_.emplace_back(DRY_MARKER);
    finish();
  }

 private:
  void start(Real distance, Real elevation) {
    items_.clear();
    items_.emplace_back(distance);
    items_.emplace_back(elevation);
  }
  void finish() {
    static const io::Format point("(100(E13.6,1X))");
    point.write(file_, items_);
  }

  Model& model_;
  io::TextFile& file_;
  std::vector<io::Item> items_;
};

// The column of segment i: the surface point, the layer points KT .. KMX - 1
// and the bottom point after layer KB(i). A column is wet down to KB(i) when
// i is a computational segment (wet), dry throughout at the boundary segment.
void write_column(Model& model, PointWriter& points, Int kt, Int i, bool wet_segment) {
  const auto& geomc = model.geomc;
  const auto& ELWS = geomc.ELWS;
  const auto& CENTRE = geomc.DEPTH_TO_LAYER_CENTRE;
  const auto& BOTTOM = geomc.DEPTH_TO_LAYER_BOTTOM;
  const Real x = geomc.SEGMENT_DISTANCE(i);
  const Int kb = geomc.KB(i);
  const Int kmx = model.global.LAYER_COUNT;
  // Each column holds the zone's LAYER_COUNT - KT + 2 points: a bottom layer
  // outside KT .. LAYER_COUNT - 1 puts its bottom point after the nearest
  // layer of the loop, so that the zone keeps its shape.
  const Int bottom_point_layer = std::clamp(kb, kt, kmx - 1);
  if (wet_segment) {
    points.wet(x, ELWS(i), kt, i);
  } else {
    points.dry(x, ELWS(i));
  }
  for (Int k = kt; k <= kmx - 1; ++k) {
    const bool wet = wet_segment && k <= kb;
    if (wet) {
      points.wet(x, ELWS(i) - CENTRE(k, i), k, i);
    } else {
      points.dry(x, ELWS(i - 1) - CENTRE(k, i - 1));
    }
    if (k != bottom_point_layer) continue;
    if (wet) {
      points.wet(x, ELWS(i) - BOTTOM(k, i), k, i);
    } else {
      points.dry(x, ELWS(i - 1) - BOTTOM(k, i - 1));
    }
  }
}

}  // namespace

void write_tecplot_contour_heading(Model& model, Int jw) {
  const auto& kinetic = model.kinetic;
  io::TextFile& file = contour_file(model, jw);
  io::write_free_form(file, {"TITLE=\"ORVANTA\""});
  std::vector<io::Item> names;
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    names.emplace_back(model.namesc.CONSTITUENT_CONTROL_NAME(kinetic.ACTIVE_CONSTITUENT_LIST(n)));
  }
  static const io::Format with_habitat(
      "('VARIABLES=\"Distance, m\",\"Elevation, m\",\"U\",\"W\",\"T\",\"RHO\", \"HABITAT\" ',1000(',\"',A8,'\"'))");
  static const io::Format without_habitat(
      "('VARIABLES=\"Distance, m\",\"Elevation, m\",\"U\",\"W\",\"T\",\"RHO\" ',1000(',\"',A8,'\"'))");
  (habitat_column(model) ? with_habitat : without_habitat).write(file, names);
}

void write_tecplot_contour_zone(Model& model, Int jw) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& gdayc = model.gdayc;
  io::TextFile& file = contour_file(model, jw);
  const Int zone = ++model.main.CONTOUR_TECPLOT_OUTPUT_COUNT(jw);
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const Int first = geomc.WATER_BODY_FIRST_BRANCH(jw);
  const Int last = geomc.WATER_BODY_LAST_BRANCH(jw);
  Int columns = 0;
  for (Int jb = first; jb <= last; ++jb) columns += geomc.DS(jb) - geomc.CUS(jb) + 2;
  static const io::Format zone_line("('ZONE T=\"',F9.3,'\"',' I=',I3,' J=',I3,' F=POINT')");
  zone_line.write(file, {g.JDAY, g.LAYER_COUNT - kt + 2, columns});

  PointWriter points(model, file);
  for (Int jb = first; jb <= last; ++jb) {
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb) + 1; ++i) write_column(model, points, kt, i, i <= geomc.DS(jb));
  }
  static const io::Format date_text(
      "('TEXT X=0.75, y=0.85, H=2.8,ZN=',I4,',',' C=BLACK,','T= \"',I2,'/',I2,'/',I4,'\"')");
  static const io::Format day_text("('TEXT X=0.75, y=0.90, H=2.8,ZN=',I4,',',' C=BLACK,','T= \"Julian Day ',F9.3,'\"')");
  date_text.write(file, {zone, gdayc.MONTH_NUMBER, gdayc.DAY_OF_MONTH, gdayc.CALENDAR_YEAR});
  day_text.write(file, {zone, g.JDAY});
}

}  // namespace q5
