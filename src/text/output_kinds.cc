#include "text/output_kinds.h"

#include <algorithm>
#include <vector>

#include "platform/shift_jis.h"
#include "text/ascii.h"
#include "text/banner.h"
#include "text/input_kinds.h"

namespace zoltea {

namespace {

// The lines of a file's head, each without its LF or CR LF; the last one
// only when it ends, so that a line cut off by the head is never matched.
std::vector<std::string_view> lines_of(std::string_view head) {
  std::vector<std::string_view> lines;
  for (std::size_t end = head.find('\n'); end != std::string_view::npos;
       end = head.find('\n')) {
    std::string_view line = head.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    head.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view without_newline(std::string_view text) {
  return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
}

std::string rule_line() {
  return std::string(RULE_HALF_1) + std::string(without_newline(RULE_HALF_2));
}

std::string title_line() {
  return std::string(TITLE_LINE_1) + std::string(without_newline(TITLE_LINE_2));
}

// What follows the banner of a report, a backtest's text or a sweep's
// text: the line after its first rule line (a race's first line, or a
// section's title), or nothing when the file ends after the banner (and the
// screening-lines line, which follows the banner without an empty line).
struct AfterBanner {
  bool banner = false;    // the file opens with the banner
  bool ends = false;      // and holds nothing more
  bool race = false;      // a race's header line comes first
  std::string_view line;  // the line after its rule line
};

AfterBanner after_banner(std::string_view head) {
  const std::vector<std::string_view> lines = lines_of(head);
  const std::string rule = rule_line();
  AfterBanner after;
  if (lines.size() < 3 || lines[0] != rule || lines[1] != title_line() ||
      lines[2] != rule)
    return after;
  after.banner = true;
  std::size_t at = 3;
  if (at < lines.size() && !lines[at].empty()) ++at;
  if (at == lines.size()) {
    after.ends = head.ends_with('\n');
    return after;
  }
  if (!lines[at].empty() || at + 2 >= lines.size()) return after;
  after.race = lines[at + 1] != rule;
  const std::size_t rule_at = after.race ? at + 2 : at + 1;
  if (lines[rule_at] != rule || rule_at + 1 >= lines.size()) return after;
  after.line = lines[rule_at + 1];
  return after;
}

bool is_report(std::string_view head) {
  const AfterBanner after = after_banner(head);
  return after.ends ||
         (after.race && after.line.starts_with(COLUMN_HEADINGS_1));
}

bool is_backtest_text(std::string_view head) {
  const AfterBanner after = after_banner(head);
  if (after.race)
    return after.line.starts_with(KIND_WORD) ||
           after.line.starts_with(NOTE_MARK);
  return after.banner && after.line == without_newline(TOTALS_TITLE);
}

bool is_sweep_text(std::string_view head) {
  const AfterBanner after = after_banner(head);
  return after.banner && !after.race &&
         after.line == shift_jis_from_utf8(GRID_TITLE_UTF8);
}

bool is_model_text(std::string_view head) {
  const AfterBanner after = after_banner(head);
  return after.banner && !after.race &&
         after.line == shift_jis_from_utf8(MODEL_TITLE_UTF8);
}

bool is_odds_file(std::string_view head) {
  const std::vector<std::string_view> lines = lines_of(head);
  return lines.size() >= 4 && lines[1].starts_with(ODDS_ENTERED) &&
         lines[2].empty() && lines[3] == ODDS_COLUMN_HEADINGS;
}

std::string_view first_line(std::string_view head) {
  const std::vector<std::string_view> lines = lines_of(head);
  return lines.empty() ? std::string_view() : lines[0];
}

bool is_bets_csv(std::string_view head) {
  return first_line(head) == without_newline(BETS_CSV_HEADER);
}

bool is_summary_csv(std::string_view head) {
  return first_line(head).starts_with(std::string(SEASON_CSV_HEAD) + ",races,");
}

bool is_calibration_csv(std::string_view head) {
  return first_line(head).starts_with(std::string(SEASON_CSV_HEAD) +
                                      ",bets,implied_hits,");
}

bool is_sweep_csv(std::string_view head) {
  return first_line(head).starts_with(std::string(SWEEP_CSV_HEAD) + ",");
}

bool is_model_csv(std::string_view head) {
  return first_line(head) == without_newline(MODEL_CSV_HEADER);
}

// The pages are written with CR LF, as every text of the family.
bool is_page(std::string_view head) {
  std::string lines;
  for (std::string_view line : lines_of(head)) {
    if (lines.size() >= PAGE_HEAD.size()) break;
    lines += line;
    lines += '\n';
  }
  return lines.starts_with(PAGE_HEAD);
}

bool is_o1_records(std::string_view head) {
  return input_kind_of(first_line(head)) == InputKind::o1_records;
}

bool is_hr_records(std::string_view head) {
  return input_kind_of(first_line(head)) == InputKind::hr_records;
}

// JV-Data H1 records (票数): each some 28,900 bytes, longer than a file's
// head, so known by the record kind and the digits of its race key.
bool is_h1_records(std::string_view head) {
  if (!head.starts_with("H1") || head.size() < 27) return false;
  for (std::size_t at = 2; at < 27; ++at) {
    if (!is_digit(head[at])) return false;
  }
  return true;
}

bool is_csv(std::string_view head) {
  return first_line(head).find(',') != std::string_view::npos;
}

struct KindRow {
  FileKind kind;
  bool (*recognises)(std::string_view head);
  std::string_view name;  // UTF-8
};

// Tried in order: the first that recognises a file gives its kind.
constexpr KindRow KINDS[] = {
    {FileKind::report, is_report, "kestramoのﾚﾎﾟｰﾄ"},
    {FileKind::odds_file, is_odds_file, "kestramo-importのｵｯｽﾞﾌｧｲﾙ"},
    {FileKind::backtest_text, is_backtest_text, "kestramo-backtestの結果"},
    {FileKind::bets_csv, is_bets_csv, "kestramo-backtestの買い目のCSV"},
    {FileKind::summary_csv, is_summary_csv, "kestramo-backtestの集計のCSV"},
    {FileKind::calibration_csv, is_calibration_csv,
     "kestramo-backtestの較正のCSV"},
    {FileKind::sweep_text, is_sweep_text, "kestramo-sweepの結果"},
    {FileKind::sweep_csv, is_sweep_csv, "kestramo-sweepのCSV"},
    {FileKind::model_text, is_model_text, "kestramo-modelの結果"},
    {FileKind::model_csv, is_model_csv, "kestramo-modelのCSV"},
    {FileKind::page, is_page, "kestramo-viewのﾍﾟｰｼﾞ"},
    {FileKind::o1_records, is_o1_records, "JV-DataのO1ﾚｺｰﾄﾞのﾌｧｲﾙ"},
    {FileKind::hr_records, is_hr_records, "JV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙ"},
    {FileKind::h1_records, is_h1_records, "JV-DataのH1ﾚｺｰﾄﾞ(票数)のﾌｧｲﾙ"},
    {FileKind::csv, is_csv, "CSVﾌｧｲﾙ(ｵｯｽﾞの表など)"},
};

constexpr std::string_view OTHER_NAME = "どの出力でもないﾌｧｲﾙ";

// What the messages call a kind (UTF-8): "kestramoのﾚﾎﾟｰﾄ".
std::string_view file_kind_name(FileKind kind) {
  for (const KindRow& row : KINDS) {
    if (row.kind == kind) return row.name;
  }
  return OTHER_NAME;
}

}  // namespace

FileKind kind_of_file(std::string_view head) {
  for (const KindRow& row : KINDS) {
    if (row.recognises(head)) return row.kind;
  }
  return FileKind::other;
}

std::string folder_without_kind_message(FileKind kind) {
  return shift_jis_from_utf8("ﾌｫﾙﾀﾞに" + std::string(file_kind_name(kind)) +
                             "がありません。");
}

std::string replace_refused_message(FileKind wanted, FileKind found) {
  return shift_jis_from_utf8(std::string("--replaceで置き換えられるのは") +
                             std::string(file_kind_name(wanted)) +
                             "だけです。" + std::string(file_kind_name(found)) +
                             "のようです。");
}

}  // namespace zoltea
