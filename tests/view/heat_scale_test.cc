// The heat map's scale over ranges of rates as grids give them: whatever
// the range, its bands cover it in order without one across 100 %, each a
// fill of its own, a side darker away from 100 %; and a narrow grid still
// gets the fills to tell its settings apart.
#include "view/heat_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

#include "support/test_names.h"

namespace zoltea {
namespace {

struct RangeRow {
  const char* name;
  double lowest, highest;
};

void PrintTo(const RangeRow& row, std::ostream* out) { *out << row.name; }

class HeatScaleRanges : public ::testing::TestWithParam<RangeRow> {};

TEST_P(HeatScaleRanges, BandsCoverTheRangeAndAreToldApartBySideAndShade) {
  const RangeRow& row = GetParam();
  const HeatScale scale = heat_scale(row.lowest, row.highest);
  ASSERT_FALSE(scale.bands.empty());
  ASSERT_LE(scale.bands.size(), static_cast<std::size_t>(HEAT_MOST_BANDS));
  EXPECT_DOUBLE_EQ(scale.bands.front().low, row.lowest);
  EXPECT_DOUBLE_EQ(scale.bands.back().high, row.highest);
  std::set<std::pair<bool, int>> fills;
  for (std::size_t at = 0; at < scale.bands.size(); ++at) {
    const HeatBand& band = scale.bands[at];
    EXPECT_LE(band.low, band.high) << at;
    if (at > 0) {
      EXPECT_DOUBLE_EQ(band.low, scale.bands[at - 1].high) << at;
    }
    // Red wholly below 100 %, green wholly from it.
    if (band.above) {
      EXPECT_GE(band.low, 100.0) << at;
    } else {
      EXPECT_LE(band.high, 100.0) << at;
    }
    EXPECT_GE(band.shade, 0) << at;
    EXPECT_LT(band.shade, HEAT_SHADES) << at;
    fills.insert({band.above, band.shade});
    // Farther from 100 % is darker: lower reds, higher greens.
    if (at > 0 && band.above == scale.bands[at - 1].above) {
      if (band.above) {
        EXPECT_GT(band.shade, scale.bands[at - 1].shade) << at;
      } else {
        EXPECT_LT(band.shade, scale.bands[at - 1].shade) << at;
      }
    }
  }
  EXPECT_EQ(fills.size(), scale.bands.size());
  // Each rate of the range in a band that holds it.
  for (int step = 0; step <= 100; ++step) {
    const double rate = row.lowest + (row.highest - row.lowest) * step / 100.0;
    const HeatBand& band = scale.band_of(rate);
    EXPECT_LE(band.low, rate) << rate;
    EXPECT_TRUE(rate < band.high ||
                (&band == &scale.bands.back() && rate <= band.high))
        << rate;
    EXPECT_EQ(band.above, rate >= 100.0) << rate;
  }
}

// clang-format off
const RangeRow RANGES[] = {
    {"a real grid, all below even", 73.0, 83.0},
    {"a grid across even", 85.0, 121.5},
    {"a grid all above even", 101.0, 140.0},
    {"a grid up to even exactly", 90.0, 100.0},
    {"a grid a hair across even", 99.9, 100.1},
    {"a grid of two tenths", 79.9, 80.1},
    {"one rate", 75.0, 75.0},
    {"a grid of every return", 0.0, 350.0},
    // A rate past any int, as a hand-edited CSV may hold.
    {"a rate past an int's range", 0.0, 1e300},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ranges, HeatScaleRanges, ::testing::ValuesIn(RANGES),
                         testing::RowName());

TEST(HeatScale, ANarrowGridStillGetsFillsEnoughToTellItsSettingsApart) {
  // Ten points of 回収率 between the settings of a grid, all below 100 %.
  EXPECT_GE(heat_scale(73.0, 83.0).bands.size(), 5u);
  // Across 100 %, both sides have bands, shared by the points they span.
  const HeatScale across = heat_scale(60.0, 110.0);
  std::size_t below = 0;
  for (const HeatBand& band : across.bands) below += band.above ? 0 : 1;
  EXPECT_GT(below, across.bands.size() - below);
  EXPECT_GT(across.bands.size(), below);
}

}  // namespace
}  // namespace zoltea
