#include "boundary/deallocate_time_varying_data_files.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {
constexpr Int kFirstInputFileUnit = 40;  // first unit of the files kept open for the run
}  // namespace

void close_time_varying_data_files(Model& model) {
  const Int last = model.global.LAST_INPUT_FILE_UNIT;
  for (Int unit = kFirstInputFileUnit; unit <= last; ++unit) model.units.close(unit);
}

}  // namespace q5
