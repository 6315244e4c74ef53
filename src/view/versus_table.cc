/*
 * Writes the comparison of two reports as two tables through one writer: first over the races that
 * both hold, then over all races in the days that both cover. The kind of table decides the id,
 * the counts, the rows, the closing text and whether the columns for profitable days appear.
 * `intervals` adds the interval's column and its explanation to both tables. Differences are this
 * report's figure less the other's throughout.
 */
#include "view/versus_table.h"

#include <optional>

#include "settlement/bet_kinds.h"
#include "settlement/row_trust.h"
#include "view/figure_cells.h"

namespace zoltea {

namespace {

void write_points(HtmlWriter& html, double rate) {
  html.text(signed_points_text(rate));
}

void write_difference(HtmlWriter& html, const VersusRow& row) {
  const std::optional<double> first = return_rate(row.first);
  const std::optional<double> second = return_rate(row.second);
  // A difference needs both rates, so one missing side is enough for the dash.
  if (!first || !second) {
    html.markup("-");
    return;
  }
  // Return rates are percentages, while write_points takes fractions, as the interval's ends are.
  // Rates of 85 and 80 are passed on as 0.05, a lead of five points.
  write_points(html, (*first - *second) / 100.0);
}

void write_difference_interval(HtmlWriter& html, const RateInterval& interval) {
  if (!interval.defined) {
    html.markup("-");
    return;
  }
  write_points(html, interval.low);
  html.markup(" 〜 ");
  write_points(html, interval.high);
  // An arrow needs the whole interval on one side of 0, so an end of exactly 0 gets none. With the
  // low end not above the high one, at most one of the two arrows is written.
  if (interval.low > 0.0)
    html.markup("<span class=\"above\" title=\"0を上回る\">↑</span>");
  if (interval.high < 0.0)
    html.markup("<span class=\"below\" title=\"0を下回る\">↓</span>");
}

// Closes the rate's cell, which the caller left open, and opens its own, which the caller's next
// markup closes in turn. A call anywhere else in the row would unbalance the cells.
void write_profit_days(HtmlWriter& html, const ProfitDays& days) {
  html.markup("</td><td class=\"n\">");
  // Wrapped with an empty interval to fit profit_day_rate, as only the days are at hand here.
  write_rate(html, profit_day_rate({days, {}}));
}

// One table of the comparison, "versus" or "versus-days" by id.
void write_versus_table(HtmlWriter& html, const PageVersus& versus,
                        VersusTable table, bool intervals) {
  const bool same_races = table == VersusTable::same_races;
  const VersusCounts& counts = versus.counts;
  if (same_races) {
    html.markup(
        "<section class=\"versus\" id=\"versus\"><h2>対照: 両方にあるレース "
        "(");
  } else {
    html.markup(
        "<section class=\"versus\" id=\"versus-days\"><h2>対照: 両方の期間の"
        "全レース (");
  }
  html.text(versus.other).markup(")</h2><p>");
  if (same_races) {
    html.markup("両方にあるレース ")
        .integer(counts.both)
        .markup(" (このレポートだけ ")
        .integer(counts.first_only)
        .markup("、対照レポートだけ ")
        .integer(counts.second_only)
        .markup(")");
  } else {
    html.markup("両方の期間の開催日 ")
        .integer(counts.shared_days)
        .markup(" (その外: このレポート ")
        .integer(counts.first_days_outside)
        .markup(" 日、対照レポート ")
        .integer(counts.second_days_outside)
        .markup(" 日)、その日のレース: このレポート ")
        .integer(counts.first_races_on_shared_days)
        .markup("、対照レポート ")
        .integer(counts.second_races_on_shared_days);
  }
  html.markup(
      "</p>\n<div class=\"scroll\"><table><thead><tr><th>区分</th>"
      "<th>券種</th><th>レース<wbr>数</th><th>回収率</th>");
  // Each optional heading has a matching condition in the rows below. The table of shared races
  // has 7 columns and that of shared days 9, and the interval adds one to either.
  if (!same_races) html.markup("<th>黒字<wbr>日率</th>");
  html.markup("<th>対照<wbr>レース<wbr>数</th><th>対照<wbr>回収率</th>");
  if (!same_races) html.markup("<th>対照<wbr>黒字<wbr>日率</th>");
  html.markup("<th>差</th>");
  if (intervals) html.markup("<th>95%<wbr>区間</th>");
  html.markup("</tr></thead><tbody>\n");
  // A row without a group covers the whole period, and one marked `together` sums the bet types,
  // in which case its `type` isn't read.
  for (const VersusRow& row : same_races ? versus.rows : versus.day_rows) {
    html.markup("<tr><td>")
        .text(row.group != nullptr ? std::string_view(row.group->utf8)
                                   : std::string_view("全期間"))
        .markup("</td><td>")
        .text(row.together ? std::string_view("合計")
                           : kind_of(row.type).name.utf8)
        .markup("</td><td class=\"n\">")
        .integer(row.first.races)
        .markup("</td><td class=\"n\">");
    write_rate(html, return_rate(row.first));
    if (!same_races) write_profit_days(html, row.first_days);
    html.markup("</td><td class=\"n\">")
        .integer(row.second.races)
        .markup("</td><td class=\"n\">");
    write_rate(html, return_rate(row.second));
    if (!same_races) write_profit_days(html, row.second_days);
    html.markup("</td><td class=\"n\">");
    write_difference(html, row);
    html.markup("</td>");
    // Goes by the same flag as the heading, so a row whose interval is undefined still gets its
    // cell, with a dash.
    if (intervals) {
      html.markup("<td class=\"n interval\">");
      write_difference_interval(html, row.difference);
      html.markup("</td>");
    }
    html.markup("</tr>\n");
  }
  html.markup("</tbody></table></div>\n<p>");
  if (same_races) {
    html.markup(
        "両方のレポートにあるレースだけを比べます (同じレースでの買い方の"
        "違い)。");
  } else {
    html.markup(
        "両方のレポートの期間 (遅い方の最初の開催日から早い方の最後の開催日"
        "まで) の、それぞれのレポートの全レースを比べます (戦略全体どうし。"
        "レースのない日は買わなかった日)。黒字日率: その期間の購入のあった"
        "日のうち、払戻額が購入額を上回った日の割合。");
  }
  html.markup(
      "差: このレポートの回収率から対照レポートの回収率を引いたポイント。");
  // The arrows and the resampling are explained only where the column is shown.
  if (intervals) {
    html.markup(
        "95% 区間は同じ開催日を両方のレポートから選び直すブートストラップに"
        "よる差の区間で、↑ は区間全体が 0 を上回り、↓ は下回ります。");
  }
  html.markup("</p></section>\n");
}

}  // namespace

void write_versus(HtmlWriter& html, const PageVersus& versus, bool intervals) {
  write_versus_table(html, versus, VersusTable::same_races, intervals);
  write_versus_table(html, versus, VersusTable::same_days, intervals);
}

}  // namespace zoltea
