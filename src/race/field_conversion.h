// The conversions of an odds line's fields: a horse number field to a 16-bit
// signed number, an odds field to a double. Each works on its field's bytes
// alone and knows decimal text only: no hexadecimal, no infinity or NaN.
#pragma once

#include <cstdint>
#include <string_view>

namespace zoltea {

// Blanks and tabs, an optional sign, then decimal digits up to the first other
// byte. No digit gives 0.
// REQUIRES: field.size() <= 4 (the value fits in 16 bits).
std::int16_t convert_number_field(std::string_view field);

// Blanks and tabs, an optional sign, digits with at most one decimal point,
// then optionally e or E with an optional sign and digits (an e without digits
// means exponent 0). The value is the double nearest the decimal text; beyond
// the range of a double it is the largest finite double, with the sign. No
// digit gives zero.
// REQUIRES: field.size() <= 64.
double convert_odds_field(std::string_view field);

// The bytes of `line` at the field's offsets, cut at the end of the line.
std::string_view field_bytes(std::string_view line, std::size_t offset,
                             std::size_t width);

}  // namespace zoltea
