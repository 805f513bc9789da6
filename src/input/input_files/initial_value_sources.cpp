/*
 * Turns the numeric starting values of every water body into flags that tell where each initial
 * field comes from. classify_initial_values is the entry point: it clears the flags that might
 * stay unclassified, sets CONSTITUENTS_ON, and then, per water body, passes a value and its on/off
 * state to initial_value_source, spreads the result over the flag arrays with store and lets
 * note_profiles collect the profile files needed. All results go into the shared Model, whose own
 * counters JW, CONSTITUENT_INDEX and MACROPHYTE_INDEX drive the loops. The input values and switch
 * words must be in the model beforehand.
 */
#include "input/input_files/initial_value_sources.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {

// The comparison with this value is exact, which works because -1.0 has an exact floating-point
// form; -1.001 already asks for the longitudinal file.
constexpr Real kVerticalProfile = -1.0;  // the value that asks for the vertical-profile file

// Stores one classification into the three flag arrays at one index.
template <class... I>
void store(const InitialValueSource& source, const Span<Logical, sizeof...(I)>& uniform,
           const Span<Logical, sizeof...(I)>& vertical, const Span<Logical, sizeof...(I)>& longitudinal, I... index) {
  uniform(index...) = source.uniform;
  vertical(index...) = source.vertical;
  longitudinal(index...) = source.longitudinal;
}

}  // namespace

// The three tests exclude one another, so at most one flag is true. An inactive quantity gets
// none, and neither does a NaN, since every comparison with it fails.
InitialValueSource initial_value_source(Real value, bool active) {
  return InitialValueSource{.uniform = active && value >= 0.0,
                            .vertical = active && value == kVerticalProfile,
                            .longitudinal = active && value < kVerticalProfile};
}

void classify_initial_values(Model& model) {
  auto& g = model.global;
  auto& l = model.logicc;
  auto& k = model.kinetic;
  auto& mc = model.macrophytec;
  auto& VERTICAL_PROFILE_NEEDED = l.VERTICAL_PROFILE_NEEDED;
  auto& LONGITUDINAL_PROFILE_NEEDED = l.LONGITUDINAL_PROFILE_NEEDED;
  const auto& INITIAL_TEMPERATURE = model.trans.INITIAL_TEMPERATURE;
  const auto& INITIAL_CONCENTRATION = k.INITIAL_CONCENTRATION;
  const auto& CONSTITUENT_SWITCH = model.namesc.CONSTITUENT_SWITCH;
  const Word on = "      ON";
  const Word from_ph = "      PH";

  // note_profiles only raises these flags, so they must start out false or an earlier request
  // would survive.
  VERTICAL_PROFILE_NEEDED.fill(false);
  LONGITUDINAL_PROFILE_NEEDED.fill(false);
  // Cleared up front because the loop below writes them only when CONSTITUENTS_ON is true. These
  // arrays are indexed by water body alone; the two-index arrays need a second list, since all
  // pointers in one braced list must have the same type.
  for (auto* flags : {&l.INITIAL_SEDIMENT_UNIFORM, &l.INITIAL_SEDIMENT_VERTICAL, &l.INITIAL_SEDIMENT_LONGITUDINAL,
                      &l.INITIAL_LABILE_BIOMASS_UNIFORM, &l.INITIAL_LABILE_BIOMASS_VERTICAL,
                      &l.INITIAL_LABILE_BIOMASS_LONGITUDINAL, &l.INITIAL_REFRACTORY_BIOMASS_UNIFORM,
                      &l.INITIAL_REFRACTORY_BIOMASS_VERTICAL, &l.INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL}) {
    flags->fill(false);
  }
  for (auto* flags : {&l.INITIAL_EPIPHYTON_UNIFORM, &l.INITIAL_EPIPHYTON_VERTICAL, &l.INITIAL_EPIPHYTON_LONGITUDINAL,
                      &mc.INITIAL_MACROPHYTE_UNIFORM, &mc.INITIAL_MACROPHYTE_VERTICAL,
                      &mc.INITIAL_MACROPHYTE_LONGITUDINAL, &l.INITIAL_CONSTITUENT_UNIFORM,
                      &l.INITIAL_CONSTITUENT_VERTICAL, &l.INITIAL_CONSTITUENT_LONGITUDINAL}) {
    flags->fill(false);
  }
  // Must be settled before the water-body loop, which tests it for the water-quality block and for
  // MACROPHYTE_ON.
  g.CONSTITUENTS_ON = g.CONSTITUENTS_WORD == on;

  // Works as a logical or over all quantities of a water body: one that needs no profile does not
  // withdraw the request of another.
  const auto note_profiles = [&](Int jw, const InitialValueSource& source) {
    if (source.vertical) VERTICAL_PROFILE_NEEDED(jw) = true;
    if (source.longitudinal) LONGITUDINAL_PROFILE_NEEDED(jw) = true;
  };

  // The counter is the model's own JW, so it stands at WATER_BODY_COUNT + 1 after the loop; jw is
  // the copy used for indexing.
  for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) {
    const Int jw = g.JW;
    const auto temperature = initial_value_source(INITIAL_TEMPERATURE(jw), true);
    store(temperature, l.INITIAL_TEMPERATURE_UNIFORM, l.INITIAL_TEMPERATURE_VERTICAL,
          l.INITIAL_TEMPERATURE_LONGITUDINAL, jw);

    if (g.CONSTITUENTS_ON) {
      const auto sediment = initial_value_source(k.INITIAL_SEDIMENT(jw), k.SEDIMENT_COMPARTMENT_WORD(jw) == on);
      store(sediment, l.INITIAL_SEDIMENT_UNIFORM, l.INITIAL_SEDIMENT_VERTICAL, l.INITIAL_SEDIMENT_LONGITUDINAL, jw);
      note_profiles(jw, sediment);
      const auto labile = initial_value_source(k.INITIAL_LABILE_BIOMASS(jw), k.LABILE_BIOMASS_WORD(jw) == on);
      store(labile, l.INITIAL_LABILE_BIOMASS_UNIFORM, l.INITIAL_LABILE_BIOMASS_VERTICAL,
            l.INITIAL_LABILE_BIOMASS_LONGITUDINAL, jw);
      note_profiles(jw, labile);
      const auto refractory =
          initial_value_source(k.INITIAL_REFRACTORY_BIOMASS(jw), k.REFRACTORY_BIOMASS_WORD(jw) == on);
      store(refractory, l.INITIAL_REFRACTORY_BIOMASS_UNIFORM, l.INITIAL_REFRACTORY_BIOMASS_VERTICAL,
            l.INITIAL_REFRACTORY_BIOMASS_LONGITUDINAL, jw);
      note_profiles(jw, refractory);

      for (Int m = 1; m <= g.EPIPHYTON_GROUP_DIM; ++m) {
        const auto epiphyton = initial_value_source(k.INITIAL_EPIPHYTON(jw, m), k.EPIPHYTON_GROUP_WORD(jw, m) == on);
        store(epiphyton, l.INITIAL_EPIPHYTON_UNIFORM, l.INITIAL_EPIPHYTON_VERTICAL, l.INITIAL_EPIPHYTON_LONGITUDINAL,
              jw, m);
        note_profiles(jw, epiphyton);
      }
      for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
        const auto macrophyte =
            initial_value_source(mc.INITIAL_MACROPHYTE(jw, m), mc.MACROPHYTE_CALCULATION_OPTION(jw, m) == on);
        store(macrophyte, mc.INITIAL_MACROPHYTE_UNIFORM, mc.INITIAL_MACROPHYTE_VERTICAL,
              mc.INITIAL_MACROPHYTE_LONGITUDINAL, jw, m);
        note_profiles(jw, macrophyte);
      }
      // Constituent flags are indexed (constituent, water body), the reverse of the epiphyton and
      // macrophyte flags above.
      for (g.CONSTITUENT_INDEX = 1; g.CONSTITUENT_INDEX <= g.CONSTITUENT_COUNT; ++g.CONSTITUENT_INDEX) {
        const Int jc = g.CONSTITUENT_INDEX;
        const Real v = INITIAL_CONCENTRATION(jc, jw);
        // Inorganic carbon switched "      PH" is computed from pH and alkalinity.
        const bool active = CONSTITUENT_SWITCH(jc) == on ||
                            (jc == g.TIC_CONSTITUENT_INDEX && CONSTITUENT_SWITCH(jc) == from_ph);
        auto source = initial_value_source(v, active);
        // This changes the result only for an inactive constituent: with v = 2.0 and the switch
        // off, initial_value_source returns three false flags and uniform becomes true here, while
        // v = -1.0 still requests no profile.
        source.uniform = v >= 0.0;  // a uniform start is noted for inactive constituents too
        store(source, l.INITIAL_CONSTITUENT_UNIFORM, l.INITIAL_CONSTITUENT_VERTICAL,
              l.INITIAL_CONSTITUENT_LONGITUDINAL, jc, jw);
        note_profiles(jw, source);
      }
    }
    // Stands outside the water-quality block so that a temperature profile is requested even when
    // CONSTITUENTS_ON is false.
    note_profiles(jw, temperature);

    for (model.gdayc.MACROPHYTE_INDEX = 1; model.gdayc.MACROPHYTE_INDEX <= g.MACROPHYTE_GROUP_COUNT;
         ++model.gdayc.MACROPHYTE_INDEX) {
      const Int m = model.gdayc.MACROPHYTE_INDEX;
      // Needs both the run-wide switch and the group's own word. The output flag and
      // MACROPHYTES_ACTIVE build on this value, so it has to be set first.
      mc.MACROPHYTE_ON(jw, m) = g.CONSTITUENTS_ON && mc.MACROPHYTE_CALCULATION_OPTION(jw, m) == on;
      mc.MACROPHYTE_OUTPUT_ON(jw, m) = mc.MACROPHYTE_ON(jw, m) && mc.MACROPHYTE_OUTPUT_OPTION(jw, m) == on;
      if (mc.MACROPHYTE_ON(jw, m)) mc.MACROPHYTES_ACTIVE = true;
    }
  }
}

}  // namespace q5
