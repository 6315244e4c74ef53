// The grid of screening lines that kestramo-sweep tries: for each of the
// four lines, the values FROM, FROM + STEP, ... up to TO (inclusive), or the
// method's own value alone; every combination is one setting, numbered in
// the order index line, pair low, pair high, third's line (the last the
// fastest). A setting whose band is empty (low not below high) is skipped
// as kestramo would refuse it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "race/screening_lines.h"

namespace zoltea {

inline constexpr std::uint64_t MOST_SETTINGS = 1000000;

struct GridAxis {
  std::string given;  // FROM:TO:STEP as given, or empty for the default
  std::vector<double> values;
};

struct SweepGrid {
  std::array<GridAxis, SCREENING_LINE_COUNT> axes;  // by ScreeningLine

  GridAxis& axis(ScreeningLine line) { return axes[static_cast<int>(line)]; }
  const GridAxis& axis(ScreeningLine line) const {
    return axes[static_cast<int>(line)];
  }
  // The settings, as indices into each axis's values; bands that are empty
  // left out.
  std::uint64_t settings = 0;
};

// FROM:TO:STEP: three finite numbers of zero or more, FROM not above TO,
// STEP above 0; false otherwise. The values are FROM + k * STEP, each the
// double that its shortest text reads back as, so that kestramo given that
// text screens on the same number.
bool read_grid_axis(std::string_view text, GridAxis& axis);

// The axes' settings counted, empty bands left out; false when they are
// more than MOST_SETTINGS (counting stops there).
bool count_settings(SweepGrid& grid);

// Setting `number` (0-based over all combinations, empty bands included);
// false for an empty band.
bool setting_lines(const SweepGrid& grid, std::uint64_t number,
                   ScreeningLines& lines);
// All combinations, empty bands included.
std::uint64_t combinations(const SweepGrid& grid);

}  // namespace zoltea
