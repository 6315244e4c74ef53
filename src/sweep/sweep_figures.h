// What a setting of the screening lines would have paid: per bet type and
// for the bet types chosen together, the figures that kestramo with those
// lines and then kestramo-backtest give (the backtest's totals table), the
// deepest fall of the running balance below its earlier peak included.
#pragma once

#include <functional>

#include "race/screening_lines.h"
#include "settlement/bet_words.h"
#include "settlement/season_tables.h"
#include "sweep/sweep_races.h"

namespace zoltea {

// The figures of a setting, as the backtest's season tables keep them for
// its total group.
struct SettingFigures {
  GroupFigures by_type[BET_TYPE_COUNT];
  GroupFigures chosen;  // the chosen bet types together
};

// A mask over BetType of the bet types a sweep chooses by.
using BetTypeMask = unsigned;
inline constexpr BetTypeMask ALL_BET_TYPES = (1u << BET_TYPE_COUNT) - 1;

// Adds `race` as `lines` would report and settle it, after the races added
// before; nothing when they do not report it.
void add_race(const SweepRaces& races, const SweepRace& race,
              const ScreeningLines& lines, BetTypeMask chosen,
              SettingFigures& figures);

// The figures over every race that `keep` keeps, in order.
SettingFigures figures_of(const SweepRaces& races, const ScreeningLines& lines,
                          BetTypeMask chosen,
                          const std::function<bool(const SweepRace&)>& keep);

}  // namespace zoltea
