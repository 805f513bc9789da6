#include "state/build_stamp.hpp"

#include <string>
#include <string_view>

namespace q5 {

Text<40> format_build_stamp(const char* date, const char* time) {
  // The compiler writes a day below 10 with a leading blank ("Jan  5 2024");
  // the stamp carries two digits.
  std::string stamp(date ? date : "");
  if (stamp.size() >= 5 && stamp[4] == ' ') stamp[4] = '0';
  stamp += ' ';
  stamp += (time ? time : "");
  return Text<40>(std::string_view(stamp));
}

Text<40> build_stamp() { return format_build_stamp(__DATE__, __TIME__); }

}  // namespace q5
