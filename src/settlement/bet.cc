#include "settlement/bet.h"

#include <algorithm>

#include "race/field_rules.h"

namespace zoltea {

namespace {

void add_bet(RaceBets& bets, BetType type, int selection) {
  for (int at = 0; at < bets.count; ++at) {
    if (bets.bets[at].type == type && bets.bets[at].selection == selection) {
      ++bets.folded;
      return;
    }
  }
  bets.bets[bets.count++] = {type, selection, 0, 0, BetResult::miss};
}

int bracket_of(const ReportRace& race, int number) {
  for (int row = 0; row < race.runner_count; ++row) {
    if (race.rows[row].number == number) return race.rows[row].bracket;
  }
  return 0;
}

}  // namespace

bool bets_of(const ReportRace& race, RaceBets& bets) {
  bets.count = 0;
  bets.folded = 0;
  for (BetType type : {WIN_BET, PLACE_BET}) {
    for (int pick : race.picks) {
      if (pick != 0) add_bet(bets, type, pick);
    }
  }
  const bool quinella = race.runner_count > BRACKET_LABEL_MAX_RUNNERS;
  for (int at = 0; at < race.pair_count; ++at) {
    const ReportPair& pair = race.pairs[at];
    if (pair.first == 0 || pair.second == 0) continue;
    if (quinella) {
      add_bet(bets, QUINELLA_BET, pair.first * 100 + pair.second);
      continue;
    }
    const int first = bracket_of(race, pair.first);
    const int second = bracket_of(race, pair.second);
    if (first == 0 || second == 0) return false;
    add_bet(bets, BRACKET_QUINELLA_BET,
            std::min(first, second) * 100 + std::max(first, second));
  }
  return true;
}

}  // namespace zoltea
