/*
 * Writes a table's figure columns with up to two trust columns slipped in between: the interval
 * after the return rate and the share of profitable days after the hit rate. Headings and cells
 * are written by separate calls that walk the columns in the same way, so a table must pass both
 * the same `columns` and `shown` to stay aligned.
 */
#include "view/trust_cells.h"

#include "view/figure_cells.h"

namespace zoltea {

namespace {

// An interval's cell text: "72.1–130.5", with ↑ or ↓ where it lies wholly
// above or below 100 %.
void write_interval(HtmlWriter& html, const RateInterval& interval) {
  if (!interval.defined) {
    html.markup("-");
    return;
  }
  // The ends are fractions of the stake, shown as percentages: 0.721 becomes 72.1.
  html.decimal(interval.low * 100.0).markup("–").decimal(interval.high * 100.0);
  switch (side_of(interval)) {
    case IntervalSide::above:
      html.markup("<span class=\"above\" title=\"100%を上回る\">↑</span>");
      break;
    case IntervalSide::below:
      html.markup("<span class=\"below\" title=\"100%を下回る\">↓</span>");
      break;
    case IntervalSide::straddles:
      break;
  }
}

}  // namespace

void write_trust_headings(HtmlWriter& html,
                          std::span<const FigureColumn> columns,
                          TrustColumns shown) {
  for (const FigureColumn& column : columns) {
    // Passed on as a span of one, so that a trust column can follow directly after its figure.
    write_figure_headings(html, std::span(&column, 1));
    if (column == FigureColumn::return_rate && shown.interval)
      html.markup("<th>95%<wbr>区間</th>");
    if (column == FigureColumn::hit_rate && shown.profit_days)
      html.markup("<th>黒字<wbr>日率</th>");
  }
}

void write_trust_cells(HtmlWriter& html, const Figures& figures,
                       const RowTrust* trust,
                       std::span<const FigureColumn> columns,
                       TrustColumns shown) {
  for (const FigureColumn& column : columns) {
    write_figure_cells(html, figures, std::span(&column, 1));
    // Depends on the column and `shown` alone, never on `trust`, so a row without trust still
    // fills its cell with "-".
    if (column == FigureColumn::return_rate && shown.interval) {
      html.markup("<td class=\"n interval\">");
      if (trust != nullptr) {
        write_interval(html, trust->interval);
      } else {
        html.markup("-");
      }
      html.markup("</td>");
    }
    if (column == FigureColumn::hit_rate && shown.profit_days) {
      html.markup("<td class=\"n\">");
      write_rate(html, trust != nullptr ? profit_day_rate(*trust)
                                        : std::optional<double>());
      html.markup("</td>");
    }
  }
}

}  // namespace zoltea
