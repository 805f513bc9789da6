#include "kinetics/cbod_kinetics.hpp"

#include "kinetics/settling_area.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// One member: the constituent it reacts, its source, the group-summed
// settling slot, the decay slot (CBOD only) and whether group jc is computed.
struct CbodMember {
  const Span<Real, 3>& CONCENTRATION;
  const Span<Real, 3>& KINETIC_SOURCE;
  const Span<Real, 2>& SETTLING_FLUX;
  const Span<Real, 2>* DECAY_FLUX;
  const Span<Logical, 1>* PART_ACTIVE;  // the part's own switch; null for the CBOD itself
};

bool computed(const Model& model, const CbodMember& member, int jc) {
  return model.logicc.CBOD_GROUP_ACTIVE(jc) && (!member.PART_ACTIVE || (*member.PART_ACTIVE)(jc));
}

// The lowest group the water-quality step computes for the member.
bool first_group(const Model& model, const CbodMember& member, int jc) {
  for (int j = 1; j < jc; ++j) {
    if (computed(model, member, j)) return false;
  }
  return true;
}

void cbod_member_kinetics(Model& model, const CbodMember& member, int jc) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& KB = geomc.KB;
  const auto& B = geomc.SURFACE_WIDTH;
  const auto& DECAY_RATE = model.kinetic.CBOD_DECAY_RATE;
  const auto& C = member.CONCENTRATION;
  const Real w = model.kinetic.CBOD_SETTLING_VELOCITY(jc);

  // 1. The group sums start at 0 over the branch.
  if (first_group(model, member, jc)) {
    for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
      for (int k = 1; k <= g.LAYER_COUNT; ++k) {
        member.SETTLING_FLUX(k, i) = 0.0;
        if (member.DECAY_FLUX) (*member.DECAY_FLUX)(k, i) = 0.0;
      }
    }
  }
  // 2. Settling and decay, top down.
  for (g.SEGMENT_INDEX = g.UPSTREAM_SEGMENT; g.SEGMENT_INDEX <= g.DOWNSTREAM_SEGMENT; ++g.SEGMENT_INDEX) {
    const int i = g.SEGMENT_INDEX;
    if (KB(i) < g.KT) continue;
    for (int k = g.KT; k <= KB(i); ++k) {
      const Real above = k == g.KT ? 0.0 : C(k - 1, i, jc);
      const Real settling = w * (above - C(k, i, jc)) * B(k, i) / settling_area(model, k, i);
      const Real decay = DECAY_RATE(k, i, jc) * C(k, i, jc);
      member.SETTLING_FLUX(k, i) += settling;
      if (member.DECAY_FLUX) (*member.DECAY_FLUX)(k, i) += decay;
      member.KINETIC_SOURCE(k, i, jc) = settling - decay;
    }
  }
}

}  // namespace

void CBOD_KINETICS(Model& model, int jc) {
  auto& kn = model.kinetic;
  cbod_member_kinetics(model, {kn.CBOD_CONCENTRATION, kn.CBOD_KINETIC_SOURCE, kn.CBOD_SETTLING_FLUX,
                               &kn.CBOD_DECAY_FLUX, nullptr}, jc);
}

void CBOD_P_KINETICS(Model& model, int jc) {
  auto& kn = model.kinetic;
  cbod_member_kinetics(model, {kn.CBOD_P_CONCENTRATION, kn.CBOD_P_KINETIC_SOURCE, kn.CBOD_P_SETTLING_FLUX, nullptr,
                               &model.logicc.CBOD_P_GROUP_ACTIVE}, jc);
}

void CBOD_N_KINETICS(Model& model, int jc) {
  auto& kn = model.kinetic;
  cbod_member_kinetics(model, {kn.CBOD_N_CONCENTRATION, kn.CBOD_N_KINETIC_SOURCE, kn.CBOD_N_SETTLING_FLUX, nullptr,
                               &model.logicc.CBOD_N_GROUP_ACTIVE}, jc);
}

}  // namespace q5
