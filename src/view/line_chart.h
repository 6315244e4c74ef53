// Charts of lines over points in order: 回収率 by year or month and bet type
// against the 100 % line, a running balance over races or days against 0
// yen, the periods of a walk-forward. Each is one SVG (chart_geometry.h)
// whose lines stretch over the width of its box while its text stays the
// size of the body text; where its points need more room than the box has,
// the chart scrolls inside the box, never the page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/html_writer.h"

namespace zoltea {

// What the values are, for the axis and its reference line: a rate in
// percent against 100 %, or yen against 0.
enum class ChartUnit { percent, yen };

// A value's interval, in the values' unit.
struct ChartRange {
  double low, high;
};

// A line: a value a point, none where it has no value there; and, where
// given, each value's interval, a bar up and down through its point, cut
// off at the chart's edge. Where any series has intervals, the series are
// drawn a few px apart, each with its bars, so that no two bars of a point
// overlap, and a point has room for them all.
// The mark at each value, where the chart has them.
enum class ChartMarker { dot, square };

struct ChartSeries {
  std::string_view name;  // UTF-8, in the legend
  std::string_view colour;
  std::vector<std::optional<double>> values;
  std::vector<std::optional<ChartRange>> ranges{};
  // Lines of one colour or near each other told apart without colour: a
  // dashed line (its stroke-dasharray, in px; empty: solid) and its marks.
  std::string_view dashes{};
  ChartMarker marker = ChartMarker::dot;
};

// A point's label under the axis.
struct ChartLabel {
  std::size_t at;
  std::string text;  // UTF-8
};

struct LineChart {
  Markup name;  // what the chart shows, for its aria-label
  ChartUnit unit = ChartUnit::percent;
  std::size_t points = 0;
  std::vector<ChartSeries> series{};
  std::vector<ChartLabel> labels{};
  // The labels mark where a year begins, each with a line up the chart.
  bool year_marks = false;
  bool dots = false;   // a dot at each value
  int point_room = 0;  // px a point needs at least; 0: any width will do
  // The intervals as a shaded band about the line instead of bars (of many
  // points, too close for bars).
  bool band = false;
  // A chart of a panel beside others, as narrow as a phone's at any width:
  // its labels are those that fit at the narrowest, on a desktop too.
  bool panel = false;
  // The value at the top at least, so that panels beside each other share
  // one scale.
  double high_at_least = 0;
};

// The chart in its box. Labels that would overlap at the chart's narrowest
// are left out, the first kept, or shown only on a desktop's width where
// they stand apart there (class "wide"). Labels that are all whole numbers,
// years, are shown at an even step instead: every year, or every 5th, 10th
// (the years that are its multiples), the smallest whose labels fit.
void write_line_chart(HtmlWriter& html, const LineChart& chart);
// A swatch and a name a series, for the chart's caption; where a series is
// dashed or marked otherwise, a piece of each line with its mark.
void write_legend(HtmlWriter& html, const LineChart& chart);

}  // namespace zoltea
