// Whether the sweep's best setting beats the method's own by more than luck:
// Hansen's SPA_c test (stats/superior_ability.h) against the own setting, on
// the chosen types' money by race day, of the settings that the choice
// considers (at least --min-bets bets, some stake) and whose money differs
// from the own setting's on LEAST_DIFFERING_DAYS race days or more; the
// probability of backtest overfitting (PBO, stats/overfitting.h) over the
// settings considered; and, with --train-until or --walk-forward, the paired
// 95 % interval of the chosen settings' 回収率 minus the own setting's over
// the same days out of sample (stats/rate_intervals.h). The settings' rows
// of race days are kept as the pass gives them while they fit in
// MOST_ROW_BYTES; a grid whose rows would pass it is swept without the test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "settlement/sweep_csv.h"
#include "stats/day_money.h"
#include "stats/day_resampling.h"
#include "sweep/grid_pass.h"
#include "sweep/sweep_choice.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_races.h"
#include "sweep/walk_forward.h"

namespace zoltea {

// What the rows of the test may take, MOST_ROW_BYTES (sweep_csv.h): 16
// bytes a setting and a race day, ten seasons of 1,000 settings some 15 MB.
//
// The SPA test compares with the own setting only the settings whose money
// differs from its on LEAST_DIFFERING_DAYS race days or more (sweep_csv.h,
// whose facts say so). A setting that adds a
// race or two to the own setting's differs from it, in r(k,t) - r(own,t),
// by the own setting's daily net scaled by their stakes' ratio, whose spread
// is measured on every day, and by its few races, whose spread a day or two
// cannot measure: the one race of three win bets that returned 310 yen on
// 300 made T = 5.0 and p = 0.0000 on a fair season. On 1,000 fair seasons
// (make_season --fair --seed 1 to 1000) with the grid --bet-types win
// --index-line 20:60:5, every setting the same true 回収率, the test
// rejected at 5 % in 14.6 % of them comparing every setting, in 6.0 % with
// this rule (5.9 % with 4 days, 7.1 % with 16); on 1,000 seasons of the
// planted edge (then 1.6 times as strong) in 76.5 % against 68.3 %
// (bench/luck.sh).

// The bootstrap of the SPA test draws race days one by one: on the same
// fair seasons the stationary bootstrap's blocks rejected more often (6.7 %
// with a mean block of 2 days, 8.9 % with 5, against 6.0 %), the generator
// drawing every race on its own.
inline constexpr double LUCK_BLOCK_LENGTH = IID_BLOCK_LENGTH;

// Whether `rows` rows of `days` race days fit in MOST_ROW_BYTES.
bool rows_fit(std::size_t rows, std::size_t days);

// The rows of race days of the settings the choice considers, in the
// grid's order, kept while they fit.
class ConsideredRows {
 public:
  // `wanted`: the run tests luck (it draws resamples).
  ConsideredRows(bool wanted, std::uint32_t days)
      : keeping_(wanted), days_(days) {}

  // Whether the pass is to give the settings' money by race day.
  bool keeping() const { return keeping_; }
  // A setting of the pass, after those before it: its row taken when the
  // choice considers it and the rows still fit; once they would not, every
  // row is let go and no more are kept.
  void offer(SettingResult& result, long long min_bets);

  bool over_memory() const { return over_memory_; }
  const std::vector<std::vector<DayMoney>>& rows() const { return rows_; }
  // The lines of each row's setting.
  const std::vector<ScreeningLines>& lines() const { return lines_; }

 private:
  bool keeping_;
  bool over_memory_ = false;
  std::uint32_t days_;
  std::vector<std::vector<DayMoney>> rows_;
  std::vector<ScreeningLines> lines_;
};

// The test of luck of a sweep whose pass gave `rows`, with the choices
// made, on every core. An interrupt stops its resampling at once, and its
// facts are then of no use: the caller looks at the interrupt after it.
SweepLuckFacts luck_of(const SweepRaces& races, const SweepOptions& options,
                       const ConsideredRows& rows, const SweepChoice& choice,
                       const WalkForward& walk);

}  // namespace zoltea
