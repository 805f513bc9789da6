/*
 * Loads the component's numbered input records into teskvars and decides how much of the component
 * will run. One TeskRecordReader is passed through the read functions in ascending record order,
 * and counts read early set the length of lists read later, so the calls cannot be reordered.
 * State arrays are created between records, as soon as the values before them are in. A missing
 * file, a false record #1 or a false record #38 each end the reading early, which is why switches
 * get their defaults first. Only a full read goes on to the checks, the diagenesis state and the
 * conversion of the metal rates.
 */
#include "sediment/tesk_input.hpp"

#include "io/units.hpp"
#include "sediment/tesk_arrays.hpp"
#include "sediment/tesk_input_checks.hpp"
#include "sediment/tesk_record_reader.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* kInputFileName = "Q5_TESK_Input.npt";
constexpr const char* kLogFileName = "TESKLogFile.opt";
// Dividing by this turns a per-day value into a per-second one: 0.864 m/day becomes 0.00001 m/s.
constexpr Real kSecondsPerDay = 86400.0;
constexpr Real kMetresPerMicrometre = 1e-6;

// Step 1: what every outcome of the reading starts from.
void clear_switches(TESKVARS& t) {
  // The early returns skip the records that would set these. With record #38 false, for example,
  // #146 and #147 are not reached, and iron and manganese stay off only because of this step.
  t.TESK_ON = false;
  t.SEDIMENT_IRON_ON = false;
  t.SEDIMENT_MANGANESE_ON = false;
  t.SEDIMENT_PH_ON = false;
  t.SEDIMENT_ALKALINITY_ON = false;
  // Group numbers count from 1, so 0 means that no constituent is linked.
  t.H2S_GENERIC_NUMBER = t.CH4_GENERIC_NUMBER = t.SO4_GENERIC_NUMBER = 0;
  t.TURBIDITY_GENERIC_NUMBER = t.FE_II_GENERIC_NUMBER = t.FEOOH_GENERIC_NUMBER = 0;
  t.MN_II_GENERIC_NUMBER = t.MNO2_GENERIC_NUMBER = t.FFT_GENERIC_NUMBER = 0;
}

// Records #2-#10, then the generic group number of each linked constituent.
void read_linked_constituents(TeskRecordReader& r, TESKVARS& t, Int generic_first) {
  r.scalar(2, t.H2S_CONSTITUENT_INDEX);
  r.scalar(3, t.CH4_CONSTITUENT_INDEX);
  r.scalar(4, t.SO4_CONSTITUENT_INDEX);
  r.scalar(5, t.TURBIDITY_CONSTITUENT_INDEX);
  r.scalar(6, t.FE_II_CONSTITUENT_INDEX);
  r.scalar(7, t.FEOOH_CONSTITUENT_INDEX);
  r.scalar(8, t.MN_II_CONSTITUENT_INDEX);
  r.scalar(9, t.MNO2_CONSTITUENT_INDEX);
  r.scalar(10, t.FFT_CONSTITUENT_INDEX);
  // Turns a constituent index into a position within the generic constituents. With generic_first
  // = 5, index 5 gives 1 and index 7 gives 3. An index of 0 gives -4, so an unlinked constituent
  // ends up below 1 but not necessarily at the 0 set by clear_switches. No range is tested here;
  // check_tesk_input does that later, on the indices and not on these numbers.
  const auto group = [generic_first](Int index) { return index - generic_first + 1; };
  t.H2S_GENERIC_NUMBER = group(t.H2S_CONSTITUENT_INDEX);
  t.CH4_GENERIC_NUMBER = group(t.CH4_CONSTITUENT_INDEX);
  t.SO4_GENERIC_NUMBER = group(t.SO4_CONSTITUENT_INDEX);
  t.TURBIDITY_GENERIC_NUMBER = group(t.TURBIDITY_CONSTITUENT_INDEX);
  t.FE_II_GENERIC_NUMBER = group(t.FE_II_CONSTITUENT_INDEX);
  t.FEOOH_GENERIC_NUMBER = group(t.FEOOH_CONSTITUENT_INDEX);
  t.MN_II_GENERIC_NUMBER = group(t.MN_II_CONSTITUENT_INDEX);
  t.MNO2_GENERIC_NUMBER = group(t.MNO2_CONSTITUENT_INDEX);
  t.FFT_GENERIC_NUMBER = group(t.FFT_CONSTITUENT_INDEX);
}

// Records #11-#30; the bed-model state follows record #28.
void read_bed_model(TeskRecordReader& r, Model& model) {
  auto& t = model.teskvars;
  // The switch does not shorten the reading: records #12 to #30 are read whether it is on or off,
  // which keeps the later record numbers in step.
  r.scalar(11, t.TESK_BED_MODEL_ON);
  r.scalar(12, t.LAYER_ADDITION_FRACTION);
  // Has to come before the five lists below, which take their length from it: with 2 zones, each
  // of #14 to #18 supplies 2 items.
  r.scalar(13, t.CONSOLIDATION_ZONE_COUNT);
  r.list(14, t.CONSOLIDATION_ZONE_FIRST_SEGMENT, t.CONSOLIDATION_ZONE_COUNT);
  r.list(15, t.CONSOLIDATION_ZONE_LAST_SEGMENT, t.CONSOLIDATION_ZONE_COUNT);
  r.list(16, t.CONSOLIDATION_ZONE_RATE_OPTION, t.CONSOLIDATION_ZONE_COUNT);
  r.list(17, t.CONSOLIDATION_ZONE_RATE, t.CONSOLIDATION_ZONE_COUNT);  // stays m/day
  r.list(18, t.CONSOLIDATION_FILE_NAME, t.CONSOLIDATION_ZONE_COUNT);
  r.scalar(19, t.INITIAL_SEDIMENT_LAYER_THICKNESS);
  r.scalar(20, t.INITIAL_BED_POROSITY);
  r.scalar(21, t.INITIAL_SEDIMENT_PH);
  r.scalar(22, t.SEDIMENT_PH_ON);
  r.scalar(23, t.SEDIMENT_ALKALINITY_ON);
  r.scalar(24, t.SEDIMENT_GRAIN_DIAMETER);
  // Converted at once, so that everything after this line, create_bed_model_state included, sees
  // metres: 50 micrometres become 0.00005 m.
  t.SEDIMENT_GRAIN_DIAMETER *= kMetresPerMicrometre;
  r.scalar(25, t.EROSION_OPTION);
  r.scalar(26, t.SEDIMENT_DENSITY);
  r.scalar(27, t.BED_SETTLING_VELOCITY);
  t.BED_SETTLING_VELOCITY /= kSecondsPerDay;
  r.scalar(28, t.BED_EROSION_ON);
  // Placed after the zone count, layer thickness, porosity and erosion switch are read; called any
  // earlier, it would find the values from before these records.
  create_bed_model_state(model);
  r.scalar(29, t.BED_ELEVATION_OUTPUT_ON);
  r.scalar(30, t.BED_POROSITY_OUTPUT_ON);
}

// Records #31-#37; the window state follows record #32.
void read_windows(TeskRecordReader& r, Model& model) {
  auto& t = model.teskvars;
  r.scalar(31, t.TESK_FFT_LAYER_ON);
  r.scalar(32, t.FFT_WINDOW_COUNT);
  // Needs the window count just read, and has to precede the window lists of #33 and #34.
  create_window_state(model);
  if (t.TESK_FFT_LAYER_ON) t.TESK_FFT_LAYER_FIRST_CALL = true;
  r.list(33, t.FFT_WINDOW_START_DAY, t.FFT_WINDOW_COUNT);
  r.list(34, t.FFT_WINDOW_END_DAY, t.FFT_WINDOW_COUNT);
  r.scalar(35, t.FFT_LAYER_CONCENTRATION);
  r.scalar(36, t.FFT_LAYER_SETTLING_VELOCITY);
  t.FFT_LAYER_SETTLING_VELOCITY /= kSecondsPerDay;
  // Lists count from 1, so this points at the first window.
  t.FFT_WINDOW_INDEX = 1;
  t.FFT_LAYER_SHIFT_ON = false;
  r.scalar(37, t.FFT_LAYER_SHIFT_ON);
}

// Records #39-#56.
void read_initial_conditions(TeskRecordReader& r, TESKVARS& t) {
  r.scalar(39, t.INITIAL_CONDITION_REGION_COUNT);
  // Taken only after record #39 has filled the count. Item k of each list from #40 to #56 belongs
  // to the same region k.
  const Int n = t.INITIAL_CONDITION_REGION_COUNT;
  r.list(40, t.INITIAL_CONDITION_REGION_FIRST_SEGMENT, n);
  r.list(41, t.INITIAL_CONDITION_REGION_LAST_SEGMENT, n);
  r.list(42, t.INITIAL_SEDIMENT_TEMPERATURE, n);
  r.list(43, t.INITIAL_SEDIMENT_POC, n);
  r.list(44, t.INITIAL_SEDIMENT_PON, n);
  r.list(45, t.INITIAL_SEDIMENT_POP, n);
  r.list(46, t.INITIAL_SEDIMENT_SO4, n);
  r.list(47, t.INITIAL_SEDIMENT_NH4, n);
  r.list(48, t.INITIAL_SEDIMENT_PO4, n);
  r.list(49, t.INITIAL_SEDIMENT_H2S, n);
  r.list(50, t.INITIAL_SEDIMENT_CH4, n);
  r.list(51, t.INITIAL_SEDIMENT_TIC, n);
  r.list(52, t.INITIAL_SEDIMENT_ALKALINITY, n);
  r.list(53, t.INITIAL_SEDIMENT_FE_II, n);
  r.list(54, t.INITIAL_SEDIMENT_FEOOH, n);
  r.list(55, t.INITIAL_SEDIMENT_MN_II, n);
  r.list(56, t.INITIAL_SEDIMENT_MNO2, n);
}

// Records #57-#68 (the decay rates of #67 stay per day).
void read_organic_groups(TeskRecordReader& r, TESKVARS& t) {
  // As with the bed model, the records that follow are read even when this switch is off.
  r.scalar(57, t.SEDIMENT_ORGANIC_GROUPS_ON);
  r.scalar(58, t.ORGANIC_GROUP_COUNT);
  const Int groups = t.ORGANIC_GROUP_COUNT;
  r.list(59, t.ORGANIC_GROUP_NAME, groups);
  r.scalar(60, t.ORGANIC_INITIAL_REGION_COUNT);
  r.list(61, t.ORGANIC_INITIAL_REGION_FIRST_SEGMENT, t.ORGANIC_INITIAL_REGION_COUNT);
  r.list(62, t.ORGANIC_INITIAL_REGION_LAST_SEGMENT, t.ORGANIC_INITIAL_REGION_COUNT);
  // The group is the first index and the region the second: 3 groups and 2 regions make 6 values.
  r.table(63, t.ORGANIC_GROUP_INITIAL_CONCENTRATION, groups, t.ORGANIC_INITIAL_REGION_COUNT);
  // The decay regions have their own count and ranges, independent of the initial regions of #60
  // to #62.
  r.scalar(64, t.ORGANIC_DECAY_REGION_COUNT);
  r.list(65, t.ORGANIC_DECAY_REGION_FIRST_SEGMENT, t.ORGANIC_DECAY_REGION_COUNT);
  r.list(66, t.ORGANIC_DECAY_REGION_LAST_SEGMENT, t.ORGANIC_DECAY_REGION_COUNT);
  r.table(67, t.ORGANIC_GROUP_DECAY_RATE, groups, t.ORGANIC_DECAY_REGION_COUNT);
  r.table(68, t.ORGANIC_GROUP_DECAY_THETA, groups, t.ORGANIC_DECAY_REGION_COUNT);
}

// Records #69-#113, all per parameter region and all kept per day.
void read_parameter_regions(TeskRecordReader& r, TESKVARS& t) {
  r.scalar(69, t.PARAMETER_REGION_COUNT);
  int record = 70;
  // The visiting order of for_each_parameter_region_list fixes the record numbers: the first list
  // is #70, the ninth #78, and 44 lists are needed to end at #113. Inserting or moving a list
  // shifts every later one, and check_tesk_input names #72, #78, #88 and others as plain numbers,
  // so both have to change together.
  t.for_each_parameter_region_list([&](auto& values) { r.list(record++, values, t.PARAMETER_REGION_COUNT); });
}

// Records #114-#145 (the velocities of #144 and #145 stay m/day).
void read_chemistry_bubbles_and_output(TeskRecordReader& r, TESKVARS& t) {
  r.scalar(114, t.H2S_DECAY_OXYGEN_RATIO);
  r.scalar(115, t.CH4_DECAY_OXYGEN_RATIO);
  r.scalar(116, t.PO4_PARTITION_COEFFICIENT_1);
  r.scalar(117, t.PO4_PARTITION_COEFFICIENT_2);
  // A list among scalars: its length comes from record #69, so the parameter regions must already
  // have been read.
  r.list(118, t.CH4_SOLUTION_OPTION, t.PARAMETER_REGION_COUNT);
  r.scalar(119, t.NH4_PKA);
  r.scalar(120, t.H2S_PKA);
  r.scalar(121, t.NH3_HENRY_CONSTANT);
  r.scalar(122, t.CH4_HENRY_CONSTANT);
  r.scalar(123, t.H2S_HENRY_CONSTANT);
  r.scalar(124, t.CO2_HENRY_CONSTANT);
  r.scalar(125, t.BUBBLE_GAS_DIFFUSION_COEFFICIENT);
  r.scalar(126, t.BUBBLE_SUPPLY_RADIUS);
  r.scalar(127, t.SEDIMENT_YOUNG_MODULUS);
  r.scalar(128, t.SEDIMENT_FRACTURE_TOUGHNESS);
  r.scalar(129, t.CRACK_COEFFICIENT_GAS_PRESSURE);
  r.scalar(130, t.CRACK_PRESSURE_FRACTION);
  r.scalar(131, t.BUBBLE_RADIUS_LIMIT_ON);
  r.scalar(132, t.MAXIMUM_BUBBLE_RADIUS);
  r.scalar(133, t.CRACK_THRESHOLD_PRESSURE_ON);
  r.scalar(134, t.CRACK_COEFFICIENT_THRESHOLD_PRESSURE);
  r.scalar(135, t.GAS_TO_BUBBLE_FRACTION);
  r.scalar(136, t.BUBBLE_GROUP_COUNT);
  r.scalar(137, t.BUBBLE_RELEASE_FACTOR);
  r.scalar(138, t.BUBBLE_WATER_TRANSFER_COEFFICIENT);
  r.scalar(139, t.TESK_BUBBLE_MIXING_ON);
  r.scalar(140, t.BUBBLE_RELEASE_MIXING_COEFFICIENT);
  r.scalar(141, t.TURBIDITY_EXPONENT);
  r.scalar(142, t.TURBIDITY_OFFSET);
  // Read by TESK_WRITE_DIAGENESIS_OUTPUT to decide on the diagenesis and bubble files.
  r.scalar(143, t.DIAGENESIS_OUTPUT_ON);
  r.scalar(144, t.PARTICLE_MIXING_VELOCITY);
  r.scalar(145, t.BURIAL_VELOCITY);
}

// Records #146-#168.
void read_metals_and_resuspension(TeskRecordReader& r, TESKVARS& t) {
  r.scalar(146, t.SEDIMENT_IRON_ON);
  r.scalar(147, t.SEDIMENT_MANGANESE_ON);
  r.scalar(148, t.FEOOH_REDUCTION_DO_HALF_SATURATION);
  // The reduction, oxidation and settling values of this group stay per day until
  // convert_metal_rates runs after the checks.
  r.scalar(149, t.FEOOH_REDUCTION_RATE);
  r.scalar(150, t.FE_II_OXIDATION_RATE);
  r.scalar(151, t.FEOOH_SETTLING_VELOCITY);
  r.scalar(152, t.FE_II_PARTITION_COEFFICIENT_1);
  r.scalar(153, t.FE_II_PARTITION_COEFFICIENT_2);
  r.scalar(154, t.FE_II_OXIDATION_OXYGEN_RATIO);
  r.scalar(155, t.MNO2_REDUCTION_DO_HALF_SATURATION);
  r.scalar(156, t.MNO2_REDUCTION_RATE);
  r.scalar(157, t.MN_II_OXIDATION_RATE);
  r.scalar(158, t.MNO2_SETTLING_VELOCITY);
  r.scalar(159, t.MN_II_PARTITION_COEFFICIENT_1);
  r.scalar(160, t.MN_II_PARTITION_COEFFICIENT_2);
  r.scalar(161, t.MN_II_OXIDATION_OXYGEN_RATIO);
  r.scalar(162, t.SEDIMENT_RESUSPENSION_ON);
  // One method per parameter region. A nonzero entry in any region, with #162 on, makes the checks
  // demand usable particle data in #167 and #168.
  r.list(163, t.RESUSPENSION_METHOD, t.PARAMETER_REGION_COUNT);
  r.scalar(164, t.WAVE_CRITICAL_SHEAR_STRESS);
  r.scalar(165, t.CRITICAL_SHIELDS_PARAMETER);
  // When true, the checks no longer require the value of #165 to be positive.
  r.scalar(166, t.COMPUTE_CRITICAL_SHIELDS);
  r.scalar(167, t.PARTICLE_SPECIFIC_GRAVITY);
  r.scalar(168, t.PARTICLE_DIAMETER);
}

// After the last record: the iron and manganese rates and velocities, read
// per day, are used per second by the water-column kinetics.
void convert_metal_rates(TESKVARS& t) {
  // Must run exactly once per reading, since a second pass would divide by 86400 again. The
  // half-saturation, partition and oxygen-ratio values are not per day and are left as read.
  t.FEOOH_REDUCTION_RATE /= kSecondsPerDay;
  t.FEOOH_SETTLING_VELOCITY /= kSecondsPerDay;
  t.MNO2_SETTLING_VELOCITY /= kSecondsPerDay;
  t.FE_II_OXIDATION_RATE /= kSecondsPerDay;
  t.MNO2_REDUCTION_RATE /= kSecondsPerDay;
  t.MN_II_OXIDATION_RATE /= kSecondsPerDay;
}

}  // namespace

void TESK_Q5_INPUT(Model& model) {
  auto& t = model.teskvars;
  auto& g = model.global;
  // Comes before the first possible return, so that each way out leaves these switches and group
  // numbers defined.
  clear_switches(t);                                                       // 1
  if (!io::Units::exists(kInputFileName)) {                                // 2
    t.TESK_INPUT_PRESENT = false;
    t.TESK_BED_MODEL_ON = false;
    return;
  }
  // Takes the current number and then advances the counter: with NEXT_FILE_UNIT at 40, this file
  // gets 40 and the next one 41.
  t.TESK_INPUT_FILE_UNIT = g.NEXT_FILE_UNIT++;                             // 3
  t.TESK_INPUT_PRESENT = true;
  auto& file = model.units.open_text(t.TESK_INPUT_FILE_UNIT, kInputFileName, io::Status::Old);
  model.units.open_text(TESKVARS::TESK_LOG_FILE_UNIT, kLogFileName, io::Status::Replace);
  TeskRecordReader records(file);
  records.skip_header();                                                   // 4
  records.scalar(1, t.TESK_ON);                                            // 5
  if (!t.TESK_ON) {                                                        // 6
    // Takes back the true set above, so that a switched-off component shows the same two flags as
    // a missing file.
    t.TESK_INPUT_PRESENT = false;
    t.TESK_BED_MODEL_ON = false;
    return;
  }
  read_linked_constituents(records, t, g.GENERIC_CONSTITUENT_FIRST);       // 7
  read_bed_model(records, model);                                          // 8
  read_windows(records, model);
  records.scalar(38, t.TESK_DIAGENESIS_ON);
  // The bed model and window settings are already loaded at this point and stay in force; the
  // checks, the diagenesis state and the metal conversion below are skipped.
  if (!t.TESK_DIAGENESIS_ON) return;                                       // 9
  t.TESK_ACTIVE = true;
  t.TESK_DIAGENESIS_FIRST_CALL = true;
  t.SEDIMENT_ORGANIC_GROUPS_ON = false;
  read_initial_conditions(records, t);
  read_organic_groups(records, t);
  read_parameter_regions(records, t);
  read_chemistry_bubbles_and_output(records, t);
  read_metals_and_resuspension(records, t);
  // Throws on the first fault, so it stands before create_diagenesis_state, which then starts from
  // counts and ranges that passed. It also precedes the metal conversion and uses the reader to
  // find the line of a faulty record.
  check_tesk_input(model, records);
  model.units.close(t.TESK_INPUT_FILE_UNIT);                               // 10
  create_diagenesis_state(model);
  convert_metal_rates(t);
  // Raised last, so an input error thrown by the checks leaves it untouched.
  t.TESK_BUBBLES_FIRST_CALL = true;
}

}  // namespace q5
