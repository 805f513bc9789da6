// The checks of an active component's input that its processes rely on:
// every region count at least 1, every segment range inside the grid, every
// linked constituent that a running part uses a generic constituent of the
// run, no more organic groups than CBOD groups, positive temperature
// coefficients of their decay, class fractions that are fractions, and
// particles the pick-up can lift (heavier than water, of some size, with a
// positive critical Shields parameter unless it is computed).
#pragma once

namespace q5 {

class Model;
class TeskRecordReader;

// Throws q5::InputError naming the file, the line and the record of the
// first fault.
void check_tesk_input(const Model& model, const TeskRecordReader& records);

}  // namespace q5
