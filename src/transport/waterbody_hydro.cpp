#include "transport/waterbody_hydro.hpp"

#include <cmath>

#include "state/model.hpp"
#include "transport/waterbody_walk.hpp"

namespace q5 {

namespace {

// Ghost values: cells (p, c) take T1, T2 and the active constituents of the
// source layers at their elevations. A cell spanning several source layers
// takes their mean weighted by piece height x width of the source segment
// (its surface layer, as the first piece of the first cell, by its whole
// area); with no positive weight, the values of the layer the walk stands in.
struct GhostValues {
  Model& model;
  int s;  // source segment
  int c;  // boundary column written
  Real weights = 0.0, t1 = 0.0, t2 = 0.0;
  int last_layer = 0;
  bool first_piece = true;
  int last_written = 0;  // the deepest cell written, 0 before the first

  void piece(int, const LinkPiece& piece) {
    const auto& kin = model.kinetic;
    const Real weight = piece.whole_surface ? model.geomc.LAYER_AREA(piece.layer, s)
                                            : piece.height * model.geomc.LAYER_WIDTH(piece.layer, s);
    auto& sums = model.waterbody_work.LINK_CONSTITUENT_SUMS;
    if (first_piece) {
      for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) sums(kin.ACTIVE_CONSTITUENT_LIST(j)) = 0.0;
      first_piece = false;
    }
    weights += weight;
    t1 += weight * model.trans.T1(piece.layer, s);
    t2 += weight * model.main.T2(piece.layer, s);
    for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(j);
      sums(jc) += weight * kin.CONCENTRATION(piece.layer, s, jc);
    }
    last_layer = piece.layer;
  }

  void layer(int p, LinkCase kind, int standing) {
    auto& kin = model.kinetic;
    auto& T1 = model.trans.T1;
    auto& T2 = model.main.T2;
    auto& C = kin.CONCENTRATION;
    const auto& sums = model.waterbody_work.LINK_CONSTITUENT_SUMS;
    const bool mean = kind == LinkCase::multi && weights > 0.0;
    const int q = kind == LinkCase::single ? last_layer : standing;
    T1(p, c) = mean ? t1 / weights : T1(q, s);
    T2(p, c) = mean ? t2 / weights : T2(q, s);
    for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(j);
      C(p, c, jc) = mean ? sums(jc) / weights : C(q, s, jc);
      kin.CONCENTRATION_NEW(p, c, jc) = kin.CONCENTRATION_NONNEGATIVE(p, c, jc) = C(p, c, jc);
    }
    weights = t1 = t2 = 0.0;
    first_piece = true;
    last_written = p;
  }

  // Cells of a boundary column deeper than the source column: the flow links
  // hand the water of these layers to the source's bottom layer (and take it
  // from there), so they carry that water's values. Left as they were, they
  // would move water at a temperature and concentration it never had, and
  // heat and mass would be made or lost across the link.
  void extend_below(int bottom) {
    if (last_written == 0) return;
    auto& kin = model.kinetic;
    const int w = last_written;
    for (int p = w + 1; p <= bottom; ++p) {
      model.trans.T1(p, c) = model.trans.T1(w, c);
      model.main.T2(p, c) = model.main.T2(w, c);
      for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(j);
        kin.CONCENTRATION(p, c, jc) = kin.CONCENTRATION_NEW(p, c, jc) = kin.CONCENTRATION_NONNEGATIVE(p, c, jc) =
            kin.CONCENTRATION(w, c, jc);
      }
    }
  }
};

// Junction momentum: the flow of the joining branch's end layers shared over
// the layers of segment I, each receiving an along-channel term from the
// velocity-area products of its pieces and a cross-channel term.
struct JunctionMomentum {
  Model& model;
  const LinkColumn& source;
  const Span<Real, 2>& layer_volume;
  int jjb, jwh, e, i;
  Real c, n;  // cos and sin of the junction angle
  Real total = 0.0, momentum = 0.0;
  Real single_velocity_area = 0.0;  // V(q) of the last piece, unweighted
  bool no_thickness = false;

  Real thickness(int k) const {
    return k == source.top ? model.geomc.H2(k, source.segment) : model.geomc.LAYER_HEIGHT(k, jwh);
  }
  Real velocity_area(int k) const {
    const auto& geomc = model.geomc;
    const Real area = k == source.top ? geomc.BHR2(k, e) : geomc.FACE_AREA_FULL(k, e);
    return model.main.U(k, e) * area;
  }
  void piece(int, const LinkPiece& piece) {
    const int k = piece.layer;
    if (piece.last && model.geomc.LAYER_HEIGHT(k, jwh) == 0.0) {
      no_thickness = true;
      return;
    }
    if (thickness(k) == 0.0) return;
    const Real f = piece.height / thickness(k);
    total += layer_volume(k, jjb) / model.global.DLT * f;
    momentum += velocity_area(k) * f;
    single_velocity_area = velocity_area(k);
  }
  // A receiving layer inside one source layer carries that layer's velocity
  // with its share of the flow: |V Q f|, the fraction once.
  void layer(int p, LinkCase kind, int) {
    const auto& geomc = model.geomc;
    if (!no_thickness) {
      const Real area = p == model.global.KT ? geomc.BHR2(p, i) : geomc.FACE_AREA_FULL(p, i);
      const Real carried = kind == LinkCase::single ? single_velocity_area : momentum;
      model.main.BRANCH_INFLOW_MOMENTUM(p, i) += std::fabs(carried / area * c * total) / geomc.DLX(i);
      model.main.LATERAL_INFLOW_MOMENTUM(p, i) += std::fabs(total * n);
    }
    total = momentum = 0.0;
    no_thickness = false;
  }
};

// The source column of a ghost link: the head segment s of branch jbh in
// water body jwh at the face that looks at the branch end.
void ghost_values_from(Model& model, int s, LinkFace source_face, int end, LinkFace end_face, int column) {
  auto& g = model.global;
  auto& w = model.waterbody_work;
  const auto& geomc = model.geomc;
  g.SEARCH_INDEX = branch_holding_segment(model, s);
  assert(g.SEARCH_INDEX <= g.BRANCH_COUNT);
  const int kts = geomc.WATER_BODY_SURFACE_LAYER(water_body_holding_branch(model, g.SEARCH_INDEX));
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, s, g.SEARCH_INDEX, kts, geomc.KB(s), source_face);
  const LinkColumn receiving =
      link_column(model, w.LINK_ELEVATIONS_B, end, g.BRANCH_INDEX, g.KT, geomc.KB(end), end_face);
  GhostValues ghost{model, s, column};
  walk_overlap(source, w.LINK_ELEVATIONS_A, receiving, w.LINK_ELEVATIONS_B, LinkWalkRules{}, ghost);
  ghost.extend_below(receiving.bottom);
}

// The junction links: JJB = SEARCH_INDEX joins segment I with its end segment
// S, whose face velocities are those of column e.
void junction_momentum(Model& model, int S, LinkFace face, int e, const Span<Real, 2>& layer_volume) {
  const auto& g = model.global;
  auto& w = model.waterbody_work;
  const auto& geomc = model.geomc;
  const int jjb = g.SEARCH_INDEX;
  const int i = g.SEGMENT_INDEX;
  const int jwh = water_body_holding_branch(model, jjb);
  assert(jwh <= g.WATER_BODY_COUNT);
  const int kts = geomc.WATER_BODY_SURFACE_LAYER(jwh);
  const LinkColumn source = link_column(model, w.LINK_ELEVATIONS_A, S, jjb, kts, geomc.KB(S), face);
  const LinkColumn receiving = link_column(model, w.LINK_ELEVATIONS_B, i, g.BRANCH_INDEX, g.KT, geomc.KB(i), LinkFace::centre);
  const Real angle = g.BRANCH_JUNCTION_ANGLE;
  walk_overlap(source, w.LINK_ELEVATIONS_A, receiving, w.LINK_ELEVATIONS_B, LinkWalkRules{},
               JunctionMomentum{model, source, layer_volume, jjb, jwh, e, i, std::cos(angle), std::sin(angle)});
}

}  // namespace

void WATERBODY_LINK_HYDRO_4(Model& model) {
  const auto& geomc = model.geomc;
  const int jb = model.global.BRANCH_INDEX;
  const int cus = model.global.UPSTREAM_SEGMENT;
  ghost_values_from(model, geomc.UPSTREAM_HEAD_SEGMENT(jb), LinkFace::downstream, cus, LinkFace::upstream, cus - 1);
}

void WATERBODY_LINK_HYDRO_3(Model& model) {
  const auto& geomc = model.geomc;
  const int jb = model.global.BRANCH_INDEX;
  const int id = model.global.DOWNSTREAM_SEGMENT;
  ghost_values_from(model, geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(jb), LinkFace::upstream, id, LinkFace::downstream,
                    id + 1);
}

// The flows q(k) = U(k,u) BHR1(k,u) of the source face shared over the
// receiving layers by the part of each layer's vertical extent that lies at
// their elevations, turned into velocities of the face CUS-1. Every source
// layer is shared by fractions of its own extent at the face (summing to
// one) and the receiving bottom layer takes what lies below it, so the face
// carries exactly the inflow QIN that the water surface of the branch took:
// the feeding water body loses what this one receives. Fractions of the cell
// thickness H1, a surface from Z, a whole layer near the grid's bottom and a
// rest pushed into the layer below the receiving layer would each carry a
// little more or less than the feeding face lets out. The feeding face's
// water surface is kept for the heat and mass the face lets out, which the
// step's transport shares over the receiving layers as the water was.
void WATERBODY_LINK_HYDRO_5(Model& model) {
  auto& w = model.waterbody_work;
  const auto& BHR1 = model.geomc.BHR1;
  auto& U = model.main.U;
  const BranchEndLink link = continued_branch_link(model);
  const int u = link.source.segment;
  const int face = link.receiving.segment - 1;
  const int jb = model.global.BRANCH_INDEX;
  w.CONTINUED_LINK_SURFACE(jb) = link.source.surface;
  for (int p = link.receiving.top; p <= link.receiving.bottom; ++p) U(p, face) = 0.0;
  // the feeding branch (SEARCH_INDEX) steps after this one: its last step's volumes
  const bool last_step = continued_branch_feeds_from_last_step(model, jb);
  const auto& volume = model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME;
  const int feeding = model.global.SEARCH_INDEX;
  const Real dlt = model.global.DLT;
  place_by_overlap(
      link.source, w.LINK_ELEVATIONS_A, link.receiving, w.LINK_ELEVATIONS_B,
      [&](int k) { return last_step ? volume(k, feeding) / dlt : U(k, u) * BHR1(k, u); },
      [&](int p, Real flow) {
        const Real area = BHR1(p, face);
        U(p, face) = area > 0.0 ? flow / area : 0.0;
      });
}

void WATERBODY_LINK_HYDRO_1(Model& model) {
  const int jjb = model.global.SEARCH_INDEX;
  const int S = model.geomc.DS(jjb);
  junction_momentum(model, S, LinkFace::downstream, S, model.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME);
}

void WATERBODY_LINK_HYDRO_2(Model& model) {
  const int jjb = model.global.SEARCH_INDEX;
  const int S = model.geomc.CUS(jjb);
  junction_momentum(model, S, LinkFace::upstream, S - 1, model.tvdc.UPSTREAM_HEAD_LAYER_VOLUME);
}

}  // namespace q5
