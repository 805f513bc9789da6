// Binding of the head-series store and the values in force of one branch end.
#include "boundary/head_end_binding.hpp"

#include "state/model.hpp"

namespace q5::boundary {

HeadEndBinding head_end_binding(Model& model, HeadEnd end) {
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& flags = model.logicc;
  if (end == HeadEnd::Upstream) {
    return {s.UPSTREAM_HEAD_ELEVATION,   s.UPSTREAM_HEAD_TEMPERATURE,   s.UPSTREAM_HEAD_CONCENTRATION, t.ELUH,
            t.UPSTREAM_HEAD_TEMPERATURE, t.UPSTREAM_HEAD_CONCENTRATION, flags.UPSTREAM_EXTERNAL_HEAD};
  }
  return {s.DOWNSTREAM_HEAD_ELEVATION,   s.DOWNSTREAM_HEAD_TEMPERATURE,   s.DOWNSTREAM_HEAD_CONCENTRATION, t.ELDH,
          t.DOWNSTREAM_HEAD_TEMPERATURE, t.DOWNSTREAM_HEAD_CONCENTRATION, flags.DOWNSTREAM_EXTERNAL_HEAD};
}

}  // namespace q5::boundary
