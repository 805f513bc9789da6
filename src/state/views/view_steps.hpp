// The steps of associate_named_views, one file each.
#pragma once

namespace q5 {
class Model;

// Each constituent and each group block as a view into
// CONCENTRATION_NONNEGATIVE (read) and KINETIC_SOURCE_SINK (written).
void associate_constituent_views(Model& model);
// The 139 kinetic-flux views, one slot of KINETIC_FLUX each (called by
// create_kinetic_flux_arrays, once the flux arrays exist).
void associate_kinetic_flux_views(Model& model);
// Derived constituents, hydrodynamic fields, group process rates and the
// output-unit columns.
void associate_field_views(Model& model);
// The tributary arrays and the output date lists that start at zero.
void zero_initial_arrays(Model& model);

}  // namespace q5
