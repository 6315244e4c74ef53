// What the size of a field decides for betting: in a field of at most eight
// runners every horse has a bracket of its own, so a pair of horses there is
// a bracket-quinella (枠連) pair; in a larger field it is a quinella (馬連)
// pair. The report labels its pair lines by this rule, and whatever settles
// or shows the pairs reads them by it.
#pragma once

namespace zoltea {

inline constexpr int BRACKET_LABEL_MAX_RUNNERS = 8;

// The report labels the pairs of a field of `runners` 【枠連】.
constexpr bool pairs_are_brackets(int runners) {
  return runners <= BRACKET_LABEL_MAX_RUNNERS;
}

}  // namespace zoltea
