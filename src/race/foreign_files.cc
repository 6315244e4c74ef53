/*
 * Guesses what a file without races is from two clues gathered while it is scanned, the start of
 * its first line and any line opening with a UTF-8 race header, and words the guess as a Shift_JIS
 * message. OddsFileLook::take must get the reads in file order, because it carries its state from
 * one to the next.
 */
#include "race/foreign_files.h"

#include <algorithm>

#include "platform/shift_jis.h"
#include "text/input_kinds.h"

namespace zoltea {

namespace {

// 第 and 回 of a race header, in UTF-8.
bool is_utf8_race_header(std::string_view line) {
  return line.starts_with("\xE7\xAC\xAC") && line.size() > 7 &&
         line.substr(4, 3) == "\xE5\x9B\x9E";
}

}  // namespace

ForeignFile foreign_file_of(const OddsFileLook& look) {
  switch (input_kind_of(look.first_line())) {
    case InputKind::o1_records:
      return ForeignFile::o1_records;
    case InputKind::hr_records:
      return ForeignFile::hr_records;
    case InputKind::odds_table:
      return ForeignFile::odds_table;
    case InputKind::other_records:
    case InputKind::other:
      break;
  }
  // The header clue counts only when the first line is none of the three kinds above.
  return look.utf8_race_header() ? ForeignFile::utf8_odds : ForeignFile::none;
}

std::string foreign_file_message(ForeignFile file) {
  std::string_view looks;
  switch (file) {
    case ForeignFile::none:
    case ForeignFile::o1_records:
      looks =
          "JV-DataのO1ﾚｺｰﾄﾞのﾌｧｲﾙのようです。kestramo-importでｵｯｽﾞﾌｧｲﾙに"
          "してください。";
      break;
    case ForeignFile::hr_records:
      looks =
          "JV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙのようです。ｵｯｽﾞﾌｧｲﾙはO1ﾚｺｰﾄﾞから"
          "kestramo-importで作ります。";
      break;
    case ForeignFile::odds_table:
      looks =
          "ｵｯｽﾞの表(CSV)のようです。kestramo-importでｵｯｽﾞﾌｧｲﾙにしてください。";
      break;
    case ForeignFile::utf8_odds:
      looks =
          "UTF-8で保存されたｵｯｽﾞﾌｧｲﾙのようです。iconv -f UTF-8 -t CP932で"
          "Shift_JISに戻してください。";
      break;
  }
  return shift_jis_from_utf8("ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。") +
         shift_jis_from_utf8(looks);
}

void OddsFileLook::take(std::string_view read) {
  if (at_line_start_ && is_utf8_race_header(read)) utf8_race_header_ = true;
  at_line_start_ = read.ends_with('\n');
  if (first_ended_) return;
  const std::size_t end = read.find('\n');
  // Without a newline, end is npos, the largest size_t, so min picks the room left: with 4000
  // bytes kept, a 200-byte read adds 96.
  first_line_.append(
      read.substr(0, std::min(end, MOST_KEPT - first_line_.size())));
  if (end != std::string_view::npos || first_line_.size() >= MOST_KEPT) {
    first_ended_ = true;
    if (first_line_.ends_with('\r')) first_line_.pop_back();
  }
}

}  // namespace zoltea
