#include "view/line_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "view/chart_geometry.h"

namespace zoltea {

namespace {

// The narrowest box a chart is laid out for, a phone's text column, and
// its box on a desktop, where the page's style shows the labels of class
// "wide" too.
constexpr double NARROWEST = 300;
constexpr double DESKTOP = 900;
// Room between two labels, and a label's width, estimated from the body
// text's size: an ASCII character about 9 px, any other 16 px.
constexpr double LABEL_GAP = 8;
constexpr double ASCII_WIDTH = 9, WIDE_WIDTH = 16;
// How near two labels of the value axis may stand.
constexpr double VALUE_LABEL_ROOM = 16;
constexpr double DOT_RADIUS = 3.5;
constexpr double SQUARE_SIDE = 9;
// Where the series have intervals, each series is drawn this many px to the
// side of the one before, its line, dots and bars together, so that the
// bars of a point stand apart with their caps; a point then needs room for
// them all and a gap to the next point's.
constexpr double SERIES_STEP = 7;
constexpr double CAP_WIDTH = 5;
constexpr double POINT_GAP = 5;

double text_width(std::string_view utf8) {
  double width = 0;
  for (char byte : utf8) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      width += ASCII_WIDTH;
    } else if ((value & 0xC0) != 0x80) {
      width += WIDE_WIDTH;
    }
  }
  return width;
}

// Whether the chart has bars of intervals, which need their room.
bool has_bars(const LineChart& chart) {
  return !chart.band && std::any_of(chart.series.begin(), chart.series.end(),
                                    [](const ChartSeries& series) {
                                      return !series.ranges.empty();
                                    });
}

// How far the series at `at_series` is drawn to the side, in px.
double series_offset(const LineChart& chart, std::size_t at_series) {
  if (!has_bars(chart)) return 0;
  const double count = static_cast<double>(chart.series.size());
  return (static_cast<double>(at_series) - (count - 1) / 2) * SERIES_STEP;
}

// The px a point needs: the chart's own, or room for its bars side by side.
double point_room_of(const LineChart& chart) {
  const double room = static_cast<double>(chart.point_room);
  if (!has_bars(chart)) return room;
  return std::max(room,
                  static_cast<double>(chart.series.size() - 1) * SERIES_STEP +
                      CAP_WIDTH + POINT_GAP);
}

LineScale scale_of(const LineChart& chart) {
  double low = 0,
         high = std::max(chart.unit == ChartUnit::percent ? 150.0 : 0.0,
                         chart.high_at_least);
  for (const ChartSeries& series : chart.series) {
    for (const std::optional<double>& value : series.values) {
      if (!value) continue;
      if (chart.unit == ChartUnit::yen) low = std::min(low, *value);
      high = std::max(high, *value);
    }
  }
  return {chart.points, low, high};
}

// A line across the chart at `value`, labelled above it.
void write_value_line(HtmlWriter& html, const LineChart& chart,
                      const LineScale& scale, double value, Markup stroke) {
  html.markup("<line x1=\"0\" x2=\"100%\" y1=\"")
      .decimal(scale.y_of(value))
      .markup("\" y2=\"")
      .decimal(scale.y_of(value))
      .markup("\" ")
      .markup(stroke)
      .markup("/><text x=\"0\" y=\"")
      .decimal(scale.y_of(value) - 4)
      .markup("\">");
  const auto whole = static_cast<long long>(std::floor(value + 0.5));
  if (chart.unit == ChartUnit::percent) {
    html.integer(whole).markup("%</text>\n");
  } else {
    html.yen(whole).markup("円</text>\n");
  }
}

// The reference line, and the highest and lowest values where they stand
// apart from it.
void write_value_axis(HtmlWriter& html, const LineChart& chart,
                      const LineScale& scale) {
  const double reference = chart.unit == ChartUnit::percent ? 100.0 : 0.0;
  write_value_line(html, chart, scale, reference,
                   chart.unit == ChartUnit::percent
                       ? Markup("stroke=\"#c0392b\" stroke-dasharray=\"4 3\"")
                       : Markup("stroke=\"#999\""));
  for (double value : {scale.high, scale.low}) {
    if (std::abs(scale.y_of(value) - scale.y_of(reference)) >= VALUE_LABEL_ROOM)
      write_value_line(html, chart, scale, value, "stroke=\"#e4e4e4\"");
  }
}

// Where each label stands at a chart `width` px wide: its left and right.
struct LabelSpan {
  double left, right;
};

LabelSpan span_of(const LineChart& chart, const LineScale& scale,
                  const ChartLabel& label, double width) {
  const double x = width * scale.x_percent(label.at) / 100;
  const double text = text_width(label.text);
  if (chart.year_marks || label.at == 0) return {x, x + text};
  if (label.at + 1 == chart.points) return {x - text, x};
  return {x - text / 2, x + text / 2};
}

// Whether a label of `span` fits at a chart `width` px wide beside those
// already kept.
bool fits(const LabelSpan& span, const std::vector<LabelSpan>& kept,
          double width) {
  if (span.left < 0 || span.right > width) return false;
  for (const LabelSpan& other : kept) {
    if (span.left < other.right + LABEL_GAP &&
        other.left < span.right + LABEL_GAP)
      return false;
  }
  return true;
}

// How a label is shown: always, only where the chart is as wide as on a
// desktop (the others then stand apart far enough), or not at all.
enum class LabelShown { always, wide, never };

// The steps at which labels that are years are shown, each a multiple of
// the one before, so that the labels of a step hold those of the next.
constexpr long long YEAR_STEPS[] = {1, 5, 10, 50, 100};

// Each label's year, or none where some label is not a whole number.
std::optional<std::vector<long long>> years_of(const LineChart& chart) {
  std::vector<long long> years;
  for (const ChartLabel& label : chart.labels) {
    long long year = 0;
    const char* end = label.text.data() + label.text.size();
    const auto [stop, error] = std::from_chars(label.text.data(), end, year);
    if (error != std::errc() || stop != end) return std::nullopt;
    years.push_back(year);
  }
  return years;
}

// The labels that fit beside each other, in order, at the chart's narrowest
// and at a desktop's width.
std::vector<LabelShown> shown_labels(const LineChart& chart,
                                     const LineScale& scale, double width) {
  std::vector<LabelShown> shown(chart.labels.size(), LabelShown::never);
  std::vector<LabelSpan> narrow, wide;
  for (std::size_t at = 0; at < chart.labels.size(); ++at) {
    const LabelSpan span = span_of(chart, scale, chart.labels[at], width);
    if (!fits(span, narrow, width)) continue;
    narrow.push_back(span);
    wide.push_back(span_of(chart, scale, chart.labels[at], DESKTOP));
    shown[at] = LabelShown::always;
  }
  if (width >= DESKTOP || chart.panel) return shown;
  for (std::size_t at = 0; at < chart.labels.size(); ++at) {
    if (shown[at] != LabelShown::never) continue;
    const LabelSpan span = span_of(chart, scale, chart.labels[at], DESKTOP);
    if (!fits(span, wide, DESKTOP)) continue;
    wide.push_back(span);
    shown[at] = LabelShown::wide;
  }
  return shown;
}

// Whether every label that is a multiple of `step` fits beside the others
// at a chart `width` px wide.
bool step_fits(const LineChart& chart, const LineScale& scale,
               const std::vector<long long>& years, long long step,
               double width) {
  std::vector<LabelSpan> kept;
  for (std::size_t at = 0; at < chart.labels.size(); ++at) {
    if (years[at] % step != 0) continue;
    const LabelSpan span = span_of(chart, scale, chart.labels[at], width);
    if (!fits(span, kept, width)) return false;
    kept.push_back(span);
  }
  return true;
}

// The smallest step whose labels fit at a chart `width` px wide.
long long year_step(const LineChart& chart, const LineScale& scale,
                    const std::vector<long long>& years, double width) {
  for (long long step : YEAR_STEPS) {
    if (step_fits(chart, scale, years, step, width)) return step;
  }
  return YEAR_STEPS[std::size(YEAR_STEPS) - 1];
}

// Labels that are years at even steps: every year, or every 5th, 10th...
// that fit at the chart's narrowest, and where a desktop's width takes a
// smaller step, the others of that step only there.
std::vector<LabelShown> shown_years(const LineChart& chart,
                                    const LineScale& scale, double width,
                                    const std::vector<long long>& years) {
  const long long narrow = year_step(chart, scale, years, width);
  const long long wide = width >= DESKTOP || chart.panel
                             ? narrow
                             : year_step(chart, scale, years, DESKTOP);
  std::vector<LabelShown> shown(chart.labels.size(), LabelShown::never);
  for (std::size_t at = 0; at < chart.labels.size(); ++at) {
    if (years[at] % narrow == 0) {
      shown[at] = LabelShown::always;
    } else if (years[at] % wide == 0) {
      shown[at] = LabelShown::wide;
    }
  }
  return shown;
}

void write_point_labels(HtmlWriter& html, const LineChart& chart,
                        const LineScale& scale, double width) {
  // A panel is too narrow for a line a year.
  if (chart.year_marks && !chart.panel) {
    for (const ChartLabel& label : chart.labels) {
      html.markup("<line y1=\"")
          .integer(LineScale::TOP)
          .markup("\" y2=\"")
          .integer(LineScale::BOTTOM)
          .markup("\" x1=\"")
          .decimal(scale.x_percent(label.at))
          .markup("%\" x2=\"")
          .decimal(scale.x_percent(label.at))
          .markup("%\" stroke=\"#ccc\"/>");
    }
    html.markup("\n");
  }
  const std::optional<std::vector<long long>> years = years_of(chart);
  const std::vector<LabelShown> shown =
      years ? shown_years(chart, scale, width, *years)
            : shown_labels(chart, scale, width);
  for (std::size_t at = 0; at < chart.labels.size(); ++at) {
    if (shown[at] == LabelShown::never) continue;
    const ChartLabel& label = chart.labels[at];
    html.markup(shown[at] == LabelShown::wide ? Markup("<text class=\"wide\"")
                                              : Markup("<text"))
        .markup(" y=\"")
        .integer(LineScale::LABEL_Y)
        .markup("\" x=\"")
        .decimal(scale.x_percent(label.at))
        .markup("%\"");
    if (chart.year_marks) {
      html.markup(" dx=\"3\"");
    } else if (label.at + 1 == chart.points && label.at > 0) {
      html.markup(" text-anchor=\"end\"");
    } else if (label.at > 0) {
      html.markup(" text-anchor=\"middle\"");
    }
    html.markup(">").text(label.text).markup("</text>");
  }
  html.markup("\n");
}

// A series' mark about (`x` in `x_unit`, `y`): a dot, or an open square
// that shows a dot at the same place through it, in an SVG of its own at
// the place, since a rect cannot be centred on a percentage.
void write_marker(HtmlWriter& html, const ChartSeries& series, double x,
                  Markup x_unit, double y) {
  if (series.marker == ChartMarker::dot) {
    html.markup("<circle class=\"marker-dot\" cx=\"")
        .decimal(x)
        .markup(x_unit)
        .markup("\" cy=\"")
        .decimal(y)
        .markup("\" r=\"")
        .decimal(DOT_RADIUS)
        .markup("\" fill=\"")
        .text(series.colour)
        .markup("\"/>");
    return;
  }
  html.markup("<svg x=\"")
      .decimal(x)
      .markup(x_unit)
      .markup("\" y=\"")
      .decimal(y)
      .markup(
          "\" width=\"1\" height=\"1\" overflow=\"visible\">"
          "<rect class=\"marker-square\" x=\"")
      .decimal(-SQUARE_SIDE / 2)
      .markup("\" y=\"")
      .decimal(-SQUARE_SIDE / 2)
      .markup("\" width=\"")
      .decimal(SQUARE_SIDE)
      .markup("\" height=\"")
      .decimal(SQUARE_SIDE)
      .markup("\" fill=\"none\" stroke-width=\"2\" stroke=\"")
      .text(series.colour)
      .markup("\"/></svg>");
}

// The lines in an inner SVG of their own view box, stretched over the
// points' span: a line keeps its width, the text beside it its size. Each
// series in a group of its own with its marks, to its side (series_offset).
void write_lines(HtmlWriter& html, const LineChart& chart,
                 const LineScale& scale) {
  constexpr int HEIGHT = LineScale::BOTTOM - LineScale::TOP;
  for (std::size_t at_series = 0; at_series < chart.series.size();
       ++at_series) {
    const ChartSeries& series = chart.series[at_series];
    const double offset = series_offset(chart, at_series);
    html.markup("<g class=\"series\"");
    if (offset != 0)
      html.markup(" transform=\"translate(").decimal(offset).markup(" 0)\"");
    html.markup(">");
    html.markup("<svg x=\"")
        .decimal(LineScale::INSET)
        .markup("%\" y=\"")
        .integer(LineScale::TOP)
        .markup("\" width=\"")
        .decimal(100 - 2 * LineScale::INSET)
        .markup("%\" height=\"")
        .integer(HEIGHT)
        .markup("\" viewBox=\"0 0 ")
        .decimal(LineScale::LINE_SPAN)
        .markup(" ")
        .integer(HEIGHT)
        .markup(
            "\" preserveAspectRatio=\"none\" overflow=\"visible\">"
            "<polyline fill=\"none\" stroke-width=\"2\" "
            "vector-effect=\"non-scaling-stroke\" stroke=\"")
        .text(series.colour);
    if (!series.dashes.empty())
      html.markup("\" stroke-dasharray=\"").text(series.dashes);
    html.markup("\" points=\"");
    for (std::size_t at = 0; at < series.values.size(); ++at) {
      if (!series.values[at]) continue;
      html.decimal(scale.line_x(at))
          .markup(",")
          .decimal(scale.y_of(*series.values[at]) - LineScale::TOP)
          .markup(" ");
    }
    html.markup("\"/></svg>\n");
    if (chart.dots) {
      for (std::size_t at = 0; at < series.values.size(); ++at) {
        if (!series.values[at]) continue;
        write_marker(html, series, scale.x_percent(at), "%",
                     scale.y_of(*series.values[at]));
      }
      html.markup("\n");
    }
    html.markup("</g>\n");
  }
}

// Each series' intervals as a band about its line, in an inner SVG
// stretched as the lines are: a closed path over each run of points with an
// interval, along their highs and back along their lows, cut off at the
// chart's edges.
void write_bands(HtmlWriter& html, const LineChart& chart,
                 const LineScale& scale) {
  constexpr int HEIGHT = LineScale::BOTTOM - LineScale::TOP;
  for (const ChartSeries& series : chart.series) {
    if (series.ranges.empty()) continue;
    html.markup("<svg x=\"")
        .decimal(LineScale::INSET)
        .markup("%\" y=\"")
        .integer(LineScale::TOP)
        .markup("\" width=\"")
        .decimal(100 - 2 * LineScale::INSET)
        .markup("%\" height=\"")
        .integer(HEIGHT)
        .markup("\" viewBox=\"0 0 ")
        .decimal(LineScale::LINE_SPAN)
        .markup(" ")
        .integer(HEIGHT)
        .markup("\" preserveAspectRatio=\"none\"><path class=\"band\" fill=\"")
        .text(series.colour)
        .markup("\" fill-opacity=\"0.2\" d=\"");
    const auto y_of = [&](double value) {
      return scale.y_of(std::clamp(value, scale.low, scale.high)) -
             LineScale::TOP;
    };
    for (std::size_t from = 0; from < series.ranges.size();) {
      if (!series.ranges[from]) {
        ++from;
        continue;
      }
      std::size_t to = from;
      while (to < series.ranges.size() && series.ranges[to]) ++to;
      for (std::size_t at = from; at < to; ++at) {
        html.markup(at == from ? Markup("M") : Markup("L"))
            .decimal(scale.line_x(at))
            .markup(" ")
            .decimal(y_of(series.ranges[at]->high));
      }
      for (std::size_t at = to; at-- > from;) {
        html.markup("L")
            .decimal(scale.line_x(at))
            .markup(" ")
            .decimal(y_of(series.ranges[at]->low));
      }
      html.markup("Z");
      from = to;
    }
    html.markup("\"/></svg>\n");
  }
}

// Each value's interval as a bar through its point, the series side by
// side (series_offset), with a cap at each end that the chart holds; a bar
// that the chart cuts off runs to its edge without one.
void write_ranges(HtmlWriter& html, const LineChart& chart,
                  const LineScale& scale) {
  for (std::size_t at_series = 0; at_series < chart.series.size();
       ++at_series) {
    const ChartSeries& series = chart.series[at_series];
    if (series.ranges.empty()) continue;
    const double offset = series_offset(chart, at_series);
    html.markup("<g class=\"interval\" stroke=\"")
        .text(series.colour)
        .markup("\" transform=\"translate(")
        .decimal(offset)
        .markup(" 0)\">");
    const auto vertical = [&](double x, double top, double bottom) {
      html.markup("<line x1=\"")
          .decimal(x)
          .markup("%\" x2=\"")
          .decimal(x)
          .markup("%\" y1=\"")
          .decimal(top)
          .markup("\" y2=\"")
          .decimal(bottom)
          .markup("\"");
    };
    for (std::size_t at = 0; at < series.ranges.size(); ++at) {
      if (!series.ranges[at]) continue;
      const ChartRange& range = *series.ranges[at];
      const double top = scale.y_of(std::min(range.high, scale.high));
      const double bottom = scale.y_of(std::max(range.low, scale.low));
      const double x = scale.x_percent(at);
      vertical(x, top, bottom);
      html.markup("/>");
      // A cap: a stroke as wide as a tick and a px high.
      for (const auto& [end, held] :
           {std::pair{top, range.high <= scale.high},
            std::pair{bottom, range.low >= scale.low}}) {
        if (!held) continue;
        vertical(x, end - 0.5, end + 0.5);
        html.markup(" stroke-width=\"").decimal(CAP_WIDTH).markup("\"/>");
      }
    }
    html.markup("</g>\n");
  }
}

}  // namespace

void write_line_chart(HtmlWriter& html, const LineChart& chart) {
  const LineScale scale = scale_of(chart);
  const double width = std::max(
      NARROWEST, point_room_of(chart) * static_cast<double>(chart.points));
  html.markup("<div class=\"chart\"><svg class=\"lines\" height=\"")
      .integer(LineScale::HEIGHT)
      .markup("\"");
  if (width > NARROWEST) {
    html.markup(" style=\"min-width:")
        .integer(static_cast<long long>(width))
        .markup("px\"");
  }
  html.markup(" role=\"img\" aria-label=\"").markup(chart.name).markup("\">\n");
  write_value_axis(html, chart, scale);
  write_point_labels(html, chart, scale, width);
  if (chart.band) {
    write_bands(html, chart, scale);
  } else {
    write_ranges(html, chart, scale);
  }
  write_lines(html, chart, scale);
  html.markup("</svg></div>\n");
}

void write_legend(HtmlWriter& html, const LineChart& chart) {
  const bool styled = std::any_of(
      chart.series.begin(), chart.series.end(), [](const ChartSeries& series) {
        return !series.dashes.empty() || series.marker != ChartMarker::dot;
      });
  for (const ChartSeries& series : chart.series) {
    if (styled) {
      constexpr int WIDTH = 32, MIDDLE = 7;
      html.markup("<span class=\"swatch\"><svg class=\"key-line\" width=\"")
          .integer(WIDTH)
          .markup("\" height=\"")
          .integer(2 * MIDDLE)
          .markup("\" aria-hidden=\"true\"><line x1=\"0\" x2=\"")
          .integer(WIDTH)
          .markup("\" y1=\"")
          .integer(MIDDLE)
          .markup("\" y2=\"")
          .integer(MIDDLE)
          .markup("\" stroke-width=\"2\" stroke=\"")
          .text(series.colour);
      if (!series.dashes.empty())
        html.markup("\" stroke-dasharray=\"").text(series.dashes);
      html.markup("\"/>");
      write_marker(html, series, WIDTH / 2, "", MIDDLE);
      html.markup("</svg> ").text(series.name).markup("</span> ");
      continue;
    }
    html.markup("<span class=\"swatch\" style=\"color:")
        .text(series.colour)
        .markup("\">■ ")
        .text(series.name)
        .markup("</span> ");
  }
}

}  // namespace zoltea
