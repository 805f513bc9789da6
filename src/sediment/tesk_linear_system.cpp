/*
 * Solves two equations in two unknowns in closed form and splits a gas amount between two phases.
 * The overload without a stream forwards to the other with std::cout, so both make the same zero
 * test before dividing.
 */
#include "sediment/tesk_linear_system.hpp"

#include <iostream>

#include "core/run_stop.hpp"
#include "io/free_form.hpp"
#include "state/records/teskvars.hpp"

namespace q5 {

namespace {

[[noreturn]] void singular(Real a11, Real a12, Real a21, Real a22, std::ostream& console) {
  const std::string matrix = io::free_form_line({"a11  == ", a11, "a12 = ", a12, "a21 = ", a21, "a22 = ", a22});
  for (int n = 0; n < 2; ++n) console << "The sediment flux solution matrix is singular: \n" << matrix << '\n';
  for (int n = 0; n < 2; ++n) console << "Error in the solution of linear system of equations used in sediment diagenesis model\n";
  console.flush();
  throw RunStop("Please review the sediment diagensis parameters", 4, RunStop::ErrorFile::untouched);
}

}  // namespace

LayerPair LIN_SYS(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2, std::ostream& console) {
  const Real det = a11 * a22 - a12 * a21;
  if (det == 0.0) singular(a11, a12, a21, a22, console);
  // For a11 = 2, a12 = 1, a21 = 1, a22 = 3, b1 = 5, b2 = 10: det = 5, x1 = (15 - 10) / 5 = 1, x2 =
  // (20 - 5) / 5 = 3.
  return {(a22 * b1 - a12 * b2) / det, (a11 * b2 - a21 * b1) / det};
}

LayerPair LIN_SYS(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2) {
  return LIN_SYS(a11, a12, a21, a22, b1, b2, std::cout);
}

GasSplit TESKDISGASPHASEDISTRIBUTION(Real amount, Real kelvin, Real henry_constant) {
  const Real rt = TESKVARS::IDEAL_GAS_CONSTANT * kelvin;
  // The sum must not be 0; when henry_constant equals rt each phase gets half.
  const Real gas_share = henry_constant / (henry_constant + rt);
  return {amount * gas_share, amount * (1.0 - gas_share)};
}

}  // namespace q5
