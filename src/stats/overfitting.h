// The probability of backtest overfitting (PBO) of a choice among settings,
// by combinatorially symmetric cross-validation (CSCV): Bailey, Borwein,
// López de Prado and Zhu 2017, "The probability of backtest overfitting",
// Journal of Computational Finance 20(4). The days, in time order, are cut
// into CSCV_BLOCKS blocks; for every choice of half of them, the setting
// with the best 回収率 on that half is ranked by 回収率 on the other half,
// and PBO is the share of choices in which it ranks at or below the median.
#pragma once

#include <span>

#include "stats/day_money.h"
#include "stats/parallel_work.h"

namespace zoltea {

inline constexpr int CSCV_BLOCKS = 16;

struct Overfitting {
  double probability = 0.0;  // PBO
  long long splits = 0;      // the choices of half the blocks counted
};

// Steps (the paper's section 2, with 回収率 as the performance):
//  1. Block s holds days [s n / 16, (s + 1) n / 16); each setting's stake
//     and return are summed per block.
//  2. For each of the C(16, 8) = 12,870 sets J of 8 blocks (in sample) and
//     their complement (out of sample), the rate of a setting on a half is
//     its return there over its stake there; a setting with no stake on a
//     half has no rate on it.
//  3. The chosen setting n* is the best in sample (of equal rates, the
//     first in `settings`).
//  4. Its rank out of sample among the N settings with a rate there:
//     1 + (those below it) + (those equal to it, itself left out) / 2, so
//     that a tie shares the mean of its ranks; its relative rank
//     w = rank / (N + 1) and logit lambda = ln(w / (1 - w)).
//  5. PBO is the share of the sets with lambda <= 0 (w <= 1/2: the chosen
//     setting at or below the median out of sample), the paper's integral
//     of the logits' distribution up to 0. A set where no setting has a
//     rate in sample, or the chosen one has none out of sample, is not
//     counted; `splits` says how many were.
// `stop` as parallel_work.h has it.
// REQUIRES: every row has the same number of days, at least CSCV_BLOCKS.
Overfitting overfitting_probability(std::span<const DayRow> settings,
                                    int threads, StopAsked stop = nullptr);

}  // namespace zoltea
