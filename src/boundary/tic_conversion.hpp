// Conversion of a concentration record whose inorganic-carbon column holds a
// pH: the record's carbon is computed by TIC_CALC from the pH, alkalinity,
// temperature and ions of the same record, listed in the item's check file
// "<stem>_TICcheck.opt", and reported in "q5.wrn" when the result is negative
// (then set to 0) or the pH or the alkalinity is zero.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/array.hpp"

namespace q5 {
class Model;
}

namespace q5::boundary {

// The source of a converted series, for the kind word of its warnings.
enum class TicSource { Tributary, Inflow, DistributedTributary, Precipitation, UpstreamHead, DownstreamHead };

// Name of the check file of a concentration file: the name up to its last "."
// within its last path component (the whole name, trailing blanks dropped,
// when that component has no "."), followed by "_TICcheck.opt".
std::string tic_check_file_name(std::string_view concentration_file_name);

// Opens the check file of a concentration file on the next free unit, writes
// its three header lines (with the layer column for a head profile) and
// returns its unit. A check file of the same name opened before is not opened
// again: its unit is returned and the rows of both items go to it.
Int open_tic_check_file(Model& model, std::string_view concentration_file_name, bool with_layer);

struct TicConversion {
  TicSource source = TicSource::Tributary;
  Int item = 0;                       // tributary or branch number, printed in the warnings
  Int check_unit = 0;                 // unit of the item's check file
  Int water_body = 0;                 // JW passed to TIC_CALC
  bool alkalinity_switch_on = false;  // the item's alkalinity switch is "      ON"
};

// Converts one record (layer 0) or one layer of a head profile (layer >= 1):
// stages the inputs, replaces the pH held in concentration(TIC) by the
// carbon, writes the check row and the warnings. `concentration`(jc) is the
// record's value of constituent jc; `day` the record's day; `temperature`
// the latest temperature record of the same item (deg C).
void convert_tic_value(Model& model, const TicConversion& conversion, Real day, Real temperature,
                       const std::function<Real&(Int)>& concentration, Int layer = 0);

}  // namespace q5::boundary
