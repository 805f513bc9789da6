#include "kinetics/constituent_transport.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/layer_column.hpp"
#include "core/tridiag.hpp"
#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "transport/horizontal_transport.hpp"
#include "transport/vertical_transport.hpp"

namespace q5 {

namespace {

// Below this a new concentration is reported once per constituent and run (g/m3).
constexpr Real NEGATIVE_CONCENTRATION_LIMIT = -1e-9;

// The (layer, segment) plane of constituent c of a concentration field: a
// view on the field's own elements, so pointing the flux operations at it
// copies nothing.
class ConstituentPlane : public Span<Real, 2> {
 public:
  ConstituentPlane(const Span<Real, 3>& field, int c) : Span<Real, 2>(field.name()) {
    set_shape(&field(1, 1, c), {field.extent(1), field.extent(2)});
  }
};

// 3. Explicit right-hand side of the active cells of column i, two layers at
// a time.
void explicit_column(Model& model, int i, int c, Real theta) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kin = model.kinetic;
  const auto& horizontal = model.trans.HORIZONTAL_TRANSPORT_FLUX;
  const auto& vertical = model.trans.VERTICAL_TRANSPORT_FLUX;
  auto& rhs = model.tridiag_v.VERTICAL_SYSTEM_RHS;
  const Real dlt = g.DLT;
  const Real explicit_share = explicit_vertical_share(model, theta);
  const LayerColumn<const Real, 3> C(kin.CONCENTRATION, i, c), S(kin.CONSTITUENT_SOURCE_SINK, i, c),
      R(kin.KINETIC_SOURCE_SINK, i, c);
  const LayerColumn<const Real, 2> A(geomc.LAYER_AREA, i), A_new(geomc.LAYER_AREA_NEW, i), b(geomc.LAYER_BOTTOM_WIDTH, i);
  const LayerColumn<const Real, 2> BHR1(geomc.BHR1, i), BHR1_up(geomc.BHR1, i - 1);
  const LayerColumn<const Real, 2> along(horizontal, i), along_up(horizontal, i - 1), across(vertical, i);
  const LayerColumn<Real, 2> D(rhs, i);
  const Real dlx = geomc.DLX(i);
  const int kb = geomc.KB(i);
  by_layer_pairs(g.KT, kb, [&](const auto& at, const auto& put) {
    auto a = at(C) * at(A) / dlt;
    a = a + (at(along) * at(BHR1) - at(along_up) * at(BHR1_up)) / dlx;
    a = a + explicit_share * (at(across) * at(b) - at(across, -1) * at(b, -1));
    a = a + at(S) / dlx;
    put(D, a * dlt / at(A_new) + dlt * at(R));
  });
}

std::string constituent_label(const Model& model, int c) {
  const auto& names = model.namesc.CONSTITUENT_SHORT_NAMES;
  if (c <= names.extent(1) && !names(c).blank()) return std::string(names(c).trimmed());
  return "number " + std::to_string(c);
}

// A non-finite new concentration in column i: the error line, and the column
// back at the concentrations of the start of the step.
bool refuse_non_finite_column(Model& model, int i, int c) {
  const auto& g = model.global;
  const auto& kin = model.kinetic;
  const int kb = model.geomc.KB(i);
  int bad = 0;
  for (int k = g.KT; k <= kb && bad == 0; ++k) {
    if (!std::isfinite(kin.CONCENTRATION_NEW(k, i, c))) bad = k;
  }
  if (bad == 0) return false;
  // The cell whose own source is not finite, when there is one; else the first bad cell.
  int source_layer = bad;
  for (int k = g.KT; k <= kb; ++k) {
    if (!std::isfinite(kin.KINETIC_SOURCE_SINK(k, i, c)) || !std::isfinite(kin.CONSTITUENT_SOURCE_SINK(k, i, c))) {
      source_layer = k;
      break;
    }
  }
  const int k = source_layer;
  write_error(model, io::free_form_line({"Non-finite concentration of constituent", constituent_label(model, c),
                                         "in layer", k, "of segment", i, "of water body", g.JW, "on day", g.JDAY,
                                         "kinetic source", kin.KINETIC_SOURCE_SINK(k, i, c), "external source",
                                         kin.CONSTITUENT_SOURCE_SINK(k, i, c)}));
  model.global.END_MESSAGE = "Runtime error - see q5.err";
  for (int kk = g.KT; kk <= kb; ++kk) model.kinetic.CONCENTRATION_NEW(kk, i, c) = kin.CONCENTRATION(kk, i, c);
  return true;
}

// The first new concentration of the run below -1e-9 of each constituent, as
// a warning. The value stays: the mass balance keeps it, and the kinetics read
// the clipped copy.
void warn_first_negative(Model& model, int i, int c) {
  auto& reported = model.kinetics_work.NEGATIVE_CONCENTRATION_REPORTED;
  if (reported(c)) return;
  const auto& g = model.global;
  const auto& C_new = model.kinetic.CONCENTRATION_NEW;
  for (int k = g.KT; k <= model.geomc.KB(i); ++k) {
    if (C_new(k, i, c) >= NEGATIVE_CONCENTRATION_LIMIT) continue;
    write_warning(model, io::free_form_line({"Negative concentration", C_new(k, i, c), "of constituent",
                                             constituent_label(model, c), "in layer", k, "of segment", i,
                                             "of water body", g.JW, "on day", g.JDAY}));
    reported(c) = true;
    return;
  }
}

}  // namespace

bool TRANSPORT_CONSTITUENT(Model& model) {
  auto& g = model.global;
  const int c = g.CONSTITUENT_INDEX;
  const int iu = g.UPSTREAM_SEGMENT;
  const int id = g.DOWNSTREAM_SEGMENT;
  const Real theta = model.trans.VERTICAL_IMPLICIT_WEIGHT(g.JW);
  model.transport_work.TRANSPORTED_FIELD = ConstituentPlane(model.kinetic.CONCENTRATION, c);  // 1
  HORIZONTAL_ADVECTIVE_DIFFUSIVE_FLUXES(model);                                               // 2
  auto& sys = model.tridiag_v;
  const auto& w = model.transport_work;  // the columns' factors of the temperature step
  const ConstituentPlane C_new(model.kinetic.CONCENTRATION_NEW, c);
  const auto& KB = model.geomc.KB;
  // 2 and 3 of one column: its vertical fluxes and its explicit part, formed
  // just before its solve reads them. A column's fluxes read only its own
  // cells, so column by column they are those of the whole branch.
  const auto explicit_part = [&](int i) {
    vertical_advective_fluxes_of_segment(model, i, theta);
    explicit_column(model, i, c, theta);
  };
  const auto system = [&](int i) {
    return SubstitutionColumn{column(w.VERTICAL_SYSTEM_PIVOT, i), column(w.VERTICAL_SYSTEM_ROW_FACTOR, i),
                              column(sys.VERTICAL_SYSTEM_UPPER, i), column(sys.VERTICAL_SYSTEM_RHS, i),
                              column(C_new, i), KB(i)};
  };
  bool finite = true;
  const auto check = [&](int i) {
    // One pass finds both a value below the limit and one not finite (every
    // comparison with NaN is false).
    bool unusual = false;
    for (int k = g.KT; k <= KB(i); ++k) unusual |= !(C_new(k, i) >= NEGATIVE_CONCENTRATION_LIMIT);
    if (!unusual) return;
    if (finite && refuse_non_finite_column(model, i, c)) finite = false;
    warn_first_negative(model, i, c);
  };
  // 4, a dry segment has no column. The columns are solved four at a time, so
  // that the divisions of their back substitutions overlap, and checked in
  // segment order.
  for_column_groups(
      iu, id, [&](int i) { return KB(i) >= g.KT; },
      [&](const std::array<int, COLUMN_GROUP>& group) {
        for (const int i : group) explicit_part(i);
        TRIDIAG_SUBSTITUTE_GROUP(of_each(group, system), g.KT);
        for (const int i : group) check(i);
      },
      [&](int i) {
        explicit_part(i);
        const SubstitutionColumn one = system(i);
        TRIDIAG_SUBSTITUTE(one.pivot, one.factor, one.C, one.D, g.KT, one.last, one.X, sys.TRIDIAG_REDUCED_RHS);
        check(i);
      });
  // Where the segment walk of the fluxes over the branch leaves it.
  g.SEGMENT_INDEX = std::max(iu, id + 1);
  return finite;
}

}  // namespace q5
