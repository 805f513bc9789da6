#include "driver/program.hpp"

#include <memory>
#include <new>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/start_up.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"
#include "core/array.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "core/run_stop.hpp"

namespace q5 {

namespace {

int end_after_failure(Model& model, std::ostream& console, const std::string& message, int status) {
  console << message << '\n';
  if (model.units.is_open(model.global.ERROR_FILE_UNIT)) write_error(model, message);
  model.units.close_all();
  return status;
}

}  // namespace

int run_guarded(Model& model, std::ostream& console, const std::function<int()>& body) {
  try {
    return body();
  } catch (const InputError& e) {
    return end_after_failure(model, console, e.what(), EXIT_INPUT_ERROR);
  } catch (const io::FormatError& e) {
    return end_after_failure(model, console, e.what(), EXIT_INPUT_ERROR);
  } catch (const RunStop& e) {
    return end_after_failure(model, console, e.what(), e.exit_status());
  } catch (const std::bad_alloc&) {
    return end_after_failure(model, console, "Memory exhausted while creating the model state", EXIT_INTERNAL_ERROR);
  } catch (const ArrayError& e) {
    return end_after_failure(model, console, std::string("Internal error: ") + e.what(), EXIT_INTERNAL_ERROR);
  }
}

int run_program(std::ostream& console) {
  auto model = std::make_unique<Model>();
  Model& m = *model;
  return run_guarded(m, console, [&]() -> int {
    if (!start_up(m)) {
      console << m.global.END_MESSAGE.view() << '\n';
      m.units.close_all();
      return EXIT_NO_CONTROL_FILE;
    }
    if (m.global.FATAL_ERROR) {
      // The set-up refused something (a structure it cannot place, a weir in
      // no water body) and said what in "q5.err": no step may be taken.
      console << "Runtime error - see q5.err\n";
      m.units.close_all();
      return EXIT_RUNTIME_ERROR;
    }
    // The start-up has run through the one-time set-up; the time loop is not
    // part of this build, so nothing has been simulated.
    console << "q5: control input read and set-up done; the time loop is not built, nothing was simulated\n";
    m.units.close_all();
    return EXIT_INCOMPLETE;
  });
}

}  // namespace q5
