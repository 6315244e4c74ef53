// Text copied from one file of the family into another, with its control
// bytes made visible: a stray CR, a NUL or an escape in a hand-edited report
// must not become a bare line end, a cut string or a terminal command in
// what the next program writes. Shift_JIS and UTF-8 keep every byte below
// 0x20 and 0x7F for the control itself (no lead or trail byte of a
// character takes those values), so the bytes can be replaced one by one.
#pragma once

#include <string>
#include <string_view>

namespace zoltea {

// `text` with each byte below 0x20 and each 0x7F replaced by `replacement`.
std::string shown_text(std::string_view text, std::string_view replacement);

// `text`, which should be UTF-8, with each control byte and each byte that
// begins no UTF-8 character (a stray continuation byte, a sequence cut short,
// overlong, a surrogate or beyond U+10FFFF) replaced by U+FFFD: a damaged
// cell of a UTF-8 file shows as the report's damaged Shift_JIS does.
std::string shown_utf8(std::string_view text);

}  // namespace zoltea
