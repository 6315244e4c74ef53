/*
 * Turns the odds of a race's runners into vote shares, and the shares into their variances. Both
 * functions loop over runner_count slots, so it must be set first. The second relies on the shares
 * and the shares_defined flag that the first leaves in the table.
 */
#include "analysis/vote_shares.h"

namespace zoltea {

void compute_vote_shares(RaceTable& table) {
  const int runners = table.runner_count;
  double win_sum = 0.0;
  double place_sum = 0.0;
  for (int slot = 1; slot <= runners; ++slot) {
    HorseSlot& horse = table.slots[slot];
    horse.win_votes = votes_of_odds(horse.win_odds);
    horse.place_votes = votes_of_odds(horse.place_odds);
    win_sum = win_sum + horse.win_votes;
    place_sum = place_sum + horse.place_votes;
  }
  // Both sums are divisors below, so each must be above zero.
  table.shares_defined = runners > 0 && win_sum > 0.0 && place_sum > 0.0;
  if (!table.shares_defined) return;
  for (int slot = 1; slot <= runners; ++slot) {
    HorseSlot& horse = table.slots[slot];
    horse.win_share = share_of_votes(horse.win_votes, win_sum);
    horse.place_share = share_of_votes(horse.place_votes, place_sum);
    // Signed here: shares of 20.0 to win and 25.0 to place give -5.0.
    horse.share_gap = horse.win_share - horse.place_share;
  }
}

void compute_spread_indices(RaceTable& table) {
  // Zeroed before the early return, and because the second loop adds into them.
  table.win_index = 0.0;
  table.place_index = 0.0;
  if (!table.shares_defined) return;
  const int runners = table.runner_count;
  double win_sum = 0.0;
  double place_sum = 0.0;
  for (int slot = 1; slot <= runners; ++slot) {
    win_sum = win_sum + table.slots[slot].win_share;
    place_sum = place_sum + table.slots[slot].place_share;
  }
  const double count = static_cast<double>(runners);
  const double win_mean = win_sum / count;
  const double place_mean = place_sum / count;
  for (int slot = 1; slot <= runners; ++slot) {
    // Win shares of 60 and 40 have mean 50; the squares add up to 200, and the index is 100.
    const double d = win_mean - table.slots[slot].win_share;
    const double e = place_mean - table.slots[slot].place_share;
    table.win_index = table.win_index + d * d;
    table.place_index = table.place_index + e * e;
  }
  table.win_index = table.win_index / count;
  table.place_index = table.place_index / count;
}

}  // namespace zoltea
