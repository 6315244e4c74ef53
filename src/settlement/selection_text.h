// A bet's selection as every output writes it: 07 for a horse, 03-16 for a
// quinella pair of horses, 3-5 for a bracket-quinella pair of brackets.
#pragma once

#include <string>

#include "settlement/bet_words.h"

namespace zoltea {

// `selection`: a horse number, or first * 100 + second for a pair.
std::string selection_text(BetType type, int selection);

}  // namespace zoltea
