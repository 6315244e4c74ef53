// The colours of the sweep's heat maps: each setting's 回収率 minus the
// method's own setting's, in points, on one diverging scale fixed for every
// map of a page, so that a map whose rates differ by a point reads as pale
// and one of the same colours means the same difference on every map: reds
// below 0, greens from 0 up, darker the farther, the bands' edges at
// HEAT_EDGES points either side.
#pragma once

#include <span>

namespace zoltea {

inline constexpr double HEAT_EDGES[] = {2, 5, 10, 20};
inline constexpr int HEAT_SHADES = 8;  // a side's shades, lightest first

struct HeatBand {
  double low, high;  // the differences from low to below high, in points
  bool above;        // at or above 0: green
  int shade;         // 0 (lightest) to HEAT_SHADES − 1
};

// Every band, from the lowest difference up; the first from minus infinity,
// the last to infinity.
std::span<const HeatBand> heat_bands();

// The band of a difference of `points`.
const HeatBand& heat_band_of(double points);

}  // namespace zoltea
