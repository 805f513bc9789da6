// The plot files of the fish model, one zone per branch at every plot time.
//
// GRIDPLOT: on the first call builds the plot grid of every branch (nodes at
// the corners of the cells, numbered row by row from the top and from
// upstream; quadrilateral elements over the cells) from the bottoms and
// lengths of that moment, then writes to "Branch<n>.dat" a zone of node
// records (distance, elevation, wet or sky code, velocities, temperature,
// oxygen) after carrying the fields to the nodes; the elements are written
// with the first zone only, and again with the first zone after the grid
// has changed. follow_bottoms_with_plot_grid: builds the grid again once the
// bottom layers have moved (a sloping bed's dry segments keep their bottom
// at the falling surface layer and give it back as the water returns), so
// that the nodes the fields are carried to are those of the cells of the
// moment. FISHPLOT: writes to "Fish<n>.dat" the fish of
// each branch (distance, elevation, size, age), the date and count
// captions and the outlines of the active gillnets and survey boxes.
// Both stop the run above 64 branches.
#pragma once

namespace q5 {
class Model;

void follow_bottoms_with_plot_grid(Model& model);
void GRIDPLOT(Model& model);
void FISHPLOT(Model& model);

}  // namespace q5
