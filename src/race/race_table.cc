#include "race/race_table.h"

namespace zoltea {

namespace {

// True when slot j must come before slot i.
bool out_of_order(const HorseSlot& i, const HorseSlot& j, SortKey key,
                  SortDirection direction) {
  const bool descending = direction == SortDirection::descending;
  switch (key) {
    case SortKey::win_share:
      return descending ? i.win_share < j.win_share : j.win_share < i.win_share;
    case SortKey::share_gap:
      return descending ? i.share_gap < j.share_gap : j.share_gap < i.share_gap;
    case SortKey::number:
      return descending ? i.number < j.number : j.number < i.number;
  }
  return false;
}

}  // namespace

void swap_slots(RaceTable& table, int a, int b) {
  HorseSlot* slots = table.slots;
  slots[0] = slots[a];
  slots[a] = slots[b];
  slots[b] = slots[0];
}

void exchange_sort(RaceTable& table, SortKey key, SortDirection direction) {
  const int count = table.runner_count;
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (out_of_order(table.slots[i], table.slots[j], key, direction)) {
        swap_slots(table, i, j);
      }
    }
  }
}

}  // namespace zoltea
