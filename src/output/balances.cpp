/*
 * Compares, for each water body, the volume change found in the cells with the volume that flows
 * and other sources account for, and passes the results on to the balance files. BALANCES clears
 * the water body totals, volume_balance fills them branch by branch, and
 * refuse_unclosed_volume_balance reads them afterwards to stop a run whose error is too large. The
 * branch total VOLSBR carries over from call to call, so BALANCES may run just once for a step; a
 * second call would add the same change again.
 */
#include "output/balances.hpp"

#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "io/free_form.hpp"
#include "output/balance_files.hpp"
#include "state/diagnostics.hpp"

namespace q5 {

namespace {

// The one volume warning of the run, with the state of the step that made it.
void write_volume_warning(Model& model, Int jw, Int kt, Int jb, Real error) {
  const auto& g = model.global;
  const auto& main = model.main;
  const auto& geomc = model.geomc;
  io::TextFile& file = model.units.text(g.WARNING_FILE_UNIT);
  // The colon ends the output once no items are left, and the slash puts each of the three label,
  // value and unit groups on its own line.
  static const io::Format warning("(A,F0.3,3(:,/,A,E15.8,A))");
  warning.write(file, {"COMPUTATIONAL WARNING AT JULIAN DAY = ", g.JDAY, "SPATIAL CHANGE  =", main.VOLSBR(jb), " M^3",
                       "TEMPORAL CHANGE =", main.VOLTBR(jb), " M^3", "VOLUME ERROR    =", error, " M^3"});
  io::write_free_form(file, {"LAYER CHANGE:", model.logicc.SURFACE_LAYER_CHANGED(jw)});

  // Labels and values are gathered in one list and written as a single free-form record.
  std::vector<io::Item> dump;
  const Int imx = g.SEGMENT_COUNT;
  auto add_all = [&](const char* label, const Span<Real, 1>& values) {
    dump.emplace_back(label);
    for (Int n = 1; n <= values.extent(1); ++n) dump.emplace_back(values(n));
  };
  auto add_surface_layer = [&](const char* label, const Span<Real, 2>& values) {
    dump.emplace_back(label);
    for (Int i = 1; i <= imx; ++i) dump.emplace_back(values(kt, i));
  };
  add_all("SZ", geomc.SZ);
  add_all("Z", geomc.Z);
  add_surface_layer("H2KT", geomc.H2);
  add_surface_layer("H1KT", geomc.H1);
  add_all("WSE", geomc.ELWS);
  add_all("Q", main.Q);
  add_all("QC", main.QC);
  add_surface_layer("T1", model.trans.T1);
  add_surface_layer("T2", main.T2);
  add_surface_layer("SUKT", main.SU);
  add_surface_layer("UKT", main.U);
  add_all("QIN", model.tvdc.INTERNAL_INFLOW);
  add_all("QTR", model.structures.QTR);
  add_all("QWD", model.structures.QWD);
  io::write_free_form(file, dump);
}

}  // namespace

FlowBalanceSums volume_balance(Model& model, Int jw, Int kt) {
  auto& g = model.global;
  auto& main = model.main;
  auto& logicc = model.logicc;
  const auto& geomc = model.geomc;
  auto& VOLSBR = main.VOLSBR;
  auto& VOLTBR = main.VOLTBR;

  FlowBalanceSums sums;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    // The cell side grows by this step's change, while the flow side is rebuilt from the run's
    // cumulative volumes. That is why one line adds and the next assigns.
    VOLSBR(jb) += main.BRANCH_VOLUME_CHANGE(jb);
    VOLTBR(jb) = main.VOLEV(jb) + main.VOLPR(jb) + main.VOLTRB(jb) + main.VOLDT(jb) + main.VOLWD(jb) +
                 main.UPSTREAM_HEAD_VOLUME(jb) + main.DOWNSTREAM_HEAD_VOLUME(jb) + main.VOLIN(jb) + main.VOLOUT(jb) +
                 main.VOLICE(jb);
    // The pore water the sediment bed has released into the branch.
    const auto& tesk = model.teskvars;
    if (tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_BED_MODEL_ON) {
      VOLTBR(jb) += tesk.BRANCH_PORE_WATER_VOLUME(jb);
    }
    // The water the plants' narrowing at the end of the step before gave to
    // or took from the surface cells at an unchanged level: a change of the
    // cells that no flow made.
    if (model.macrophytec.MACROPHYTES_ACTIVE && g.CONSTITUENTS_ON) {
      auto& p = model.porosityc;
      // The pending volume enters VOLSBR once and is then cleared, but VOLTBR is rebuilt on each
      // call and needs the running total. A pending 5 m3 followed by 0 leaves 5 on both sides
      // after either call.
      VOLSBR(jb) += p.PENDING_NARROWING_VOLUME(jb);
      p.BRANCH_NARROWING_VOLUME(jb) += p.PENDING_NARROWING_VOLUME(jb);
      p.PENDING_NARROWING_VOLUME(jb) = 0.0;
      VOLTBR(jb) += p.BRANCH_NARROWING_VOLUME(jb);
    }
    main.VOLTR(jw) += VOLTBR(jb);
    main.VOLSR(jw) += VOLSBR(jb);

    const Real error = VOLSBR(jb) - VOLTBR(jb);
    const bool error_large = std::abs(error) > VOLUME_ERROR_THRESHOLD;
    const bool volume_large = VOLTBR(jb) > 100.0 * VOLUME_ERROR_THRESHOLD;
    // BALANCE_FIRST_CALL is cleared here together with the warning, so it means that no warning
    // has been written yet, however many calls have gone by.
    if (error_large && volume_large && logicc.BALANCE_FIRST_CALL) {
      write_volume_warning(model, jw, kt, jb, error);
      g.WARNING_WRITTEN = true;
      logicc.BALANCE_FIRST_CALL = false;
    }
    // Uses the totals of the branches handled so far, so the value left after the last branch is
    // that of the whole water body. Totals of 101 by flows and 100 in the cells give 1 %; a cell
    // total of 0 keeps the earlier value.
    if (main.VOLSR(jw) != 0.0) {
      main.VOLUME_ERROR_PERCENT(jw) = (main.VOLTR(jw) - main.VOLSR(jw)) / main.VOLSR(jw) * 100.0;
    }
    // Head boundary, pore water and narrowing volumes are not part of these sums, so the columns
    // of a row need not add up to VOLTR.
    sums.VOLIN += main.VOLIN(jb);
    sums.VOLPR += main.VOLPR(jb);
    sums.VOLOUT += main.VOLOUT(jb);
    sums.VOLWD += main.VOLWD(jb);
    sums.VOLEV += main.VOLEV(jb);
    sums.VOLDT += main.VOLDT(jb);
    sums.VOLTRB += main.VOLTRB(jb);
    sums.VOLICE += main.VOLICE(jb);
  }
  return sums;
}

void BALANCES(Model& model) {
  auto& g = model.global;
  auto& main = model.main;
  const auto& logicc = model.logicc;
  // volume_balance only adds to these totals, so they have to start from 0 on each call.
  main.VOLSR.fill(0.0);
  main.VOLTR.fill(0.0);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
    g.JW = jw;
    g.KT = kt;
    if (logicc.VOLUME_BALANCE_ON(jw)) {
      const FlowBalanceSums sums = volume_balance(model, jw, kt);
      // Comes after volume_balance because the row also reads the percent error set there.
      write_flow_balance_row(model, jw, sums);
    }
    if (logicc.ENERGY_BALANCE_ON(jw)) energy_balance(model, jw, kt);
    if (logicc.MASS_BALANCE_ON(jw)) {
      const NutrientInventory inventory = mass_balance(model, jw, kt);
      write_mass_balance_row(model, jw, inventory);
    }
  }
}

void refuse_unclosed_volume_balance(Model& model) {
  auto& g = model.global;
  const auto& main = model.main;
  if (g.FATAL_ERROR) return;
  static const io::Format line("(A,I0,A,ES15.8,A,ES15.8,A,F0.3)");
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!model.logicc.VOLUME_BALANCE_ON(jw)) continue;
    const Real error = main.VOLTR(jw) - main.VOLSR(jw);
    const Real percent = main.VOLUME_ERROR_PERCENT(jw);
    // Both limits must be exceeded: a volume change near 0 turns a tiny error into a large
    // percentage, and a large water body can have a sizeable error that is a small share.
    if (!(std::abs(error) > VOLUME_ERROR_THRESHOLD && std::abs(percent) > LARGEST_VOLUME_ERROR_PERCENT)) continue;
    write_error(model, line.record({"Volume balance of water body ", jw, " does not close: volume error = ", error,
                                    " m^3, percent error = ", percent, " % on day ", g.JDAY}));
    // The first water body that fails ends the check, so a run reports one of them at most.
    g.END_MESSAGE = "Runtime error - see q5.err";
    return;
  }
}

}  // namespace q5
