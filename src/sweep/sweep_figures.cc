#include "sweep/sweep_figures.h"

#include <bit>

namespace zoltea {

void add_race(const SweepRaces& races, const SweepRace& race,
              const ScreeningLines& lines, BetTypeMask chosen,
              SettingFigures& figures) {
  if (!(race.lowest_index < lines.index_line)) return;
  std::uint64_t listed = listed_bets(races, race, lines);
  RaceShare shares[BET_TYPE_COUNT];
  const SweepBet* bets = races.bets.data() + race.first_bet;
  while (listed != 0) {
    const int at = std::countr_zero(listed);
    listed &= listed - 1;
    const SweepBet& bet = bets[at];
    if (bet.stake == 0) continue;  // not sold
    RaceShare& share = shares[bet.type];
    ++share.bets;
    share.hits += bet.hit ? 1 : 0;
    share.stake += bet.stake;
    share.paid += bet.paid;
  }
  RaceShare together;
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
