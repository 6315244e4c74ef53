/*
 * Works out the value of one column of a Figures and writes it as a text table's cell or a CSV's
 * field. Both writers ask figure_value first, so they agree on which values are missing and differ
 * only in how they spell them. Headings, names and widths come from the column's row, so a table
 * lines up only if its headings and its cells are written for the same columns in the same order.
 */
#include "settlement/figure_columns.h"

#include "text/columns.h"
#include "text/number_format.h"

namespace zoltea {

FigureValue figure_value(const Figures& figures, FigureColumn column) {
  const FigureForm form = spec_of(column).form;
  const auto integer = [form](long long value) {
    return FigureValue{true, form, value, 0};
  };
  const auto rate = [](std::optional<double> value) {
    return value ? FigureValue{true, FigureForm::rate, 0, *value}
                 : FigureValue{false, FigureForm::rate, 0, 0};
  };
  // Columns with a member in Figures end here, so the switch has only the three derived ones to
  // tell apart.
  if (spec_of(column).kept != nullptr)
    return integer(figures.*spec_of(column).kept);
  switch (column) {
    case FigureColumn::return_rate:
      return rate(return_rate(figures));
    case FigureColumn::hit_rate:
      return rate(hit_rate(figures));
    case FigureColumn::mean_payout: {
      const std::optional<long long> mean = mean_payout(figures);
      // Without a mean the value is not given, but it keeps the column's form.
      return mean ? integer(*mean) : FigureValue{false, form, 0, 0};
    }
    default:  // kept in Figures, above
      break;
  }
  return {};
}

void put_figure(TextWriter& out, const Figures& figures, FigureColumn column) {
  const FigureValue value = figure_value(figures, column);
  const int width = spec_of(column).text_width;
  if (!value.given) {
    put_right(out, "-", width);
  } else if (value.form == FigureForm::rate) {
    // Padded twice: 7.5 becomes "  7.5" at five wide, then moves right to fill the column's 8
    // bytes.
    put_right(out, format_one_decimal(value.rate, 5).view(), width);
  } else {
    put_number(out, value.integer, width);
  }
}

void put_figure_headings(TextWriter& out,
                         std::span<const FigureColumn> columns) {
  for (FigureColumn column : columns)
    put_right(out, spec_of(column).text_heading, spec_of(column).text_width);
}

std::string figure_csv_text(const Figures& figures, FigureColumn column) {
  const FigureValue value = figure_value(figures, column);
  if (!value.given) return {};
  // A least width of 1 adds no blanks, so 7.5 is "7.5" here where the text table pads it.
  if (value.form == FigureForm::rate)
    return std::string(format_one_decimal(value.rate, 1).view());
  return integer_text(value.integer);
}

std::string figure_csv_names(std::span<const FigureColumn> columns) {
  std::string names;
  for (FigureColumn column : columns) {
    // Races and bets give ",races,bets", ready to follow a first column that the caller names.
    names += ',';
    names += spec_of(column).csv;
  }
  return names;
}

}  // namespace zoltea
