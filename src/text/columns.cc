/*
 * Pads by counting up from the text's length to the width, so a text as long as the width or
 * longer goes out whole, neither padded nor cut.
 */
#include "text/columns.h"

#include "text/number_format.h"

namespace zoltea {

void put_left(TextWriter& out, std::string_view text, int width) {
  out.put(text);
  for (int pad = static_cast<int>(text.size()); pad < width; ++pad)
    out.put(' ');
}

void put_right(TextWriter& out, std::string_view text, int width) {
  for (int pad = static_cast<int>(text.size()); pad < width; ++pad)
    out.put(' ');
  out.put(text);
}

void put_number(TextWriter& out, long long value, int width) {
  out.put(format_integer(value, width, Padding::blanks).view());
}

}  // namespace zoltea
