/*
 * Adds the settled bets of one race at a time into a run's totals, and turns two sums into a
 * percentage.
 */
#include "settlement/totals.h"

namespace zoltea {

namespace {

void add_to(TypeTotals& totals, const Bet& bet) {
  if (bet.stake == 0) return;
  ++totals.bets;
  if (bet.result == BetResult::hit) ++totals.hits;
  totals.stake += bet.stake;
  totals.paid += bet.paid;
}

}  // namespace

void add_race(const RaceBets& bets, Totals& totals) {
  // Marked in the loop and counted after it, so three sold bets of one type add one race to that
  // type.
  bool sold[BET_TYPE_COUNT] = {};
  for (int at = 0; at < bets.count; ++at) {
    const Bet& bet = bets.bets[at];
    add_to(totals.by_type[bet.type], bet);
    add_to(totals.all, bet);
    if (bet.stake > 0) sold[bet.type] = true;
  }
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    if (sold[type]) ++totals.by_type[type].races;
  }
  // The race counts here even when none of its bets was sold.
  ++totals.all.races;
}

RaceMoney race_money(const RaceBets& bets) {
  RaceMoney money;
  for (int at = 0; at < bets.count; ++at) {
    money.stake += bets.bets[at].stake;
    money.paid += bets.bets[at].paid;
  }
  return money;
}

double percent(long long part, long long whole) {
  return static_cast<double>(part) * 100.0 / static_cast<double>(whole);
}

}  // namespace zoltea
