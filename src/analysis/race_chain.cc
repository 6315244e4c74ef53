/*
 * Prepares a race and screens it, each step reading what the one before wrote; a race that fails
 * the cheap test skips the sorts and keeps its old marks and order.
 */
#include "analysis/race_chain.h"

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"

namespace zoltea {

bool analyse_race(RaceTable& table, const ScreeningLines& lines) {
  assign_brackets(table);
  compute_vote_shares(table);
  compute_spread_indices(table);
  return may_be_reported(table, lines) && screen_race(table, lines);
}

}  // namespace zoltea
