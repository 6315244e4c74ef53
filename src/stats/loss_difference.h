// How far the gain of one set of chances over another can be trusted: the
// difference of two summed losses over a base loss (the gain in pseudo-R^2
// of a model over the market, both against equal chances), with a 95 %
// percentile interval from a bootstrap of race days. A day's three losses
// are drawn together, so that the two sets of chances are compared on the
// same races in every resample: the pairing takes out what the days share.
#pragma once

#include <cstdint>
#include <span>

#include "stats/parallel_work.h"

namespace zoltea {

// One race day's losses, summed over its races.
struct DayLosses {
  double first = 0.0;   // the loss the gain is measured from (the market)
  double second = 0.0;  // the loss of the challenger (the model)
  double base = 0.0;    // the loss both are scaled by (equal chances)
};

struct LossDifference {
  double estimate = 0.0;  // (sum first - sum second) / sum base
  // False for fewer than two days, or no resamples: nothing to draw from.
  bool defined = false;
  double low = 0.0;
  double high = 0.0;
};

// The gain over `days` and its interval from `resamples` resamples of the
// days, resample b drawn from random stream b of `seed`; once `stop` asks,
// the resamples end and the interval is of no use (parallel_work.h).
// REQUIRES: the base loss summed over the days is above 0.
LossDifference loss_difference(std::span<const DayLosses> days, int resamples,
                               std::uint64_t seed, StopAsked stop = nullptr);

}  // namespace zoltea
