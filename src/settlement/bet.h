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
};

inline constexpr int MOST_BETS = 6 + REPORT_MAX_PAIRS;

struct RaceBets {
  Bet bets[MOST_BETS];
  int count;
  int folded;  // bets listed more than once, bought once
};

// The bets of a race, not yet settled. False when a bracket-quinella pair
// names a horse that the race's table does not hold.
bool bets_of(const ReportRace& race, RaceBets& bets);

}  // namespace zoltea
