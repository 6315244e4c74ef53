// The words of a message about a broken JV-Data record, the same for every
// kind of record the family reads (O1 odds, HR payouts; Shift_JIS bytes):
// "<N>行目の<kind>ﾚｺｰﾄﾞに異常があります。" and then what is wrong.
#pragma once

#include <string_view>

namespace zoltea {

// ﾚｺｰﾄﾞ長が, before the record's length
inline constexpr std::string_view RECORD_LENGTH_HEAD =
    "\xDA\xBA\xB0\xC4\xDE\x92\xB7\x82\xAA";
// ﾊﾞｲﾄ目が数字ではありません。, after a byte's position
inline constexpr std::string_view NOT_DIGITS_TAIL =
    "\xCA\xDE\xB2\xC4\x96\xDA\x82\xAA\x90\x94\x8E\x9A\x82\xC5\x82\xCD\x82"
    "\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";

}  // namespace zoltea
