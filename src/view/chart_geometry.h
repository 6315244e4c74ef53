// Where the page's charts put their bars, lines and labels, in the units of
// each chart's SVG view box; apart from the markup that draws them.
#pragma once

#include <cstddef>
#include <vector>

#include "settlement/report_reader.h"

namespace zoltea {

// Every horse's win share (upper bar) beside its place share (lower bar), a
// row a horse: view box 400 wide.
struct ShareChart {
  static constexpr int LABEL = 64;       // the bars start here
  static constexpr int BAR_SPACE = 280;  // the longest bar
  static constexpr int ROW = 24;
  static constexpr int TOP = 6;

  double largest;  // the share that the longest bar stands for
  int height;      // of the view box

  static int row_top(int row) { return TOP + ROW * row; }
  double bar_width(double share) const;
};
ShareChart share_chart(const ReportRace& race);

// The two indices against the screening's line: view box 400 by 80.
struct IndexChart {
  static constexpr int LABEL = 70;
  static constexpr int SPACE = 280;

  double scale;  // the index at the right end

  double x_of(double index) const;
};
IndexChart index_chart(const ReportRace& race);

// The running balance (return − stake) after each settled race, from 0:
// view box 400 by 180.
struct BalanceChart {
  static constexpr double LEFT = 80;
  static constexpr double WIDTH = 310;
  static constexpr double TOP = 12;
  static constexpr double HEIGHT = 150;

  std::vector<long long> balance;
  double low;   // the lowest balance, 0 at most
  double high;  // the highest, 0 at least

  double x_of(std::size_t at) const;
  double y_of(double value) const;
};
// `changes`: each settled race's return − stake, in report order.
BalanceChart balance_chart(const std::vector<long long>& changes);

}  // namespace zoltea
