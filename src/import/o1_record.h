// JV-Data O1 records (単勝・複勝・枠連オッズ): one race's win, place and
// bracket-quinella odds in 960 bytes of ASCII digits and blanks (962 with
// its CR LF).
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

#include <string_view>

namespace zoltea {

inline constexpr std::size_t O1_RECORD_LENGTH = 960;
inline constexpr int O1_HORSE_ENTRIES = 28;
inline constexpr int O1_BRACKET_PAIRS = 36;

// Odds in tenths; `tenths` is 0 when the record gives none.
struct O1Odds {
  int tenths;
};

struct O1Horse {
  int number;  // 0 for an unused entry
  O1Odds win;
  O1Odds place_lowest;
};

struct O1BracketPair {
  int first;  // 0 for an unused entry
  int second;
  O1Odds odds;
};

struct O1Record {
  char data_kind;
  std::string_view created;    // yyyymmdd
  std::string_view year;       // yyyy
  std::string_view month_day;  // mmdd
  std::string_view announced;  // mmddhhmm
  int course_code;
  int meeting;
  int day;
  int race_number;
  int entered;
  int runners;
  O1Horse horses[O1_HORSE_ENTRIES];  // win and place entries, matched by number
  O1BracketPair pairs[O1_BRACKET_PAIRS];
};

// record: odds to convert; no_odds: a record of data kind 9 (race cancelled)
// or 0 (record deleted), which carries none; other_type: a line that is no O1
// record; malformed: an O1 record that cannot be read.
enum class O1Parse { record, no_odds, other_type, malformed };

// What is wrong with a malformed record, for its message.
enum class O1FaultKind {
  length,           // `value`: the line's length in bytes
  not_digits,       // `position`: the first byte that should be a digit
  racecourse,       // `value`: the code, not 01-10
  meeting,          // `value`: the meeting number, not 1-9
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

// Reads one record line (its CR and LF removed). A line of another record
// type is other_type; a whole-length line of data kind 9 or 0 is no_odds,
// whatever its other fields hold; an O1 line of the wrong length, with a
// non-digit where digits must be, or with a value out of range (racecourse
// code, meeting number 1-9, horse number 1-18, bracket pair) is malformed, and
// `fault` says what was wrong. The views in `record` point into `line`.
O1Parse parse_o1_record(std::string_view line, O1Record& record,
                        O1Fault& fault);

}  // namespace zoltea
