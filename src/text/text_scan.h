// Taking the pieces of a line off its front, for the readers of the lines
// the family writes (race headers, report lines): a fixed text, a run of
// digits, the blanks between fields.
#pragma once

#include <cstddef>
#include <string_view>

namespace zoltea {

// Takes `prefix` off the front of `text`; false, leaving it, when `text`
// does not open with it.
bool take(std::string_view& text, std::string_view prefix);

// Takes off the digits at the front of `text`, at most `most`; false when
// there is none.
bool take_digits(std::string_view& text, std::size_t most);

// Takes off an unsigned decimal number of at most `most` digits (few
// enough for an int) at the front of `text`; false when there is none.
bool take_number(std::string_view& text, int& value, std::size_t most);

// Takes off the spaces at the front of `text`.
void skip_blanks(std::string_view& text);

}  // namespace zoltea
