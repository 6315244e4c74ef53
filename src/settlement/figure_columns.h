// The columns of figures that every table of the family shows, in one
// table: each column's heading on a text output (Shift_JIS) and on a page
// (UTF-8), its name in a CSV, its width in a text table, and how its value is
// written. The text tables, the CSVs and the pages each list the columns
// they show and take everything else from here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/enum_table.h"
#include "platform/text_writer.h"
#include "settlement/figures.h"

namespace zoltea {

enum class FigureColumn {
  races,
  bets,
  hits,
  stake,
  paid,
  return_rate,
  hit_rate,
  mean_payout,
  longest_losing_run,
  max_drawdown,
  refunds,
  refunded,
};
inline constexpr int FIGURE_COLUMN_COUNT = 12;

// What a column's value is: a count, yen, or a rate in percent.
enum class FigureForm { count, yen, rate };

struct FigureColumnSpec {
  FigureColumn column;
  std::string_view text_heading;  // Shift_JIS
  // UTF-8; a '|' where a narrow page may break it between its words.
  std::string_view page_heading;
  std::string_view csv;
  int text_width;  // right-aligned in this many bytes
  FigureForm form;
  bool money;  // stake and return, which give way to the rates on a phone
  // The member of Figures it shows; null for a rate or a mean, which follow
  // from the others and are not read back.
  long long Figures::*kept;
};

// clang-format off
inline constexpr FigureColumnSpec FIGURE_COLUMNS[FIGURE_COLUMN_COUNT] = {
    {FigureColumn::races, "\xDA\xB0\xBD\x90\x94", "レース|数", "races", 8,
     FigureForm::count, false, &Figures::races},                   // ﾚｰｽ数
    {FigureColumn::bets, "\x93\x5F\x90\x94", "点数", "bets", 8,
     FigureForm::count, false, &Figures::bets},                    // 点数
    {FigureColumn::hits, "\x93\x49\x92\x86", "的中", "hits", 6,
     FigureForm::count, false, &Figures::hits},                    // 的中
    {FigureColumn::stake, "\x8D\x77\x93\xFC\x8A\x7A", "購入額", "stake", 12,
     FigureForm::yen, true, &Figures::stake},                      // 購入額
    {FigureColumn::paid, "\x95\xA5\x96\xDF\x8A\x7A", "払戻額", "return", 12,
     FigureForm::yen, true, &Figures::paid},                       // 払戻額
    {FigureColumn::return_rate, "\x89\xF1\x8E\xFB\x97\xA6", "回収率",
     "return_rate", 8, FigureForm::rate, false, nullptr},          // 回収率
    {FigureColumn::hit_rate, "\x93\x49\x92\x86\x97\xA6", "的中率", "hit_rate",
     8, FigureForm::rate, false, nullptr},                         // 的中率
    {FigureColumn::mean_payout, "\x95\xBD\x8B\xCF\x94z\x93\x96", "平均|配当",
     "mean_payout", 10, FigureForm::yen, false, nullptr},          // 平均配当
    {FigureColumn::longest_losing_run, "\x8D\xC5\x91\xE5\x98\x41\x94s",
     "最大|連敗", "longest_losing_run", 10, FigureForm::count, false,
     &Figures::longest_losing_run},                                // 最大連敗
    {FigureColumn::max_drawdown,
     "\x8D\xC5\x91\xE5\xC4\xDE\xDB\xB0\xC0\xDE\xB3\xDD", "最大|ドロー|ダウン",
     "max_drawdown", 14, FigureForm::yen, false,
     &Figures::max_drawdown},                                      // 最大ﾄﾞﾛｰﾀﾞｳﾝ
    {FigureColumn::refunds, "\x95\xD4\x8A\xD2", "返還", "refunds", 6,
     FigureForm::count, false, &Figures::refunds},                 // 返還
    {FigureColumn::refunded, "\x95\xD4\x8A\xD2\x8A\x7A", "返還額",
     "refunded", 10, FigureForm::yen, true, &Figures::refunded},   // 返還額
};
// clang-format on
static_assert(rows_in_enum_order(FIGURE_COLUMNS, &FigureColumnSpec::column),
              "FIGURE_COLUMNS is indexed by FigureColumn");

constexpr const FigureColumnSpec& spec_of(FigureColumn column) {
  return FIGURE_COLUMNS[static_cast<int>(column)];
}

// The columns of the totals: races to 的中率, and the refunds apart.
inline constexpr FigureColumn TOTALS_COLUMNS[] = {
    FigureColumn::races,    FigureColumn::bets,    FigureColumn::hits,
    FigureColumn::stake,    FigureColumn::paid,    FigureColumn::return_rate,
    FigureColumn::hit_rate, FigureColumn::refunds, FigureColumn::refunded};
// The season's tables: the totals' columns and the three of a run of races.
inline constexpr FigureColumn SEASON_COLUMNS[] = {
    FigureColumn::races,
    FigureColumn::bets,
    FigureColumn::hits,
    FigureColumn::stake,
    FigureColumn::paid,
    FigureColumn::return_rate,
    FigureColumn::hit_rate,
    FigureColumn::mean_payout,
    FigureColumn::longest_losing_run,
    FigureColumn::max_drawdown};

// `columns`, then `more`.
template <std::size_t N, std::size_t M>
constexpr std::array<FigureColumn, N + M> columns_then(
    const FigureColumn (&columns)[N], const FigureColumn (&more)[M]) {
  std::array<FigureColumn, N + M> all{};
  for (std::size_t at = 0; at < N; ++at) all[at] = columns[at];
  for (std::size_t at = 0; at < M; ++at) all[N + at] = more[at];
  return all;
}

// The season's tables in a CSV: their columns and the refunds.
inline constexpr std::array SUMMARY_CSV_COLUMNS = columns_then(
    SEASON_COLUMNS, {FigureColumn::refunds, FigureColumn::refunded});

// A column's value of `figures`; not given for a rate or a mean of nothing.
struct FigureValue {
  bool given = false;
  FigureForm form = FigureForm::count;
  long long integer = 0;  // a count or yen
  double rate = 0;        // percent
};
FigureValue figure_value(const Figures& figures, FigureColumn column);

// As a text table writes it: a rate "%5.1f", a count or yen "%d", "-" for
// a value not given; right-aligned in the column's width.
void put_figure(TextWriter& out, const Figures& figures, FigureColumn column);
// The headings of `columns`, each right-aligned in its width.
void put_figure_headings(TextWriter& out,
                         std::span<const FigureColumn> columns);

// As a CSV writes it: a rate with one decimal, a count or yen "%d", nothing
// for a value not given.
std::string figure_csv_text(const Figures& figures, FigureColumn column);
// The names of `columns`, comma before each.
std::string figure_csv_names(std::span<const FigureColumn> columns);

}  // namespace zoltea
