/*
 * Checks the exchange sort of a race table, where the order it leaves among equal keys is part of
 * the result. Runners stand in slots 1 to runner_count, and slot 0 receives a copy during a swap.
 * Fixed cases come first, then random tables on which the sort must agree with a plain version
 * built here from swap_slots.
 */
#include "race/race_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

// A table whose runners are horses 1..n in slots 1..n, with the given keys.
RaceTable table_with_shares(const std::vector<double>& shares) {
  RaceTable table{};
  table.runner_count = static_cast<std::int16_t>(shares.size());
  for (std::size_t i = 0; i < shares.size(); ++i) {
    // Slot 0 is no runner's place, so the first share goes to slot 1.
    HorseSlot& horse = table.slots[i + 1];
    horse.number = static_cast<std::int16_t>(i + 1);
    horse.win_share = shares[i];
    // Both share keys get the same value, which lets a case sort by either.
    horse.share_gap = shares[i];
  }
  return table;
}

std::vector<int> numbers(const RaceTable& table) {
  std::vector<int> out;
  // Reads only the runners; what lies in higher slots has to be looked at separately.
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    out.push_back(table.slots[slot].number);
  }
  return out;
}

TEST(SwapSlots, MovesWholeSlotsAndLeavesACopyInSlotZero) {
  RaceTable table = table_with_shares({1.5, 2.5});
  // Fields that are no sort keys are filled too, so a swap that moved only the keys would be
  // noticed.
  std::strcpy(table.slots[1].mark, "\x81\x9D");
  table.slots[1].bracket = 3;
  table.slots[1].place_votes = 77.0;
  const HorseSlot first = table.slots[1];
  const HorseSlot second = table.slots[2];
  swap_slots(table, 1, 2);
  // Comparing the bytes of the whole slot finds a forgotten field without naming each one.
  EXPECT_EQ(std::memcmp(&table.slots[1], &second, sizeof second), 0);
  EXPECT_EQ(std::memcmp(&table.slots[2], &first, sizeof first), 0);
  // The copy is what slot 1 held before the swap, so the order of the two arguments matters for
  // slot 0.
  EXPECT_EQ(std::memcmp(&table.slots[0], &first, sizeof first), 0);
}

struct SortCase {
  const char* name;
  // The keys of horses 1 to n, in that order.
  std::vector<double> keys;
  SortKey key;
  SortDirection direction;
  std::vector<int> order;  // horse numbers in slots 1..n afterwards
};

void PrintTo(const SortCase& row, std::ostream* out) { *out << row.name; }

class ExchangeSortTest : public ::testing::TestWithParam<SortCase> {};

// Ties do not keep their first order. With keys 1 1 2 descending, slots 1 and 2 are equal and
// stay, then slots 1 and 3 are exchanged, which gives horses 3, 2, 1. A stable sort would give 3,
// 1, 2, so it cannot replace this one.
TEST_P(ExchangeSortTest, LeavesTiesWhereTheExchangesPutThem) {
  const SortCase& row = GetParam();
  RaceTable table = table_with_shares(row.keys);
  exchange_sort(table, row.key, row.direction);
  EXPECT_EQ(numbers(table), row.order) << row.name;
}

// The ascending case takes two exchanges: keys 3 1 2 become 1 3 2 and then 1 2 3, which puts the
// horses in the order 2, 3, 1.
INSTANTIATE_TEST_SUITE_P(Ties, ExchangeSortTest,
                         ::testing::Values(SortCase{"no runner",
                                                    {},
                                                    SortKey::win_share,
                                                    SortDirection::descending,
                                                    {}},
                                           SortCase{"one runner",
                                                    {5.0},
                                                    SortKey::win_share,
                                                    SortDirection::descending,
                                                    {1}},
                                           SortCase{"keys 1 1 2 descending",
                                                    {1.0, 1.0, 2.0},
                                                    SortKey::win_share,
                                                    SortDirection::descending,
                                                    {3, 2, 1}},
                                           SortCase{"keys 10 10 30 descending",
                                                    {10.0, 10.0, 30.0},
                                                    SortKey::share_gap,
                                                    SortDirection::descending,
                                                    {3, 2, 1}},
                                           SortCase{"equal keys never move",
                                                    {4.0, 4.0, 4.0},
                                                    SortKey::share_gap,
                                                    SortDirection::descending,
                                                    {1, 2, 3}},
                                           SortCase{"ascending",
                                                    {3.0, 1.0, 2.0},
                                                    SortKey::win_share,
                                                    SortDirection::ascending,
                                                    {2, 3, 1}}),
                         testing::RowName());

TEST(ExchangeSort, NumbersSortAsSignedWithZeroAndNegativesFirst) {
  RaceTable table{};
  table.runner_count = 4;
  const std::int16_t numbers_in[] = {2, 0, 1, -3};
  for (int slot = 1; slot <= 4; ++slot)
    table.slots[slot].number = numbers_in[slot - 1];
  exchange_sort(table, SortKey::number, SortDirection::ascending);
  EXPECT_EQ(numbers(table), (std::vector<int>{-3, 0, 1, 2}));
}

TEST(ExchangeSort, TouchesNoSlotAboveTheRunners) {
  RaceTable table = table_with_shares({1.0, 2.0});
  table.slots[3].number = 9;
  // Slot 3 lies above the two runners, and its share would come first in a descending sort that
  // looked too far.
  table.slots[3].win_share = 99.0;
  exchange_sort(table, SortKey::win_share, SortDirection::descending);
  EXPECT_EQ(numbers(table), (std::vector<int>{2, 1}));
  EXPECT_EQ(table.slots[3].number, 9);
}

// The exchange sort as it is defined, one swap_slots per out-of-order pair.
void literal_exchange_sort(RaceTable& table, SortKey key,
                           SortDirection direction) {
  // Gives each key as a double so that one comparison serves them all; a 16-bit horse number
  // converts exactly and keeps its order.
  const auto key_of = [key](const HorseSlot& horse) {
    switch (key) {
      case SortKey::win_share:
        return horse.win_share;
      case SortKey::share_gap:
        return horse.share_gap;
      case SortKey::number:
        break;
    }
    return static_cast<double>(horse.number);
  };
  // Slot i is compared with each later slot in turn, so after a pass it holds the key that belongs
  // there. The order of these pairs decides where ties end up and must not change.
  for (int i = 1; i < table.runner_count; ++i) {
    for (int j = i + 1; j <= table.runner_count; ++j) {
      // The key of slot i is read anew for each j, because the exchange before may have put
      // another horse there.
      const double at_i = key_of(table.slots[i]);
      const double at_j = key_of(table.slots[j]);
      // Strict both ways, so equal keys stay put, 0.0 and -0.0 included. A NaN makes either
      // comparison false and never causes an exchange.
      const bool out_of_order =
          direction == SortDirection::descending ? at_i < at_j : at_j < at_i;
      if (out_of_order) swap_slots(table, i, j);
    }
  }
}

TEST(ExchangeSort, LeavesWhatTheLiteralExchangesLeaveOnRandomTables) {
  // Keys from a few values (0.0, -0.0 and a NaN among them), so most tables
  // have ties; every third table has keys of any value, distinct as real
  // shares mostly are. Every slot carries its own identity in the other
  // fields.
  const double values[] = {
      0.0,  -0.0, 1.5,  2.5,
      -2.5, 7.25, 33.3, std::numeric_limits<double>::quiet_NaN()};
  std::uniform_real_distribution<double> any_share(-100.0, 100.0);
  const std::int16_t numbers_from[] = {1, 2, 3, 0, -1, 18};
  // The fixed seed brings a failing round back when the same build runs again.
  std::mt19937 random(20261220);
  for (int round = 0; round < 3000; ++round) {
    RaceTable table{};
    table.runner_count = static_cast<std::int16_t>(1 + random() % 18);
    // Every other table has distinct horse numbers of 1..18 in some order,
    // as the odds files hold them.
    std::int16_t distinct[MAX_RUNNERS];
    for (int at = 0; at < MAX_RUNNERS; ++at)
      distinct[at] = static_cast<std::int16_t>(at + 1);
    std::shuffle(distinct, distinct + MAX_RUNNERS, random);
    for (int slot = 1; slot <= MAX_RUNNERS; ++slot) {
      HorseSlot& horse = table.slots[slot];
      // Odd rounds draw from six numbers, so that the sort by number meets ties, zero and a
      // negative as well.
      horse.number =
          round % 2 == 0 ? distinct[slot - 1] : numbers_from[random() % 6];
      // Together with the choice by odd and even rounds this repeats every six rounds, and each
      // pairing of distinct or repeated numbers and shares occurs.
      const bool distinct_keys = round % 3 == 2;
      horse.win_share =
          distinct_keys ? any_share(random) : values[random() % 8];
      horse.share_gap =
          distinct_keys ? any_share(random) : values[random() % 8];
      horse.bracket = static_cast<std::int16_t>(slot);
      horse.win_odds = slot;
      std::snprintf(horse.mark, MARK_SIZE, "%d", slot);
    }
    for (SortKey key :
         {SortKey::win_share, SortKey::share_gap, SortKey::number}) {
      for (SortDirection direction :
           {SortDirection::descending, SortDirection::ascending}) {
        // Each of the six pairs of key and direction starts from the same unsorted table, with a
        // copy for each sort.
        RaceTable sorted = table, expected = table;
        exchange_sort(sorted, key, direction);
        literal_exchange_sort(expected, key, direction);
        // Goes past runner_count on purpose: the slots above it have to stay as they were in both
        // tables.
        for (int slot = 1; slot <= MAX_RUNNERS; ++slot) {
          // The bracket tells which slot a horse came from. Comparing the keys would miss two tied
          // horses in the wrong order, and a NaN would not even equal itself.
          ASSERT_EQ(sorted.slots[slot].bracket, expected.slots[slot].bracket)
              << "round " << round << ", " << table.runner_count
              << " runners, slot " << slot;
          ASSERT_STREQ(sorted.slots[slot].mark, expected.slots[slot].mark);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zoltea
