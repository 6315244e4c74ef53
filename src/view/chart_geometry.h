// Where the page's charts put their bars, lines and labels; apart from the
// markup that draws them. Every chart is one SVG as wide as its box and of a
// fixed height, with no view box of its own, so that nothing scales its
// text: chart text is the size of the body text at any width. Positions
// across are percentages of the chart's width, or pixels from a fixed start;
// positions up are pixels.
#pragma once

#include <cstddef>

#include "settlement/report_reader.h"

namespace zoltea {

// Every horse's win share (upper bar) beside its place share (lower bar), a
// row a horse: the label, the bars from LABEL px over at most BAR_PERCENT %
// of the width, and the difference DIFFERENCE px after where the longest
// bar would end.
struct ShareChart {
  static constexpr int LABEL = 64;
  static constexpr double BAR_PERCENT = 60;
  static constexpr int DIFFERENCE = LABEL + 6;
  static constexpr int ROW = 24;
  static constexpr int TOP = 6;

  double largest;  // the share that the longest bar stands for
  int height;

  static int row_top(int row) { return TOP + ROW * row; }
  // The bar's length, in percent of the width.
  double bar_percent(double share) const;
};
ShareChart share_chart(const ReportRace& race);

// The two indices against the screening's line: bars from LABEL px over at
// most SPACE_PERCENT % of the width.
struct IndexChart {
  static constexpr int LABEL = 70;
  static constexpr double SPACE_PERCENT = 62;
  static constexpr int HEIGHT = 80;

  double scale;  // the index at the end of the space

  // Where `index` stands after LABEL, in percent of the width.
  double percent_of(double index) const;
};
IndexChart index_chart(const ReportRace& race);

// A chart of lines over points in order (line_chart.h): the values between
// TOP and BOTTOM, the points from INSET % to 100 − INSET % of the width, the
// labels of the points on LABEL_Y. The lines are drawn in a view box
// LINE_SPAN wide, stretched over the points' span.
struct LineScale {
  static constexpr int HEIGHT = 204;
  static constexpr int TOP = 24;
  static constexpr int BOTTOM = 176;
  static constexpr int LABEL_Y = 198;
  static constexpr double INSET = 1.5;
  static constexpr double LINE_SPAN = 1000;

  std::size_t points;
  double low;   // the value at BOTTOM
  double high;  // the value at TOP

  double y_of(double value) const;
  // In percent of the width.
  double x_percent(std::size_t at) const;
  // In the lines' view box.
  double line_x(std::size_t at) const;
};

}  // namespace zoltea
