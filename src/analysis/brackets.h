// Runner count and bracket numbers (枠番). The runners are the first
// runner_count slots, where runner_count is how many of slots 1..18 carry a
// horse number above 0; the brackets follow the size of the field, with up to
// eight runners one each, with more the shared brackets filled from 8 down.
#pragma once

#include "race/race_table.h"

namespace zoltea {

// Writes runner_count, the bracket of slots 1..8 (their own index, in every
// race) and, with 9 to 18 runners, the bracket of every runner. The bracket of
// a slot above both 8 and runner_count is left as it was.
void assign_brackets(RaceTable& table);

// The bracket of runner slot `slot` in a field of `runner_count` runners.
// REQUIRES: 1 <= slot <= max(runner_count, 8); runner_count <= 18.
int bracket_for(int runner_count, int slot);

}  // namespace zoltea
