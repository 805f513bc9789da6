#include "driver/program.hpp"

#include <csignal>
#include <memory>
#include <new>
#include <string>

#include "core/array.hpp"
#include "core/run_stop.hpp"
#include "driver/end_sequence.hpp"
#include "driver/run_clock.hpp"
#include "driver/exit_status.hpp"
#include "driver/start_up.hpp"
#include "driver/stop_signals.hpp"
#include "driver/time_loop.hpp"
#include "io/format.hpp"
#include "init/initial_conditions.hpp"
#include "input/restart_further_input.hpp"
#include "io/input_error.hpp"
#include "kinetics/aerate.hpp"
#include "kinetics/gas_transfer.hpp"
#include "kinetics/porosity.hpp"
#include "output/outputinit.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_mero.hpp"

namespace q5 {

namespace {

// The end after a failure never fails itself: the message reaches the
// console first, then the error file when it can still be written (a full
// disk may refuse it), and every file that can be closed is closed.
int end_after_failure(Model& model, std::ostream& console, const std::string& message, int status,
                      bool to_error_file = true) noexcept {
  const auto& g = model.global;
  console << message << std::endl;
  try {
    if (to_error_file && model.units.is_open(g.ERROR_FILE_UNIT)) write_error(model, message);
  } catch (...) {
    // the message stands on the console alone
  }
  // as at the end of every run, a warning file that received nothing goes
  try {
    model.units.close(g.WARNING_FILE_UNIT, !g.WARNING_WRITTEN);
  } catch (...) {
    // a warning file that cannot be flushed is let go with the others
  }
  model.units.close_all();
  return status;
}

// How the time loop ended, as far as the exit status is concerned.
struct LoopEnd {
  bool input_error = false;
  int stop_signal = 0;
  bool stopped_after_step = false;  // the signal ended the time loop after a whole step
};

// The time loop, with a boundary record that is malformed, out of order or
// missing turned into a fatal error of the run: the message goes to "q5.err"
// and to the console, and the run ends through the normal end sequence.
LoopEnd run_loop(Model& model, const StepCalls& calls, std::ostream& console) {
  LoopEnd end;
  try {
    end.stop_signal = run_time_loop(model, calls, console);
    end.stopped_after_step = end.stop_signal != 0;
  } catch (const InputError& e) {
    console << e.what() << std::endl;
    write_error(model, e.what());
    model.global.END_MESSAGE = "Runtime error - see q5.err";
    end.input_error = true;
  }
  return end;
}

}  // namespace

int run_guarded(Model& model, std::ostream& console, const std::function<int()>& body) {
  try {
    return body();
  } catch (const InputError& e) {
    return end_after_failure(model, console, e.what(), EXIT_INPUT_ERROR);
  } catch (const io::FormatError& e) {
    return end_after_failure(model, console, e.what(), EXIT_INPUT_ERROR);
  } catch (const InterruptedFileOperation& e) {
    // A call that waited when a stop signal came: the run ends for the signal.
    const int signal = received_stop_signal();
    if (signal == 0) return end_after_failure(model, console, e.what(), e.exit_status());
    return end_after_failure(model, console, stop_by_signal_line(model, signal) + " while waiting to " + e.operation(),
                             EXIT_SIGNAL_BASE + signal);
  } catch (const RunStop& e) {
    return end_after_failure(model, console, e.what(), e.exit_status(), e.writes_error_file());
  } catch (const std::bad_alloc&) {
    return end_after_failure(model, console, "Memory exhausted while creating the model state", EXIT_STOPPED);
  } catch (const ArrayError& e) {
    return end_after_failure(model, console, std::string("Internal error: ") + e.what(), EXIT_INTERNAL_ERROR);
  }
}

int run_program(std::ostream& console, const StepCalls& calls) {
  const StopSignals signals;
  // A write past the file-size limit (ulimit -f) then fails and ends the run
  // as a write to a full disk does, naming the file, instead of the signal
  // killing the program with its files cut.
  std::signal(SIGXFSZ, SIG_IGN);
  auto model = std::make_unique<Model>();
  Model& m = *model;
  auto& g = m.global;
  return run_guarded(m, console, [&]() -> int {
    if (!start_up(m)) {
      std::string_view message = g.END_MESSAGE.view();
      while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
      console << message << std::endl;
      m.units.close_all();
      return EXIT_NO_CONTROL_FILE;
    }
    // A fatal error of the set-up goes straight to the end of the run.
    if (!g.FATAL_ERROR) {
      warn_unknown_reaeration_formulas(m);
      if (g.RESTART_IN) g.ELAPSED_CPU_TIME = process_cpu_seconds();
      OUTPUTINIT(m);
      if (!g.RESTART_IN) g.ELAPSED_CPU_TIME = 0.0;
      // The plants narrow the grid before the first step (a cell they fill
      // is a fatal error of the run). The heat and mass the balances start
      // from are those of the narrowed cells the run starts with (a
      // restarted run carries its own in the restart file).
      if (m.macrophytec.MACROPHYTES_ACTIVE && g.CONSTITUENTS_ON && narrow_at_start_up(m) && !g.RESTART_IN) {
        resum_branch_heat_and_mass(m);
      }
      if (!g.FATAL_ERROR && g.SELECTIVE_WITHDRAWAL_MODE == Word("      ON")) SELECTIVEINIT(m);
      if (!g.FATAL_ERROR && g.SELECTIVE_WITHDRAWAL_MODE == Word("    MERO")) SELECTIVEINITMERO(m);
      // The processor time of the run counts from the end of the output
      // set-up, on a restarted run as well: the start in a restart file is a
      // reading of the clock of the process that wrote it, and the runtime
      // statistics taken against this process's clock from it would be
      // meaningless (negative when the earlier process ran longer).
      g.START_CPU_TIME = process_cpu_seconds();
      if (aeration_active(m)) AERATE(m);
      // The sediment component's start-up, at the end of the start-up.
      const auto& tesk = m.teskvars;
      if (!g.FATAL_ERROR && tesk.TESK_ACTIVE && tesk.TESK_INPUT_PRESENT && tesk.TESK_BED_MODEL_ON) {
        TESK_SEDIMENT_MODEL_INIT_ENTRY(m);
      }
      // The bottom windows place their constituent in the bottom cells at
      // start-up; a run continued from the further records finds it there,
      // and its windows where the run that wrote the file left them.
      const bool continued = g.RESTART_IN && m.rstart.FURTHER_RECORDS_READ;
      if (!g.FATAL_ERROR && tesk.TESK_ACTIVE && tesk.TESK_FFT_LAYER_ON && !continued) TESKFFTLAYERCODE(m);
      // A restarted run: the state of these components that the restart
      // table has no place for, over what their set-ups started. The
      // diagenesis sets itself up at its first call; a run that continues one
      // from its further records does so now, so that the call finds the
      // restored state and does not start it again.
      const bool diagenesis_continues = continued && tesk.TESK_ACTIVE && tesk.TESK_DIAGENESIS_ON &&
                                        g.CONSTITUENTS_ON && tesk.TESK_DIAGENESIS_FIRST_CALL;
      if (!g.FATAL_ERROR && diagenesis_continues) TESK_DIAGENESIS_SET_UP(m);
      if (!g.FATAL_ERROR) take_further_restart_records(m, FurtherRestartMoment::AfterComponentSetUps);
    }
    // A signal during the start-up stops the run before its first step.
    LoopEnd loop;
    if (!g.FATAL_ERROR && received_stop_signal() != 0) {
      loop.stop_signal = received_stop_signal();
      note_stop_by_signal(m, loop.stop_signal);
    }
    // A start day at or after the end day takes no step and needs no component.
    if (!g.FATAL_ERROR && !g.RUN_FINISHED) {
      const auto missing = calls.missing();
      if (!missing.empty()) {
        std::string list;
        for (std::size_t n = 0; n < missing.size(); ++n) list += (n ? ", " : "") + missing[n];
        console << "q5: control input read and set-up done; the time loop is not built (missing: " << list
                << "), nothing was simulated" << std::endl;
        m.units.close_all();
        return EXIT_INCOMPLETE;
      }
      loop = run_loop(m, calls, console);
    }
    const int status = end_run(m, console, system_wall_clock(), loop.stopped_after_step);
    if (loop.stop_signal != 0) return EXIT_SIGNAL_BASE + loop.stop_signal;
    return loop.input_error ? EXIT_INPUT_ERROR : status;
  });
}

}  // namespace q5
