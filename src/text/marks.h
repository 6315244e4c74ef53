// The three marks that the screening gives and every output shows: ◎ ○ ▲, by
// their number 1, 2, 3 (0 for none), in the encodings of the family.
#pragma once

#include <string_view>

#include "text/japanese_word.h"

namespace zoltea {

inline constexpr int MARK_COUNT = 3;
// The screening picks one horse a mark.
inline constexpr int PICKS = MARK_COUNT;

// Index: the mark's number.
inline constexpr JapaneseWord MARK_WORDS[MARK_COUNT + 1] = {
    {"", ""},
    {"◎", "\x81\x9D"},
    {"○", "\x81\x9B"},
    {"▲", "\x81\xA3"},
};

// The mark column of a horse without a mark in the report.
inline constexpr std::string_view NO_MARK = "  ";
inline constexpr std::string_view FIRST_MARK = MARK_WORDS[1].shift_jis;
inline constexpr std::string_view SECOND_MARK = MARK_WORDS[2].shift_jis;
inline constexpr std::string_view THIRD_MARK = MARK_WORDS[3].shift_jis;

}  // namespace zoltea
