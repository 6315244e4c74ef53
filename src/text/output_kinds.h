// The kinds of file that the family writes, in one table beside their heads
// (the first bytes or lines each output is written with, which the writers
// take from here): by them --replace tells an output of the program's own
// kind from anything else at the path, and the message says what the file
// there looks like. An output kind that a program adds is covered by its
// head here and its row in the table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zoltea {

// --- The heads (Shift_JIS where the output is, UTF-8 where it is UTF-8).

// kestramo's report: after the banner (and the screening-lines line), each
// race section's header line, a rule line and the column headings:
// "枠番  馬番  単勝オッズ  複勝オッズ  " "単勝得票率  複勝得票率\n".
inline constexpr std::string_view COLUMN_HEADINGS_1 =
    "\x98\x67\x94\xD4  \x94\x6E\x94\xD4  \x92\x50\x8F\x9F\x83\x49\x83\x62\x83"
    "\x59  \x95\xA1\x8F\x9F\x83\x49\x83\x62\x83\x59  ";
inline constexpr std::string_view COLUMN_HEADINGS_2 =
    "\x92\x50\x8F\x9F\x93\xBE\x95\x5B\x97\xA6  \x95\xA1\x8F\x9F\x93\xBE\x95\x5B"
    "\x97\xA6\n";

// kestramo-import's odds file: each race block's header line, "登録 N頭
// 出走 N頭", an empty line and the column headings:
// "  枠連                              馬  単勝         複勝      馬  単勝
// 複勝".
inline constexpr std::string_view ODDS_ENTERED = "\x93\x6F\x98\x5E";
inline constexpr std::string_view ODDS_COLUMN_HEADINGS =
    "  \x98\x67\x98\x41                              \x94\x6E  \x92\x50\x8F\x9F"
    "         \x95\xA1\x8F\x9F      \x94\x6E  \x92\x50\x8F\x9F         "
    "\x95\xA1\x8F\x9F";

// kestramo-backtest's text: after the banner (and the screening-lines
// line), a race's header line, a rule line and either its bets' headings,
// which open with 券種, or its note (※ ); or, of a report without races,
// the totals' title 【集計】.
inline constexpr std::string_view KIND_WORD = "\x8C\x94\x8E\xED";
inline constexpr std::string_view NOTE_MARK = "\x81\xA6 ";
inline constexpr std::string_view TOTALS_TITLE =
    "\x81\x79\x8F\x57\x8C\x76\x81\x7A\n";

// kestramo-sweep's text: after the banner, the section of its grid.
inline constexpr std::string_view GRID_TITLE_UTF8 = "【基準の格子】";

// kestramo-model's text: after the banner, the section of its facts.
inline constexpr std::string_view MODEL_TITLE_UTF8 = "【乖離と市場のモデル】";

// The CSVs' header lines, or their first columns.
inline constexpr std::string_view BETS_CSV_HEADER =
    "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,"
    "result,runners,mark,odds\n";
// Of the summary CSV and the calibration CSV; then "races" or "bets".
inline constexpr std::string_view SEASON_CSV_HEAD = "table,group,bet_type";
inline constexpr std::string_view SWEEP_CSV_HEAD = "row,period,setting";
inline constexpr std::string_view MODEL_CSV_HEADER =
    "row,period,term,source,band,half,horses,expected,seen,z,bet_type,bets,"
    "stake,return,estimate,low,high\n";

// kestramo-view's pages, up to their title.
inline constexpr std::string_view PAGE_HEAD =
    "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, "
    "initial-scale=1\">\n<title>ゾルテア kestramo ";

// --- The kinds.

enum class FileKind {
  // What the family writes.
  report,
  odds_file,
  backtest_text,
  bets_csv,
  summary_csv,
  calibration_csv,
  sweep_text,
  sweep_csv,
  model_text,
  model_csv,
  page,
  // What it reads and does not write.
  o1_records,
  hr_records,
  h1_records,
  csv,
  // Anything else: an empty file, a file of no kind here.
  other,
};

// How much of a file's start its kind is told by.
inline constexpr std::size_t KIND_HEAD_SIZE = 8192;

// The kind of a file whose first bytes (up to KIND_HEAD_SIZE of them, or
// the whole file when it is shorter) are `head`.
FileKind kind_of_file(std::string_view head);

// "ﾌｫﾙﾀﾞに<kind>がありません。" (Shift_JIS): a folder given for inputs of
// `kind` that holds none.
std::string folder_without_kind_message(FileKind kind);

// "--replaceで置き換えられるのは<wanted>だけです。<found>のようです。"
// (Shift_JIS): an output of kind `wanted` refused over a file of kind
// `found`.
std::string replace_refused_message(FileKind wanted, FileKind found);

}  // namespace zoltea
