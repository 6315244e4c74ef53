// Votes, vote shares and the two spread indices. Odds become votes as
// (1.0 / odds) * VOTE_SCALE, votes become percentage shares of the race's
// total, and the indices are the population variances of the shares. Every
// stored value is one double rounded once, in exactly the order written here,
// so that the same odds give the same bits on every platform.
#pragma once

#include "race/race_table.h"

namespace zoltea {

inline constexpr double VOTE_SCALE =
    18900.0;  // the votes that odds 1.0 stand for

// The votes that `odds` stand for; none for a horse without odds (0.0).
inline double votes_of_odds(double odds) {
  return odds > 0.0 ? (1.0 / odds) * VOTE_SCALE : 0.0;
}

// A runner's share in percent of its race's `total` votes.
inline double share_of_votes(double votes, double total) {
  return (votes / total) * 100.0;
}

// Writes win_votes, place_votes, win_share, place_share and share_gap of the
// runners, and shares_defined. A race without runners, or whose runners have
// no positive odds of one kind, has no shares: shares_defined is false and no
// share or gap is written, so nothing divides by zero.
void compute_vote_shares(RaceTable& table);

// Writes win_index and place_index, the population variances of the shares.
// A race whose shares are not defined gets both indices 0.0.
void compute_spread_indices(RaceTable& table);

}  // namespace zoltea
