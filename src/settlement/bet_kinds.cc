/*
 * Looks up bet kinds by their CSV words, reads the options for buying pairs, and decides which
 * types a pair becomes. The field size and the small-field choice are weighed first; only then
 * does the quinella or wide choice apply.
 */
#include "settlement/bet_kinds.h"

#include "race/field_rules.h"

namespace zoltea {

// The match is exact and case-sensitive, and `type` is untouched when nothing matches.
bool bet_type_named(std::string_view word, BetType& type) {
  for (const BetKind& kind : BET_KINDS) {
    if (kind.csv == word) {
      type = kind.type;
      return true;
    }
  }
  return false;
}

std::string bet_type_words(std::string_view separator) {
  std::string words;
  for (const BetKind& kind : BET_KINDS) {
    if (!words.empty()) words += separator;
    words += kind.csv;
  }
  return words;
}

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

bool pairs_as_named(const char* word, PairsAs& pairs) {
  if (word == nullptr) return true;
  const std::string_view given = word;
  if (given == "quinella") {
    pairs = PairsAs::quinella;
  } else if (given == "wide") {
    pairs = PairsAs::wide;
  } else if (given == "both") {
    pairs = PairsAs::both;
  } else {
    return false;
  }
  return true;
}

BetTypes pair_bet_types(int runners, SmallFieldPairs small_fields,
                        PairsAs pairs_as) {
  BetTypes types;
  // A small field kept as brackets ignores `pairs_as` altogether.
  if (pairs_are_brackets(runners) &&
      small_fields == SmallFieldPairs::not_sold) {
    types.add(BetType::bracket_quinella);
    return types;
  }
  // Each test excludes only the opposite choice, so `both` passes the two of them and adds
  // quinella and wide.
  if (pairs_as != PairsAs::wide) types.add(BetType::quinella);
  if (pairs_as != PairsAs::quinella) types.add(BetType::wide);
  return types;
}

// `pairs_as` plays no part, so wide bets on such a pair are flagged as well.
bool pair_in_place_of_bracket(int runners, SmallFieldPairs small_fields) {
  return pairs_are_brackets(runners) &&
         small_fields == SmallFieldPairs::quinella;
}

}  // namespace zoltea
