/*
 * Works out what a setting of the lines earns by selecting from bets that are already settled, so
 * trying another setting settles nothing again. listed_bets gives the places of a race's listed
 * bets, race_figures copies those bets out and has them summed, and figures_of and day_money_of
 * add the races up, in total or by day.
 */
#include "sweep/sweep_figures.h"

namespace zoltea {

TypeFigures race_figures(const SweepRaces& races, const SweepRace& race,
                         const ScreeningLines& lines, BetTypes chosen) {
  // The test is strict: a race whose lowest index equals the line brings nothing.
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

void add_day_money(const SweepRace& race, const Figures& chosen,
                   std::vector<DayMoney>& days) {
  days[race.day_index].stake += chosen.stake;
  days[race.day_index].paid += chosen.paid;
}

std::vector<DayMoney> day_money_of(
    const SweepRaces& races, BetTypes chosen,
    const std::function<const ScreeningLines*(std::size_t race)>& lines_of) {
  // A day without any lines still has its entry, so a place means the same day for every setting.
  std::vector<DayMoney> days(races.days);
  for (std::size_t at = 0; at < races.races.size(); ++at) {
    const ScreeningLines* lines = lines_of(at);
    if (lines == nullptr) continue;
    const SweepRace& race = races.races[at];
    add_day_money(race, race_figures(races, race, *lines, chosen).together,
                  days);
  }
  return days;
}

}  // namespace zoltea
