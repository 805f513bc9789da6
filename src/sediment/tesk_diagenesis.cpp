/*
 * Steps the sediment bed under each segment and couples it to the water cell above. The first call
 * maps segments to regions and fills one state row per segment; each step then unpacks a row into
 * a working record, adds the settling fluxes and the bottom cell's water, has the layers solved,
 * puts the resulting sources into the cell's kinetic rates and packs the row again.
 * DIAGENESIS_STATE carries the bed from step to step, and SEDIMENT_SOURCES_ADDED remembers what
 * was last put into the rates so that it can be taken out again. The slot and column numbers of
 * these two arrays are shared by several functions here and have to change together.
 */
#include "sediment/tesk_diagenesis.hpp"

#include <algorithm>

#include "sediment/tesk_organic_groups.hpp"
#include "sediment/tesk_output.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kSecondsPerDay = 86400.0;
constexpr Real kOxygenPerCarbon = 2.67;    // g O2 per g C of depositing organic carbon
constexpr Real kLeastOxygen = 1e-10;       // g/m3: the overlying oxygen never reaches 0
// Length of a state row; the fill, load and store functions below address its slots by number.
constexpr Int kStateSlots = 47;

// Step 1.3: every segment in region 1, then each listed range in order, so
// that the last range naming a segment wins.
void build_region_map(Array<Int, 1>& map, Int count, const Array<Int, 1>& first, const Array<Int, 1>& last) {
  // With range 1 covering segments 2-10 and range 2 covering 8-12, segment 9 ends in region 2 and
  // segment 20, in no range, stays in region 1. A range whose last segment lies before its first
  // changes nothing.
  map.fill(1);
  for (Int r = 1; r <= count; ++r) {
    for (Int i = first(r); i <= last(r); ++i) map(i) = r;
  }
}

// Step 1.5: the first-call values of one segment's row from its initial-
// condition region and the class fractions of its parameter region.
void fill_first_row(Model& model, Int i, const DiagenesisParameters& p) {
  // Slots not set here (1-4, 8, 9, 12, 13, 26-30 and 47) keep the 0 that the set-up wrote
  // beforehand; they are nitrate, the last solved ammonium, the dissolved phosphate and sulfide,
  // the oxygen demands and the class totals.
  auto& t = model.teskvars;
  auto& row = t.DIAGENESIS_STATE;
  const Int r = t.INITIAL_CONDITION_REGION_OF_SEGMENT(i);
  // The two layers of a quantity sit in neighbouring slots, so both start from the same value:
  // both(31, x) fills slots 31 and 32.
  const auto both = [&](Int slot, Real value) {
    row(i, slot) = value;
    row(i, slot + 1) = value;
  };
  // The initial ammonium goes into the old values (slots 5 and 6) from which the first step's
  // balance starts, not into the solved ones in 3 and 4.
  both(5, t.INITIAL_SEDIMENT_NH4(r));
  row(i, 7) = t.INITIAL_SEDIMENT_CH4(r);
  both(10, t.INITIAL_SEDIMENT_PO4(r));
  both(14, t.INITIAL_SEDIMENT_H2S(r));
  for (Int c = 1; c <= 3; ++c) {
    row(i, 15 + c) = t.INITIAL_SEDIMENT_POC(r) * p.POC_CLASS_FRACTION[c];
    row(i, 18 + c) = t.INITIAL_SEDIMENT_PON(r) * p.PON_CLASS_FRACTION[c];
    row(i, 21 + c) = t.INITIAL_SEDIMENT_POP(r) * p.POP_CLASS_FRACTION[c];
  }
  row(i, 25) = t.INITIAL_SEDIMENT_SO4(r);
  both(31, t.INITIAL_SEDIMENT_TIC(r));
  both(33, t.INITIAL_SEDIMENT_ALKALINITY(r));
  // The initial pH is a single value shared by all regions.
  both(35, t.INITIAL_SEDIMENT_PH);
  both(37, t.INITIAL_SEDIMENT_FE_II(r));
  both(39, t.INITIAL_SEDIMENT_FEOOH(r));
  both(41, t.INITIAL_SEDIMENT_MN_II(r));
  both(43, t.INITIAL_SEDIMENT_MNO2(r));
  both(45, t.INITIAL_SEDIMENT_TEMPERATURE(r));
}

}  // namespace

void TESK_DIAGENESIS_SET_UP(Model& model) {
  auto& t = model.teskvars;
  const auto& geo = model.geomc;
  // The set-up walks from US while the steps walk from CUS, so that a segment which CUS takes in
  // only later already has its width and its row.
  for_each_tesk_segment(model, FirstSegment::US, [&](Int, Int i) { t.SEDIMENT_BED_WIDTH(i) = geo.LAYER_WIDTH(2, i); });  // 1
  // 2: the output unit's main operation has nothing to do here.
  build_region_map(t.PARAMETER_REGION_OF_SEGMENT, t.PARAMETER_REGION_COUNT, t.PARAMETER_REGION_FIRST_SEGMENT,
                   t.PARAMETER_REGION_LAST_SEGMENT);  // 3
  build_region_map(t.INITIAL_CONDITION_REGION_OF_SEGMENT, t.INITIAL_CONDITION_REGION_COUNT,
                   t.INITIAL_CONDITION_REGION_FIRST_SEGMENT, t.INITIAL_CONDITION_REGION_LAST_SEGMENT);
  // Has to come before the rows are filled, since fill_first_row leaves some slots untouched.
  t.DIAGENESIS_STATE.fill(0.0);  // 4
  DiagenesisParameters p;
  for_each_tesk_segment(model, FirstSegment::US, [&](Int, Int i) {  // 5
    // Needs the parameter map built above; the rows use only the class fractions of p.
    TESK_LOAD_REGION_PARAMETERS_ENTRY(model, t.PARAMETER_REGION_OF_SEGMENT(i), p);
    fill_first_row(model, i, p);
  });
  // 6: the working mixing and burial velocities are taken per segment from
  // records #144 and #145.
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) TESK_ORGANIC_GROUPS_SET_UP(model);  // 7
  TESK_OPEN_OUTPUT_FILES(model);  // 8
}

namespace {

Real non_negative(Real value) { return std::max(0.0, value); }

// Step 3.2: what settles onto the bed, per area and day.
void depositional_fluxes(const Model& model, Int jw, Int i, SedimentSegment& w) {
  const auto& geo = model.geomc;
  const auto& kn = model.kinetic;
  const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
  const Int kb = geo.KB(i);
  Real c = 0.0, n = 0.0, p = 0.0;
  for (Int k = kt; k <= kb; ++k) {
    // Turns a rate per volume and second into a flux per area and day. A rate of 1e-6 g/m3/s in a
    // layer 2 m high adds 0.1728 g/m2/day, or about 0.461 in oxygen equivalents for carbon. The
    // sum runs over the whole water column from the surface layer to the bottom one.
    const Real h = geo.LAYER_HEIGHT(k, jw) * kSecondsPerDay;
    c += kn.C_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) * kOxygenPerCarbon * h;
    n += kn.N_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) * h;
    p += kn.P_TO_SEDIMENT_DIAGENESIS_FLUX(k, i) * h;
  }
  w.carbon_flux = c;
  w.nitrogen_flux = n;
  w.phosphorus_flux = p;
  // The iron and manganese solids settle per second; the sediment works per day.
  const auto& t = model.teskvars;
  // Unlike the organic matter, the metal solids are taken from the bottom layer alone.
  w.feooh_input = t.SEDIMENT_IRON_ON ? kn.FEOOH_SETTLING_FLUX(kb, i) * geo.LAYER_HEIGHT(kb, jw) * kSecondsPerDay : 0.0;
  w.mno2_input =
      t.SEDIMENT_MANGANESE_ON ? kn.MNO2_SETTLING_FLUX(kb, i) * geo.LAYER_HEIGHT(kb, jw) * kSecondsPerDay : 0.0;
}

// Step 3.3: the bottom cell's water. Iron and manganese are read only when
// they are on: unlinked, their indices name no constituent.
void overlying_water(const Model& model, Int jw, Int i, OverlyingWater& w) {
  const auto& t = model.teskvars;
  const auto& kn = model.kinetic;
  const auto& g = model.global;
  const auto& C = kn.CONCENTRATION_NEW;
  const Int kb = model.geomc.KB(i);
  // Negative concentrations are raised to 0 for the solution only; the water's own arrays stay as
  // they are. Temperature, further down, is passed on unclamped.
  w.O2 = std::max(kLeastOxygen, non_negative(kn.DO_CONCENTRATION(kb, i)));
  w.NH4 = non_negative(kn.NH4_CONCENTRATION(kb, i));
  w.NO3 = non_negative(kn.NO3_CONCENTRATION(kb, i));
  w.PO4 = non_negative(kn.PO4_CONCENTRATION(kb, i));
  w.CH4 = non_negative(C(kb, i, t.CH4_CONSTITUENT_INDEX));
  w.TIC = non_negative(C(kb, i, g.TIC_CONSTITUENT_INDEX));
  w.ALK = non_negative(C(kb, i, g.ALK_CONSTITUENT_INDEX));
  w.FE_II = t.SEDIMENT_IRON_ON ? non_negative(C(kb, i, t.FE_II_CONSTITUENT_INDEX)) : 0.0;
  w.MN_II = t.SEDIMENT_MANGANESE_ON ? non_negative(C(kb, i, t.MN_II_CONSTITUENT_INDEX)) : 0.0;
  w.T = model.trans.T1(kb, i);
  w.depth = model.geomc.DEPTH_TO_LAYER_BOTTOM(kb, i);
  w.bottom_shear = model.main.BOTTOM_SHEAR_STRESS(kb, i) / model.geomc.LAYER_WIDTH(kb, i);
  w.deep_temperature = model.surfhe.DEEP_SEDIMENT_TEMPERATURE(jw);
  w.heat_exchange = model.surfhe.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(jw);
}

// The kinetic rates of segment i's bottom cell that the sediment's sources
// go to, in the order of SEDIMENT_SOURCES_ADDED; iron and manganese only when
// on: unlinked, their numbers name no generic constituent; the returned
// organic matter only with resuspension.
void source_rates(Model& model, Int i, Real* (&rates)[kSedimentSourceCount]) {
  const auto& t = model.teskvars;
  auto& kn = model.kinetic;
  const Int kb = model.geomc.KB(i);
  auto& G = kn.GENERIC_KINETIC_SOURCE;
  const bool resuspension = t.SEDIMENT_RESUSPENSION_ON;
  // Entry n belongs to column n + 1 of SEDIMENT_SOURCES_ADDED and to values[n] in add_sources, and
  // sediment_nutrient_release picks its columns by the same order, so a new source has to be
  // entered in all of these. A null entry marks a source that is off, and its index is then never
  // used to address the array.
  Real* const all[kSedimentSourceCount] = {
      &kn.DO_KINETIC_SOURCE(kb, i),
      &kn.NH4_KINETIC_SOURCE(kb, i),
      &kn.NO3_KINETIC_SOURCE(kb, i),
      &G(kb, i, t.H2S_GENERIC_NUMBER),
      &G(kb, i, t.CH4_GENERIC_NUMBER),
      &G(kb, i, t.SO4_GENERIC_NUMBER),
      t.SEDIMENT_IRON_ON ? &G(kb, i, t.FE_II_GENERIC_NUMBER) : nullptr,
      t.SEDIMENT_MANGANESE_ON ? &G(kb, i, t.MN_II_GENERIC_NUMBER) : nullptr,
      &kn.TIC_KINETIC_SOURCE(kb, i),
      &kn.ALK_KINETIC_SOURCE(kb, i),
      &kn.PO4_KINETIC_SOURCE(kb, i),
      resuspension ? &kn.LPOM_KINETIC_SOURCE(kb, i) : nullptr,
      resuspension ? &kn.RPOM_KINETIC_SOURCE(kb, i) : nullptr,
      resuspension ? &kn.LPOM_N_KINETIC_SOURCE(kb, i) : nullptr,
      resuspension ? &kn.RPOM_N_KINETIC_SOURCE(kb, i) : nullptr,
      resuspension ? &kn.LPOM_P_KINETIC_SOURCE(kb, i) : nullptr,
      resuspension ? &kn.RPOM_P_KINETIC_SOURCE(kb, i) : nullptr};
  for (Int n = 0; n < kSedimentSourceCount; ++n) rates[n] = all[n];
}

// Step 3.6: the sources into the bottom cell's kinetic rates. The kinetics
// recompute the rates only every few steps; in between, the rates still hold
// the sediment's sources of the last step, which are taken back first so
// that they are not added again and again.
void add_sources(Model& model, Int i, Real hc, const SedimentSources& s) {
  auto& t = model.teskvars;
  auto& kn = model.kinetic;
  const Int kb = model.geomc.KB(i);
  // Oxygen uptake is positive when the bed takes oxygen, hence the minus sign: it lowers the
  // cell's oxygen rate.
  const Real values[kSedimentSourceCount] = {-s.oxygen_uptake, s.NH4,    s.NO3,    s.H2S,    s.CH4,  s.SO4,
                                             s.FE_II,          s.MN_II,  s.TIC,    s.ALK,    s.PO4,  s.LPOM,
                                             s.RPOM,           s.LPOM_N, s.RPOM_N, s.LPOM_P, s.RPOM_P};
  Real* rates[kSedimentSourceCount];
  source_rates(model, i, rates);
  const bool rates_recomputed = model.logicc.KINETICS_UPDATE_DUE;
  // If a rate of 5 still contains the last source of 2 and the new source is 3, it becomes 5 - 2 +
  // 3 = 6. If the kinetics have just recomputed it to 5, nothing is taken back and it becomes 8.
  // Either way the new source is remembered for the next step.
  const auto add = [&](Real& rate, Int column, Real value) {
    Real& added = t.SEDIMENT_SOURCES_ADDED(i, column);
    if (!rates_recomputed) rate -= added;
    rate += value;
    added = value;
  };
  for (Int n = 0; n < kSedimentSourceCount; ++n) {
    if (rates[n] != nullptr) add(*rates[n], n + 1, values[n]);
  }
  // The organic groups into the CBOD groups of the same number.
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) {
    // The groups use the columns after the fixed sources: group 1 is column 18.
    for (Int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
      // A flux per bed area and day becomes a rate per volume and second of the bottom cell: 0.864
      // g/m2/day into a cell 2 m thick gives 5e-6 g/m3/s. The flux array is indexed by group
      // alone, so at this point it must hold the values of segment i.
      add(kn.CBOD_KINETIC_SOURCE(kb, i, g), kSedimentSourceCount + g,
          t.SEDIMENT_ORGANIC_GROUP_FLUX(g) / hc / kSecondsPerDay);
    }
  }
  // Kept as a separate record of the uptake, overwritten each step rather than accumulated, with
  // the same sign as the oxygen source.
  kn.DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX(kb, i) = -s.oxygen_uptake;
}

}  // namespace

// The cell is found through KB(i), so the call must come while KB(i) still names the cell that
// received the sources. The rates must also still contain them, as no check of KINETICS_UPDATE_DUE
// is made here.
void take_back_sediment_sources(Model& model, Int i) {
  auto& t = model.teskvars;
  Real* rates[kSedimentSourceCount];
  source_rates(model, i, rates);
  for (Int n = 0; n < kSedimentSourceCount; ++n) {
    Real& added = t.SEDIMENT_SOURCES_ADDED(i, n + 1);
    if (rates[n] != nullptr) *rates[n] -= added;
    // Cleared even for a source that is off. The next add_sources then subtracts 0 if the rates
    // have not been recomputed, and a second call in a row changes nothing.
    added = 0.0;
  }
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) {
    const Int kb = model.geomc.KB(i);
    for (Int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
      Real& added = t.SEDIMENT_SOURCES_ADDED(i, kSedimentSourceCount + g);
      model.kinetic.CBOD_KINETIC_SOURCE(kb, i, g) -= added;
      added = 0.0;
    }
  }
}

// Reads the remembered sources, not the kinetic rates, because the rates also hold what other
// processes contribute. After take_back_sediment_sources the result is 0 until the segment is
// stepped again.
SedimentNutrientRelease sediment_nutrient_release(const Model& model, Int i) {
  const auto& added = model.teskvars.SEDIMENT_SOURCES_ADDED;
  SedimentNutrientRelease r;
  // Before the array exists the default record, both values 0, is returned.
  if (!added.created()) return r;
  // Columns of SEDIMENT_SOURCES_ADDED, in the order of source_rates; a
  // source that is off was never added and holds 0.
  constexpr Int kNH4 = 2, kNO3 = 3, kPO4 = 11, kLPOM_N = 14, kRPOM_N = 15, kLPOM_P = 16, kRPOM_P = 17;
  r.phosphorus = added(i, kPO4) + added(i, kLPOM_P) + added(i, kRPOM_P);
  r.nitrogen = added(i, kNH4) + added(i, kNO3) + added(i, kLPOM_N) + added(i, kRPOM_N);
  return r;
}

// Copies one region's column of each parameter array into the record, so that the solution works
// without region indices. Each field of p is overwritten, which lets the caller reuse one record
// for segments of different regions.
void TESK_LOAD_REGION_PARAMETERS_ENTRY(const Model& model, Int r, DiagenesisParameters& p) {
  const auto& t = model.teskvars;
  // The third class takes the remainder: fractions 0.65 and 0.25 leave 0.10. The two given
  // fractions must not sum to more than 1, or the third turns negative.
  const auto classes = [](Real (&f)[4], Real first, Real second) {
    f[1] = first;
    f[2] = second;
    f[3] = 1.0 - first - second;
  };
  classes(p.POC_CLASS_FRACTION, t.POC_CLASS1_FRACTION(r), t.POC_CLASS2_FRACTION(r));
  classes(p.PON_CLASS_FRACTION, t.PON_CLASS1_FRACTION(r), t.PON_CLASS2_FRACTION(r));
  classes(p.POP_CLASS_FRACTION, t.POP_CLASS1_FRACTION(r), t.POP_CLASS2_FRACTION(r));
  p.PORE_WATER_DIFFUSION_COEFFICIENT = t.PORE_WATER_DIFFUSION_COEFFICIENT(r);
  p.DIAGENESIS_DO_THRESHOLD = t.DIAGENESIS_DO_THRESHOLD(r);
  p.NITRIFICATION_VELOCITY_LOW_DO = t.NITRIFICATION_VELOCITY_LOW_DO(r);
  p.NITRIFICATION_VELOCITY_HIGH_DO = t.NITRIFICATION_VELOCITY_HIGH_DO(r);
  p.DENITRIFICATION_VELOCITY_1_LOW_DO = t.DENITRIFICATION_VELOCITY_1_LOW_DO(r);
  p.DENITRIFICATION_VELOCITY_1_HIGH_DO = t.DENITRIFICATION_VELOCITY_1_HIGH_DO(r);
  p.DENITRIFICATION_VELOCITY_2 = t.DENITRIFICATION_VELOCITY_2(r);
  p.CH4_OXIDATION_VELOCITY = t.CH4_OXIDATION_VELOCITY(r);
  p.NITRIFICATION_NH4_HALF_SATURATION = t.NITRIFICATION_NH4_HALF_SATURATION(r);
  p.NITRIFICATION_DO_HALF_SATURATION = t.NITRIFICATION_DO_HALF_SATURATION(r);
  p.PORE_WATER_DIFFUSION_THETA = t.PORE_WATER_DIFFUSION_THETA(r);
  p.NITRIFICATION_THETA = t.NITRIFICATION_THETA(r);
  p.DENITRIFICATION_THETA = t.DENITRIFICATION_THETA(r);
  p.CH4_OXIDATION_THETA = t.CH4_OXIDATION_THETA(r);
  p.SO4_METHANOGENESIS_THRESHOLD = t.SO4_METHANOGENESIS_THRESHOLD(r);
  p.H2S_OXIDATION_VELOCITY = t.H2S_OXIDATION_VELOCITY(r);
  p.H2S_OXIDATION_THETA = t.H2S_OXIDATION_THETA(r);
  p.H2S_OXIDATION_DO_CONSTANT = t.H2S_OXIDATION_DO_CONSTANT(r);
  p.PON_DIAGENESIS_RATE[1] = t.PON_DIAGENESIS_RATE_1(r);
  p.PON_DIAGENESIS_RATE[2] = t.PON_DIAGENESIS_RATE_2(r);
  p.PON_DIAGENESIS_RATE[3] = t.PON_DIAGENESIS_RATE_3(r);
  p.PON_DIAGENESIS_THETA[1] = t.PON_DIAGENESIS_THETA_1(r);
  p.PON_DIAGENESIS_THETA[2] = t.PON_DIAGENESIS_THETA_2(r);
  p.PON_DIAGENESIS_THETA[3] = t.PON_DIAGENESIS_THETA_3(r);
  p.POC_DIAGENESIS_RATE[1] = t.POC_DIAGENESIS_RATE_1(r);
  p.POC_DIAGENESIS_RATE[2] = t.POC_DIAGENESIS_RATE_2(r);
  p.POC_DIAGENESIS_RATE[3] = t.POC_DIAGENESIS_RATE_3(r);
  p.POP_DIAGENESIS_RATE[1] = t.POP_DIAGENESIS_RATE_1(r);
  p.POP_DIAGENESIS_RATE[2] = t.POP_DIAGENESIS_RATE_2(r);
  p.POP_DIAGENESIS_RATE[3] = t.POP_DIAGENESIS_RATE_3(r);
  p.POC_DIAGENESIS_THETA[1] = t.POC_DIAGENESIS_THETA_1(r);
  p.POC_DIAGENESIS_THETA[2] = t.POC_DIAGENESIS_THETA_2(r);
  p.POC_DIAGENESIS_THETA[3] = t.POC_DIAGENESIS_THETA_3(r);
  p.POP_DIAGENESIS_THETA[1] = t.POP_DIAGENESIS_THETA_1(r);
  p.POP_DIAGENESIS_THETA[2] = t.POP_DIAGENESIS_THETA_2(r);
  p.POP_DIAGENESIS_THETA[3] = t.POP_DIAGENESIS_THETA_3(r);
  p.CH4_SOLUTION_OPTION = t.CH4_SOLUTION_OPTION(r);
  p.RESUSPENSION_METHOD = t.RESUSPENSION_METHOD(r);
}

// The exact inverse of the store function below, apart from the class totals, which are not
// loaded; a slot changed in one must be changed in the other and in fill_first_row.
void TESK_LOAD_SEGMENT_STATE_ENTRY(const Model& model, Int i, SedimentLayers& s) {
  const auto& row = model.teskvars.DIAGENESIS_STATE;
  // Each two-layer quantity starts at the base number plus 1: base 30 puts layer 1 of the
  // inorganic carbon in slot 31 and layer 2 in slot 32.
  for (Int l = 1; l <= 2; ++l) {
    s.NO3[l] = row(i, l);
    s.NH4[l] = row(i, 2 + l);
    s.NH4_OLD[l] = row(i, 4 + l);
    s.PO4_DISSOLVED[l] = row(i, 7 + l);
    s.PO4[l] = row(i, 9 + l);
    s.HS_DISSOLVED[l] = row(i, 11 + l);
    s.HS[l] = row(i, 13 + l);
    s.TIC[l] = row(i, 30 + l);
    s.ALK[l] = row(i, 32 + l);
    s.PH[l] = row(i, 34 + l);
    s.FE_II[l] = row(i, 36 + l);
    s.FEOOH[l] = row(i, 38 + l);
    s.MN_II[l] = row(i, 40 + l);
    s.MNO2[l] = row(i, 42 + l);
    s.T[l] = row(i, 44 + l);
  }
  // Methane is kept for layer 1 only, so it takes the single slot 7 and the pairs after it start
  // at even numbers until slot 16.
  s.CH4_1 = row(i, 7);
  for (Int c = 1; c <= 3; ++c) {
    s.POC[c] = row(i, 15 + c);
    s.PON[c] = row(i, 18 + c);
    s.POP[c] = row(i, 21 + c);
  }
  s.SO4 = row(i, 25);
  s.SOD = row(i, 26);
  s.CSOD = row(i, 27);
  s.NSOD = row(i, 28);
}

// Writes all 47 slots, so nothing of the previous step's row survives.
void TESK_STORE_SEGMENT_STATE_ENTRY(Model& model, Int i, const SedimentLayers& s) {
  auto& row = model.teskvars.DIAGENESIS_STATE;
  for (Int l = 1; l <= 2; ++l) {
    row(i, l) = s.NO3[l];
    row(i, 2 + l) = s.NH4[l];
    // The old ammonium is stored next to the solved one, since the next step's balance starts from
    // it.
    row(i, 4 + l) = s.NH4_OLD[l];
    row(i, 7 + l) = s.PO4_DISSOLVED[l];
    row(i, 9 + l) = s.PO4[l];
    row(i, 11 + l) = s.HS_DISSOLVED[l];
    row(i, 13 + l) = s.HS[l];
    row(i, 30 + l) = s.TIC[l];
    row(i, 32 + l) = s.ALK[l];
    row(i, 34 + l) = s.PH[l];
    row(i, 36 + l) = s.FE_II[l];
    row(i, 38 + l) = s.FEOOH[l];
    row(i, 40 + l) = s.MN_II[l];
    row(i, 42 + l) = s.MNO2[l];
    row(i, 44 + l) = s.T[l];
  }
  row(i, 7) = s.CH4_1;
  for (Int c = 1; c <= 3; ++c) {
    row(i, 15 + c) = s.POC[c];
    row(i, 18 + c) = s.PON[c];
    row(i, 21 + c) = s.POP[c];
  }
  row(i, 25) = s.SO4;
  row(i, 26) = s.SOD;
  row(i, 27) = s.CSOD;
  row(i, 28) = s.NSOD;
  // The totals are formed from the classes being stored, so they agree with slots 16-24 of the
  // same row. Readers of the row get them ready summed.
  row(i, 29) = s.POC[1] + s.POC[2] + s.POC[3];
  row(i, 30) = s.PON[1] + s.PON[2] + s.PON[3];
  row(i, 47) = s.POP[1] + s.POP[2] + s.POP[3];
}

// Inputs first, then the solution, then the sources and the row, as the last two use what the
// solution leaves in w.out and w.s. The record is reused from segment to segment; its results are
// not cleared here and hold the previous segment's values until the solution writes them.
void TESK_SEGMENT_DIAGENESIS_ENTRY(Model& model, Int jw, Int i, SedimentSegment& w) {
  const auto& t = model.teskvars;
  w.segment = i;
  w.water_body = jw;
  // The sediment counts in days and the model's step is in seconds: a step of 3600 s becomes about
  // 0.0417 days.
  w.dt = model.global.DLT / kSecondsPerDay;
  // The width was taken from layer 2 in the set-up and is multiplied by the segment's length.
  w.area = t.SEDIMENT_BED_WIDTH(i) * model.geomc.DLX(i);
  w.H2 = t.SEDIMENT_LAYER_THICKNESS(i);
  // The same thickness serves the solution and, in add_sources, the conversion of the organic
  // groups' fluxes.
  w.hc = model.geomc.H1(model.geomc.KB(i), i);
  w.porosity = t.BED_POROSITY(i);
  w.solids_density = t.SEDIMENT_DENSITY;
  w.particle_mixing_velocity = t.PARTICLE_MIXING_VELOCITY;
  w.burial_velocity = t.BURIAL_VELOCITY;
  w.expulsion_rate = t.PORE_WATER_EXPULSION_RATE(i);
  TESK_LOAD_REGION_PARAMETERS_ENTRY(model, t.PARAMETER_REGION_OF_SEGMENT(i), w.p);
  TESK_LOAD_SEGMENT_STATE_ENTRY(model, i, w.s);  // 3.1
  depositional_fluxes(model, jw, i, w);          // 3.2
  overlying_water(model, jw, i, w.w);            // 3.3
  // 3.4: the class totals at the start of the step are formed where the
  // resuspension divides its loss among the classes.
  TESK_SEDIMENT_FLUX_SOLVE_ENTRY(model, w);  // 3.5
  // Must follow the solution, which fills the sources, and uses the same KB(i) as the water read
  // above.
  add_sources(model, i, w.hc, w.out);        // 3.6
  // Until this point the array still holds the row of the step's start; the solution works on the
  // copy in w.s.
  TESK_STORE_SEGMENT_STATE_ENTRY(model, i, w.s);
}

// Runs in two passes over the active segments: the first empties the rows of segments at maximum
// compaction, the second steps the others. The set-up must precede both, because the passes read
// the region maps and rows it builds.
void TESKSEDIMENTDIAGENESIS(Model& model) {
  auto& t = model.teskvars;
  if (t.TESK_DIAGENESIS_FIRST_CALL) TESK_DIAGENESIS_SET_UP(model);  // 1
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {               // 2.1
    // The return leaves only this call of the lambda, so the loop goes on with the next segment. A
    // segment at maximum compaction has its row zeroed again on each step and is passed over by
    // the second pass, so it starts from an empty bed if the flag is later lifted.
    if (!t.BED_MAXIMUM_COMPACTION(i)) return;
    for (Int slot = 1; slot <= kStateSlots; ++slot) t.DIAGENESIS_STATE(i, slot) = 0.0;
  });
  // One record for the whole grid; what has to last between steps lives in the state rows.
  SedimentSegment work;  // 2.2-2.3
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int jw, Int i) {
    if (!t.BED_MAXIMUM_COMPACTION(i)) TESK_SEGMENT_DIAGENESIS_ENTRY(model, jw, i, work);
  });
  // Both flags drop only after all segments are done, so whatever runs within the first pass still
  // sees them as they were on entry.
  t.TESK_DIAGENESIS_FIRST_CALL = false;  // 2.4
  t.TESK_BUBBLES_FIRST_CALL = false;
}

}  // namespace q5
