#include "sweep/sweep_grid.h"

#include <cmath>

#include "report/screening_line.h"

namespace zoltea {

namespace {

// Axes longer than this are refused before they are made.
constexpr double MOST_VALUES = 1e6;

}  // namespace

bool read_grid_axis(std::string_view text, GridAxis& axis) {
  const std::size_t first = text.find(':');
  const std::size_t second =
      first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  double from = 0, to = 0, step = 0;
  if (!read_screening_value(text.substr(0, first), from) ||
      !read_screening_value(text.substr(first + 1, second - first - 1), to) ||
      !read_screening_value(text.substr(second + 1), step) || step <= 0.0 ||
      from > to || (to - from) / step > MOST_VALUES) {
    return false;
  }
  axis.given = std::string(text);
  axis.values.clear();
  // A value within a millionth of a step of TO is TO's own; the others
  // are rounded to nine decimals, as a user would write them: 0.1 * 3 is
  // 0.30000000000000004, which no one means.
  for (long long k = 0;; ++k) {
    double value = from + static_cast<double>(k) * step;
    if (value > to + step * 1e-6) break;
    if (value > to) value = to;
    if (value < 1e6) value = std::round(value * 1e9) / 1e9;
    axis.values.push_back(value);
  }
  return true;
}

std::uint64_t combinations(const SweepGrid& grid) {
  std::uint64_t all = 1;
  for (const GridAxis& axis : grid.axes) all *= axis.values.size();
  return all;
}

bool setting_lines(const SweepGrid& grid, std::uint64_t number,
                   ScreeningLines& lines) {
  for (int line = SCREENING_LINE_COUNT - 1; line >= 0; --line) {
    const std::vector<double>& values = grid.axes[line].values;
    lines.*SCREENING_LINE_KINDS[line].value = values[number % values.size()];
    number /= values.size();
  }
  return lines.pair_low < lines.pair_high;
}

bool count_settings(SweepGrid& grid) {
  double all = 1;
  for (const GridAxis& axis : grid.axes)
    all *= static_cast<double>(axis.values.size());
  if (all > static_cast<double>(MOST_SETTINGS)) return false;
  // An empty band is a pair of values, whatever the other two lines.
  const std::vector<double>& lows = grid.axis(ScreeningLine::pair_low).values;
  const std::vector<double>& highs = grid.axis(ScreeningLine::pair_high).values;
  std::uint64_t bands = 0;
  for (double low : lows) {
    for (double high : highs) bands += low < high ? 1 : 0;
  }
  grid.settings = bands * grid.axis(ScreeningLine::index_line).values.size() *
                  grid.axis(ScreeningLine::third_above).values.size();
  return true;
}

}  // namespace zoltea
