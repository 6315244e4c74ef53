// What a bet is bought on: a horse, or a pair of horses or of brackets, and
// that selection as every output writes it (07 for a horse, 03-16 for a pair
// of horses, 3-5 for a pair of brackets).
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "settlement/bet_kinds.h"

namespace zoltea {

struct Selection {
  std::uint8_t first = 0;   // a horse number or a bracket; 0 for none
  std::uint8_t second = 0;  // the pair's other, the larger; 0 for a horse

  auto operator<=>(const Selection&) const = default;
};

constexpr Selection horse_selection(int number) {
  return {static_cast<std::uint8_t>(number), 0};
}
// The two in either order.
constexpr Selection pair_selection(int one, int other) {
  return one < other ? Selection{static_cast<std::uint8_t>(one),
                                 static_cast<std::uint8_t>(other)}
                     : Selection{static_cast<std::uint8_t>(other),
                                 static_cast<std::uint8_t>(one)};
}

std::string selection_text(BetType type, Selection selection);

}  // namespace zoltea
