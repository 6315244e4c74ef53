// What settled bets add up to, the one record of it that every table,
// total, setting and page keeps: races, bets, hits, stake and return, and,
// as the races come one after another, the longest run of races without a
// hit and the deepest fall of the running balance below its earlier peak.
// A bet that was not sold counts nowhere, and a race without a bet sold is
// no race of the figures. Refunds are counted apart, and a refund that the
// refund rule leaves out counts there only.
#pragma once

#include <optional>

#include "settlement/bet.h"
#include "settlement/bet_kinds.h"

namespace zoltea {

struct Figures {
  long long races = 0;  // races with a bet sold
  long long bets = 0;   // bets sold
  long long hits = 0;
  long long stake = 0;
  long long paid = 0;
  long long longest_losing_run = 0;  // races in a row
  long long max_drawdown = 0;        // yen
  long long refunds = 0;             // refunded bets, counted or left out
  long long refunded = 0;            // what they returned, yen
  // The run so far, for the races added after.
  long long losing_run = 0;
  long long balance = 0;
  long long peak = 0;
};

// One bet into the figures of its race.
void add_bet(Figures& race, const Bet& bet);
// A race's figures, its bets added by add_bet, after the races added
// before it.
void add_race(Figures& figures, const Figures& race);

// part * 100 / whole.
// REQUIRES: whole != 0.
double percent(long long part, long long whole);
// 回収率 and 的中率 in percent, 平均配当 in yen (return per hit); none
// where there is nothing to take them of.
std::optional<double> return_rate(const Figures& figures);
std::optional<double> hit_rate(const Figures& figures);
std::optional<long long> mean_payout(const Figures& figures);

// Figures per bet type, and of a set of types together: a run's totals (every
// type together), a sweep setting's (the types it chooses by).
struct TypeFigures {
  Figures by_type[BET_TYPE_COUNT];
  Figures together;

  Figures& of(BetType type) { return by_type[type_index(type)]; }
  const Figures& of(BetType type) const { return by_type[type_index(type)]; }
};

// The figures of one settled race's `count` bets.
TypeFigures race_figures(const Bet* bets, int count,
                         BetTypes together = BetTypes::all());
// A race's figures after the races added before.
void add_race(TypeFigures& figures, const TypeFigures& race);

}  // namespace zoltea
