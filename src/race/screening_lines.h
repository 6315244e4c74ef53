// The four lines that screening draws: a race is reported when one of its
// spread indices is below the index line; ◎ and ○ are paired with every
// runner whose win share lies strictly inside the pair band, ▲ with every
// runner whose win share is above the third's line. The defaults are the
// method's own; a user may try others (kestramo's options, the sweep).
#pragma once

#include <string_view>

#include "base/enum_table.h"
#include "text/japanese_word.h"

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
  auto operator<=>(const ScreeningLines&) const = default;
};

// Each line by itself, in the order the lines are always named.
enum class ScreeningLine { index_line, pair_low, pair_high, third_above };
inline constexpr int SCREENING_LINE_COUNT = 4;

// A line's names (its sweep option, its CSV column, what the outputs call
// it) and its value in ScreeningLines.
struct ScreeningLineKind {
  ScreeningLine line;
  std::string_view option;
  std::string_view csv;
  JapaneseWord name;
  double ScreeningLines::*value;
};

inline constexpr ScreeningLineKind SCREENING_LINE_KINDS[SCREENING_LINE_COUNT] =
    {
        {ScreeningLine::index_line,
         "--index-line",
         "index_line",
         {"指数", "\x8E\x77\x90\x94"},
         &ScreeningLines::index_line},
        {ScreeningLine::pair_low,
         "--pair-low",
         "pair_low",
         {"◎○相手の下限",
          "\x81\x9D\x81\x9B\x91\x8A\x8E\xE8\x82\xCC\x89\xBA\x8C\xC0"},
         &ScreeningLines::pair_low},
        {ScreeningLine::pair_high,
         "--pair-high",
         "pair_high",
         {"◎○相手の上限",
          "\x81\x9D\x81\x9B\x91\x8A\x8E\xE8\x82\xCC\x8F\xE3\x8C\xC0"},
         &ScreeningLines::pair_high},
        {ScreeningLine::third_above,
         "--third-above",
         "third_above",
         {"▲相手の下限", "\x81\xA3\x91\x8A\x8E\xE8\x82\xCC\x89\xBA\x8C\xC0"},
         &ScreeningLines::third_above},
};

static_assert(rows_in_enum_order(SCREENING_LINE_KINDS,
                                 &ScreeningLineKind::line),
              "SCREENING_LINE_KINDS is indexed by ScreeningLine");

constexpr const ScreeningLineKind& kind_of(ScreeningLine line) {
  return SCREENING_LINE_KINDS[static_cast<int>(line)];
}

// Whether a runner of `win_share` is a partner of the pick at `pick_index`
// (0 ◎, 1 ○, 2 ▲). The comparisons are strict.
inline bool is_partner(const ScreeningLines& lines, int pick_index,
                       double win_share) {
  if (pick_index == 2) return win_share > lines.third_above;
  return lines.pair_low < win_share && win_share < lines.pair_high;
}

}  // namespace zoltea
