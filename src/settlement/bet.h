// The bets that a report's race stands for. Every pick is a bet of BET_STAKE
// yen: each of the three win/place numbers one win and one place bet, each
// distinct pair of the pair lines one quinella bet (fields of more than eight
// runners) or one bracket-quinella bet (the pair's horses turned into their
// brackets). A combination listed twice is bought once.
#pragma once

#include "settlement/bet_words.h"
#include "settlement/report_reader.h"

namespace zoltea {

inline constexpr int BET_STAKE = 100;

struct Bet {
  BetType type;
  int selection;   // horse number, or first * 100 + second for a pair
  int stake;       // the stake of a bet, or 0 when the type was not sold
  long long paid;  // what the bet returned, stake included
  BetResult result;
  // 1, 2, 3 for ◎ ○ ▲: the pick of a win or place bet, or the pass of the
  // pair lines that first listed a pair (the pick it pairs).
  int mark;
  // A quinella on a small field's 【枠連】 pair of horses.
  bool in_place_of_bracket = false;
};

// What becomes of the 【枠連】 pairs of a field of eight or fewer, where
// every horse has a bracket of its own and JRA sells no bracket quinella.
enum class SmallFieldPairs {
  quinella,  // bought as the quinella on the same two horses, which is sold
  not_sold,  // bracket quinellas, which the results show as not sold
};

inline constexpr int MOST_BETS = 6 + REPORT_MAX_PAIRS;

struct RaceBets {
  Bet bets[MOST_BETS];
  int count;
  int folded;  // bets listed more than once, bought once
};

// The bets of a race, not yet settled. False when a bracket-quinella pair
// names a horse that the race's table does not hold.
// --small-field-pairs: "quinella" or "not-sold"; true, leaving `pairs` as
// it is, for none (null). False for any other word.
bool small_field_pairs_named(const char* word, SmallFieldPairs& pairs);

bool bets_of(const ReportRace& race, RaceBets& bets,
             SmallFieldPairs small_fields = SmallFieldPairs::quinella);

}  // namespace zoltea
