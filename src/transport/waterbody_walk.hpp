// The overlap walk of the water-body links: a source column of one water
// body's layers is laid against a receiving column of another's, and each
// receiving layer is handed the pieces of the source layers that lie at its
// elevations. Every link (flows, fluxes, ghost values, ghost velocity,
// junction momentum) walks with this one loop and chooses its end rules.
//
// Glossary: E(k), G(k) the layer-top elevations of the source and receiving
// columns at their faces (E(k+1) is the bottom of layer k); t the running
// top, the top of the not yet used part of the source layer q the walk
// stands in; g the bottom of the receiving layer p in hand.
#pragma once

#include <cassert>

#include "core/array.hpp"

namespace q5 {

class Model;

// Where a column's elevations are taken: the downstream face of a branch's
// last segment, the segment centre, or the upstream face of its first segment.
enum class LinkFace { downstream = -1, centre = 0, upstream = 1 };

// One side of a link: layers top..bottom of `segment`, their layer-top
// elevations in the elevation array the column was built into (m), and the
// water surface at the same face (m).
struct LinkColumn {
  int segment = 0;
  int top = 0;
  int bottom = 0;
  Real surface = 0.0;
};

// Builds the column of `segment` (held by `branch`) at `face`: e(k) =
// EL(k, segment) + f 0.5 sin(branch) DLX(segment) for k = top .. bottom+1 into
// `elevations`, and the surface ELWS(segment) with the same offset.
LinkColumn link_column(const Model& model, const Span<Real, 1>& elevations, int segment, int branch, int top,
                       int bottom, LinkFace face);

// The two columns of the link at an end of the current branch (BRANCH_INDEX)
// into another water body's head segment: the source is the branch's end
// segment at its end face (DOWNSTREAM_SEGMENT or UPSTREAM_SEGMENT, layers
// KT..KB, into LINK_ELEVATIONS_A), the receiving column that head segment at
// its centre (into LINK_ELEVATIONS_B). Sets SEARCH_INDEX to the branch holding
// the head segment.
struct BranchEndLink {
  LinkColumn source;
  LinkColumn receiving;
};
BranchEndLink downstream_end_link(Model& model);
BranchEndLink upstream_end_link(Model& model);
// The two columns where the current branch continues, end to end, the last
// segment u = UPSTREAM_HEAD_SEGMENT of a branch of another water body: the
// source is u at its downstream face (its water body's surface layer ..KB(u),
// into LINK_ELEVATIONS_A), the receiving column the branch's first segment
// UPSTREAM_SEGMENT at its upstream face (KT..KB, into LINK_ELEVATIONS_B).
// Sets SEARCH_INDEX to the branch holding u.
BranchEndLink continued_branch_link(Model& model);

// Whether branch jb continues end to end a branch of a water body whose step
// is taken after jb's own. Its feeding face then still holds the flows of the
// last accepted step, and jb takes what that step let out there, the volumes
// and transports of that step, whatever this step's length: the water, heat
// and mass jb takes are those the feeding branch gave up.
bool continued_branch_feeds_from_last_step(const Model& model, int jb);

// The first branch whose segments US..DS hold `segment`; BRANCH_COUNT+1 when none does.
int branch_holding_segment(const Model& model, int segment);
// The first water body whose branch range holds `branch`; WATER_BODY_COUNT+1 when none does.
int water_body_holding_branch(const Model& model, int branch);

// One piece of a receiving layer: the part of source layer `layer` between two
// elevations `height` apart (m). `whole_surface` marks the source's surface
// layer as the first piece of the first receiving layer (it weighs its whole
// current area); `last` the partial piece of the source layer in which a
// receiving layer that spans several source layers ends.
struct LinkPiece {
  int layer = 0;
  Real height = 0.0;
  bool whole_surface = false;
  bool last = false;
};

enum class LinkCase { single, multi };

// A receiving layer that reaches below the source's bottom layer takes no
// piece from below it: there is no water below the bed (the grid repeats the
// bottom width there, but no value of the cells below is ever transported).
struct LinkWalkRules {
  // The receiving column's bottom layer takes every source layer below it, so
  // that water which passes a deeper branch end reaches a cell.
  bool receiving_bottom_takes_rest = false;
};

// The walk. `visit.piece(p, piece)` for each piece of receiving layer p, then
// `visit.layer(p, case, standing)` with `standing` the source layer the walk
// stands in when p is done (never below the source's bottom layer). The walk
// ends after a receiving layer that exhausts the source column; receiving
// layers below get nothing.
template <class Visitor>
void walk_overlap(const LinkColumn& source, const Span<Real, 1>& E, const LinkColumn& receiving,
                  const Span<Real, 1>& G, LinkWalkRules rules, Visitor&& visit) {
  assert(source.bottom >= source.top && receiving.bottom >= receiving.top);
  const int kb = source.bottom;
  int q = source.top;
  Real t = source.surface;
  for (int p = receiving.top; p <= receiving.bottom; ++p) {
    Real g = G(p + 1);
    const bool takes_rest = rules.receiving_bottom_takes_rest && p == receiving.bottom && g > E(kb + 1);
    if (takes_rest) g = E(kb + 1);
    bool exhausted = false;
    if (g >= E(q + 1)) {
      // single case: p lies within source layer q
      visit.piece(p, LinkPiece{q, t - g, false, false});
      visit.layer(p, LinkCase::single, q);
      if (g == E(q + 1)) {
        exhausted = q == kb;
        ++q;
      }
    } else {
      // multi case: the rest of q, the whole layers above g, the partial last layer
      visit.piece(p, LinkPiece{q, t - E(q + 1), p == receiving.top && q == source.top, false});
      ++q;
      while (q <= kb && g < E(q + 1)) {
        visit.piece(p, LinkPiece{q, E(q) - E(q + 1), false, false});
        ++q;
      }
      int standing = kb;
      if (q <= kb) {
        visit.piece(p, LinkPiece{q, E(q) - g, false, true});
        standing = q;
        if (g == E(q + 1)) ++q;
      }
      exhausted = q > kb;
      visit.layer(p, LinkCase::multi, standing);
    }
    t = g;
    if (exhausted) break;
  }
}

// Vertical extent of source layer k at the column's face (m): from the
// surface for the top layer, between its boundaries below.
inline Real link_layer_span(const LinkColumn& column, const Span<Real, 1>& E, int k) {
  return (k == column.top ? column.surface : E(k)) - E(k + 1);
}

// Places what passed each source layer over the receiving layers: each piece
// of source layer k takes rate(k) times the piece's share of the layer's
// vertical extent at the face, and the receiving bottom layer takes what
// passed below it. put(p, sum) for every receiving layer p the walk reaches.
// Water and whatever it carries are placed by this one rule, so that the
// head segment's layers take each branch-end layer's heat and mass in the
// shares in which they take its water.
template <class Rate, class Put>
void place_by_overlap(const LinkColumn& source, const Span<Real, 1>& E, const LinkColumn& receiving,
                      const Span<Real, 1>& G, Rate&& rate, Put&& put) {
  struct Visitor {
    const LinkColumn& source;
    const Span<Real, 1>& E;
    Rate& rate;
    Put& put;
    Real sum = 0.0;
    void piece(int, const LinkPiece& piece) {
      const Real span = link_layer_span(source, E, piece.layer);
      if (span == 0.0) return;  // a layer without thickness passes nothing
      sum += rate(piece.layer) * (piece.height / span);
    }
    void layer(int p, LinkCase, int) {
      put(p, sum);
      sum = 0.0;
    }
  } visitor{source, E, rate, put};
  walk_overlap(source, E, receiving, G, LinkWalkRules{true}, visitor);
}

}  // namespace q5
