// The pick lines of a race section: the win/place line naming the three
// picks, then for each pick in turn (◎, ○, ▲) one pair line per runner whose
// win share qualifies it as a partner. The first pair line of the ◎ pick is
// labelled 【馬連】, or 【枠連】 in a field of at most eight runners.
#pragma once

#include <string_view>

#include "platform/text_writer.h"
#include "race/field_rules.h"
#include "race/race_table.h"
#include "race/screening_lines.h"

namespace zoltea {

// "【単勝・複勝】 " and the "番  " after the first two picks, "番\n" after the
// last.
inline constexpr std::string_view WIN_PLACE_LABEL =
    "\x81\x79\x92\x50\x8F\x9F\x81\x45\x95\xA1\x8F\x9F\x81\x7A ";
inline constexpr std::string_view PICK_SEPARATOR = "\x94\xD4  ";
inline constexpr std::string_view PICK_END = "\x94\xD4\n";
// "【馬連】  ", "【枠連】  " and the ten blanks of a continuation line.
inline constexpr std::string_view QUINELLA_LABEL =
    "\x81\x79\x94\x6E\x98\x41\x81\x7A  ";
inline constexpr std::string_view BRACKET_QUINELLA_LABEL =
    "\x81\x79\x98\x67\x98\x41\x81\x7A  ";
inline constexpr std::string_view CONTINUATION = "          ";

// REQUIRES: screen_race passed the race (picks set, runners by number).
void write_pick_lines(TextWriter& report, const RaceTable& table,
                      const ScreeningLines& lines = {});

}  // namespace zoltea
