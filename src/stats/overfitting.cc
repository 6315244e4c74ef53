/*
 * Estimates how often the setting that did best on half of the days fails to beat the median on
 * the other half. Daily money is first summed into blocks, so that trying a split adds up a few
 * block sums instead of going through the days again. The splits are bit masks, shared out to
 * workers in tasks; each split writes its verdict to its own slot, and the slots are counted after
 * the work ends.
 */
#include "stats/overfitting.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "stats/parallel_work.h"

namespace zoltea {

namespace {

constexpr int HALF = CSCV_BLOCKS / 2;
// Sets of blocks counted by one task.
constexpr std::size_t SPLITS_A_TASK = 64;

struct BlockMoney {
  long long stake[CSCV_BLOCKS] = {};
  long long paid[CSCV_BLOCKS] = {};
  long long all_stake = 0;
  long long all_paid = 0;
};

// Every set of HALF blocks as a bit mask, in increasing order.
std::vector<std::uint32_t> halves() {
  std::vector<std::uint32_t> masks;
  // Both a mask and its complement pass, so each division of the blocks is tried in both
  // directions.
  for (std::uint32_t mask = 0; mask < (1u << CSCV_BLOCKS); ++mask)
    if (std::popcount(mask) == HALF) masks.push_back(mask);
  return masks;
}

struct Rate {
  bool defined = false;
  double value = 0.0;
};

Rate rate_of(long long stake, long long paid) {
  // Without a stake there is no rate; a 0 here would rank the setting as if it had lost
  // everything.
  if (stake == 0) return {};
  return {true, static_cast<double>(paid) / static_cast<double>(stake)};
}

// 1 when the setting chosen on `in_sample` ranks at or below the median on
// the other half, 0 when above, -1 when the set is not counted.
int overfit_on(const std::vector<BlockMoney>& money, std::uint32_t in_sample,
               std::vector<Rate>& out_rates) {
  // An index past the end means nothing is chosen yet, so the first defined rate is taken even
  // when it is 0. After that the strict comparison keeps the earlier of two equal rates.
  std::size_t chosen = money.size();
  double best = 0.0;
  for (std::size_t k = 0; k < money.size(); ++k) {
    long long stake = 0, paid = 0;
    for (int block = 0; block < CSCV_BLOCKS; ++block) {
      if ((in_sample >> block & 1u) == 0) continue;
      stake += money[k].stake[block];
      paid += money[k].paid[block];
    }
    const Rate rate = rate_of(stake, paid);
    if (rate.defined && (chosen == money.size() || rate.value > best)) {
      chosen = k;
      best = rate.value;
    }
    // The other half is the total less this half, exact because yen are integers.
    out_rates[k] =
        rate_of(money[k].all_stake - stake, money[k].all_paid - paid);
  }
  if (chosen == money.size() || !out_rates[chosen].defined) return -1;
  const double its = out_rates[chosen].value;
  long long ranked = 0, below = 0, equal = 0;
  for (const Rate& rate : out_rates) {
    if (!rate.defined) continue;
    ++ranked;
    below += rate.value < its ? 1 : 0;
    equal += rate.value == its ? 1 : 0;
  }
  // w <= 1/2 as 2 rank <= N + 1, rank = 1 + below + (equal - 1) / 2.
  const long long twice_rank = 2 + 2 * below + (equal - 1);
  // `equal` includes the chosen setting itself. Doubling the rank keeps halves in integers: with 4
  // ranked, 1 below and 1 tied, twice the rank is 2 + 2 + 1 = 5, which is <= 5 and counts as
  // overfit.
  return twice_rank <= ranked + 1 ? 1 : 0;
}

}  // namespace

Overfitting overfitting_probability(std::span<const DayRow> settings,
                                    int threads, StopAsked stop) {
  const std::size_t n = settings.empty() ? 0 : settings[0].size();
  std::vector<BlockMoney> money(settings.size());
  for (std::size_t k = 0; k < settings.size(); ++k) {
    for (int block = 0; block < CSCV_BLOCKS; ++block) {
      // Multiplying before dividing leaves no day out and keeps block sizes within one day of each
      // other: for n = 20, block 2 holds day 2 and block 3 holds days 3 and 4.
      const std::size_t from =
          static_cast<std::size_t>(block) * n / CSCV_BLOCKS;
      const std::size_t to =
          static_cast<std::size_t>(block + 1) * n / CSCV_BLOCKS;
      for (std::size_t day = from; day < to; ++day) {
        money[k].stake[block] += settings[k][day].stake;
        money[k].paid[block] += settings[k][day].paid;
      }
      money[k].all_stake += money[k].stake[block];
      money[k].all_paid += money[k].paid[block];
    }
  }
  const std::vector<std::uint32_t> masks = halves();
  const std::size_t tasks = (masks.size() + SPLITS_A_TASK - 1) / SPLITS_A_TASK;
  std::vector<int> overfit(masks.size());
  // A scratch row per worker keeps tasks that run side by side from overwriting each other's
  // rates.
  std::vector<std::vector<Rate>> rates(
      static_cast<std::size_t>(thread_count(threads)),
      std::vector<Rate>(settings.size()));
  share_work(tasks, threads, stop, [&](std::size_t task, int worker) {
    // The last task can be short: 12,870 masks make 202 tasks, the last with 6.
    const std::size_t end = std::min(masks.size(), (task + 1) * SPLITS_A_TASK);
    for (std::size_t at = task * SPLITS_A_TASK; at < end; ++at) {
      overfit[at] =
          overfit_on(money, masks[at], rates[static_cast<std::size_t>(worker)]);
    }
  });
  Overfitting result;
  // After a stop, slots not reached may still hold their initial 0, which would count as above the
  // median, so no share is formed.
  if (stop_asked(stop)) return result;
  long long counted = 0, at_or_below = 0;
  for (int value : overfit) {
    if (value < 0) continue;
    ++counted;
    at_or_below += value;
  }
  result.splits = counted;
  if (counted > 0) {
    result.probability =
        static_cast<double>(at_or_below) / static_cast<double>(counted);
  }
  return result;
}

}  // namespace zoltea
