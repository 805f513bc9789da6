// The card groups of cards #6-#118, read in this order by read_cards_6_118;
// each reads its cards from the line after the previous group's last line.
#pragma once

namespace q5 {
class Model;
namespace io {
class CardReader;
}

// #6-#10: run period and time-step schedule.
void read_run_time_cards(Model& model, io::CardReader& cards);
// #11-#22: water bodies and branches; checks the branch topology after card
// #13 and applies the roughness defaults after card #22.
void read_water_body_cards(Model& model, io::CardReader& cards);
// #23-#35: outlet structures at the downstream end of each branch.
void read_branch_outlet_cards(Model& model, io::CardReader& cards);
// #36-#49: pipes, spillways, gates and pumps.
void read_pipe_gate_pump_cards(Model& model, io::CardReader& cards);
// #50-#63: internal weirs, withdrawals, tributaries, distributed tributaries.
void read_weir_withdrawal_tributary_cards(Model& model, io::CardReader& cards);
// #64-#106: hydrodynamic snapshot switches and the per-water-body outputs.
void read_water_body_output_cards(Model& model, io::CardReader& cards);
// #107-#118: time series, withdrawal output and restart.
void read_whole_run_output_cards(Model& model, io::CardReader& cards);

}  // namespace q5
