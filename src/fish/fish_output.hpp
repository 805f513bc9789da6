// FISHOUTPUT: the fish model's summary at the end of the run, only when the
// master switch of "fish.npt" is " ON" (the fish move for any other value
// but "OFF"). It reports to the console and to "DIAGNOSTICS.OUT" how often
// each factor led the movement in each direction and how often each scaled
// gradient had to be truncated; writes the gillnet catches ("VGILLNETS.OUT")
// and the survey detections ("VACOUSTICS.OUT") by depth band as Tecplot data
// with captions; closes every fish file; and writes the final state of the
// first three fish to "finalfish.dat". Called once after the end-of-run
// routine when "fish.npt" exists.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace q5 {
class Model;

void FISHOUTPUT(Model& model, std::ostream& console);

// The parts, for the tests.
inline constexpr int FISH_GILLNET_UNIT = 8005;  // "VGILLNETS.OUT"
inline constexpr int FISH_SURVEY_UNIT = 8006;   // "VACOUSTICS.OUT"
enum class StatisticsCopy { console, diagnostics };
std::vector<std::string> fish_statistics_lines(const Model& model, StatisticsCopy copy);
void write_gillnet_file(Model& model);  // opens, writes and leaves open unit 8005
void write_survey_file(Model& model);   // the same for unit 8006
void write_final_fish(Model& model);    // the rows of "finalfish.dat" (unit 8007)

}  // namespace q5
