#include "race/race_table.h"

#include <cstdint>
#include <cstring>
#include <limits>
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

// How many of the `count` keys from `keys[1]` must stand before `key`.
template <typename Key, typename MustSwap>
int count_keys_before(const Key* keys, int count, Key key, MustSwap must_swap) {
  int before = 0;
  for (int other = 1; other <= count; ++other) {
    before += must_swap(key, keys[other]) ? 1 : 0;
  }
  return before;
}

// Shares, two at a time; GCC and Clang lower this to the target's vector
// instructions, or to plain code where there are none. A comparison gives a
// vector of integers, -1 in each lane where it holds.
using Doubles2 = double __attribute__((vector_size(16)));

// The same count for shares. REQUIRES: keys[count + 1] is a NaN, which no
// comparison puts before anything, so that the last pair is whole.
template <typename MustSwap>
int count_keys_before(const double* keys, int count, double key,
                      MustSwap must_swap) {
  const Doubles2 pair_of_key = {key, key};
  decltype(must_swap(pair_of_key, pair_of_key)) before = {0, 0};
  for (int other = 1; other <= count; other += 2) {
    Doubles2 others;
    std::memcpy(&others, keys + other, sizeof others);
    before -= must_swap(pair_of_key, others);
  }
  return static_cast<int>(before[0] + before[1]);
}

// Distinct keys leave the exchanges no choice: pass i leaves at position i the
// key that must come first of those from i on, so they end in sorted order,
// and each key's place is the number of keys that must stand before it.
// Counting those has no chain of dependent exchanges and no branch to guess.
// Two keys that tie (or cannot be compared, as a NaN cannot) get the same
// count; the order then depends on the exchanges themselves, and this answers
// false.
template <typename Key, typename MustSwap>
bool place_distinct_keys(const Key* keys, int count, MustSwap must_swap,
                         std::uint8_t* from_slot) {
  std::uint32_t places_taken = 0;
  for (int slot = 1; slot <= count; ++slot) {
    const int before = count_keys_before(keys, count, keys[slot], must_swap);
    from_slot[before + 1] = static_cast<std::uint8_t>(slot);
    places_taken |= std::uint32_t{1} << before;
  }
  return places_taken == (std::uint32_t{1} << count) - 1;
}

// The exchange passes on the keys alone, carrying each key's slot index. Each
// test sees the same two keys it would see with whole slots exchanged, so the
// order, ties included, is the same.
template <typename Key, typename MustSwap>
void exchange_keys(Key* keys, int count, MustSwap must_swap,
                   std::uint8_t* from_slot) {
  for (int slot = 1; slot <= count; ++slot) {
    from_slot[slot] = static_cast<std::uint8_t>(slot);
  }
  // Exchanges by selection rather than by branch: whether two shares are in
  // order is as good as random, and a wrongly guessed branch costs more than
  // the exchange.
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
    }
    keys[i] = key_i;
    from_slot[i] = slot_i;
  }
}

// The order the exchanges give is worked out on the keys; the slots then move
// into it, each at most once, at a fraction of the copying.
// `must_swap(i, j)` is true when the key at j must come before the key at i.
template <auto Field, typename MustSwap>
void exchange_on(RaceTable& table, MustSwap must_swap) {
  using Key = std::remove_cvref_t<decltype(table.slots[0].*Field)>;
  const int count = table.runner_count;
  Key keys[SLOT_COUNT + 1];
  for (int slot = 1; slot <= count; ++slot)
    keys[slot] = table.slots[slot].*Field;
  if constexpr (std::is_floating_point_v<Key>) {
    keys[count + 1] = std::numeric_limits<Key>::quiet_NaN();
  }
  std::uint8_t from_slot[SLOT_COUNT];
  if (!place_distinct_keys(keys, count, must_swap, from_slot)) {
    exchange_keys(keys, count, must_swap, from_slot);
  }
  move_into_order(table, from_slot);
}

template <auto Field>
void sort_on(RaceTable& table, SortDirection direction) {
  if (direction == SortDirection::descending) {
    exchange_on<Field>(table, [](auto i, auto j) { return i < j; });
  } else {
    exchange_on<Field>(table, [](auto i, auto j) { return j < i; });
  }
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
      return sort_on<&HorseSlot::number>(table, direction);
  }
}

}  // namespace zoltea
