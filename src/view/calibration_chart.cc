#include "view/calibration_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "settlement/bet_kinds.h"
#include "text/marks.h"
#include "view/chart_geometry.h"

namespace zoltea {

namespace {

// The chart's box: the rates between TOP and BOTTOM px up, and across from
// INSET % of the width to 100 - INSET %, both from 0 to the chart's
// largest rate, so that the diagonal is where implied and seen agree.
constexpr int HEIGHT = 280;
constexpr int TOP = 16;
constexpr int BOTTOM = 250;
constexpr int LABEL_Y = 272;
constexpr double INSET = 6;
// The seen rate keeps within 1.96 standard deviations of the implied 95
// times in 100 when the shares are right.
constexpr double Z_95 = 1.96;
// Every point's mark, a band's dot and a mark's shape alike, fills a square
// of this many px a side.
constexpr double MARK_SIDE = 10;
constexpr std::string_view MARK_COLOUR = "#c0392b";
constexpr std::string_view BAND_COLOUR = "#2f6fb5";

struct CalibrationPoint {
  const CalibrationRow* row;
  double implied, seen, spread;  // rates: per bet
};

// Needs a row with at least one bet, since every figure is divided by the bets. Sums become rates:
// 100 bets with implied 20, seen 25 and variance 16 give 0.2, 0.25 and a spread of 1.96 * 4 / 100
// = 0.0784. The root comes before the division because the variance belongs to the sum, not to the
// rate.
CalibrationPoint point_of(const CalibrationRow& row) {
  const Calibration& calibration = *row.calibration;
  const auto bets = static_cast<double>(calibration.bets);
  return {&row, calibration.implied / bets, calibration.seen / bets,
          Z_95 * std::sqrt(calibration.variance) / bets};
}

struct Axis {
  double largest;  // the rate at the far end of both axes
  double x_percent(double rate) const {
    return INSET + (100 - 2 * INSET) * rate / largest;
  }
  // SVG counts y downwards, so rate 0 lands on BOTTOM and the largest on TOP. With a largest of
  // 0.5, a rate of 0.25 stands at 250 - 234 * 0.5 = 133 px, and at 6 + 88 * 0.5 = 50 % across.
  double y_of(double rate) const {
    return BOTTOM - (BOTTOM - TOP) * rate / largest;
  }
};

// The largest rate shown, rounded up to a tenth.
Axis axis_of(const std::vector<CalibrationPoint>& points) {
  // Starting at 0.1 keeps the divisor of both axes above zero even when every rate is 0.
  double largest = 0.1;
  for (const CalibrationPoint& point : points) {
    // The upper end of the range counts too, so that its bar stays inside the box; it also covers
    // the implied rate itself.
    largest = std::max({largest, point.seen, point.implied + point.spread});
  }
  // A largest of 0.23 gives 0.3. The small subtraction keeps a value that arithmetic left a hair
  // above 0.3 from going up to 0.4.
  return {std::ceil(largest * 10 - 1e-9) / 10};
}

// A line from x1 % to x2 % of the width, y1 px to y2 px down.
void write_line(HtmlWriter& html, double x1, double x2, double y1, double y2,
                Markup attributes) {
  html.markup("<line x1=\"")
      .decimal(x1)
      .markup("%\" x2=\"")
      .decimal(x2)
      .markup("%\" y1=\"")
      .decimal(y1)
      .markup("\" y2=\"")
      .decimal(y2)
      .markup("\" ")
      .markup(attributes)
      .markup("/>");
}

void write_table(HtmlWriter& html, const CalibrationTables& tables,
                 CalibrationTable table) {
  html.markup("<h3>")
      .text(kind_of(table).title.utf8)
      .markup(
          "</h3><div class=\"scroll\"><table class=\"calibration\"><thead>"
          "<tr><th>区分</th><th>券種</th>");
  for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS)
    html.markup("<th>").text(column.heading.utf8).markup("</th>");
  html.markup("</tr></thead><tbody>\n");
  for (const CalibrationRow& row : tables.rows()) {
    // The rows of both tables and of every bet type come in one list, so each table picks out its
    // own and keeps their order.
    if (row.table != table) continue;
    html.markup("<tr><td>")
        .text(row.group->utf8)
        .markup("</td><td>")
        .text(kind_of(row.type).name.utf8)
        .markup("</td>");
    for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS) {
      const double z = calibration_z(*row.calibration);
      // Only the z column is ever set strong, and only beyond 2 in either direction: -2.3 is, 2.0
      // is not.
      html.markup(column.column == CalibrationColumn::z && std::abs(z) > 2
                      ? Markup("<td class=\"n strong\">")
                      : Markup("<td class=\"n\">"))
          .text(calibration_cell_text(*row.calibration, column.column))
          .markup("</td>");
    }
    html.markup("</tr>\n");
  }
  html.markup("</tbody></table></div>\n");
}

// A point's mark of MARK_SIDE px centred at (`x` % of the width, `y` px),
// in an SVG of its own there, since a shape cannot be centred on a
// percentage: a band's filled dot, or the shape of the mark, ◎ a ring about
// a dot, ○ a ring, ▲ a triangle; the mark's name as its title.
void write_point_mark(HtmlWriter& html, const CalibrationRow& row, double x,
                      double y) {
  constexpr double HALF = MARK_SIDE / 2;
  // A ring's stroke inside its square, so that its outline is the dot's.
  constexpr double STROKE = 1.5, RING = HALF - STROKE / 2;
  html.markup("<svg x=\"")
      .decimal(x)
      .markup("%\" y=\"")
      .decimal(y)
      .markup("\" width=\"1\" height=\"1\" overflow=\"visible\"><title>")
      .text(row.group->utf8)
      .markup(row.table == CalibrationTable::mark ? Markup("") : Markup("%"))
      .markup("</title>");
  const std::string_view mark = row.group->utf8;
  if (row.table != CalibrationTable::mark) {
    html.markup("<circle class=\"point-mark\" r=\"")
        .decimal(HALF)
        .markup("\" fill=\"")
        .text(BAND_COLOUR)
        .markup("\"/>");
  } else if (mark == MARK_WORDS[3].utf8) {
    html.markup("<path class=\"point-mark\" d=\"M0 ")
        .decimal(-HALF)
        .markup("L")
        .decimal(HALF)
        .markup(" ")
        .decimal(HALF)
        .markup("H")
        .decimal(-HALF)
        .markup("Z\" fill=\"")
        .text(MARK_COLOUR)
        .markup("\"/>");
  } else {
    html.markup("<circle class=\"point-mark\" r=\"")
        .decimal(RING)
        .markup("\" fill=\"#fff\" stroke-width=\"")
        .decimal(STROKE)
        .markup("\" stroke=\"")
        .text(MARK_COLOUR)
        .markup("\"/>");
    if (mark == MARK_WORDS[1].utf8) {
      html.markup("<circle r=\"")
          .decimal(HALF / 2)
          .markup("\" fill=\"")
          .text(MARK_COLOUR)
          .markup("\"/>");
    }
  }
  html.markup("</svg>");
}

void write_chart(HtmlWriter& html, BetType type,
                 const std::vector<CalibrationPoint>& points) {
  const Axis axis = axis_of(points);
  html.markup(
          "<figure class=\"calibration\"><div class=\"chart\"><svg height=\"")
      .integer(HEIGHT)
      .markup("\" role=\"img\" aria-label=\"")
      .text(kind_of(type).name.utf8)
      .markup("の的中率: 市場の示す値と実際の値\">\n");
  // The frame and the diagonal.
  write_line(html, INSET, 100 - INSET, BOTTOM, BOTTOM, "stroke=\"#999\"");
  write_line(html, INSET, INSET, TOP, BOTTOM, "stroke=\"#999\"");
  write_line(html, INSET, 100 - INSET, BOTTOM, TOP,
             "class=\"diagonal\" stroke=\"#c0392b\" stroke-dasharray=\"4 3\"");
  html.markup("\n");
  const double top_percent = axis.largest * 100;
  html.markup("<text x=\"")
      .decimal(INSET)
      .markup("%\" y=\"")
      .integer(LABEL_Y)
      .markup("\">0%</text><text x=\"")
      .decimal(100 - INSET)
      .markup("%\" y=\"")
      .integer(LABEL_Y)
      .markup("\" text-anchor=\"end\">")
      .decimal(top_percent)
      .markup("%</text><text x=\"")
      .decimal(INSET)
      .markup("%\" y=\"")
      .integer(TOP - 2)
      .markup("\" dx=\"4\">")
      .decimal(top_percent)
      .markup("%</text>\n");
  for (const CalibrationPoint& point : points) {
    const bool mark = point.row->table == CalibrationTable::mark;
    const double x = axis.x_percent(point.implied);
    html.markup(mark ? Markup("<g class=\"mark-point\">")
                     : Markup("<g class=\"band-point\">"));
    write_line(html, x, x, axis.y_of(point.implied + point.spread),
               axis.y_of(std::max(0.0, point.implied - point.spread)),
               "stroke=\"#bbb\" stroke-width=\"3\"");
    write_point_mark(html, *point.row, x, axis.y_of(point.seen));
    html.markup("</g>\n");
  }
  html.markup("</svg></div><figcaption>")
      .text(kind_of(type).name.utf8)
      .markup(
          ": 横が市場の得票率の示す的中率、縦が実際の的中率。破線の対角線の上は"
          "示すより多く的中。灰色の棒は得票率が正しいときに実際の的中率が 100 "
          "回に 95 回収まる幅。● は単勝率の帯 (市場そのもの)、◎○▲ は印の買い目"
          "。</figcaption></figure>\n");
}

}  // namespace

void write_calibration(HtmlWriter& html, const CalibrationTables& tables) {
  const std::vector<CalibrationRow> rows = tables.rows();
  if (rows.empty()) return;
  html.markup(
      "<section class=\"calibration\" id=\"calibration\"><h2>較正: 印は市場に"
      "勝っているか</h2>\n");
  for (BetType type : {BetType::win, BetType::place}) {
    std::vector<CalibrationPoint> points;
    for (const CalibrationRow& row : rows) {
      // Leaving out rows without bets is what keeps point_of from dividing by zero. The address of
      // the row is kept in the point, so this loop must go by reference, not over copies.
      if (row.type == type && row.calibration->bets > 0)
        points.push_back(point_of(row));
    }
    // A bet type without points gets no chart, though its rows still appear in the tables below.
    if (!points.empty()) write_chart(html, type, points);
  }
  for (CalibrationTable table :
       {CalibrationTable::mark, CalibrationTable::win_share})
    write_table(html, tables, table);
  html.markup("<p>").text(CALIBRATION_READING.utf8).markup("</p></section>\n");
}

}  // namespace zoltea
