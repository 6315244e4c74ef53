/*
 * Turns race figures and line values into positions. share_chart and index_chart choose a scale
 * from the whole race first, and the methods then divide by it, so their floors of 1 and 100 also
 * keep the divisor above zero.
 */
#include "view/chart_geometry.h"

#include <algorithm>

namespace zoltea {

namespace {

// The point's place along the span, from 0 to 1; a lone point in the middle.
double along(std::size_t at, std::size_t points) {
  return points > 1 ? static_cast<double>(at) / static_cast<double>(points - 1)
                    : 0.5;
}

}  // namespace

double ShareChart::bar_percent(double share) const {
  // A negative share gets a bar of no length, since an SVG width cannot be negative.
  return std::max(0.0, share) / largest * BAR_PERCENT;
}

ShareChart share_chart(const ReportRace& race) {
  double largest = 1.0;
  for (int at = 0; at < race.runner_count; ++at) {
    largest =
        std::max({largest, race.rows[at].win_share, race.rows[at].place_share});
  }
  return {largest, ShareChart::TOP + ShareChart::ROW * race.runner_count + 8};
}

double IndexChart::percent_of(double index) const {
  return std::max(0.0, index) / scale * SPACE_PERCENT;
}

IndexChart index_chart(const ReportRace& race) {
  // The extra 5 % leaves space after the longest bar: a largest index of 120 gives a scale of 126.
  return {std::max({100.0, race.win_index, race.place_index,
                    race.lines.index_line}) *
          1.05};
}

double LineScale::y_of(double value) const {
  // When all values are equal the span would be 0; with 1 instead, they lie on TOP.
  const double span = high - low > 0 ? high - low : 1.0;
  return TOP + (BOTTOM - TOP) * (high - value) / span;
}

double LineScale::x_percent(std::size_t at) const {
  return INSET + (100 - 2 * INSET) * along(at, points);
}

double LineScale::line_x(std::size_t at) const {
  return LINE_SPAN * along(at, points);
}

}  // namespace zoltea
