// Numbers in fixed input fields, read as Fortran formatted input reads them:
// blanks anywhere in the field are ignored and an all-blank field is zero.
//
// Integers: an optional sign and digits; a point, a letter or any other
// character is an error.
// Reals: an optional sign, digits with an optional decimal point, and an
// optional exponent ("1.5E-3", "1.5e-3", "1.5D3", "1.5-3", "1.5+3"). A point
// counts where it is written; without one the digits are a whole number,
// unless the field has implied decimals (F8.2 reads "150" as 1.5 and "1.50"
// as 1.5). The value is the correctly rounded double of the decimal written,
// so "-1", "-1." and "-1.0" all give exactly -1.0.
// These functions return false when the text is not a number of the kind;
// CardReader and ListReader turn that into q5::InputError with the place.
#pragma once

#include <cstdint>
#include <string_view>

namespace q5::io {

bool parse_integer_field(std::string_view field, std::int32_t& value);
bool parse_real_field(std::string_view field, double& value, int implied_decimals = 0);

}  // namespace q5::io
