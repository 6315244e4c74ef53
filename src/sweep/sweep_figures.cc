#include "sweep/sweep_figures.h"

#include <algorithm>
#include <bit>

namespace zoltea {

namespace {

void add_share(SweepFigures& figures, const SweepFigures& share) {
  if (share.bets == 0) return;
  ++figures.races;
  figures.bets += share.bets;
  figures.hits += share.hits;
  figures.stake += share.stake;
  figures.paid += share.paid;
  figures.balance += share.paid - share.stake;
  figures.peak = std::max(figures.peak, figures.balance);
  figures.max_drawdown =
      std::max(figures.max_drawdown, figures.peak - figures.balance);
}

}  // namespace

void add_race(const SweepRaces& races, const SweepRace& race,
              const ScreeningLines& lines, BetTypeMask chosen,
              SettingFigures& figures) {
  if (!(race.lowest_index < lines.index_line)) return;
  std::uint64_t listed = listed_bets(races, race, lines);
  SweepFigures shares[BET_TYPE_COUNT];
  const SweepBet* bets = races.bets.data() + race.first_bet;
  while (listed != 0) {
    const int at = std::countr_zero(listed);
    listed &= listed - 1;
    const SweepBet& bet = bets[at];
    if (bet.stake == 0) continue;  // not sold
    SweepFigures& share = shares[bet.type];
    ++share.bets;
    share.hits += bet.hit ? 1 : 0;
    share.stake += bet.stake;
    share.paid += bet.paid;
  }
  SweepFigures together;
  for (int type = 0; type < BET_TYPE_COUNT; ++type) {
    add_share(figures.by_type[type], shares[type]);
    if ((chosen & (1u << type)) == 0) continue;
    together.bets += shares[type].bets;
    together.hits += shares[type].hits;
    together.stake += shares[type].stake;
    together.paid += shares[type].paid;
  }
  add_share(figures.chosen, together);
}

SettingFigures figures_of(const SweepRaces& races, const ScreeningLines& lines,
                          BetTypeMask chosen,
                          const std::function<bool(const SweepRace&)>& keep) {
  SettingFigures figures;
  for (const SweepRace& race : races.races) {
    if (keep(race)) add_race(races, race, lines, chosen, figures);
  }
  return figures;
}

}  // namespace zoltea
