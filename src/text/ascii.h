// The ASCII bytes that the readers of fixed-column and CSV input test for.
// Shift_JIS keeps ASCII as it is, and no byte of a two-byte character is an
// ASCII digit in the lead position, so the tests hold on Shift_JIS text read
// byte by byte from a field's start.
#pragma once

namespace zoltea {

constexpr bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace zoltea
