// The pairs that the pick lines can list, in the order the report writes
// them: for each pick, ◎ then ○ then ▲, every other runner in slot order.
// Which of them a report lists is the screening lines' matter (is_partner);
// the report writes those, the sweep keeps them all.
#pragma once

#include "race/race_table.h"

namespace zoltea {

// Calls `take(pick_index, partner)` for every runner but the pick, pick by
// pick (0 ◎, 1 ○, 2 ▲).
template <typename Take>
void for_each_pick_pair(const RaceTable& table, Take take) {
  for (int pick_index = 0; pick_index < PICKS; ++pick_index) {
    for (int slot = 1; slot <= table.runner_count; ++slot) {
      if (table.slots[slot].number == table.picks[pick_index]) continue;
      take(pick_index, table.slots[slot]);
    }
  }
}

}  // namespace zoltea
