// The race table: the one working record of a run. It holds one race at a
// time, from the copy of its header line through the horses as read, the
// shares and gaps computed for them, to the marks and the picks. Every step of
// the race chain reads or writes it; nothing clears it between races, since
// every race rewrites every field it later reads.
#pragma once

#include <cstdint>

#include "platform/line_reader.h"
#include "text/marks.h"

namespace zoltea {

inline constexpr int SLOT_COUNT = 19;  // slot 0 is scratch for swap_slots
inline constexpr int MAX_RUNNERS = 18;
inline constexpr std::size_t MARK_SIZE = 10;

struct HorseSlot {
  std::int16_t bracket;
  std::int16_t number;  // 0 when the odds file leaves the column blank
  double win_odds;      // 0.0 when blank
  double place_odds;
  double win_votes;
  double place_votes;
  double win_share;      // percent of all runners' win votes
  double place_share;    // percent of all runners' place votes
  double share_gap;      // win_share - place_share; absolute after screening
  char mark[MARK_SIZE];  // NUL-terminated: two blanks, or one of ◎ ○ ▲
};

struct RaceTable {
  HorseSlot slots[SLOT_COUNT];
  std::int16_t runner_count;  // the runners are slots 1..runner_count
  char header_line[LINE_SIZE];
  double win_index;    // population variance of win_share over the runners
  double place_index;  // population variance of place_share
  std::int16_t picks[PICKS];  // horse numbers of the ◎, ○ and ▲ horses
  // False when the race has no runner, or no positive odds of one kind:
  // such a race has no defined shares and is never reported.
  bool shares_defined;
};

enum class SortKey { win_share, share_gap, number };
enum class SortDirection { descending, ascending };

// Exchanges the whole contents of slots a and b through slot 0, which is left
// holding a copy of the former slot a.
// REQUIRES: 1 <= a < b <= table.runner_count.
void swap_slots(RaceTable& table, int a, int b);

// Sorts the runners in place into the order that exchanging out-of-order
// pairs (i, j) with swap_slots leaves, for i = 1.. and j = i+1.., always
// comparing what stands at the two positions then. Equal keys are never
// exchanged; the order this leaves them in is part of the screening's result.
// Slots move only whole, through swap_slots.
void exchange_sort(RaceTable& table, SortKey key, SortDirection direction);

}  // namespace zoltea
