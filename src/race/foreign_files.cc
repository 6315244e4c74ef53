#include "race/foreign_files.h"

#include <algorithm>

#include "platform/shift_jis.h"
#include "race/table_column_names.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

bool names_a_column(std::string_view line) {
  if (line.find(',') == std::string_view::npos) return false;
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  while (true) {
    const std::size_t comma = line.find(',');
    std::string_view cell = line.substr(0, comma);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
      cell = cell.substr(1, cell.size() - 2);
    if (table_column_named(cell, false) || table_column_named(cell, true))
      return true;
    if (comma == std::string_view::npos) return false;
    line.remove_prefix(comma + 1);
  }
}

// 第 and 回 of a race header, in UTF-8.
bool is_utf8_race_header(std::string_view line) {
  return line.starts_with("\xE7\xAC\xAC") && line.size() > 7 &&
         line.substr(4, 3) == "\xE5\x9B\x9E";
}

}  // namespace

ForeignFile foreign_file_of(const OddsFileLook& look) {
  const std::string_view first_line = look.first_line();
  // JV-Data records are told as the outputs' table tells them.
  const FileKind kind = kind_of_file(std::string(first_line) + "\n");
  if (kind == FileKind::o1_records) return ForeignFile::o1_records;
  if (kind == FileKind::hr_records) return ForeignFile::hr_records;
  if (names_a_column(first_line)) return ForeignFile::odds_table;
  if (look.utf8_race_header()) return ForeignFile::utf8_odds;
  return ForeignFile::none;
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
  first_line_.append(
      read.substr(0, std::min(end, MOST_KEPT - first_line_.size())));
  if (end != std::string_view::npos || first_line_.size() >= MOST_KEPT) {
    first_ended_ = true;
    if (first_line_.ends_with('\r')) first_line_.pop_back();
  }
}

}  // namespace zoltea
