// What a setting of the screening lines would have paid: per bet type and
// for the bet types chosen together, the figures that kestramo with those
// lines and then kestramo-backtest give.
#pragma once

#include <functional>

#include "race/screening_lines.h"
#include "settlement/bet_kinds.h"
#include "settlement/figures.h"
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

}  // namespace zoltea
