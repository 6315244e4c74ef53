/*
 * Decides whether a race is reported, and marks its picks. screen_race does so in place with up to
 * three sorts, while may_be_reported applies the same conditions in one read-only pass and lets a
 * tie for the largest gap through. A change to the conditions of one therefore has to be made in
 * the other.
 */
#include "analysis/screening.h"

#include <cstring>

namespace zoltea {

namespace {

void set_mark(HorseSlot& horse, std::string_view mark) {
  std::memcpy(horse.mark, mark.data(), mark.size());
  horse.mark[mark.size()] = '\0';
}

}  // namespace

bool screen_race(RaceTable& table, const ScreeningLines& lines) {
  for (int slot = 1; slot <= MAX_RUNNERS; ++slot) {
    set_mark(table.slots[slot], NO_MARK);
  }
  if (!table.shares_defined) return false;

  exchange_sort(table, SortKey::win_share, SortDirection::descending);
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    double& gap = table.slots[slot].share_gap;
    if (gap < 0.0) gap = gap * -1.0;
  }
  // Kept as a horse number because the next sort moves the slots.
  const std::int16_t favourite = table.slots[1].number;
  exchange_sort(table, SortKey::share_gap, SortDirection::descending);

  if (table.slots[1].number == favourite) return false;
  // One index below the line is enough; a NaN index counts as not below.
  if (!(table.win_index < lines.index_line) &&
      !(table.place_index < lines.index_line)) {
    return false;
  }

  const std::string_view marks[] = {FIRST_MARK, SECOND_MARK, THIRD_MARK};
  for (int pick = 0; pick < PICKS; ++pick) {
    set_mark(table.slots[pick + 1], marks[pick]);
    table.picks[pick] = table.slots[pick + 1].number;
  }
  // Marks and picks must be set before this sort, while slots 1 to 3 still hold the largest gaps.
  exchange_sort(table, SortKey::number, SortDirection::ascending);
  return true;
}

bool may_be_reported(const RaceTable& table, const ScreeningLines& lines) {
  if (!table.shares_defined) return false;
  if (!(table.win_index < lines.index_line) &&
      !(table.place_index < lines.index_line)) {
    return false;
  }
  int favourite = 1, largest = 1;
  bool largest_alone = true;
  double largest_gap = -1.0;
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    const HorseSlot& horse = table.slots[slot];
    if (horse.win_share > table.slots[favourite].win_share) favourite = slot;
    const double gap =
        horse.share_gap < 0.0 ? horse.share_gap * -1.0 : horse.share_gap;
    if (gap > largest_gap) {
      largest_gap = gap;
      largest = slot;
      largest_alone = true;
    } else if (gap == largest_gap) {
      largest_alone = false;
    }
  }
  // With gaps of 5.0, 5.0 and 2.0 the sort decides which comes first, so the race passes here.
  return !largest_alone ||
         table.slots[largest].number != table.slots[favourite].number;
}

}  // namespace zoltea
