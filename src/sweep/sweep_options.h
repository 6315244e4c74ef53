// What a sweep is asked to do, from its command line: the grid of the four
// lines, how it splits the races (a date to train until, or a walk-forward
// by year or month), the bet types it chooses by and the fewest bets a
// chosen setting has, and how the bets are bought (the backtest's stake and
// small-field pairs). A value that is wrong is refused before any file is
// touched.
#pragma once

#include "base/status.h"
#include "settlement/settle_step.h"
#include "settlement/sweep_csv.h"
#include "shell/command_line.h"
#include "sweep/sweep_grid.h"

namespace zoltea {

inline constexpr long long DEFAULT_MIN_BETS = 100;

struct SweepOptions {
  SweepGrid grid;
  SweepSplit split = SweepSplit::none;
  int train_until = 0;                // yyyymmdd
  BetTypes chosen = BetTypes::all();  // the run's types, by default
  long long min_bets = DEFAULT_MIN_BETS;
  SettleOptions settling;
};

Status read_sweep_options(const CommandLine& line, SweepOptions& options);

// The run's facts as its CSV carries them.
SweepRunFacts run_facts_of(const SweepOptions& options);

// The periods of a walk-forward, one a year or one a month.
bool walks_forward(const SweepOptions& options);

}  // namespace zoltea
