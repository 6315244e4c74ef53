#include "view/heat_scale.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <limits>

namespace zoltea {

namespace {

constexpr std::size_t EDGES = std::size(HEAT_EDGES);

// A side's band `step` edges away from 0: its shades spread over the side,
// the lightest nearest 0, the darkest at the far end.
constexpr int shade_of(std::size_t step) {
  return static_cast<int>(step * (HEAT_SHADES - 1) / EDGES);
}

constexpr std::array<HeatBand, 2 * (EDGES + 1)> BANDS = [] {
  constexpr double INFINITE = std::numeric_limits<double>::infinity();
  std::array<HeatBand, 2 * (EDGES + 1)> bands{};
  for (std::size_t step = 0; step <= EDGES; ++step) {
    const double near = step == 0 ? 0.0 : HEAT_EDGES[step - 1];
    const double far = step == EDGES ? INFINITE : HEAT_EDGES[step];
    bands[EDGES - step] = {-far, -near, false, shade_of(step)};
    bands[EDGES + 1 + step] = {near, far, true, shade_of(step)};
  }
  return bands;
}();

}  // namespace

std::span<const HeatBand> heat_bands() { return BANDS; }

const HeatBand& heat_band_of(double points) {
  for (const HeatBand& band : BANDS) {
    if (points < band.high) return band;
  }
  return BANDS.back();
}

}  // namespace zoltea
