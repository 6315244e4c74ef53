/*
 * Adds settled bets into the figures of one race, then whole races into running totals. The two
 * steps are needed because losing runs and drawdown move by the race, not by the bet. Races must
 * be added in the order they were run, since each one continues the losing run, balance and peak
 * left by the one before.
 */
#include "settlement/figures.h"

#include <algorithm>

namespace zoltea {

void add_bet(Figures& race, const Bet& bet) {
  if (bet.stake == 0) return;  // not sold
  if (bet.result == BetResult::refund) {
    ++race.refunds;
    race.refunded += bet.paid;
  }
  // A refund left out by the rule has been noted above and stops here, so it touches neither the
  // bets nor the stake.
  if (!bet.counted) return;
  ++race.bets;
  if (bet.result == BetResult::hit) ++race.hits;
  race.stake += bet.stake;
  race.paid += bet.paid;
}

void add_race(Figures& figures, const Figures& race) {
  figures.refunds += race.refunds;
  figures.refunded += race.refunded;
  // A race whose bets were all left out neither breaks a losing run nor
  // makes it longer.
  if (race.bets == 0) return;
  ++figures.races;
  figures.bets += race.bets;
  figures.hits += race.hits;
  figures.stake += race.stake;
  figures.paid += race.paid;
  // One hit ends the run, even in a race that lost money overall.
  figures.losing_run = race.hits > 0 ? 0 : figures.losing_run + 1;
  figures.longest_losing_run =
      std::max(figures.longest_losing_run, figures.losing_run);
  figures.balance += race.paid - race.stake;
  // The peak starts at 0, so losses from the first race on count as a fall. Races of -300, +500
  // and -400 yen give balances of -300, 200 and -200, peaks of 0, 200 and 200, and a deepest fall
  // of 300, 300 and then 400.
  figures.peak = std::max(figures.peak, figures.balance);
  figures.max_drawdown =
      std::max(figures.max_drawdown, figures.peak - figures.balance);
}

double percent(long long part, long long whole) {
  return static_cast<double>(part) * 100.0 / static_cast<double>(whole);
}

std::optional<double> return_rate(const Figures& figures) {
  if (figures.stake == 0) return std::nullopt;
  return percent(figures.paid, figures.stake);
}

std::optional<double> hit_rate(const Figures& figures) {
  if (figures.bets == 0) return std::nullopt;
  return percent(figures.hits, figures.bets);
}

std::optional<long long> mean_payout(const Figures& figures) {
  if (figures.hits == 0) return std::nullopt;
  // Whole yen, the fraction dropped: 1000 over 3 hits is 333.
  return figures.paid / figures.hits;
}

TypeFigures race_figures(const Bet* bets, int count, BetTypes together) {
  TypeFigures race;
  for (int at = 0; at < count; ++at) {
    add_bet(race.of(bets[at].type), bets[at]);
    if (together.has(bets[at].type)) add_bet(race.together, bets[at]);
  }
  return race;
}

void add_race(TypeFigures& figures, const TypeFigures& race) {
  for (BetType type : BET_TYPES) add_race(figures.of(type), race.of(type));
  // Added as a race of its own, not summed from the types: where the set holds win and place, a
  // missed win beside a place hit lengthens the win's losing run but ends this one, and the race
  // counts once.
  add_race(figures.together, race.together);
}

}  // namespace zoltea
