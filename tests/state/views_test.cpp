// The named views: each view is the storage of its slot of the viewed array
// (writing through the view changes exactly that element), block views follow
// the group counts and are empty without groups, the flux slots follow their
// labels, and the initial zeroing clears the inflow arrays and date lists.
#include <gtest/gtest.h>

#include <memory>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace q5 {
namespace {

// The counts are set before the layout and the arrays are made, because slot numbers and extents
// follow from them, and the views are associated last because they need existing storage. The flux
// arrays are not made here; tests that use them call create_kinetic_flux_arrays themselves.
std::unique_ptr<Model> model_with_groups(int generics, int solids, int algae, int epiphyton, int cbod,
                                         int zooplankton, int water_bodies = 3) {
  auto m = std::make_unique<Model>();
  GLOBAL& g = m->global;
  g.WATER_BODY_COUNT = water_bodies, g.BRANCH_COUNT = 3, g.SEGMENT_COUNT = 12, g.LAYER_COUNT = 8;
  g.TRIBUTARY_COUNT = 2, g.GATE_COUNT = 1, g.PIPE_COUNT = 1, g.DATE_LIST_CAPACITY = 5;
  g.GENERIC_CONSTITUENT_COUNT = generics, g.SUSPENDED_SOLIDS_COUNT = solids, g.ALGAL_GROUP_COUNT = algae;
  g.EPIPHYTON_GROUP_COUNT = epiphyton, g.CBOD_GROUP_COUNT = cbod, g.ZOOPLANKTON_GROUP_COUNT = zooplankton;
  lay_out_constituents(*m);
  create_shared_arrays(*m);
  associate_named_views(*m);
  return m;
}

// Number of elements of `array` that differ from zero.
template <class T, int R>
int nonzero_count(const Span<T, R>& array) {
  // The comparison adds 1 for an element that differs from T{} and 0 otherwise, so the result
  // cannot be negative and sums of several counts are zero only when each count is zero.
  int n = 0;
  for (const T& x : array) n += (x != T{});
  return n;
}

TEST(NamedViews, WritingThroughAKineticSourceViewChangesExactlyItsElement) {
  auto m = model_with_groups(2, 1, 3, 1, 2, 1);
  auto& k = m->kinetic;
  k.NH4_KINETIC_SOURCE(3, 7) = 2.5;
  EXPECT_EQ(k.KINETIC_SOURCE_SINK(3, 7, m->global.NH4_CONSTITUENT_INDEX), 2.5);
  // A count of one proves that the write reached no other cell or constituent, and the zero count
  // below that the source views do not share storage with the concentrations.
  EXPECT_EQ(nonzero_count(k.KINETIC_SOURCE_SINK), 1);
  EXPECT_EQ(nonzero_count(k.CONCENTRATION_NONNEGATIVE), 0);
}

TEST(NamedViews, ConcentrationViewsReadTheirSlotsOfTheNonNegativeConcentrations) {
  auto m = model_with_groups(2, 1, 3, 1, 2, 1);
  const GLOBAL& g = m->global;
  auto& k = m->kinetic;
  auto& C = k.CONCENTRATION_NONNEGATIVE;
  C(4, 5, 1) = 120.0;
  // Group n of a block lies at the block's first slot plus n - 1, so FIRST + 1 is read back as
  // algal group 2. With two CBOD groups, the last CBOD_N slot is likewise group 2.
  C(4, 5, g.ALGAE_CONSTITUENT_FIRST + 1) = 0.75;
  C(2, 9, g.DO_CONSTITUENT_INDEX) = 8.2;
  C(1, 1, g.CBOD_N_CONSTITUENT_LAST) = 0.3;
  EXPECT_EQ(k.TDS_CONCENTRATION(4, 5), 120.0);  // dissolved solids are always slot 1
  EXPECT_EQ(k.ALGAE_CONCENTRATION(4, 5, 2), 0.75);
  EXPECT_EQ(k.DO_CONCENTRATION(2, 9), 8.2);
  EXPECT_EQ(k.CBOD_N_CONCENTRATION(1, 1, 2), 0.3);
  EXPECT_EQ(k.ALGAE_CONCENTRATION.extent(3), 3);
  EXPECT_EQ(k.GENERIC_KINETIC_SOURCE.extent(3), 2);
  // The first two extents are the 8 layers and 12 segments set by the helper, so a cell is
  // addressed as layer, then segment.
  EXPECT_EQ(k.TDS_CONCENTRATION.extent(1), 8);
  EXPECT_EQ(k.TDS_CONCENTRATION.extent(2), 12);
}

TEST(NamedViews, GroupBlocksAndRateViewsAreEmptyWithoutGroups) {
  auto m = model_with_groups(0, 0, 0, 0, 0, 0);
  auto& k = m->kinetic;
  // Pointers let one loop check the model's own view objects. The last three are rate views, whose
  // third extent also follows the group counts.
  const View<Real, 3>* blocks[] = {&k.GENERIC_CONCENTRATION, &k.GENERIC_KINETIC_SOURCE,
        &k.SUSPENDED_SOLIDS_CONCENTRATION, &k.SUSPENDED_SOLIDS_KINETIC_SOURCE, &k.CBOD_CONCENTRATION,
        &k.CBOD_KINETIC_SOURCE, &k.CBOD_P_CONCENTRATION, &k.CBOD_P_KINETIC_SOURCE, &k.CBOD_N_CONCENTRATION,
        &k.CBOD_N_KINETIC_SOURCE, &k.ALGAE_CONCENTRATION, &k.ALGAE_KINETIC_SOURCE, &k.ZOOPLANKTON_CONCENTRATION,
        &k.ZOOPLANKTON_KINETIC_SOURCE, &k.ALGAE_GROWTH_RATE, &k.EPIPHYTON_GROWTH_RATE, &k.EPIPHYTON_BURIAL_RATE};
  for (const View<Real, 3>* block : blocks) {
    EXPECT_EQ(block->extent(3), 0) << block->name();
    EXPECT_TRUE(block->empty()) << block->name();
  }
  // The single constituents still exist, and their views with them.
  k.PO4_KINETIC_SOURCE(1, 1) = 1.0;
  EXPECT_EQ(k.KINETIC_SOURCE_SINK(1, 1, m->global.PO4_CONSTITUENT_INDEX), 1.0);
}

TEST(NamedViews, FluxViewsHoldTheProcessOfTheirLabelSlot) {
  auto m = model_with_groups(0, 0, 0, 0, 0, 0);
  // The switch must be set before the flux arrays are created, since their cell extents depend on
  // it.
  m->global.CONSTITUENTS_ON = true;
  create_kinetic_flux_arrays(*m);
  auto& k = m->kinetic;
  auto& F = k.KINETIC_FLUX;
  // Each slot of cell (2, 3) receives its own number, so a view read there returns the slot it is
  // bound to. PO4_NET_SETTLING_FLUX must give 14; a view bound one slot too far would give 15.
  for (int n = 1; n <= 139; ++n) F(2, 3, n) = n;
  // Slots by the flux labels (the number before each name of the label table).
  const struct {
    const View<Real, 2>& view;
    int slot;
  } cases[] = {
      {k.TISS_SETTLING_IN_FLUX, 1},           {k.PO4_NET_SETTLING_FLUX, 14},
      {k.NH4_NITRIFICATION_FLUX, 15},         {k.CBOD_DECAY_FLUX, 54},
      {k.DO_ALGAL_RESPIRATION_FLUX, 56},      {k.DO_EPIPHYTON_PRODUCTION_FLUX, 57},
      {k.LDOM_N_ALGAL_MORTALITY_FLUX, 79},    {k.RPOM_N_NET_SETTLING_FLUX, 83},
      {k.LDOM_MACROPHYTE_MORTALITY_FLUX, 104}, {k.LPOM_MACROPHYTE_MORTALITY_FLUX, 105},
      {k.RPOM_MACROPHYTE_MORTALITY_FLUX, 106}, {k.CBOD_N_SETTLING_FLUX, 120},
      {k.DO_MN_II_OXIDATION_FLUX, 137},       {k.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX, 139},
  };
  for (const auto& c : cases) EXPECT_EQ(c.view(2, 3), c.slot) << c.view.name();
}

// Without water quality no cell has a flux: the flux arrays keep their 139
// slots but no cell, and every flux view is associated with no cell, so any
// access is outside the bounds.
TEST(NamedViews, WithoutWaterQualityTheFluxArraysAndViewsHoldNoCell) {
  // Groups are present here, so the empty flux arrays can only be due to the water quality switch
  // and not to missing groups.
  auto m = model_with_groups(2, 1, 3, 1, 2, 1);
  m->global.CONSTITUENTS_ON = false;
  create_kinetic_flux_arrays(*m);
  const auto& k = m->kinetic;
  for (const auto* flux : {&k.KINETIC_FLUX, &k.KINETIC_FLUX_CELL_SUMS}) {
    EXPECT_TRUE(flux->created());
    EXPECT_EQ(flux->extent(1), 0);
    EXPECT_EQ(flux->extent(2), 0);
    EXPECT_EQ(flux->extent(3), 139);
    EXPECT_EQ(flux->size(), 0);
  }
  for (const auto* view : {&k.TISS_SETTLING_IN_FLUX, &k.CBOD_DECAY_FLUX, &k.REFRACTORY_STANDING_BIOMASS_DECAY_FLUX}) {
    // Associated and empty are separate states: the view is bound to its array, yet has no element
    // to read.
    EXPECT_TRUE(view->associated());
    EXPECT_EQ(view->size(), 0) << view->name();
  }
#ifdef Q5_BOUNDS_CHECK
  // Only builds with Q5_BOUNDS_CHECK test these accesses; without the macro they would be reads
  // outside an array that has no elements, so they must stay inside the guard.
  EXPECT_THROW(k.NH4_NITRIFICATION_FLUX(2, 3), ArrayError);
  EXPECT_THROW(k.KINETIC_FLUX_CELL_SUMS(2, 3, 15), ArrayError);
#endif
}

TEST(NamedViews, HydrodynamicRateAndUnitViewsAreSlotsOfTheirArrays) {
  auto m = model_with_groups(0, 0, 2, 2, 0, 0, 3);
  auto& main = m->main;
  auto& k = m->kinetic;
  main.U(3, 4) = 0.25;
  main.T2(5, 6) = 11.5;
  // U is slot 2 and T2 is slot 4 of the output fields. The count of two shows that neither write
  // touched another element. Slot 15 is then written through the array and read through its view,
  // to test the opposite direction.
  EXPECT_EQ(main.HYDRO_OUTPUT_FIELDS(3, 4, 2), 0.25);
  EXPECT_EQ(main.HYDRO_OUTPUT_FIELDS(5, 6, 4), 11.5);
  EXPECT_EQ(nonzero_count(main.HYDRO_OUTPUT_FIELDS), 2);
  main.HYDRO_OUTPUT_FIELDS(1, 2, 15) = -3.0;
  EXPECT_EQ(main.CHANNEL_SLOPE_GRAVITY_TERM(1, 2), -3.0);

  main.WATER_BODY_OUTPUT_UNITS(2, 2) = 57;
  EXPECT_EQ(main.PROFILE_OUTPUT_UNIT(2), 57);
  // The extent of 3 is the water body count passed as the last argument to the helper.
  EXPECT_EQ(main.PROFILE_OUTPUT_UNIT.extent(1), 3);

  // The third index is the group and the fourth the process: burial is process 5 of the epiphyton
  // rates, while mortality is process 4 of the algal rates. Two groups of each kind are requested
  // above so that group 2 exists.
  k.EPIPHYTON_PROCESS_RATES(1, 1, 2, 5) = 0.01;
  EXPECT_EQ(k.EPIPHYTON_BURIAL_RATE(1, 1, 2), 0.01);
  k.ALGAE_MORTALITY_RATE(2, 2, 1) = 0.05;
  EXPECT_EQ(k.ALGAE_PROCESS_RATES(2, 2, 1, 4), 0.05);

  // Slots 20 and 24 of the derived values hold pH and the total dissolved gas percentage.
  k.DERIVED_CONSTITUENT_VALUES(1, 1, 20) = 7.4;
  k.DERIVED_CONSTITUENT_VALUES(1, 1, 24) = 104.0;
  EXPECT_EQ(k.PH_VALUE(1, 1), 7.4);
  EXPECT_EQ(k.TDG_PERCENT(1, 1), 104.0);
}

// The model is built by hand instead of through model_with_groups, because the arrays have to be
// filled after their creation but before the association that clears them.
TEST(NamedViews, AssociationZeroesTheInflowArraysAndDateListsOnly) {
  auto m = std::make_unique<Model>();
  GLOBAL& g = m->global;
  g.WATER_BODY_COUNT = 2, g.BRANCH_COUNT = 2, g.SEGMENT_COUNT = 10, g.LAYER_COUNT = 6;
  g.TRIBUTARY_COUNT = 2, g.SPILLWAY_COUNT = 1, g.DATE_LIST_CAPACITY = 4;
  lay_out_constituents(*m);
  create_shared_arrays(*m);
  auto& s = m->structures;
  // Nonzero fills make the later zero counts meaningful: freshly created arrays might already hold
  // zeros, which would hide a missing clear.
  s.ITR.fill(9), s.TRIBUTARY_BRANCH.fill(9), s.TRIBUTARY_TOP_LAYER.fill(9), s.TRIBUTARY_BOTTOM_LAYER.fill(9);
  s.QTR.fill(1.0), s.TTR.fill(1.0), s.CTR.fill(1.0), s.TRIBUTARY_LAYER_FRACTION.fill(1.0);
  s.TRIBUTARY_TOP_ELEVATION.fill(1.0), s.TRIBUTARY_BOTTOM_ELEVATION.fill(1.0);
  m->main.SNAPSHOT_OUTPUT_DATES.fill(1.0), m->main.WITHDRAWAL_OUTPUT_DATES.fill(1.0);
  m->rstart.RESTART_OUTPUT_DATES.fill(1.0);
  m->main.SNAPSHOT_OUTPUT_FREQUENCY.fill(1.0);  // not one of the twenty
  associate_named_views(*m);
  EXPECT_EQ(nonzero_count(s.ITR) + nonzero_count(s.TRIBUTARY_BRANCH) + nonzero_count(s.TRIBUTARY_TOP_LAYER) +
                nonzero_count(s.TRIBUTARY_BOTTOM_LAYER),
            0);
  EXPECT_EQ(nonzero_count(s.QTR) + nonzero_count(s.TTR) + nonzero_count(s.CTR) +
                nonzero_count(s.TRIBUTARY_LAYER_FRACTION) + nonzero_count(s.TRIBUTARY_TOP_ELEVATION) +
                nonzero_count(s.TRIBUTARY_BOTTOM_ELEVATION),
            0);
  // Two tributaries plus one spillway give the three inflow slots.
  EXPECT_EQ(s.QTR.extent(1), 3);  // the spillway's inflow slot is cleared too
  EXPECT_EQ(nonzero_count(m->main.SNAPSHOT_OUTPUT_DATES) + nonzero_count(m->main.WITHDRAWAL_OUTPUT_DATES) +
                nonzero_count(m->rstart.RESTART_OUTPUT_DATES),
            0);
  // The frequency array acts as the control: its 1.0 must survive, which shows that the clearing
  // is limited to the chosen arrays. The indices 4 and 2 equal the date capacity and the water
  // body count set above.
  EXPECT_EQ(m->main.SNAPSHOT_OUTPUT_FREQUENCY(4, 2), 1.0);
}

TEST(NamedViews, ViewsAreAssociatedOnlyOnce) {
  auto m = model_with_groups(1, 1, 1, 1, 1, 1);
  // The helper has already associated the views once, so this is the second call on the same model
  // and must be refused with an ArrayError.
  EXPECT_THROW(associate_named_views(*m), ArrayError);
}

}  // namespace
}  // namespace q5
