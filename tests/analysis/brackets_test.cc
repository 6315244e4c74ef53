/*
 * Checks assign_brackets, which counts the runners of a RaceTable itself and then writes a bracket
 * into its slots. A helper builds a zeroed table with horses 1 to n. The expected brackets are the
 * slot number up to eight runners and a row of BRACKET_TABLE, indexed by runners - 9, above that.
 */
#include "analysis/brackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace zoltea {
namespace {

// The bracket table of the field sizes 9 to 18, row by row.
const std::vector<std::vector<int>> BRACKET_TABLE = {
    {1, 2, 3, 4, 5, 6, 7, 8, 8},
    {1, 2, 3, 4, 5, 6, 7, 7, 8, 8},
    {1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8},
    {1, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8},
    {1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8},
    {1, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8},
    {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8},
    {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8},
    {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8},
    {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8},
};

RaceTable table_with_runners(int runners) {
  RaceTable table{};
  for (int slot = 1; slot <= runners; ++slot) {
    table.slots[slot].number = static_cast<std::int16_t>(slot);
  }
  return table;
}

TEST(AssignBrackets, EveryFieldSizeFollowsTheBracketTable) {
  for (int runners = 0; runners <= 18; ++runners) {
    RaceTable table = table_with_runners(runners);
    // A value no bracket can have, so that a write to a slot past the runners shows up.
    for (int slot = 9; slot <= 18; ++slot) table.slots[slot].bracket = 42;
    assign_brackets(table);
    ASSERT_EQ(table.runner_count, runners);
    for (int slot = 1; slot <= 18; ++slot) {
      int expected = 42;  // above both 8 and runner_count: left alone
      // Empty slots up to 8 get their own number too: with 3 runners, slot 6 has bracket 6.
      if (slot <= 8 && runners <= 8) expected = slot;
      if (runners >= 9 && slot <= runners)
        expected = BRACKET_TABLE[runners - 9][slot - 1];
      if (runners >= 9 && slot <= 8 && slot > runners) expected = slot;
      EXPECT_EQ(table.slots[slot].bracket, expected)
          << runners << " runners, slot " << slot;
    }
  }
}

TEST(AssignBrackets,
     CountsPositiveNumbersOverAllSlotsButRunnersAreTheFirstSlots) {
  RaceTable table{};
  const std::int16_t numbers[] = {1, 2, 0, 4, 5};
  for (int slot = 1; slot <= 5; ++slot)
    table.slots[slot].number = numbers[slot - 1];
  assign_brackets(table);
  EXPECT_EQ(table.runner_count, 4);
}

TEST(AssignBrackets, NegativeNumbersAndSlotZeroDoNotCount) {
  RaceTable table = table_with_runners(3);
  table.slots[2].number = -2;
  table.slots[0].number = 7;
  // Makes up for the -2: slots 1, 3 and 18 count, giving 3.
  table.slots[18].number = 18;
  assign_brackets(table);
  EXPECT_EQ(table.runner_count, 3);
}

}  // namespace
}  // namespace zoltea
