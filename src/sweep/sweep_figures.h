// What a setting of the screening lines would have paid: per bet type and
// for the bet types chosen together, the figures that kestramo with those
// lines and then kestramo-backtest give (the backtest's totals table), the
// deepest fall of the running balance below its earlier peak included.
#pragma once

#include <functional>

#include "race/screening_lines.h"
#include "settlement/bet_words.h"
#include "sweep/sweep_races.h"

namespace zoltea {

struct SweepFigures {
  long long races = 0;  // settled races with a bet sold
  long long bets = 0;   // bets sold
  long long hits = 0;
  long long stake = 0;
  long long paid = 0;
  long long max_drawdown = 0;  // yen
  long long balance = 0;       // running, in yen
  long long peak = 0;
};

struct SettingFigures {
  SweepFigures by_type[BET_TYPE_COUNT];
  SweepFigures chosen;  // the chosen bet types together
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
