// How far a row of figures can be trusted, as the pages' tables show it
// beside the row's rates (settlement/row_trust.h): the 95 % interval of its
// 回収率 after the rate, marked where it lies wholly above or below 100 %,
// and its 黒字日率 after the 的中率. The same columns and texts as the
// backtest's, so that a page and a backtest of the same files show the same
// digits.
#pragma once

#include <span>

#include "settlement/figure_columns.h"
#include "settlement/row_trust.h"
#include "view/html_writer.h"

namespace zoltea {

// Which of the trust's columns a table shows: none where its figures were
// not measured, the interval only where intervals were drawn.
struct TrustColumns {
  bool profit_days = false;
  bool interval = false;
};

// The headings of `columns`, each trust column after the figure column it
// follows.
void write_trust_headings(HtmlWriter& html,
                          std::span<const FigureColumn> columns,
                          TrustColumns shown);
// The cells of `figures` and of their `trust` (null: "-" in its columns).
void write_trust_cells(HtmlWriter& html, const Figures& figures,
                       const RowTrust* trust,
                       std::span<const FigureColumn> columns,
                       TrustColumns shown);

}  // namespace zoltea
