// What kestramo-backtest writes beyond the family's shared texts and the
// settling layer's (Shift_JIS bytes): the messages of its summary, the
// words of its output.
#pragma once

#include <string_view>

#include "text/output_kinds.h"  // the words of its head: 券種, ※, 【集計】

namespace zoltea {

// 計
inline constexpr std::string_view RACE_TOTAL = "\x8C\x76";
//   (重複
inline constexpr std::string_view FOLDED_HEAD = "  (\x8F\x64\x95\xA1";
// 点をまとめました)
inline constexpr std::string_view FOLDED_TAIL =
    "\x93\x5F\x82\xF0\x82\xDC\x82\xC6\x82\xDF\x82\xDC\x82\xB5\x82\xBD)";
// 合計
inline constexpr std::string_view ALL_TYPES = "\x8D\x87\x8C\x76";
// 全期間
inline constexpr std::string_view ALL_PERIODS = "\x91\x53\x8A\xFA\x8A\xD4";
// 買い目
inline constexpr std::string_view SELECTION_WORD = "\x94\x83\x82\xA2\x96\xDA";
// 結果
inline constexpr std::string_view RESULT_WORD = "\x8C\x8B\x89\xCA";

// 【 and 】 around a table's title
inline constexpr std::string_view TITLE_OPEN = "\x81y";
inline constexpr std::string_view TITLE_CLOSE = "\x81z";
// 区分
inline constexpr std::string_view GROUP_WORD = "\x8B\xE6\x95\xAA";

}  // namespace zoltea
