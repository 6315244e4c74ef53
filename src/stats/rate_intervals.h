// 95 % intervals of 回収率 (return / stake) from a bootstrap over race days:
// each resample draws the season's days with replacement, a day's stake and
// return kept together, and a row's rate in it is its return over its stake
// on the days drawn. Every row is resampled on the same drawn days, so the
// rows of one table (and the two rows of a difference) vary together as
// they did.
//
// One resample serves every row: a row that bet on some days only is a row
// of {0, 0} on the others, and its rate in a resample is that of its own days
// among those drawn, however many of them were. That is the bootstrap of a
// ratio over a domain of the days: the rate is a ratio of two means over all
// days, which the iid bootstrap of all days estimates soundly, and the days
// where the row has no money change neither mean's ratio nor, to first
// order, its spread (it is sum((return - rate * stake)^2) / stake^2 over the
// row's own days either way).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stats/day_money.h"
#include "stats/day_resampling.h"
#include "stats/parallel_work.h"

namespace zoltea {

// The share of resamples beyond each end of the 95 % intervals. Written
// out: (1 - 0.95) / 2 in doubles is 0.025000000000000022, which times a
// count of resamples that is a multiple of 40 (2,000, the default) lies
// just above a whole number, and its ceiling one rank too far in.
inline constexpr double INTERVAL_TAIL = 0.025;

struct ResampleOptions {
  int resamples = DEFAULT_RESAMPLES;  // at least 1
  std::uint64_t seed = 0;
  int threads = 0;           // 0: every core
  StopAsked stop = nullptr;  // parallel_work.h
};

// BCa is the one to show: on the long-odds bets that racing is made of,
// over 30 to 100 days, its interval holds the true rate about 95 times in
// 100, where the plain percentile reading falls to about 91
// (rate_intervals_test.cc shows both). Over a handful of days (a month of
// eight) neither holds it more than about 89 times in 100.
enum class IntervalMethod { percentile, bca };

struct RateInterval {
  // False when the row staked on fewer than two days: its resamples could
  // only repeat its one rate.
  bool defined = false;
  double low = 0.0;  // return / stake, 1.0 for 100 %
  double high = 0.0;
};

// The interval of each row's rate. A resample that drew none of a row's
// days with stake has no rate for that row and is left out of its interval:
// the interval is that of the resamples in which the row bet, as its rate is
// that of the days on which it bet.
// REQUIRES: every row has the same number of days, at least one.
std::vector<RateInterval> rate_intervals(std::span<const DayRow> rows,
                                         const ResampleOptions& options,
                                         IntervalMethod method);

// The interval of first[i]'s rate minus second[i]'s, both over the same
// resampled days (a paired bootstrap); a resample in which either has no
// stake is left out. Defined when both staked on two days or more.
// REQUIRES: first.size() == second.size(); every row has the same number of
// days, at least one.
std::vector<RateInterval> difference_intervals(std::span<const DayRow> first,
                                               std::span<const DayRow> second,
                                               const ResampleOptions& options,
                                               IntervalMethod method);

}  // namespace zoltea
