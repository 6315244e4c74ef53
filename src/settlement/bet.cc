/*
 * Reads the settings of the buying rules from option text and turns a race's picks and pair lines
 * into a list of unsettled bets. Each option reader builds its value in a local and writes the
 * caller's only once the whole text is accepted, so a rejected text changes nothing. bets_of
 * drives the buying: picks go straight to add_bet, while pairs first pass through pair_bets_of,
 * which settles their types and selections. Types and marks outside the rules are dropped before
 * add_bet.
 */
#include "settlement/bet.h"

#include <string_view>

#include "text/marks.h"

namespace zoltea {

namespace {

// Duplicates are found by type and selection alone, so a repeated combination keeps the mark and
// in-place flag of its first listing. Two different horse pairs that share the same brackets also
// fold into one bracket quinella.
void add_bet(RaceBets& bets, BetType type, Selection selection, int mark,
             bool in_place_of_bracket = false) {
  for (int at = 0; at < bets.count; ++at) {
    if (bets.bets[at].type == type && bets.bets[at].selection == selection) {
      ++bets.folded;
      return;
    }
  }
  // Stake and payout stay 0 and the result a placeholder miss until the bet is settled.
  bets.bets[bets.count++] = {type, selection,           0,   0, BetResult::miss,
                             mark, in_place_of_bracket, true};
}

// The pass of the pair lines that listed `pair`: the first pick in it.
int pass_of(const ReportRace& race, const ReportPair& pair) {
  // Picks are tried in mark order, so with picks 5, 2, 9 the pair 2-9 gives 2, not 3. An empty
  // pick is 0 and is skipped.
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
  // Seven digits are enough for MOST_STAKE and keep the sum below well inside an int. Leading
  // zeros count towards the seven.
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

bool refund_rule_named(const char* word, RefundRule& rule) {
  if (word == nullptr) return true;
  const std::string_view given = word;
  if (given == "leave-out") {
    rule = RefundRule::leave_out;
  } else if (given == "count") {
    rule = RefundRule::count;
  } else {
    return false;
  }
  return true;
}

bool marks_named(const char* text, MarkSet& marks) {
  if (text == nullptr) return true;
  MarkSet named = {};
  std::string_view rest = text;
  while (!rest.empty()) {
    // Commas are skipped wherever they stand, so "1,3", "13" and "1,,3" all set slots 1 and 3.
    if (rest.front() == ',') {
      rest.remove_prefix(1);
      continue;
    }
    int mark = 0;
    for (int at = 1; at <= MARK_COUNT; ++at) {
      const std::string_view word = MARK_WORDS[at].utf8;
      if (rest.starts_with(word)) {
        mark = at;
        rest.remove_prefix(word.size());
        break;
      }
    }
    if (mark == 0 && rest.front() >= '1' && rest.front() < '1' + MARK_COUNT) {
      mark = rest.front() - '0';
      rest.remove_prefix(1);
    }
    if (mark == 0) return false;
    named[mark] = true;
  }
  // Slot 0 is never set, so equality with the blank set means that no mark was named, as for an
  // empty text or commas alone.
  if (named == MarkSet{}) return false;
  marks = named;
  return true;
}

std::string mark_numbers(std::string_view separator) {
  std::string numbers;
  for (int mark = 1; mark <= MARK_COUNT; ++mark) {
    if (mark > 1) numbers += separator;
    numbers += static_cast<char>('0' + mark);
  }
  return numbers;
}

std::string mark_symbols() {
  std::string symbols;
  for (int mark = 1; mark <= MARK_COUNT; ++mark)
    symbols += MARK_WORDS[mark].utf8;
  return symbols;
}

bool bet_types_named(const char* text, BetTypes& types) {
  if (text == nullptr) return true;
  BetTypes named;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    BetType type;
    // Without a comma, substr takes the whole rest. A leading or doubled comma yields an empty
    // word, which matches no type and is refused.
    if (!bet_type_named(rest.substr(0, comma), type)) return false;
    named.add(type);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
    if (rest.empty()) return false;  // a comma with no type after it
  }
  if (named.empty()) return false;
  types = named;
  return true;
}

BetTypes types_bought(const BuyingRules& rules) {
  BetTypes shown;
  for (BetType type : BET_TYPES) {
    if (!rules.types.has(type)) continue;
    if (type == BetType::wide && rules.pairs_as == PairsAs::quinella) continue;
    if (type == BetType::quinella && rules.pairs_as == PairsAs::wide) continue;
    shown.add(type);
  }
  return shown;
}

bool pair_bets_of(const ReportRace& race, const ReportPair& pair,
                  const BuyingRules& rules, PairBets& bets) {
  bets.count = 0;
  const BetTypes types =
      pair_bet_types(race.runner_count, rules.small_fields, rules.pairs_as);
  const bool in_place =
      pair_in_place_of_bracket(race.runner_count, rules.small_fields);
  int first_bracket = 0, second_bracket = 0;
  // An in-place pair is bought on its horses, yet its brackets are still looked up, so a horse
  // missing from the table fails here too.
  if (types.has(BetType::bracket_quinella) || in_place) {
    first_bracket = bracket_of(race, pair.first);
    second_bracket = bracket_of(race, pair.second);
    if (first_bracket == 0 || second_bracket == 0) return false;
  }
  for (BetType type : BET_TYPES) {
    if (!types.has(type)) continue;
    // pair_bet_types gives at most two types, which is what the arrays of PairBets hold.
    bets.types[bets.count] = type;
    bets.selections[bets.count] =
        kind_of(type).selection == SelectionForm::bracket_pair
            ? pair_selection(first_bracket, second_bracket)
            : pair_selection(pair.first, pair.second);
    ++bets.count;
  }
  return true;
}

bool bets_of(const ReportRace& race, RaceBets& bets, const BuyingRules& rules) {
  bets.count = 0;
  bets.folded = 0;
  for (BetType type : BET_TYPES) {
    if (!is_pick_bet(type) || !rules.types.has(type)) continue;
    for (int pick = 0; pick < PICKS; ++pick) {
      if (race.picks[pick] != 0 && rules.marks[pick + 1])
        add_bet(bets, type, horse_selection(race.picks[pick]), pick + 1);
    }
  }
  const bool in_place =
      pair_in_place_of_bracket(race.runner_count, rules.small_fields);
  for (int at = 0; at < race.pair_count; ++at) {
    const ReportPair& pair = race.pairs[at];
    if (pair.first == 0 || pair.second == 0) continue;
    PairBets pair_bets;
    // This comes before the mark and type filters, so an unresolvable pair fails the race even if
    // it would not be bought. The bets added so far then stay in `bets`.
    if (!pair_bets_of(race, pair, rules, pair_bets)) return false;
    const int mark = pass_of(race, pair);
    // A pair that holds none of the picks has mark 0 and is kept whatever marks are chosen.
    if (mark >= 1 && !rules.marks[mark]) continue;
    for (int bet = 0; bet < pair_bets.count; ++bet) {
      if (!rules.types.has(pair_bets.types[bet])) continue;
      add_bet(bets, pair_bets.types[bet], pair_bets.selections[bet], mark,
              in_place);
    }
  }
  return true;
}

}  // namespace zoltea
