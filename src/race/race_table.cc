#include "race/race_table.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace zoltea {

namespace {

// Brings each horse to its place with swap_slots, left to right: the slots
// at positions before p already hold their horses, so the one wanted at p
// stands at p or after it. `from_slot[p]` is the slot whose horse belongs at
// position p.
void move_into_order(RaceTable& table, const std::uint8_t* from_slot) {
  const int count = table.runner_count;
  std::uint8_t position_of[SLOT_COUNT];
  std::uint8_t slot_at[SLOT_COUNT];
  for (int slot = 1; slot <= count; ++slot) {
    position_of[slot] = slot_at[slot] = static_cast<std::uint8_t>(slot);
  }
  for (int p = 1; p <= count; ++p) {
    const std::uint8_t wanted = from_slot[p];
    const int q = position_of[wanted];
    if (q == p) continue;
    swap_slots(table, p, q);
    slot_at[q] = slot_at[p];
    position_of[slot_at[q]] = static_cast<std::uint8_t>(q);
    slot_at[p] = wanted;
    position_of[wanted] = static_cast<std::uint8_t>(p);
  }
}

// The exchange passes run on the keys alone, carrying each key's slot index;
// the slots then move into the order the exchanges gave, each at most once.
// Each test sees the same two keys it would see with whole slots exchanged, so
// the order, ties included, is the same, at a fraction of the copying.
// `must_swap(i, j)` is true when the key at j must come before the key at i.
template <auto Field, typename MustSwap>
void exchange_on(RaceTable& table, MustSwap must_swap) {
  using Key = std::remove_cvref_t<decltype(table.slots[0].*Field)>;
  const int count = table.runner_count;
  Key keys[SLOT_COUNT];
  std::uint8_t from_slot[SLOT_COUNT];
  for (int slot = 1; slot <= count; ++slot) {
    keys[slot] = table.slots[slot].*Field;
    from_slot[slot] = static_cast<std::uint8_t>(slot);
  }
  // Exchanges by selection rather than by branch: whether two shares are in
  // order is as good as random, and a wrongly guessed branch costs more than
  // the exchange.
  bool moved = false;
  for (int i = 1; i < count; ++i) {
    Key key_i = keys[i];
    std::uint8_t slot_i = from_slot[i];
    for (int j = i + 1; j <= count; ++j) {
      const Key key_j = keys[j];
      const std::uint8_t slot_j = from_slot[j];
      const bool exchange = must_swap(key_i, key_j);
      keys[j] = exchange ? key_i : key_j;
      from_slot[j] = exchange ? slot_i : slot_j;
      key_i = exchange ? key_j : key_i;
      slot_i = exchange ? slot_j : slot_i;
      moved |= exchange;
    }
    keys[i] = key_i;
    from_slot[i] = slot_i;
  }
  if (moved) move_into_order(table, from_slot);
}

template <auto Field>
void sort_on(RaceTable& table, SortDirection direction) {
  if (direction == SortDirection::descending) {
    exchange_on<Field>(table, [](auto i, auto j) { return i < j; });
  } else {
    exchange_on<Field>(table, [](auto i, auto j) { return j < i; });
  }
}

// Horse numbers 1..18, each at most once, as every odds file that
// kestramo-import writes has them: no two keys tie, so the exchanges can only
// leave the runners in ascending number order, and that order is read off the
// numbers themselves. False, the table untouched, for any other numbers.
bool sort_distinct_numbers(RaceTable& table) {
  const int count = table.runner_count;
  std::uint8_t slot_of_number[MAX_RUNNERS + 1] = {};
  for (int slot = 1; slot <= count; ++slot) {
    const int number = table.slots[slot].number;
    if (number < 1 || number > MAX_RUNNERS || slot_of_number[number] != 0)
      return false;
    slot_of_number[number] = static_cast<std::uint8_t>(slot);
  }
  std::uint8_t from_slot[SLOT_COUNT];
  int position = 0;
  bool moved = false;
  for (int number = 1; number <= MAX_RUNNERS; ++number) {
    if (slot_of_number[number] == 0) continue;
    from_slot[++position] = slot_of_number[number];
    moved |= slot_of_number[number] != position;
  }
  if (moved) move_into_order(table, from_slot);
  return true;
}

}  // namespace

void swap_slots(RaceTable& table, int a, int b) {
  HorseSlot* slots = table.slots;
  slots[0] = slots[a];
  slots[a] = slots[b];
  slots[b] = slots[0];
}

void exchange_sort(RaceTable& table, SortKey key, SortDirection direction) {
  switch (key) {
    case SortKey::win_share:
      return sort_on<&HorseSlot::win_share>(table, direction);
    case SortKey::share_gap:
      return sort_on<&HorseSlot::share_gap>(table, direction);
    case SortKey::number:
      if (direction == SortDirection::ascending && sort_distinct_numbers(table))
        return;
      return sort_on<&HorseSlot::number>(table, direction);
  }
}

}  // namespace zoltea
