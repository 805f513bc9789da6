#include "driver/program.hpp"

#include <memory>
#include <new>

#include "driver/exit_status.hpp"
#include "io/input_error.hpp"
#include "state/array.hpp"
#include "state/model.hpp"
#include "state/run_stop.hpp"

namespace q5 {

int run_program(std::ostream& console) {
  auto model = std::make_unique<Model>();
  try {
    console << "q5: no start-up stage is built yet; nothing was read or simulated\n";
    return EXIT_INTERNAL_ERROR;
  } catch (const InputError& e) {
    console << e.what() << '\n';
    return EXIT_INPUT_ERROR;
  } catch (const RunStop& e) {
    console << e.what() << '\n';
    return e.exit_status();
  } catch (const std::bad_alloc&) {
    console << "Memory exhausted while creating the model state\n";
    return EXIT_INTERNAL_ERROR;
  } catch (const ArrayError& e) {
    console << "Internal error: " << e.what() << '\n';
    return EXIT_INTERNAL_ERROR;
  }
}

}  // namespace q5
