// JV-Data O1 records (単勝・複勝・枠連オッズ): one race's win, place and
// bracket-quinella odds in 960 bytes of ASCII digits and blanks (962 with
// its CR LF).
//
// clang-format off
//   bytes    width     field
//   0-1      2         record type "O1"
//   2        1         data kind: 1-4 provisional, 5 final, 9 cancelled, 0 deleted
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

enum class O1Parse { record, other_type, malformed };

// Reads one record line (its CR and LF removed). A line of another record
// type is other_type; an O1 line of the wrong length, with a non-digit where
// digits must be, or with a value out of range (racecourse code, meeting
// number 1-9, horse number 1-18, bracket pair) is malformed. The views in
// `record` point into `line`.
O1Parse parse_o1_record(std::string_view line, O1Record& record);

}  // namespace zoltea
