#include "sediment/tesk_input_checks.hpp"

#include <string>

#include "io/input_error.hpp"
#include "sediment/tesk_record_reader.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

class Checker {
 public:
  Checker(const Model& model, const TeskRecordReader& records) : model_(model), records_(records) {}

  [[noreturn]] void fail(int record, Int item, const std::string& expected, const std::string& found) const {
    InputErrorInfo info;
    info.file = records_.file_name();
    info.line = records_.line_of(record);
    info.place = "record #" + std::to_string(record);
    if (item > 0) info.field = "item " + std::to_string(item);
    info.expected = expected;
    info.found = found;
    throw InputError(info);
  }

  // The diagenesis maps every segment to a region: at least one region.
  void region_count(int record, Int count) const {
    if (count < 1) fail(record, 0, "at least 1 region", std::to_string(count));
  }

  // Records `record` and `record` + 1: 1 <= first <= last <= SEGMENT_COUNT.
  void ranges(int record, const Array<Int, 1>& first, const Array<Int, 1>& last) const {
    const Int segments = model_.global.SEGMENT_COUNT;
    for (Int k = 1; k <= first.extent(1); ++k) {
      if (first(k) < 1 || first(k) > segments) {
        fail(record, k, "a first segment from 1 to " + std::to_string(segments), std::to_string(first(k)));
      }
      if (last(k) < first(k) || last(k) > segments) {
        fail(record + 1, k, "a last segment from " + std::to_string(first(k)) + " to " + std::to_string(segments),
             std::to_string(last(k)));
      }
    }
  }

  // A linked constituent indexes the concentration arrays: it must be one of
  // the run's generic constituents.
  // With `none_allowed`, 0 links nothing.
  void generic(int record, Int index, const char* use, bool none_allowed = false) const {
    const auto& g = model_.global;
    const Int first = g.GENERIC_CONSTITUENT_FIRST;
    const Int last = first + g.GENERIC_CONSTITUENT_COUNT - 1;
    if (index >= first && index <= last) return;
    if (none_allowed && index == 0) return;
    std::string range = g.GENERIC_CONSTITUENT_COUNT < 1
                            ? std::string("a generic constituent (the run has none)")
                            : "a generic constituent from " + std::to_string(first) + " to " + std::to_string(last);
    if (none_allowed) range += " or 0 for none";
    fail(record, 0, range + " for " + use, std::to_string(index));
  }

  // A value the diagenesis divides by.
  void positive(int record, Int item, Real value, const char* what) const {
    if (!(value > 0.0)) fail(record, item, std::string("a positive ") + what, number(value));
  }

  // Records `record` (class 1) and `record` + 1 (class 2) per region: each a
  // fraction, class 3 taking the rest.
  void class_fractions(int record, const Array<Real, 1>& class1, const Array<Real, 1>& class2) const {
    for (Int k = 1; k <= class1.extent(1); ++k) {
      if (!(class1(k) >= 0.0 && class1(k) <= 1.0)) fail(record, k, "a fraction from 0 to 1", number(class1(k)));
      if (!(class2(k) >= 0.0 && class2(k) <= 1.0)) fail(record + 1, k, "a fraction from 0 to 1", number(class2(k)));
      if (class1(k) + class2(k) > 1.0) {
        fail(record + 1, k, "class fractions 1 and 2 that sum to at most 1",
             number(class1(k)) + " + " + number(class2(k)));
      }
    }
  }

 private:
  static std::string number(Real v) { return std::to_string(v); }
  const Model& model_;
  const TeskRecordReader& records_;
};

}  // namespace

void check_tesk_input(const Model& model, const TeskRecordReader& records) {
  const auto& t = model.teskvars;
  const auto& g = model.global;
  const Checker check(model, records);
  check.region_count(39, t.INITIAL_CONDITION_REGION_COUNT);
  check.region_count(69, t.PARAMETER_REGION_COUNT);
  check.ranges(14, t.CONSOLIDATION_ZONE_FIRST_SEGMENT, t.CONSOLIDATION_ZONE_LAST_SEGMENT);
  check.ranges(40, t.INITIAL_CONDITION_REGION_FIRST_SEGMENT, t.INITIAL_CONDITION_REGION_LAST_SEGMENT);
  check.ranges(61, t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT, t.ORGANIC_INITIAL_REGION_LAST_SEGMENT);
  check.ranges(65, t.ORGANIC_DECAY_REGION_FIRST_SEGMENT, t.ORGANIC_DECAY_REGION_LAST_SEGMENT);
  check.ranges(70, t.PARAMETER_REGION_FIRST_SEGMENT, t.PARAMETER_REGION_LAST_SEGMENT);
  // The diagenesis runs in the water-quality step; the bed model and the
  // windows run with or without it.
  if (g.CONSTITUENTS_ON) {
    check.generic(2, t.H2S_CONSTITUENT_INDEX, "the sediment sulfide flux");
    check.generic(3, t.CH4_CONSTITUENT_INDEX, "the sediment methane flux");
    check.generic(4, t.SO4_CONSTITUENT_INDEX, "the sediment sulfate flux");
    // The water column's iron and manganese pair each linked species with
    // its partner: a link names a generic constituent or, as 0, none.
    // The layer balances divide by the bed's thickness, porosity, pore-water
    // diffusion and the oxygen constant of the sulfide oxidation.
    check.positive(19, 0, t.INITIAL_SEDIMENT_LAYER_THICKNESS, "sediment thickness");
    check.positive(20, 0, t.INITIAL_BED_POROSITY, "porosity");
    if (t.INITIAL_BED_POROSITY > 1.0) check.fail(20, 0, "a porosity of at most 1", std::to_string(t.INITIAL_BED_POROSITY));
    for (Int r = 1; r <= t.PORE_WATER_DIFFUSION_COEFFICIENT.extent(1); ++r) {
      check.positive(78, r, t.PORE_WATER_DIFFUSION_COEFFICIENT(r), "pore-water diffusion coefficient");
      // raised to the power of the temperature difference from 20 degrees C
      check.positive(88, r, t.PORE_WATER_DIFFUSION_THETA(r), "temperature coefficient");
      check.positive(95, r, t.H2S_OXIDATION_DO_CONSTANT(r), "oxygen constant");
    }
    const char* metals = "the iron and manganese of the water column";
    check.generic(6, t.FE_II_CONSTITUENT_INDEX, metals, true);
    check.generic(7, t.FEOOH_CONSTITUENT_INDEX, metals, true);
    check.generic(8, t.MN_II_CONSTITUENT_INDEX, metals, true);
    check.generic(9, t.MNO2_CONSTITUENT_INDEX, metals, true);
    if (t.SEDIMENT_IRON_ON) {
      check.generic(6, t.FE_II_CONSTITUENT_INDEX, "the sediment iron (record #146)");
      check.generic(7, t.FEOOH_CONSTITUENT_INDEX, "the sediment iron (record #146)");
    }
    if (t.SEDIMENT_MANGANESE_ON) {
      check.generic(8, t.MN_II_CONSTITUENT_INDEX, "the sediment manganese (record #147)");
      check.generic(9, t.MNO2_CONSTITUENT_INDEX, "the sediment manganese (record #147)");
    }
    // The pick-up divides by the particles' submerged weight, their diameter
    // and the critical Shields parameter.
    bool pickup = false;
    for (Int r = 1; r <= t.RESUSPENSION_METHOD.extent(1); ++r) pickup = pickup || t.RESUSPENSION_METHOD(r) != 0;
    if (t.SEDIMENT_RESUSPENSION_ON && pickup) {
      if (!(t.PARTICLE_SPECIFIC_GRAVITY > 1.0)) {
        check.fail(167, 0, "a specific gravity above 1", std::to_string(t.PARTICLE_SPECIFIC_GRAVITY));
      }
      check.positive(168, 0, t.PARTICLE_DIAMETER, "particle diameter");
      if (!t.COMPUTE_CRITICAL_SHIELDS) check.positive(165, 0, t.CRITICAL_SHIELDS_PARAMETER, "critical Shields parameter");
    }
  }
  if (t.TESK_BED_MODEL_ON) {
    check.generic(5, t.TURBIDITY_CONSTITUENT_INDEX, "the turbidity of the bed model (record #11)");
    check.generic(10, t.FFT_CONSTITUENT_INDEX, "the bed model (record #11)");
    // A negative fraction would add a layer under every bed at once; the
    // settling loop divides by the density of the settled solids.
    if (t.LAYER_ADDITION_FRACTION < 0.0) {
      check.fail(12, 0, "a fraction of the bottom layer of 0 or more", std::to_string(t.LAYER_ADDITION_FRACTION));
    }
    if (t.BED_EROSION_ON) check.positive(26, 0, t.SEDIMENT_DENSITY, "sediment density");
  }
  if (t.TESK_FFT_LAYER_ON) check.generic(10, t.FFT_CONSTITUENT_INDEX, "the bottom-layer windows (record #31)");
  // Sediment organic group g exchanges with CBOD group g.
  if (t.SEDIMENT_ORGANIC_GROUPS_ON && t.ORGANIC_GROUP_COUNT > g.CBOD_GROUP_COUNT) {
    check.fail(58, 0, "at most " + std::to_string(g.CBOD_GROUP_COUNT) + " organic groups (one per CBOD group)",
               std::to_string(t.ORGANIC_GROUP_COUNT));
  }
  // A decay rate is raised to its temperature coefficient's power.
  if (g.CONSTITUENTS_ON && t.SEDIMENT_ORGANIC_GROUPS_ON) {
    const auto& theta = t.ORGANIC_GROUP_DECAY_THETA;
    for (Int r = 1; r <= t.ORGANIC_DECAY_REGION_COUNT; ++r) {
      for (Int k = 1; k <= t.ORGANIC_GROUP_COUNT; ++k) {
        check.positive(68, r, theta(k, r), "temperature coefficient");
      }
    }
  }
  check.class_fractions(72, t.POC_CLASS1_FRACTION, t.POC_CLASS2_FRACTION);
  check.class_fractions(74, t.PON_CLASS1_FRACTION, t.PON_CLASS2_FRACTION);
  check.class_fractions(76, t.POP_CLASS1_FRACTION, t.POP_CLASS2_FRACTION);
}

}  // namespace q5
