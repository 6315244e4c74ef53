// What kestramo says on its error stream beyond the family's shared texts:
// the messages about the odds file, and the run summary.
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

// 指定されたｵｯｽﾞﾌｧｲﾙは存在しません。
inline constexpr std::string_view ODDS_FILE_MISSING_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9"
    "\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// ｵｯｽﾞﾌｧｲﾙの構造に異常があります。
inline constexpr std::string_view ODDS_STRUCTURE_MESSAGE =
    "\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9\x82\xCC\x8D\x5C\x91\xA2\x82\xC9\x88\xD9"
    "\x8F\xED\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// ｵｯｽﾞﾌｧｲﾙ読込み処理が異常終了しました。
inline constexpr std::string_view ODDS_READ_FAILED_MESSAGE =
    "\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9\x93\xC7\x8D\x9E\x82\xDD\x8F\x88\x97\x9D"
    "\x82\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD"
    "\x81\x42";

// A rule line, then the summary line with the count in "%5d":
//   ゾルテア:  <count>レースを分析しました。
void write_run_summary(TextWriter& errors, long long race_count);

}  // namespace zoltea
