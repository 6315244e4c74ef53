// The columns of figures as the pages show them (settlement/figure_columns.h
// says which and how): a heading cell a column, and a cell a figure, the
// money columns marked to give way to the rates on a phone.
#pragma once

#include <span>

#include "settlement/figure_columns.h"
#include "view/html_writer.h"

namespace zoltea {

// "<th>...</th>" a column, breaking only between the heading's words.
void write_figure_headings(HtmlWriter& html,
                           std::span<const FigureColumn> columns);
// "<td ...>...</td>" a column: a count as it is, yen with commas, a rate
// with one decimal and its % sign, "-" for a value not given.
void write_figure_cells(HtmlWriter& html, const Figures& figures,
                        std::span<const FigureColumn> columns);
// A rate alone, as a cell writes it.
void write_rate(HtmlWriter& html, std::optional<double> rate);

}  // namespace zoltea
