/*
 * Splits a packed selection and writes it by bet type, padding horse numbers but not brackets.
 */
#include "settlement/selection_text.h"

#include "text/number_format.h"

namespace zoltea {

std::string selection_text(BetType type, int selection) {
  // 316 splits into 3 and 16; win and place bets use the number unsplit.
  const int first = selection / 100, second = selection % 100;
  switch (type) {
    case WIN_BET:
    case PLACE_BET:
      return integer_text(selection, 2, Padding::zeros);
    case QUINELLA_BET:
      return integer_text(first, 2, Padding::zeros) + "-" +
             integer_text(second, 2, Padding::zeros);
    case BRACKET_QUINELLA_BET:
      break;
  }
  return integer_text(first) + "-" + integer_text(second);
}

}  // namespace zoltea
