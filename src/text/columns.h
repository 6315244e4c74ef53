// Text in fixed columns, as the text outputs lay out their tables: a cell
// padded with blanks to its width, its text on the left or on the right.
// Widths count bytes, which is columns in Shift_JIS (a full-width character
// is two bytes and two columns).
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

void put_left(TextWriter& out, std::string_view text, int width);
void put_right(TextWriter& out, std::string_view text, int width);
// "%*d".
void put_number(TextWriter& out, long long value, int width);

}  // namespace zoltea
