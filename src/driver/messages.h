// Everything the program says on the error stream and the banner that opens
// the report: the fixed texts (Shift_JIS bytes), the two ways a run stops on a
// fatal condition, and the run summary.
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

// 指定ﾊﾟﾗﾒｰﾀが違います。
inline constexpr std::string_view WRONG_ARGUMENTS_MESSAGE =
    "\x8E\x77\x92\xE8\xCA\xDF\xD7\xD2\xB0\xC0\x82\xAA\x88\xE1\x82\xA2\x82\xDC"
    "\x82\xB7\x81\x42";
// 指定されたｵｯｽﾞﾌｧｲﾙは存在しません。
inline constexpr std::string_view ODDS_FILE_MISSING_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9"
    "\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 指定された出力ﾌｧｲﾙは既に存在します。
inline constexpr std::string_view REPORT_EXISTS_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9"
    "\x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。
inline constexpr std::string_view REPORT_CREATE_FAILED_MESSAGE =
    "\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9\xB5\xB0\xCC\xDF\xDD\x8F\x88\x97\x9D\x82"
    "\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "\x42";
// ｵｯｽﾞﾌｧｲﾙの構造に異常があります。
inline constexpr std::string_view ODDS_STRUCTURE_MESSAGE =
    "\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9\x82\xCC\x8D\x5C\x91\xA2\x82\xC9\x88\xD9"
    "\x8F\xED\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// ｵｯｽﾞﾌｧｲﾙ読込み処理が異常終了しました。
inline constexpr std::string_view ODDS_READ_FAILED_MESSAGE =
    "\xB5\xAF\xBD\xDE\xCC\xA7\xB2\xD9\x93\xC7\x8D\x9E\x82\xDD\x8F\x88\x97\x9D"
    "\x82\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD"
    "\x81\x42";
// 出力ﾌｧｲﾙ書込み処理が異常終了しました。
inline constexpr std::string_view REPORT_WRITE_FAILED_MESSAGE =
    "\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9\x8F\x91\x8D\x9E\x82\xDD\x8F\x88\x97\x9D"
    "\x82\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD"
    "\x81\x42";

inline constexpr int EXIT_STATUS_SUCCESS = 0;
inline constexpr int EXIT_STATUS_FAILURE = 1;

// Thrown by fail and fail_with_errno once the message is out; the run's entry
// point turns it into the exit status. Nothing else catches it.
struct RunStopped {
  int status;
};

// 79 "=" and a newline.
void write_rule_line(TextWriter& stream);

// Rule line, title line, rule line; then flushes the stream.
void write_report_banner(TextWriter& stream);

// "ゾルテア: <message>" on the error stream; the run ends with status 1.
[[noreturn]] void fail(TextWriter& errors, std::string_view message);

// "KESTRAMO: <message> (<error>; <text>)" on the error stream, or without
// "; <text>" when the error is 0 or below or has no text; the run ends with
// status 1.
[[noreturn]] void fail_with_errno(TextWriter& errors, std::string_view message,
                                  int error);

// Stops the run with the write message and the error number when a write,
// flush or close of `output` failed; a failed write never ends in success.
void fail_if_write_failed(TextWriter& output, TextWriter& errors);

// A rule line, then "ゾルテア:  <count>レースを分析しました。" with the count
// in
// "%5d".
void write_run_summary(TextWriter& errors, long long race_count);

}  // namespace zoltea
