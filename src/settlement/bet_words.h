// The vocabulary of bets: the bet types that the report's picks are bought
// as, and how a bet came out, each with every form the family writes it in
// (the Japanese word in Shift_JIS and UTF-8, the CSV word, the page's class).
// Every output takes its words from these tables and from nowhere else.
#pragma once

#include <string_view>

#include "text/japanese_word.h"

namespace zoltea {

// The order of the blocks of a JV-Data HR record.
enum BetType { WIN_BET, PLACE_BET, BRACKET_QUINELLA_BET, QUINELLA_BET };
inline constexpr int BET_TYPE_COUNT = 4;

// The order in which the outputs list the bet types.
inline constexpr BetType BET_TYPES_IN_ORDER[BET_TYPE_COUNT] = {
    WIN_BET, PLACE_BET, QUINELLA_BET, BRACKET_QUINELLA_BET};

enum class BetResult { hit, miss, refund, special, not_sold };
inline constexpr int BET_RESULT_COUNT = 5;

struct BetWords {
  JapaneseWord name;
  std::string_view csv;  // the CSV's word
};

struct ResultWords {
  JapaneseWord name;
  std::string_view csv;         // the CSV's word
  std::string_view page_class;  // the class of its cell on the page
};

// Index: BetType.
inline constexpr BetWords BET_TYPE_WORDS[BET_TYPE_COUNT] = {
    {{"単勝", "\x92\x50\x8F\x9F"}, "win"},
    {{"複勝", "\x95\xA1\x8F\x9F"}, "place"},
    {{"枠連", "\x98\x67\x98\x41"}, "bracket_quinella"},
    {{"馬連", "\x94\x6E\x98\x41"}, "quinella"},
};

// Index: BetResult. The report's half-width ﾊｽﾞﾚ is ハズレ on the page.
inline constexpr ResultWords BET_RESULT_WORDS[BET_RESULT_COUNT] = {
    {{"的中", "\x93\x49\x92\x86"}, "hit", "hit"},
    {{"ハズレ", "\xCA\xBD\xDE\xDA"}, "miss", "miss"},
    {{"返還", "\x95\xD4\x8A\xD2"}, "refund", "refund"},
    {{"特払", "\x93\xC1\x95\xA5"}, "special", "special"},
    {{"発売なし", "\x94\xAD\x94\x84\x82\xC8\x82\xB5"}, "not_sold", "not-sold"},
};

// A quinella bought in place of a bracket quinella that a small field does
// not sell: its note after the bet, and its CSV word for the bet type.
inline constexpr JapaneseWord IN_PLACE_OF_BRACKET_NOTE = {
    " (枠連の代わり)", " (\x98g\x98\x41\x82\xCC\x91\xE3\x82\xED\x82\xE8)"};
inline constexpr std::string_view IN_PLACE_OF_BRACKET_CSV =
    "quinella_in_place_of_bracket_quinella";

constexpr const BetWords& words_of(BetType type) {
  return BET_TYPE_WORDS[type];
}
constexpr const ResultWords& words_of(BetResult result) {
  return BET_RESULT_WORDS[static_cast<int>(result)];
}

}  // namespace zoltea
