// The four lines that screening draws: a race is reported when one of its
// spread indices is below the index line; ◎ and ○ are paired with every
// runner whose win share lies strictly inside the pair band, ▲ with every
// runner whose win share is above the third's line. The defaults are the
// method's own; a user may try others (kestramo's options, the sweep).
#pragma once

namespace zoltea {

inline constexpr double DEFAULT_INDEX_LINE = 50.0;
inline constexpr double DEFAULT_PAIR_LOW = 3.0;
inline constexpr double DEFAULT_PAIR_HIGH = 14.0;
inline constexpr double DEFAULT_THIRD_ABOVE = 8.0;

struct ScreeningLines {
  double index_line = DEFAULT_INDEX_LINE;  // percent squared
  double pair_low = DEFAULT_PAIR_LOW;      // win share, percent
  double pair_high = DEFAULT_PAIR_HIGH;
  double third_above = DEFAULT_THIRD_ABOVE;
  bool operator==(const ScreeningLines&) const = default;
};

// Whether a runner of `win_share` is a partner of the pick at `pick_index`
// (0 ◎, 1 ○, 2 ▲). The comparisons are strict.
inline bool is_partner(const ScreeningLines& lines, int pick_index,
                       double win_share) {
  if (pick_index == 2) return win_share > lines.third_above;
  return lines.pair_low < win_share && win_share < lines.pair_high;
}

}  // namespace zoltea
