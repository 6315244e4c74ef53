// JV-Data O1 records (単勝・複勝・枠連オッズ), read into a race's odds: one
// race's win, place and bracket-quinella odds in 960 bytes of ASCII digits
// and blanks (962 with its CR LF).
//
// clang-format off
//   bytes    width     field
//   0-1      2         record type "O1"
//   2        1         data kind: 1 中間, 2 前日売最終, 3 最終, 4 and 5 確定,
//                      9 cancelled (レース中止), 0 deleted
//   3-10     8         created, yyyymmdd
//   11-14    4         meeting year
//   15-18    4         meeting month and day, mmdd
//   19-20    2         racecourse code, 01 札幌 .. 10 小倉
//   21-22    2         meeting number (第N回)
//   23-24    2         day of the meeting (N日目)
//   25-26    2         race number
//   27-34    8         announced, mmddhhmm
//   35-36    2         horses entered
//   37-38    2         runners
//   39-42    4         sale flags: win, place, bracket quinella; place payout key
//   43-266   28 x 8    win odds: horse number 2, odds 4 (tenths), popularity 2
//   267-602  28 x 12   place odds: horse number 2, lowest 4, highest 4, popularity 2
//   603-926  36 x 9    bracket quinella: pair 2, odds 5 (tenths), popularity 2
//   927-959  3 x 11    vote totals
// clang-format on
//
// Odds codes "----" and "****" (scratched), "0000" (no votes) and blanks
// mean no odds; "9999" means 999.9 or more.
#pragma once

#include <cstddef>
#include <string_view>

#include "import/race_odds.h"
#include "text/input_kinds.h"  // O1_RECORD_LENGTH

namespace zoltea {

// record: odds to convert; no_odds: a record of data kind 9 (race cancelled)
// or 0 (record deleted), which carries none; other_type: a line that is no O1
// record; malformed: an O1 record that cannot be read.
enum class O1Parse { record, no_odds, other_type, malformed };

// What is wrong with a malformed record, for its message.
enum class O1FaultKind {
  length,           // `value`: the line's length in bytes
  not_digits,       // `position`: the first byte that should be a digit
  date,             // `position` of the meeting's year: no date of a year
  racecourse,       // `value`: the code, not 01-10
  meeting,          // `value`: the meeting number, not 1-9
  announced,        // `position` of the announcement: no mmddhhmm
  horse_number,     // `position` of the field, `value` the number
  odds,             // `position` of the odds field
  number_mismatch,  // `position` of the place entry's number
  bracket_pair,     // `position` of the pair field
};

struct O1Fault {
  O1FaultKind kind;
  std::size_t position;  // 1-based byte position, as JV-Data numbers them
  long long value;
};

// Reads one record line (its CR and LF removed) into `odds`. A line of
// another record type is other_type; a whole-length line of data kind 9 or
// 0 is no_odds, whatever its other fields hold; an O1 line of the wrong
// length, with a non-digit where digits must be, or with a value out of
// range (the meeting's date, racecourse code, meeting number 1-9, an
// announcement other than 00000000 or a moment, horse number 1-18, bracket
// pair) is malformed, and `fault` says what was wrong. Data kind 1 is
// interim odds, 2 前日売最終, 3 最終, 4 and 5 確定; any other kind is final
// odds of no named kind.
O1Parse parse_o1_record(std::string_view line, RaceOdds& odds, O1Fault& fault);

}  // namespace zoltea
