// The heat maps' one scale of differences from the own setting's 回収率:
// its bands cover every difference in order, reds wholly below 0 and greens
// from 0, each a fill of its own, darker away from 0, the same either side;
// each difference falls in the band that holds it.
#include "view/heat_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace zoltea {
namespace {

TEST(HeatScale, BandsCoverEveryDifferenceAndAreToldApartBySideAndShade) {
  const std::span<const HeatBand> bands = heat_bands();
  ASSERT_EQ(bands.size(), 2 * (std::size(HEAT_EDGES) + 1));
  EXPECT_TRUE(std::isinf(bands.front().low) && bands.front().low < 0);
  EXPECT_TRUE(std::isinf(bands.back().high) && bands.back().high > 0);
  std::set<std::pair<bool, int>> fills;
  for (std::size_t at = 0; at < bands.size(); ++at) {
    const HeatBand& band = bands[at];
    const HeatBand& mirror = bands[bands.size() - 1 - at];
    EXPECT_LT(band.low, band.high) << at;
    if (at > 0) {
      EXPECT_EQ(band.low, bands[at - 1].high) << at;
    }
    if (band.above) {
      EXPECT_GE(band.low, 0.0) << at;
    } else {
      EXPECT_LE(band.high, 0.0) << at;
    }
    // Either side the same edges and shades.
    EXPECT_EQ(band.low, -mirror.high) << at;
    EXPECT_EQ(band.shade, mirror.shade) << at;
    EXPECT_NE(band.above, mirror.above) << at;
    EXPECT_GE(band.shade, 0) << at;
    EXPECT_LT(band.shade, HEAT_SHADES) << at;
    fills.insert({band.above, band.shade});
    if (at > 0 && band.above == bands[at - 1].above) {
      if (band.above) {
        EXPECT_GT(band.shade, bands[at - 1].shade) << at;
      } else {
        EXPECT_LT(band.shade, bands[at - 1].shade) << at;
      }
    }
  }
  EXPECT_EQ(fills.size(), bands.size());
}

TEST(HeatScale, EachDifferenceIsInTheBandThatHoldsIt) {
  const struct {
    double points;
    bool above;
    int shade;
  } cases[] = {
      {0.0, true, 0},    {1.99, true, 0},    {2.0, true, 1},
      {-0.01, false, 0}, {-2.0, false, 0},   {-2.01, false, 1},
      {9.9, true, 3},    {10.0, true, 5},    {-19.99, false, 5},
      {-20.0, false, 5}, {-20.01, false, 7}, {35.0, true, 7},
  };
  for (const auto& each : cases) {
    const HeatBand& band = heat_band_of(each.points);
    EXPECT_LE(band.low, each.points) << each.points;
    EXPECT_LT(each.points, band.high) << each.points;
    EXPECT_EQ(band.above, each.above) << each.points;
    EXPECT_EQ(band.shade, each.shade) << each.points;
  }
}

}  // namespace
}  // namespace zoltea
