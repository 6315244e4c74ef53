#include "view/heat_scale.h"

#include <algorithm>
#include <cmath>

namespace zoltea {

namespace {

constexpr double EVEN = 100.0;  // the rate that returns the stake

// The shade of the band `step` bands away from 100 % on a side of `count`
// bands: the side's shades spread over its bands.
int shade_of(int step, int count) {
  return (2 * step + 1) * HEAT_SHADES / (2 * count);
}

// `count` bands of one side, from `low` up to `high`.
void add_side(std::vector<HeatBand>& bands, double low, double high, int count,
              bool above) {
  for (int at = 0; at < count; ++at) {
    const double from = low + (high - low) * at / count;
    const double to =
        at + 1 == count ? high : low + (high - low) * (at + 1) / count;
    const int step = above ? at : count - 1 - at;
    bands.push_back({from, to, above, shade_of(step, count)});
  }
}

}  // namespace

const HeatBand& HeatScale::band_of(double rate) const {
  for (std::size_t at = 0; at + 1 < bands.size(); ++at) {
    if (rate < bands[at].high) return bands[at];
  }
  return bands.back();
}

HeatScale heat_scale(double lowest, double highest) {
  HeatScale scale;
  // Clamped as a double: a span of rates too wide for an int takes the
  // most bands too.
  int count =
      static_cast<int>(std::clamp((highest - lowest) / HEAT_SMALLEST_BAND, 1.0,
                                  static_cast<double>(HEAT_MOST_BANDS)));
  if (highest < EVEN || lowest >= EVEN) {
    add_side(scale.bands, lowest, highest, count, lowest >= EVEN);
    return scale;
  }
  // Both sides: the bands shared out by the points each spans, one at least.
  count = std::max(count, 2);
  const int below =
      std::clamp(static_cast<int>(
                     std::lround(count * (EVEN - lowest) / (highest - lowest))),
                 1, count - 1);
  add_side(scale.bands, lowest, EVEN, below, false);
  add_side(scale.bands, EVEN, highest, count - below, true);
  return scale;
}

}  // namespace zoltea
