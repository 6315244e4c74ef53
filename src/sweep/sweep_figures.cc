#include "sweep/sweep_figures.h"

namespace zoltea {

TypeFigures race_figures(const SweepRaces& races, const SweepRace& race,
                         const ScreeningLines& lines, BetTypes chosen) {
  if (!(race.lowest_index < lines.index_line)) return {};
  const Bet* bets = races.bets.data() + race.first_bet;
  Bet listed[MOST_BETS];
  int count = 0;
  listed_bets(races, race, lines).for_each([&](int at) {
    listed[count++] = bets[at];
  });
  return race_figures(listed, count, chosen);
}

TypeFigures figures_of(const SweepRaces& races, const ScreeningLines& lines,
                       BetTypes chosen,
                       const std::function<bool(const SweepRace&)>& keep) {
  TypeFigures figures;
  for (const SweepRace& race : races.races) {
    if (keep(race)) add_race(figures, race_figures(races, race, lines, chosen));
  }
  return figures;
}

}  // namespace zoltea
