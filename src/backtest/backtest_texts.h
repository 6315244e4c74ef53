// What kestramo-backtest writes beyond the family's shared texts and the
// settling layer's (Shift_JIS bytes): the messages of its summary, the
// words of its output.
#pragma once

#include <string_view>

namespace zoltea {

// レースを精算しました。\n
inline constexpr std::string_view SETTLED_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\x90\xB8\x8E\x5A\x82\xB5\x82\xDC\x82"
    "\xB5\x82\xBD\x81\x42\n";
// レースは払戻ﾃﾞｰﾀがありません。\n
inline constexpr std::string_view NO_RESULT_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xCD\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82"
    "\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";
// レースは払戻ﾃﾞｰﾀを特定できません。\n
inline constexpr std::string_view AMBIGUOUS_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xCD\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82"
    "\xF0\x93\xC1\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42"
    "\n";
// 計
inline constexpr std::string_view RACE_TOTAL = "\x8C\x76";
//   (重複
inline constexpr std::string_view FOLDED_HEAD = "  (\x8F\x64\x95\xA1";
// 点をまとめました)
inline constexpr std::string_view FOLDED_TAIL =
    "\x93\x5F\x82\xF0\x82\xDC\x82\xC6\x82\xDF\x82\xDC\x82\xB5\x82\xBD)";
// ※ 払戻ﾃﾞｰﾀがありません。\n
inline constexpr std::string_view NO_RESULT_LINE =
    "\x81\xA6 \x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82\xAA\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";
// ※ 払戻ﾃﾞｰﾀが複数の年にあり、特定できません。\n
inline constexpr std::string_view AMBIGUOUS_LINE =
    "\x81\xA6 \x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82\xAA\x95\xA1\x90\x94"
    "\x82\xCC\x94\x4E\x82\xC9\x82\xA0\x82\xE8\x81\x41\x93\xC1\x92\xE8\x82"
    "\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";
// ※ ﾚｰｽ中止のため精算しません。\n
inline constexpr std::string_view CANCELLED_LINE =
    "\x81\xA6 \xDA\xB0\xBD\x92\x86\x8E\x7E\x82\xCC\x82\xBD\x82\xDF\x90"
    "\xB8\x8E\x5A\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42\n";
// 【集計】\n
inline constexpr std::string_view TOTALS_TITLE =
    "\x81\x79\x8F\x57\x8C\x76\x81\x7A\n";
// 合計
inline constexpr std::string_view ALL_TYPES = "\x8D\x87\x8C\x76";
// 券種
inline constexpr std::string_view KIND_WORD = "\x8C\x94\x8E\xED";
// 買い目
inline constexpr std::string_view SELECTION_WORD = "\x94\x83\x82\xA2\x96\xDA";
// 購入額
inline constexpr std::string_view STAKE_WORD = "\x8D\x77\x93\xFC\x8A\x7A";
// 払戻額
inline constexpr std::string_view RETURN_WORD = "\x95\xA5\x96\xDF\x8A\x7A";
// 結果
inline constexpr std::string_view RESULT_WORD = "\x8C\x8B\x89\xCA";
// ﾚｰｽ数
inline constexpr std::string_view RACES_WORD = "\xDA\xB0\xBD\x90\x94";
// 点数
inline constexpr std::string_view BETS_WORD = "\x93\x5F\x90\x94";
// 回収率
inline constexpr std::string_view RETURN_RATE_WORD = "\x89\xF1\x8E\xFB\x97\xA6";
// 的中率
inline constexpr std::string_view HIT_RATE_WORD = "\x93\x49\x92\x86\x97\xA6";

// ﾚﾎﾟｰﾄのどのﾚｰｽにも払戻ﾃﾞｰﾀがありません。
// Not one race of the report found its HR record: results of other days.
inline constexpr std::string_view NOTHING_SETTLED_MESSAGE =
    "\xDA\xCE\xDF\xB0\xC4\x82\xCC\x82\xC7\x82\xCC\xDA\xB0\xBD\x82\xC9"
    "\x82\xE0\x95\xA5\x96\xDF\xC3\xDE\xB0\xC0\x82\xAA\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB9\x82\xF1\x81\x42";

// The season tables' titles, by SeasonTable (the totals have their own):
// 【年別】 【月別】 【競馬場別】 【頭数別】 【印別】 【単勝ｵｯｽﾞ別】
inline constexpr std::string_view SEASON_TABLE_TITLES[] = {
    "",
    "\x81y\x94N\x95\xCA\x81z",
    "\x81y\x8C\x8E\x95\xCA\x81z",
    "\x81y\x8B\xA3\x94n\x8F\xEA\x95\xCA\x81z",
    "\x81y\x93\xAA\x90\x94\x95\xCA\x81z",
    "\x81y\x88\xF3\x95\xCA\x81z",
    "\x81y\x92P\x8F\x9F\xB5\xAF\xBD\xDE\x95\xCA\x81z",
};
// 区分
inline constexpr std::string_view GROUP_WORD = "\x8B\xE6\x95\xAA";
// 平均配当
inline constexpr std::string_view MEAN_PAYOUT_WORD =
    "\x95\xBD\x8B\xCF\x94z\x93\x96";
// 最大連敗
inline constexpr std::string_view LOSING_RUN_WORD =
    "\x8D\xC5\x91\xE5\x98\x41\x94s";
// 最大ﾄﾞﾛｰﾀﾞｳﾝ
inline constexpr std::string_view DRAWDOWN_WORD =
    "\x8D\xC5\x91\xE5\xC4\xDE\xDB\xB0\xC0\xDE\xB3\xDD";

}  // namespace zoltea
