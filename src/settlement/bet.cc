#include "settlement/bet.h"

#include <string_view>

namespace zoltea {

namespace {

void add_bet(RaceBets& bets, BetType type, Selection selection, int mark,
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
  for (int pick = 0; pick < PICKS; ++pick) {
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

bool stake_named(const char* text, int& stake) {
  if (text == nullptr) return true;
  const std::string_view given = text;
  if (given.empty() || given.size() > 7 ||
      given.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  int yen = 0;
  for (char digit : given) yen = yen * 10 + (digit - '0');
  if (yen <= 0 || yen % 100 != 0 || yen > MOST_STAKE) return false;
  stake = yen;
  return true;
}

bool pair_bet_of(const ReportRace& race, const ReportPair& pair,
                 SmallFieldPairs small_fields, BetType& type,
                 Selection& selection) {
  type = pair_bet_type(race.runner_count, small_fields);
  selection = pair_selection(pair.first, pair.second);
  const bool brackets = kind_of(type).selection == SelectionForm::bracket_pair;
  if (!brackets && !pair_in_place_of_bracket(race.runner_count, small_fields))
    return true;
  const int first = bracket_of(race, pair.first);
  const int second = bracket_of(race, pair.second);
  if (first == 0 || second == 0) return false;
  if (brackets) selection = pair_selection(first, second);
  return true;
}

bool bets_of(const ReportRace& race, RaceBets& bets,
             SmallFieldPairs small_fields) {
  bets.count = 0;
  bets.folded = 0;
  for (BetType type : BET_TYPES) {
    if (!is_pick_bet(type)) continue;
    for (int pick = 0; pick < PICKS; ++pick) {
      if (race.picks[pick] != 0)
        add_bet(bets, type, horse_selection(race.picks[pick]), pick + 1);
    }
  }
  const bool in_place =
      pair_in_place_of_bracket(race.runner_count, small_fields);
  for (int at = 0; at < race.pair_count; ++at) {
    const ReportPair& pair = race.pairs[at];
    if (pair.first == 0 || pair.second == 0) continue;
    BetType type;
    Selection selection;
    if (!pair_bet_of(race, pair, small_fields, type, selection)) return false;
    add_bet(bets, type, selection, pass_of(race, pair), in_place);
  }
  return true;
}

}  // namespace zoltea
