#include "settlement/bet_kinds.h"

#include "race/field_rules.h"

namespace zoltea {

bool bet_type_named(std::string_view word, BetType& type) {
  for (const BetKind& kind : BET_KINDS) {
    if (kind.csv == word) {
      type = kind.type;
      return true;
    }
  }
  return false;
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

BetType pair_bet_type(int runners, SmallFieldPairs small_fields) {
  return pairs_are_brackets(runners) &&
                 small_fields == SmallFieldPairs::not_sold
             ? BetType::bracket_quinella
             : BetType::quinella;
}

bool pair_in_place_of_bracket(int runners, SmallFieldPairs small_fields) {
  return pairs_are_brackets(runners) &&
         small_fields == SmallFieldPairs::quinella;
}

}  // namespace zoltea
