#include "analysis/brackets.h"

namespace zoltea {

namespace {

constexpr int BRACKET_COUNT = 8;
constexpr int PAIRED_FIELD = 16;  // every bracket holds two horses

// 18 runners: brackets 1-6 hold two horses each, 7 and 8 three each.
constexpr int BRACKETS_OF_EIGHTEEN[MAX_RUNNERS] = {1, 1, 2, 2, 3, 3, 4, 4, 5,
                                                   5, 6, 6, 7, 7, 7, 8, 8, 8};

}  // namespace

int bracket_for(int runner_count, int slot) {
  if (runner_count <= BRACKET_COUNT) return slot;
  if (runner_count == MAX_RUNNERS) return BRACKETS_OF_EIGHTEEN[slot - 1];
  // 9 to 17: the first 16 - n brackets hold one horse, the rest two, in slot
  // order; a 17th runner joins bracket 8.
  const int single =
      runner_count < PAIRED_FIELD ? PAIRED_FIELD - runner_count : 0;
  if (slot <= single) return slot;
  if (slot > PAIRED_FIELD) return BRACKET_COUNT;
  return single + (slot - single + 1) / 2;
}

void assign_brackets(RaceTable& table) {
  std::int16_t runners = 0;
  for (int slot = 1; slot <= MAX_RUNNERS; ++slot) {
    if (table.slots[slot].number > 0) ++runners;
  }
  table.runner_count = runners;
  for (int slot = 1; slot <= BRACKET_COUNT; ++slot) {
    table.slots[slot].bracket = static_cast<std::int16_t>(slot);
  }
  if (runners > BRACKET_COUNT) {
    for (int slot = 1; slot <= runners; ++slot) {
      table.slots[slot].bracket =
          static_cast<std::int16_t>(bracket_for(runners, slot));
    }
  }
}

}  // namespace zoltea
