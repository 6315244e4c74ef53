// The calibration tables on a page (settlement/calibration_tables.h): the
// marks' bets and the market's own bands, each as the backtest's table and
// as a chart of the hit rate the shares implied against the one seen, one
// chart a bet type, with the diagonal where the two agree and, about each
// point, the range the seen rate would keep to 95 times in 100 if the
// shares were right. A mark above the diagonal and outside its range came
// in more often than the market said.
#pragma once

#include "settlement/calibration_tables.h"
#include "view/html_writer.h"

namespace zoltea {

// The section, "calibration" by id; nothing where no row has a bet.
void write_calibration(HtmlWriter& html, const CalibrationTables& tables);

}  // namespace zoltea
