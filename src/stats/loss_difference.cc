/*
 * Computes the gain over all days, then redraws the days and takes each redraw's gain as one ratio
 * of summed losses, not as a mean of daily ratios. Sorting those gains lets the interval be read
 * off by rank from either end.
 */
#include "stats/loss_difference.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/day_resampling.h"
#include "stats/rate_intervals.h"

namespace zoltea {

namespace {

double gain(double first, double second, double base) {
  return (first - second) / base;
}

// The rank (1-based) of the resample at the lower end of the interval:
// ceil(0.025 B), as the percentile intervals of 回収率 read it.
std::size_t tail_rank(std::size_t count) {
  const double rank = std::ceil(INTERVAL_TAIL * static_cast<double>(count));
  // With fewer than 40 gains the rank is 1, and the interval runs from the smallest gain to the
  // largest.
  return static_cast<std::size_t>(
      std::clamp(rank, 1.0, static_cast<double>(count)));
}

}  // namespace

LossDifference loss_difference(std::span<const DayLosses> days, int resamples,
                               std::uint64_t seed, StopAsked stop) {
  LossDifference result;
  double first = 0.0, second = 0.0, base = 0.0;
  for (const DayLosses& day : days) {
    first += day.first;
    second += day.second;
    base += day.base;
  }
  result.estimate = gain(first, second, base);
  if (days.size() < 2 || resamples < 1) return result;

  const auto day_count = static_cast<std::uint32_t>(days.size());
  std::vector<double> gains;
  gains.reserve(static_cast<std::size_t>(resamples));
  std::vector<std::uint32_t> drawn;
  for (int resample = 0; resample < resamples; ++resample) {
    // The estimate is already set here, while `defined` stays false.
    if (stop_asked(stop)) return result;
    draw_resample_days(seed, static_cast<std::uint64_t>(resample), day_count,
                       IID_BLOCK_LENGTH, drawn);
    double a = 0.0, b = 0.0, c = 0.0;
    for (std::uint32_t day : drawn) {
      a += days[day].first;
      b += days[day].second;
      c += days[day].base;
    }
    // A draw made up of days without base loss would divide by zero, and a NaN would break the
    // ordering that std::sort relies on. The rank is then taken from the gains kept, not from
    // `resamples`.
    if (c > 0.0) gains.push_back(gain(a, b, c));
  }
  if (gains.empty()) return result;
  std::sort(gains.begin(), gains.end());
  const std::size_t rank = tail_rank(gains.size());
  result.defined = true;
  result.low = gains[rank - 1];
  // For 2000 gains the rank is 50: low is gains[49] and high gains[1950], the 50th from each end.
  result.high = gains[gains.size() - rank];
  return result;
}

}  // namespace zoltea
