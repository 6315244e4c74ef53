// The colours of a heat map of 回収率: a diverging scale centred on 100 %,
// reds below it and greens from it up, spread over the map's own range, so
// that a map whose rates all lie between 73 and 83 % still shows how they
// differ. The range is cut into bands of at least HEAT_SMALLEST_BAND points,
// never one across 100 %; a side's band nearest 100 % is its lightest.
#pragma once

#include <vector>

namespace zoltea {

inline constexpr int HEAT_MOST_BANDS = 8;
inline constexpr int HEAT_SHADES = 8;  // a side's shades, lightest first
inline constexpr double HEAT_SMALLEST_BAND = 0.2;

struct HeatBand {
  double low, high;  // the rates from low to below high; the last to high
  bool above;        // at or above 100 %: green
  int shade;         // 0 (lightest) to HEAT_SHADES − 1
};

struct HeatScale {
  std::vector<HeatBand> bands;  // from the lowest rate up

  // The band of `rate`; a rate outside the range in the band at its end.
  const HeatBand& band_of(double rate) const;
};

// REQUIRES: lowest <= highest.
HeatScale heat_scale(double lowest, double highest);

}  // namespace zoltea
