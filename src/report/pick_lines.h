// The pick lines of a race section: the win/place line naming the three
// picks, then for each pick in turn (◎, ○, ▲) one pair line per runner whose
// win share qualifies it as a partner. The first pair line of the ◎ pick is
// labelled 【馬連】, or 【枠連】 in a field of at most eight runners.
#pragma once

#include "platform/text_writer.h"
#include "race/race_table.h"

namespace zoltea {

inline constexpr double PAIR_SHARE_LOW = 3.0;
inline constexpr double PAIR_SHARE_HIGH = 14.0;
inline constexpr double THIRD_PAIR_SHARE_LOW = 8.0;
inline constexpr int BRACKET_LABEL_MAX_RUNNERS = 8;

// REQUIRES: screen_race passed the race (picks set, runners by number).
void write_pick_lines(TextWriter& report, const RaceTable& table);

}  // namespace zoltea
