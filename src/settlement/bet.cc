#include "settlement/bet.h"

#include <algorithm>
#include <string_view>

#include "race/field_rules.h"

namespace zoltea {

namespace {

void add_bet(RaceBets& bets, BetType type, int selection, int mark,
             bool in_place_of_bracket = false) {
  for (int at = 0; at < bets.count; ++at) {
    if (bets.bets[at].type == type && bets.bets[at].selection == selection) {
      ++bets.folded;
      return;
    }
  }
  bets.bets[bets.count++] = {type, selection,          0, 0, BetResult::miss,
                             mark, in_place_of_bracket};
}

// The pass of the pair lines that listed `pair`: the first pick in it.
int pass_of(const ReportRace& race, const ReportPair& pair) {
  for (int pick = 0; pick < 3; ++pick) {
    const int number = race.picks[pick];
    if (number != 0 && (number == pair.first || number == pair.second))
      return pick + 1;
  }
  return 0;
}

int bracket_of(const ReportRace& race, int number) {
  for (int row = 0; row < race.runner_count; ++row) {
    if (race.rows[row].number == number) return race.rows[row].bracket;
  }
  return 0;
}

}  // namespace

bool small_field_pairs_named(const char* word, SmallFieldPairs& pairs) {
  if (word == nullptr) return true;
  const std::string_view given = word;
  if (given == "quinella") {
    pairs = SmallFieldPairs::quinella;
  } else if (given == "not-sold") {
    pairs = SmallFieldPairs::not_sold;
  } else {
    return false;
  }
  return true;
}

bool bets_of(const ReportRace& race, RaceBets& bets,
             SmallFieldPairs small_fields) {
  bets.count = 0;
  bets.folded = 0;
  for (BetType type : {WIN_BET, PLACE_BET}) {
    for (int pick = 0; pick < 3; ++pick) {
      if (race.picks[pick] != 0)
        add_bet(bets, type, race.picks[pick], pick + 1);
    }
  }
  const bool quinella = race.runner_count > BRACKET_LABEL_MAX_RUNNERS;
  for (int at = 0; at < race.pair_count; ++at) {
    const ReportPair& pair = race.pairs[at];
    if (pair.first == 0 || pair.second == 0) continue;
    if (quinella) {
      add_bet(bets, QUINELLA_BET, pair.first * 100 + pair.second,
              pass_of(race, pair));
      continue;
    }
    const int first = bracket_of(race, pair.first);
    const int second = bracket_of(race, pair.second);
    if (first == 0 || second == 0) return false;
    if (small_fields == SmallFieldPairs::quinella) {
      add_bet(bets, QUINELLA_BET, pair.first * 100 + pair.second,
              pass_of(race, pair), true);
      continue;
    }
    add_bet(bets, BRACKET_QUINELLA_BET,
            std::min(first, second) * 100 + std::max(first, second),
            pass_of(race, pair));
  }
  return true;
}

}  // namespace zoltea
