/*
 * Prices bets in two ways: a plain product of chance and odds, or an expectation over every
 * ordered finish. For the second, the entry function fills a table of weights for each place, then
 * a recursion places one horse per level and multiplies the chances along the way. Each complete
 * finish is paid from the pool, and its share is added to values that all branches share.
 */
#include "model/bet_values.h"

#include <cstddef>

#include "stats/harville.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

constexpr double YEN_A_PAYOUT = 100.0;  // payouts are per 100 yen

// A zero chance gets weight 0 without reaching the logarithm, and the walk later skips that horse.
double weight_of(double chance, double exponent) {
  return chance > 0.0 ? portable_exp(exponent * portable_log(chance)) : 0.0;
}

struct FinishWalk {
  int places;
  const PlacePool* pool;
  std::vector<double> weights[MOST_HARVILLE_PLACES];  // p, p^e2, p^e3
  double totals[MOST_HARVILLE_PLACES] = {};
  int placed[MOST_HARVILLE_PLACES] = {};
  long long placed_stakes[MOST_HARVILLE_PLACES] = {};
  long long payouts[MOST_HARVILLE_PLACES] = {};
  std::vector<double> values;
};

// Draws the place `depth` from the horses not placed above it, each finish
// with its chance, and at the last place adds each placed horse's payout.
void walk_finishes(FinishWalk& walk, int depth, double chance) {
  if (depth == walk.places) {
    for (int at = 0; at < walk.places; ++at)
      walk.placed_stakes[at] = walk.pool->horse_stakes[walk.placed[at]];
    const std::size_t count = static_cast<std::size_t>(walk.places);
    pool_payouts(*walk.pool->rule, Pool::place, walk.pool->stake,
                 std::span(walk.placed_stakes, count),
                 std::span(walk.payouts, count));
    for (int at = 0; at < walk.places; ++at) {
      // A finish of chance 0.3 that pays 150 adds 0.3 * 150 / 100 = 0.45 to the horse's value.
      walk.values[walk.placed[at]] +=
          chance * static_cast<double>(walk.payouts[at]) / YEN_A_PAYOUT;
    }
    return;
  }
  // The second test repeats the first's bound for the compiler, which
  // cannot see that `places` is at most MOST_HARVILLE_PLACES.
  if (depth >= MOST_HARVILLE_PLACES) return;
  const std::vector<double>& here = walk.weights[depth];
  // What remains is the divisor that makes the unplaced horses' chances sum to 1. With weights
  // 0.5, 0.3 and 0.2 and the first horse placed, 0.5 is left, so the second follows with chance
  // 0.3 / 0.5 = 0.6.
  double left = walk.totals[depth];
  for (int at = 0; at < depth; ++at) left -= here[walk.placed[at]];
  for (int horse = 0; horse < static_cast<int>(here.size()); ++horse) {
    bool is_placed = false;
    for (int at = 0; at < depth; ++at)
      is_placed = is_placed || walk.placed[at] == horse;
    if (here[horse] <= 0.0 || is_placed) continue;
    // Needs no undoing: deeper levels read only the entries above them, and the next horse
    // overwrites this one.
    walk.placed[depth] = horse;
    walk_finishes(walk, depth + 1, chance * (here[horse] / left));
  }
}

}  // namespace

std::vector<double> values_at_odds(std::span<const double> chances,
                                   std::span<const double> odds) {
  std::vector<double> values(chances.size());
  for (std::size_t h = 0; h < chances.size(); ++h)
    values[h] = chances[h] * odds[h];
  return values;
}

std::vector<double> place_values_from_stakes(std::span<const double> win,
                                             int places, double exponent_2,
                                             double exponent_3,
                                             const PlacePool& pool) {
  FinishWalk walk;
  walk.places = places;
  walk.pool = &pool;
  // First place takes exponent 1, so its weights are the win chances themselves, up to rounding.
  const double exponents[MOST_HARVILLE_PLACES] = {1.0, exponent_2, exponent_3};
  for (int depth = 0; depth < places; ++depth) {
    walk.weights[depth].reserve(win.size());
    for (double chance : win) {
      walk.weights[depth].push_back(weight_of(chance, exponents[depth]));
      walk.totals[depth] += walk.weights[depth].back();
    }
  }
  walk.values.assign(win.size(), 0.0);
  walk_finishes(walk, 0, 1.0);
  return walk.values;
}

}  // namespace zoltea
