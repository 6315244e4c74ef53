// What a setting of the screening lines would have paid: per bet type and
// for the bet types chosen together, the figures that kestramo with those
// lines and then kestramo-backtest give; and the chosen types' money by race
// day, for the statistics.
#pragma once

#include <functional>
#include <vector>

#include "race/screening_lines.h"
#include "settlement/bet_kinds.h"
#include "settlement/figures.h"
#include "stats/day_money.h"
#include "sweep/sweep_races.h"

namespace zoltea {

// The figures that `race` brings when `lines` screen it: none when they do
// not report it.
TypeFigures race_figures(const SweepRaces& races, const SweepRace& race,
                         const ScreeningLines& lines, BetTypes chosen);

// The figures over every race that `keep` keeps, in order.
TypeFigures figures_of(const SweepRaces& races, const ScreeningLines& lines,
                       BetTypes chosen,
                       const std::function<bool(const SweepRace&)>& keep);

// A race's chosen types' stake and return, into its day of `days`.
void add_day_money(const SweepRace& race, const Figures& chosen,
                   std::vector<DayMoney>& days);

// The chosen types' stake and return on each race day (SweepRaces::days of
// them), of each race that `lines_of` gives lines for (null: none).
std::vector<DayMoney> day_money_of(
    const SweepRaces& races, BetTypes chosen,
    const std::function<const ScreeningLines*(std::size_t race)>& lines_of);

}  // namespace zoltea
