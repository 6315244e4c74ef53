/*
 * Writes table cells for whichever figure columns the caller lists. Headings and cells both follow
 * the order of that list and take their money class from the same spec, so one list must serve
 * both for a table to line up.
 */
#include "view/figure_cells.h"

namespace zoltea {

void write_rate(HtmlWriter& html, std::optional<double> rate) {
  if (!rate) {
    html.markup("-");
    return;
  }
  html.decimal(*rate).markup("%");
}

void write_figure_headings(HtmlWriter& html,
                           std::span<const FigureColumn> columns) {
  for (FigureColumn column : columns) {
    const FigureColumnSpec& spec = spec_of(column);
    html.markup(spec.money ? Markup("<th class=\"money\">") : Markup("<th>"));
    std::string_view heading = spec.page_heading;
    // Each bar in a heading becomes a place where the browser may break the line: "ab|cd" is
    // written as ab, a break, cd. The pieces go through text and only the break through markup.
    for (std::size_t word = heading.find('|'); word != std::string_view::npos;
         word = heading.find('|')) {
      html.text(heading.substr(0, word)).markup("<wbr>");
      heading.remove_prefix(word + 1);
    }
    html.text(heading).markup("</th>");
  }
}

void write_figure_cells(HtmlWriter& html, const Figures& figures,
                        std::span<const FigureColumn> columns) {
  for (FigureColumn column : columns) {
    const FigureValue value = figure_value(figures, column);
    html.markup(spec_of(column).money ? Markup("<td class=\"n money\">")
                                      : Markup("<td class=\"n\">"));
    // Tested before the form, so that a figure not given shows a dash rather than its number.
    if (!value.given) {
      html.markup("-");
    } else if (value.form == FigureForm::rate) {
      write_rate(html, value.rate);
    } else if (value.form == FigureForm::yen) {
      html.yen(value.integer);
    } else {
      html.integer(value.integer);
    }
    html.markup("</td>");
  }
}

}  // namespace zoltea
