// The outlet at position n of a blending group's list, as the blending
// computation reads and sets it: its flow, share and centre line in the
// tables of the group's kind (structures of branch `branch`, or
// withdrawals), the column it stands in, and the temperature it would draw.
#pragma once

#include "sources_sinks/selective_fields.hpp"
#include "sources_sinks/selective_places.hpp"
#include "sources_sinks/withdrawal_zone.hpp"
#include "state/model.hpp"

namespace q5 {

class GroupOutlet {
 public:
  GroupOutlet(Model& model, SELECTIVE1MERO& s, Int j, Int n, Int branch)
      : model_(model),
        s_(s),
        n_(n),
        number_(s.GROUP_OUTLETS(j, n)),
        branch_(branch),
        structure_(s.GROUP_KIND(j) == SELECTIVE_STRUCTURE_KIND) {}

  Int number() const { return number_; }
  Real& flow() const {
    return structure_ ? model_.structures.QSTR(number_, branch_) : model_.structures.QWD(number_);
  }
  Real& share() const {
    return structure_ ? s_.STRUCTURE_FLOW_FRACTION(number_, branch_) : s_.WITHDRAWAL_FLOW_FRACTION(number_);
  }
  Real& elevation() const {
    return structure_ ? model_.structures.STRUCTURE_ELEVATION(number_, branch_)
                      : model_.structures.WITHDRAWAL_ELEVATION(number_);
  }
  Real saved_elevation() const {
    return structure_ ? s_.SAVED_STRUCTURE_ELEVATION(number_, branch_) : s_.SAVED_WITHDRAWAL_ELEVATION(number_);
  }
  // The segment whose water the outlet stands in.
  Int column() const { return structure_ ? model_.geomc.DS(branch_) : model_.structures.WITHDRAWAL_SEGMENT(number_); }

  // The outlet's flow becomes Q times its share; then, with a flow, the
  // withdrawal-zone estimate of what it draws at its centre line (a
  // withdrawal estimated where it draws), without one the water of its
  // layer (deg C).
  Real temperature_at_share(Real release) const {
    flow() = release * share();
    if (!(flow() > 0.0)) return model_.main.T2(s_.GROUP_OUTLET_LAYER(n_), column());
    Real estimate = 0.0;
    if (structure_) {
      set_structure_position(model_, branch_);
      STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(model_, number_, estimate, elevation());
    } else {
      set_withdrawal_position(model_, number_);
      LATERAL_WITHDRAWAL_ZONE_ESTIMATE(model_, number_, estimate, elevation());
    }
    return estimate;
  }

 private:
  Model& model_;
  SELECTIVE1MERO& s_;
  Int n_;
  Int number_;
  Int branch_;
  bool structure_;
};

}  // namespace q5
