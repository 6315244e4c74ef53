// JV-Data HR records (払戻): what one race paid for each bet type, and which
// bets it refunded or did not hold. Positions are 1-based, as the JV-Data
// specification numbers them; a whole record is 717 bytes, and one cut short
// after the quinella block is read all the same.
//
// clang-format off
//   position  bytes    field
//   1         2        record type "HR"
//   3         1        data kind: 1, 2 results; 9 race cancelled; 0 deleted
//   12        4        year
//   16        4        month and day, mmdd
//   20        2        racecourse code 01-10
//   22        2        kai (開催回)
//   24        2        day (日目)
//   26        2        race number
//   30        2        starters
//   32-35     1 each   不成立 (not held) flags: win, place, bracket quinella, quinella
//   41-44     1 each   特払 (special payout) flags, in the same order
//   50-53     1 each   返還 (refund) flags, in the same order
//   59        28 x 1   refunded horse numbers 01-28 ("1" = refunded)
//   87        8 x 1    refunded brackets 1-8
//   95        8 x 1    refunded same-bracket pairs 1-8 (N-N)
//   103       3 x 13   win: horse number 2, payout 9, popularity 2
//   142       5 x 13   place: horse number 2, payout 9, popularity 2
//   207       3 x 13   bracket quinella: pair 2 (two bracket digits), payout 9, popularity 2
//   246       3 x 16   quinella: pair 4 (two horse numbers), payout 9, popularity 3
// clang-format on
//
// The blocks and flags of the kinds are read by their rows of BET_KINDS.
//
// Payouts are yen per 100 yen. An entry whose number is blank, or 00 with a
// blank amount, is unused; an entry numbered 00 (0000 for a pair) with an
// amount carries the 特払 or 不成立 amount of its type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "race/race_key.h"
#include "settlement/bet_kinds.h"
#include "settlement/selection.h"
#include "text/input_kinds.h"  // HR_SHORTEST_LENGTH

namespace zoltea {

// One paying entry: its horse or pair (as the record writes it, the smaller
// first), or none for the 特払 or 不成立 amount.
struct HrEntry {
  Selection selection;
  std::int32_t payout;  // yen per 100 yen: nine digits fit
};

inline constexpr int HR_MOST_HORSES = 28;
inline constexpr int HR_BRACKETS = 8;

// The data kinds (HrRecord::data_kind) that the settling acts on; 1 and 2,
// the results as first given and as final, settle alike.
inline constexpr char HR_RACE_CANCELLED = '9';
inline constexpr char HR_RECORD_DELETED = '0';

struct HrRecord {
  char data_kind;
  RaceKey key;
  int starters;
  // By BetType.
  bool not_held[BET_TYPE_COUNT];                // 不成立
  bool special[BET_TYPE_COUNT];                 // 特払
  bool refunded_horse[HR_MOST_HORSES + 1];      // by horse number
  bool refunded_bracket[HR_BRACKETS + 1];       // by bracket
  bool refunded_same_bracket[HR_BRACKETS + 1];  // N-N by N
  HrEntry entries[BET_TYPE_COUNT][HR_MOST_ENTRIES];
  int entry_count[BET_TYPE_COUNT];
};

enum class HrParse { record, other_type, malformed };

struct HrFault {
  bool length;           // the record is too short (`value` its length)
  std::size_t position;  // else the first byte, 1-based, that is not digits
  long long value;
};

// Reads one line (its CR LF removed).
HrParse parse_hr_record(std::string_view line, HrRecord& record,
                        HrFault& fault);

}  // namespace zoltea
