/*
 * Writes the comparison section: the counts of shared and unshared races, then a table row per
 * VersusRow in the order given, and a note on how to read it. The rows arrive computed; only the
 * difference of the two rates is worked out here. `intervals` switches the interval's heading,
 * cells and explanation together, so that each row keeps as many cells as the heading has.
 */
#include "view/versus_table.h"

#include <optional>

#include "settlement/bet_kinds.h"
#include "view/figure_cells.h"

namespace zoltea {

namespace {

void write_points(HtmlWriter& html, double rate) {
  html.text(signed_points_text(rate));
}

void write_difference(HtmlWriter& html, const VersusRow& row) {
  const std::optional<double> first = return_rate(row.first);
  const std::optional<double> second = return_rate(row.second);
  // Either rate can be undefined; a dash then stands for the difference, which a 0 would misstate.
  if (!first || !second) {
    html.markup("-");
    return;
  }
  // return_rate is in per cent and write_points takes a ratio, as the interval's bounds are: 85
  // against 80 is passed as 0.05.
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
  // Both tests are strict, so an interval that touches 0, such as 0 to 0.04, gets no arrow.
  if (interval.low > 0.0)
    html.markup("<span class=\"above\" title=\"0を上回る\">↑</span>");
  if (interval.high < 0.0)
    html.markup("<span class=\"below\" title=\"0を下回る\">↓</span>");
}

}  // namespace

void write_versus(HtmlWriter& html, const PageVersus& versus, bool intervals) {
  html.markup("<section class=\"versus\" id=\"versus\"><h2>対照: ")
      .text(versus.other)
      .markup("</h2><p>両方にあるレース ")
      .integer(versus.counts.both)
      .markup(" (このレポートだけ ")
      .integer(versus.counts.first_only)
      .markup("、対照レポートだけ ")
      .integer(versus.counts.second_only)
      .markup(
          ")</p>\n<div class=\"scroll\"><table><thead><tr><th>区分</th>"
          "<th>券種</th><th>レース<wbr>数</th><th>回収率</th>"
          "<th>対照<wbr>レース<wbr>数</th><th>対照<wbr>回収率</th>"
          "<th>差</th>");
  if (intervals) html.markup("<th>95%<wbr>区間</th>");
  html.markup("</tr></thead><tbody>\n");
  for (const VersusRow& row : versus.rows) {
    // A null group marks the row over all periods; `type` is read only where the row is not for
    // every type together.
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
    html.markup("</td><td class=\"n\">")
        .integer(row.second.races)
        .markup("</td><td class=\"n\">");
    write_rate(html, return_rate(row.second));
    html.markup("</td><td class=\"n\">");
    write_difference(html, row);
    html.markup("</td>");
    if (intervals) {
      html.markup("<td class=\"n interval\">");
      write_difference_interval(html, row.difference);
      html.markup("</td>");
    }
    html.markup("</tr>\n");
  }
  html.markup(
      "</tbody></table></div>\n<p>差: このレポートの回収率から対照レポートの"
      "回収率を引いたポイント。");
  if (intervals) {
    html.markup(
        "95% 区間は同じ開催日を両方のレポートから選び直すブートストラップに"
        "よる差の区間で、↑ は区間全体が 0 を上回り、↓ は下回ります。");
  }
  html.markup("</p></section>\n");
}

}  // namespace zoltea
